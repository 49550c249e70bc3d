// garma_pool_shots: pictures of the pool data window (browsing, editing) and of the pool
// calculation window (browsing, a record chosen, the preview of its report, a hall warmer
// than its water) over a fresh
// copy of the demo data folder, for looking at them by eye.
//
//   garma_pool_shots OUT_DIR DATA_SOURCES_DIR
#include <QCoreApplication>

#include "platform/report/ui/preview_window.h"
#include "pool/pool_reader.h"
#include "pool/report/pool_report_job.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "shell/page/screenshot_run.h"
#include "store/data_module.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_pool_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();

  pool::TFPool FPool(DM1);
  FPool.runOpenHooks();
  shots.save(FPool, QStringLiteral("pool-data-browse.png"));
  FPool.Bt2Click();
  shots.save(FPool, QStringLiteral("pool-data-editing.png"));
  FPool.Bt4Click();
  FPool.hide();

  pool::TForm6 Form6(DM1);
  Form6.programFolder = QCoreApplication::applicationDirPath();
  Form6.runOpenHooks();
  shots.save(Form6, QStringLiteral("pool-calc-browse.png"));
  Form6.Bt1Click();
  shots.save(Form6, QStringLiteral("pool-calc-chosen.png"));

  // The preview as the calculation window opens it.
  const pool::PoolReportJob job(store::poolRecord(DM1.Table2), QString(), Form6.programFolder);
  report::PreviewWindow preview(job.document(), QStringLiteral("محاسبات استخر"));
  preview.setNote(job.note());
  preview.resize(900, 700);
  shots.save(preview, QStringLiteral("pool-preview.png"));
  Form6.Bt4Click();

  // A hall warmer than its water (83 F over 80 F): the note under the details.
  DM1.Table2.edit();
  DM1.Table2.fieldByName("TiMohit").setFloat(83);
  DM1.Table2.post();
  Form6.Bt1Click();
  shots.save(Form6, QStringLiteral("pool-calc-warm-hall.png"));
  Form6.Bt4Click();
  return 0;
}
