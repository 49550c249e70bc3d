// The windows as the program's start creates and wires them, page 1 and its aids as the
// example: the menu command opens the page with its city list, Escape and "خروج" reach the
// exit confirmation, F1 the help window on its page about creating and editing data, "ا"
// the calculator and the city window; the live theme colours the page.
#include "app/program_start.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "app/app_test_support.h"
#include "app/main_menu.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

namespace app {
namespace {

using entry::TForm2;
using entry::TForm4;
using entry::VAL_D;

// Runs menu commands and page actions against a complete set of wired windows. The recorder takes
// the place of real modal loops: a queued callback plays the user's part while the window counts
// as shown. Members are destroyed in reverse order, so the override goes before the recorder it
// refers to, and the windows in `place` go last.
class EntryWindowsInProgramTest : public ::testing::Test {
 protected:
  // createWindows comes first, while the connection has no folder yet, as creating the windows
  // must not touch the tables. The folder and the password are then set before open().
  EntryWindowsInProgramTest() {
    Program& p = place.program();
    createWindows(p);
    p.DM1->setDataFolder((place.executableFolder() + "DataBase").toStdString());
    p.DM1->registerSessionPassword(store::testing::kTestPassword);
    p.DM1->Database1.open();
  }
  TForm2& page() { return *place.program().Form2; }
  // The menu command "ايجاد و ويرايش ".
  void runN28() {
    // The names are compared as text, not as pointers. If no command matches, nothing runs, and
    // the tests notice by the missing modal window.
    for (const MenuCommand& c : menuCommands())
      if (QLatin1String(c.name) == QLatin1String("N28")) runCommand(c, place.program());
  }
  // How the recorder names a modal window.
  static QString nameOf(QWidget* w) { return w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle(); }

  test::ShellPlace place;
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
};

// The counts are taken inside the callback because the page closes its project cursor when it
// closes; read after runN28() they would describe a closed table. If another window came up, the
// cast gives null and the ASSERT_EQ on `seen` ends the test.
TEST_F(EntryWindowsInProgramTest, MenuCommandShowsPage1WithItsCities) {
  TForm2* seen = nullptr;
  int cities = 0;
  int rows = 0;
  answers.answerNextModal([&](QDialog& window) {
    seen = dynamic_cast<TForm2*>(&window);
    if (!seen) return;
    cities = seen->de4->count();
    rows = seen->DBGrid1->shownRowCount();
  });
  runN28();
  ASSERT_EQ(seen, &page());
  EXPECT_GT(cities, 50);
  EXPECT_EQ(rows, 1) << "the demo project";
  EXPECT_FALSE(place.program().DM1->Table1.active()) << "closing the page closes the project cursor";
}

// Only the page has a queued answer; the two windows its keys open are just recorded. The record
// is in opening order: 0 the page, 1 the help window, 2 the confirmation. The size is asserted
// first so that the indexing stays in range.
TEST_F(EntryWindowsInProgramTest, KeysReachTheProgramsWindows) {
  answers.answerNextModal([&](QDialog&) {
    ui::test::pressKey(page().DBGrid1, Qt::Key_F1);
    ui::test::pressKey(page().DBGrid1, Qt::Key_Escape, "\x1b");
  });
  runN28();
  shell::TFormHelp& help = *place.program().FormHelp;
  const QStringList modals = answers.modals();
  ASSERT_EQ(modals.size(), 3);
  EXPECT_EQ(modals[1], shell::TFormHelp::kEntryCaption);
  EXPECT_EQ(help.activePage(), 1);
  EXPECT_EQ(help.scrollPosition(1), 0);
  EXPECT_EQ(modals[2], nameOf(place.program().Form3));
}

// Comparing the whole list checks the order as well: the page, then F10's dictionary, then F11's
// units table, with nothing else opened between them.
TEST_F(EntryWindowsInProgramTest, DictionaryAndUnitsTableKeysOpenTheirWindows) {
  answers.answerNextModal([&](QDialog&) {
    ui::test::pressKey(page().DBGrid1, Qt::Key_F10);
    ui::test::pressKey(page().DBGrid1, Qt::Key_F11);
  });
  runN28();
  EXPECT_EQ(answers.modals(),
            (QStringList{nameOf(&page()), nameOf(place.program().Form15), nameOf(place.program().Form11)}));
  EXPECT_TRUE(answers.errors().isEmpty()) << answers.errors().join("|").toStdString();
}

// The tool commands of the menu: each is enabled and opens its window, or (the two
// default commands) resets a theme, stores it and applies it to every open window.
TEST_F(EntryWindowsInProgramTest, ToolCommandsOpenTheirWindows) {
  Program& p = place.program();
  const struct {
    const char* command;
    QWidget* window;
  } cases[] = {
      {"N24", p.Form15},
      {"N32", p.Form11},
      {"N26", p.FormColor},
      {"N27", p.FormFont},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the list compared below holds this command's window alone. A
    // command absent from the menu leaves it empty and fails that comparison.
    answers.clear();
    for (const MenuCommand& m : menuCommands()) {
      if (QLatin1String(m.name) != QLatin1String(c.command)) continue;
      EXPECT_TRUE(commandAvailable(m, p)) << c.command;
      runCommand(m, p);
    }
    EXPECT_EQ(answers.modals(), QStringList{nameOf(c.window)}) << c.command;
  }
}

// Every slot is first filled with 0x0000FF, which in the stored 0x00BBGGRR order is pure red.
// Seeing red on Form15 proves that EamalColor reached it, so the grey 192 found after N6 can only
// come from the reset.
TEST_F(EntryWindowsInProgramTest, DefaultColoursReachEveryOpenWindowAtOnce) {
  Program& p = place.program();
  for (auto& v : p.colorTheme.values) v = 0x0000FF;
  p.EamalColor();
  ASSERT_EQ(p.Form15->palette().color(QPalette::Window), QColor(255, 0, 0));
  for (const MenuCommand& m : menuCommands())
    if (QLatin1String(m.name) == QLatin1String("N6")) runCommand(m, p);
  EXPECT_EQ(p.colorTheme, tools::defaultColors());
  EXPECT_EQ(p.Form15->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(page().Panel2->palette().color(QPalette::Window), QColor(192, 192, 192));
  // Read back through the data module, so this checks that the defaults were stored and not merely
  // put in the live theme.
  EXPECT_EQ(tools::storedColors(*p.DM1), tools::defaultColors());
  EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join("|").toStdString();
}

TEST_F(EntryWindowsInProgramTest, ExitConfirmationYesClosesTheMainWindowAndEndsTheProgram) {
  Program& p = place.program();
  // The main window has to count as open, otherwise closing it would prove nothing.
  p.Form1->runOpenHooks();
  answers.answerNextModal<shell::TForm3>([](shell::TForm3& confirmation) { confirmation.Button1Click(); });
  // The call should travel through the page's exit link to Form3, whose Button1Click calls
  // closeMainWindow, which closes Form1 and ends the program exactly once.
  page().Bt8Click();
  EXPECT_FALSE(p.Form1->isOpen());
  EXPECT_EQ(place.ends(), 1);
}

TEST_F(EntryWindowsInProgramTest, AidButtonsReachTheCalculatorAndTheCityWindow) {
  answers.answerNextModal([&](QDialog&) {
    page().Bt2Click();
    // Queued from inside the page's own callback, so it is the calculator that takes it when the
    // aid button is clicked. The city window further down gets no answer and is only recorded.
    answers.answerNextModal<TForm4>([](TForm4& calculator) {
      for (QLineEdit* box : calculator.Edits) box->clear();  // the stored set of project 1 aside
      calculator.Edits[2]->setText("4");
      calculator.compute();
    });
    page().uValueAids[VAL_D]->click();
    EXPECT_EQ(page().De6->text(), "0.474");
    page().cityAid->click();
    page().Bt5Click();
    EXPECT_EQ(page().De6->text(), "0.39") << "cancelled edit";
  });
  runN28();
  const QStringList modals = answers.modals();
  ASSERT_EQ(modals.size(), 3);
  EXPECT_EQ(modals[1], nameOf(place.program().Form4));
  EXPECT_EQ(modals[2], nameOf(place.program().Form5));
  EXPECT_TRUE(answers.errors().isEmpty()) << answers.errors().join("|").toStdString();
}

TEST_F(EntryWindowsInProgramTest, LiveThemeColoursThePage) {
  Program& p = place.program();
  p.colorTheme.at(shell::ThemeGroup::V, shell::ThemeRole::Text) = 0x0000FF;  // red, stored as 0x00BBGGRR
  p.colorTheme.at(shell::ThemeGroup::V, shell::ThemeRole::Win) = 0xFF0000;   // blue
  // Writing to colorTheme only changes data; the page takes the colours when EamalColor runs
  // applyShellColors, which hands group V to the entry windows.
  p.EamalColor();
  EXPECT_EQ(page().Bt1->textColor(), QColor(255, 0, 0)) << "label buttons rest in the theme's text colour";
  EXPECT_EQ(page().Panel2->palette().color(QPalette::Window), QColor(0, 0, 255));
  p.fontTheme.screen = "Titr";
  p.EamalFont();
  // QFont::family() returns the requested name, so this holds even where the font is not
  // installed.
  EXPECT_EQ(page().De2->font().family(), QStringLiteral("Titr"));
}

}  // namespace
}  // namespace app
