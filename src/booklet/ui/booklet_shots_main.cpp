// garma_booklet_shots: pictures of the booklet window (list, details, the progress
// panel) and of the preview on the demo project's first two pages, over a fresh copy
// of the demo data folder, for looking at them by eye.
//
//   garma_booklet_shots OUT_DIR DATA_SOURCES_DIR
#include <QDir>
#include <QProgressBar>
#include <cstdio>

#include "booklet/report/booklet_report_job.h"
#include "booklet/ui/booklet_window.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/screenshot.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/scratch_data.h"

namespace {

using ui::saveScreenshot;

}  // namespace

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: garma_booklet_shots OUT_DIR DATA_SOURCES_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  store::ScratchData scratch(argv[2], /*demo=*/true, "shots");
  store::TDM1& DM1 = scratch.DM1();
  booklet::TForm13 Form13(DM1);
  Form13.runOpenHooks();
  saveScreenshot(Form13, out + QStringLiteral("/booklet-list.png"));
  Form13.Bt1Click();
  saveScreenshot(Form13, out + QStringLiteral("/booklet-details.png"));
  Form13.Panel1->show();
  Form13.Panel1->raise();
  Form13.Gauge1->setValue(60);
  saveScreenshot(Form13, out + QStringLiteral("/booklet-progress.png"));
  Form13.Panel1->hide();
  Form13.Bt4Click();

  store::BookletCursors cursors(DM1);
  booklet::Request request;
  request.project = 1;
  request.programFolder = QCoreApplication::applicationDirPath();
  const booklet::Job job(DM1, cursors, request);
  report::PreviewWindow preview(job.document(), QStringLiteral("دفترچه محاسبات بار ساختمان"));
  preview.setNote(job.note());
  saveScreenshot(preview, out + QStringLiteral("/preview-page1.png"));
  preview.showPage(1);
  saveScreenshot(preview, out + QStringLiteral("/preview-page2.png"));
  return 0;
}
