// garma_store_shots: pictures of the deletion window (level 5, every grid filled) and
// of the copy window in its three modes (copy with the copy panel open, backup,
// restore), over a fresh copy of the demo data folder, for looking at them by eye.
//
//   garma_store_shots OUT_DIR DATA_SOURCES_DIR
#include <QCoreApplication>
#include <QLineEdit>

#include "rows/theme_values.h"
#include "shell/confirmation_window.h"
#include "shell/page/screenshot_run.h"
#include "store/data_module.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_store_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();
  shell::TForm3 Form3(store::exitCursors(DM1));
  {
    store::TForm16 Form16(DM1, Form3);
    Form16.setDeleteLevel(5);
    Form16.runOpenHooks();
    Form16.GridCellClick(4);
    shots.save(Form16, QStringLiteral("deletion.png"));
    // Themed: the grids in group G, the rest in group J, the screen font "Titr".
    tools::ColorTheme theme = tools::defaultColors();
    theme.at(tools::ThemeGroup::G, tools::ThemeRole::Win) = tools::storedColor(200, 220, 235);
    theme.at(tools::ThemeGroup::G, tools::ThemeRole::Text) = tools::storedColor(0, 0, 128);
    theme.at(tools::ThemeGroup::J, tools::ThemeRole::Win) = tools::storedColor(235, 220, 200);
    theme.at(tools::ThemeGroup::J, tools::ThemeRole::Text) = tools::storedColor(128, 0, 0);
    Form16.applyColors(theme);
    Form16.applyScreenFont(QStringLiteral("Titr"));
    shots.save(Form16, QStringLiteral("deletion-themed.png"));
    Form16.hide();
  }
  DM1.Database1.close();
  store::TForm17 Form17(DM1, Form3);
  Form17.setMode(store::TForm17::Mode::Copy);
  Form17.runOpenHooks();
  shots.save(Form17, QStringLiteral("copy_list.png"));
  DM1.Query1.locate("Tabage", {1.0});
  Form17.Label1Click();
  Form17.Edit2->setText(QStringLiteral("3-9"));
  shots.save(Form17, QStringLiteral("copy_panel.png"));
  Form17.Label20Click();
  Form17.setMode(store::TForm17::Mode::Backup);
  Form17.Edit3->setText(QString::fromStdString(shots.scratch().root().string()));
  shots.save(Form17, QStringLiteral("backup.png"));
  Form17.setMode(store::TForm17::Mode::Restore);
  shots.save(Form17, QStringLiteral("restore.png"));
  // Themed: the screen font "Nazli", the title line in "mitra".
  Form17.applyFonts({"Nazli", "", "mitra"});
  Form17.setMode(store::TForm17::Mode::Backup);
  shots.save(Form17, QStringLiteral("backup-themed.png"));
  return 0;
}
