// The live themes reach the booklet window, the deletion window and the copy, backup
// and restore window: at once when EamalColor and EamalFont run, and at the start from
// the stored theme tables.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "app/app_test_support.h"
#include "app/program_start.h"
#include "booklet/ui/booklet_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"
#include "tools/themes.h"

namespace app {
namespace {

using shell::ThemeGroup;
using shell::ThemeRole;

// A colour theme whose groups G and J can be told apart, and a font theme of three
// faces the program does not default to.
tools::ColorTheme testColors() {
  tools::ColorTheme theme = tools::defaultColors();
  theme.at(ThemeGroup::G, ThemeRole::Win) = tools::storedColor(10, 20, 30);
  theme.at(ThemeGroup::G, ThemeRole::Text) = tools::storedColor(0, 0, 160);
  theme.at(ThemeGroup::J, ThemeRole::Win) = tools::storedColor(40, 50, 60);
  theme.at(ThemeGroup::J, ThemeRole::Text) = tools::storedColor(160, 0, 0);
  return theme;
}
const tools::FontTheme kTestFonts{"Nazli", "Zar", "mitra"};

// What the three windows show of TESTCOLORS and KTESTFONTS.
void expectThemed(Program& p) {
  const QColor gWin(10, 20, 30), gText(0, 0, 160), jWin(40, 50, 60), jText(160, 0, 0);
  EXPECT_EQ(p.Form13->DBGrid1->palette().color(QPalette::Base), gWin);
  EXPECT_EQ(p.Form13->details->palette().color(QPalette::Window), gWin);
  EXPECT_EQ(p.Form13->Bt1->textColor(), gText);
  EXPECT_EQ(p.Form16->DBGrid2->palette().color(QPalette::Base), gWin);
  EXPECT_EQ(p.Form16->palette().color(QPalette::Window), jWin);
  EXPECT_EQ(p.Form16->Label4->textColor(), jText);
  EXPECT_EQ(p.Form17->palette().color(QPalette::Window), jWin);
  EXPECT_EQ(p.Form17->Label22->textColor(), jText);

  EXPECT_EQ(p.Form13->De6->font().family(), QStringLiteral("Nazli"));
  EXPECT_EQ(p.Form13->printFaces().print, QStringLiteral("Zar"));
  EXPECT_EQ(p.Form13->printFaces().title, QStringLiteral("mitra"));
  EXPECT_EQ(p.Form16->DBGrid1->font().family(), QStringLiteral("Nazli"));
  EXPECT_EQ(p.Form16->Label6->font().family(), QStringLiteral("Nazli"));
  EXPECT_EQ(p.Form17->Edit2->font().family(), QStringLiteral("Nazli"));
  EXPECT_EQ(p.Form17->Label13->font().family(), QStringLiteral("mitra"));
}

TEST(ThemeReach, EamalColorAndEamalFontReachTheOpenWindowsAtOnce) {
  test::ShellPlace place;
  Program& p = place.program();
  createWindows(p);
  p.colorTheme = testColors();
  p.EamalColor();
  p.fontTheme = kTestFonts;
  p.EamalFont();
  expectThemed(p);
}

TEST(ThemeReach, TheStoredThemesReachTheWindowsAtTheStart) {
  test::ShellPlace place;
  Program& p = place.program();
  createWindows(p);
  test::ReturningDialogs answers(p.Form1);
  ui::DialogsOverride use(answers);
  {
    // Saved by an earlier run of the program.
    store::TDM1& dm = *p.DM1;
    dm.setDataFolder((place.executableFolder() + "DataBase").toStdString());
    tools::saveColors(dm, store::testing::kTestPassword, testColors());
    tools::saveFonts(dm, store::testing::kTestPassword, kTestFonts);
    dm.Database1.close();
  }
  p.Form1->FormActivate();
  ASSERT_TRUE(p.Form1->started());
  EXPECT_EQ(p.fontTheme, kTestFonts);
  expectThemed(p);
}

}  // namespace
}  // namespace app
