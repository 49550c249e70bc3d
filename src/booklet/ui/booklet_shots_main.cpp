// garma_booklet_shots: pictures of the booklet window (list, details, the progress
// panel), of the preview on the demo project's first two pages, of the "بررسي" window
// and the pages it opens, over a fresh copy of the demo data folder, for looking at
// them by eye.
//
//   garma_booklet_shots OUT_DIR DATA_SOURCES_DIR
#include <QCoreApplication>
#include <QProgressBar>
#include <QTreeWidget>

#include "booklet/report/booklet_report_job.h"
#include "booklet/ui/booklet_window.h"
#include "booklet/ui/check_window.h"
#include "platform/report/ui/preview_window.h"
#include "rows/theme_values.h"
#include "shell/page/screenshot_run.h"
#include "store/data_module.h"
#include "store/project_reader.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_booklet_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();
  booklet::TForm13 Form13(DM1);
  Form13.runOpenHooks();
  shots.save(Form13, QStringLiteral("booklet-list.png"));
  Form13.Bt1Click();
  shots.save(Form13, QStringLiteral("booklet-details.png"));
  Form13.Panel1->show();
  Form13.Panel1->raise();
  Form13.Gauge1->setValue(60);
  shots.save(Form13, QStringLiteral("booklet-progress.png"));
  Form13.Panel1->hide();
  Form13.Bt4Click();

  // In a theme of its own (group G, screen font "Titr"), as the themes reach it.
  tools::ColorTheme theme = tools::defaultColors();
  theme.at(tools::ThemeGroup::G, tools::ThemeRole::Win) = tools::storedColor(200, 220, 235);
  theme.at(tools::ThemeGroup::G, tools::ThemeRole::Bktext) = tools::storedColor(255, 250, 220);
  theme.at(tools::ThemeGroup::G, tools::ThemeRole::Text) = tools::storedColor(0, 0, 128);
  theme.at(tools::ThemeGroup::G, tools::ThemeRole::Menu) = tools::storedColor(180, 200, 160);
  theme.at(tools::ThemeGroup::G, tools::ThemeRole::TextMenu) = tools::storedColor(100, 0, 0);
  Form13.applyColors(theme);
  Form13.applyFonts({"Titr", "", ""});
  Form13.Bt1Click();
  shots.save(Form13, QStringLiteral("booklet-themed.png"));
  Form13.Bt4Click();
  Form13.applyColors(tools::defaultColors());
  Form13.applyFonts(tools::defaultFonts());

  store::BookletCursors cursors(DM1);
  booklet::Request request;
  request.project = 1;
  request.programFolder = QCoreApplication::applicationDirPath();
  const booklet::Job job(DM1, cursors, request);
  report::PreviewWindow preview(job.document(), QStringLiteral("دفترچه محاسبات بار ساختمان"));
  preview.setNote(job.note());
  shots.save(preview, QStringLiteral("preview-page1.png"));
  preview.showPage(1);
  shots.save(preview, QStringLiteral("preview-page2.png"));
  // The "بررسي" window over the same booklet, and the page its second line opens.
  booklet::TCheckWindow checks(job);
  if (checks.list->topLevelItemCount() > 1) checks.list->setCurrentItem(checks.list->topLevelItem(1));
  shots.save(checks, QStringLiteral("check-window.png"));
  preview.showPage(checks.pageOf(1));
  shots.save(preview, QStringLiteral("preview-check-page.png"));
  preview.showPage(job.document().pageCount() - 1);
  shots.save(preview, QStringLiteral("preview-checks.png"));
  return 0;
}
