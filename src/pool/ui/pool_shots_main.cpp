// garma_pool_shots: pictures of the pool data window (browsing, editing) and of the pool
// calculation window (browsing, a record chosen, the preview of its report) over a fresh
// copy of the demo data folder, for looking at them by eye.
//
//   garma_pool_shots OUT_DIR DATA_SOURCES_DIR
#include "platform/report/ui/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/screenshot.h"
#include "pool/report/pool_report_job.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "store/data_module.h"
#include "pool/pool_reader.h"
#include "store/scratch_data.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

using ui::saveScreenshot;

}  // namespace

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: garma_pool_shots OUT_DIR DATA_SOURCES_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  store::ScratchData scratch(argv[2], /*demo=*/true, "shots");
  store::TDM1& DM1 = scratch.DM1();

  pool::TFPool FPool(DM1);
  FPool.runOpenHooks();
  saveScreenshot(FPool, out + QStringLiteral("/pool-data-browse.png"));
  FPool.Bt2Click();
  saveScreenshot(FPool, out + QStringLiteral("/pool-data-editing.png"));
  FPool.Bt4Click();
  FPool.hide();

  pool::TForm6 Form6(DM1);
  Form6.programFolder = QCoreApplication::applicationDirPath();
  Form6.runOpenHooks();
  saveScreenshot(Form6, out + QStringLiteral("/pool-calc-browse.png"));
  Form6.Bt1Click();
  saveScreenshot(Form6, out + QStringLiteral("/pool-calc-chosen.png"));

  // The preview as the calculation window opens it.
  const pool::PoolReportJob job(store::poolRecord(DM1.Table2), QString(), Form6.programFolder);
  report::PreviewWindow preview(job.document(), QStringLiteral("محاسبات استخر"));
  preview.setNote(job.note());
  preview.resize(900, 700);
  saveScreenshot(preview, out + QStringLiteral("/pool-preview.png"));
  Form6.Bt4Click();
  return 0;
}
