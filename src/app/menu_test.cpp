/*
 * Drives the main menu as a user would: it finds actions by object name, triggers them and looks
 * at which windows, messages and errors were recorded in place of real dialogs. The table kMenu
 * holds the expected tree, and kAvailable and kAdded list the commands that must be enabled. The
 * fixture builds all windows on a test copy of the program's surroundings, so commands that
 * rebuild or remove data files work on that copy. Tests that trigger several commands clear the
 * recorder between them, since it goes on collecting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <optional>

#include "app/app_test_support.h"
#include "app/main_menu.h"
#include "pool/ui/pool_calc_window.h"
#include "store/index_rebuild.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"

namespace app {
namespace {

// One expected menu entry. The name is the action's object name, and for an entry with a sub-menu
// also the object name of that menu, which is how the children's parent is checked.
struct Item {
  const char* name;
  const char* caption;
  const char* parent;  // "" = the bar
};

// The menu as the engineer sees it, right to left, captions as shown.
const Item kMenu[] = {
    {"N1", "منوي اصلي", ""},
    {"N3", "اطلاعات فضا", "N1"},
    {"N28", "ايجاد و ويرايش ", "N3"},
    {"N29", "محاسبه و چاپ ", "N3"},
    {"N33", "محاسبات موتورخانه", "N3"},
    {"N17", "داده هاي استخر", "N1"},
    {"N15", "ايجاد و ويرايش", "N17"},
    {"N30", "محاسبه و چاپ", "N17"},
    {"N7", "خروج", "N1"},
    {"N2", "كارهاي جانبي", ""},
    {"Pompiran1", "انتخاب پمپ ", "N2"},
    {"N4", "كپي پلان", "N2"},
    {"N11", "حذف پلان", "N2"},
    {"N12", "حذف پروژه", "N11"},
    {"N13", "حذف طبقه", "N11"},
    {"N14", "حذف واحد", "N11"},
    {"N16", "حذف فضا", "N11"},
    {"N18", "حذف جدار", "N11"},
    {"N19", "بازسازي داده ها", "N2"},
    {"N8", "تهيه پشتيبان", "N2"},
    {"N9", "بازيابي داده ها", "N2"},
    {"N25", " تغيير مسير پرونده هاي داده", "N2"},
    {"N5", "تغيير رنگ و قلم", "N2"},
    {"N6", "انتخاب رنگ پيش فرض", "N5"},
    {"N10", "انتخاب قلم پيش فرض", "N5"},
    {"N26", "تغيير رنگ پنجره ها", "N5"},
    {"N27", "تغيير قلم", "N5"},
    {"N24", "فرهنگ اصطلاحات تاسيساتي", "N2"},
    {"N32", "جدول تبديل واحدهاي اندازه گيري", "N2"},
    {"N21", "سخني با كاربر", ""},
    {"N31", "در باره ما", ""},
};

// The commands whose windows or work the program has today.
const QStringList kAvailable = {"N28", "N15", "N30", "N7",  "N29", "Pompiran1", "N19", "N25",
                                "N6",  "N10", "N26", "N27", "N24", "N32",       "N21", "N31",
                                "N4",  "N12", "N13", "N14", "N16", "N18",       "N8",  "N9"};
// The plant window, beside the booklet.
const QStringList kAdded = {"N33"};

// Members are destroyed in reverse order: the dialog override ends first, then the recorder, and
// the program's surroundings go last. The two optionals exist because the recorder needs Form1,
// which is there only after createWindows.
class MenuTest : public ::testing::Test {
 protected:
  // The override is in place before the open hooks run, so a dialog they raise is recorded and not
  // shown; the final clear lets each test start with an empty record.
  MenuTest() {
    createWindows(place.program());
    answers.emplace(place.program().Form1);
    use.emplace(*answers);
    form1().runOpenHooks();
    answers->clear();
  }
  TForm1& form1() { return *place.program().Form1; }
  QAction* item(const char* name) { return form1().menuItem(QString::fromLatin1(name)); }

  test::ShellPlace place;
  std::optional<test::ReturningDialogs> answers;
  std::optional<ui::DialogsOverride> use;
};

TEST_F(MenuTest, TreeAndCaptions) {
  QStringList barOrder;
  for (QAction* a : form1().MainMenu1->actions()) barOrder << a->objectName();
  EXPECT_EQ(barOrder, (QStringList{"N1", "N2", "N21", "N31"}));
  for (const Item& i : kMenu) {
    QAction* action = item(i.name);
    ASSERT_TRUE(action) << i.name;
    // Compared exactly, including the leading and trailing blanks some captions carry.
    EXPECT_EQ(action->text(), QString::fromUtf8(i.caption)) << i.name;
    EXPECT_TRUE(action->shortcut().isEmpty()) << i.name;
    EXPECT_FALSE(action->isCheckable()) << i.name;
    EXPECT_TRUE(action->icon().isNull()) << i.name;
    // In its parent's menu.
    QWidget* owner =
        action->associatedObjects().isEmpty() ? nullptr : qobject_cast<QWidget*>(action->associatedObjects().first());
    if (*i.parent) {
      // For example, N28 must sit in the menu named N3, and N3 in the menu named N1.
      auto* menu = qobject_cast<QMenu*>(owner);
      ASSERT_TRUE(menu) << i.name;
      EXPECT_EQ(menu->objectName(), QString::fromLatin1(i.parent)) << i.name;
    } else {
      EXPECT_EQ(owner, form1().MainMenu1) << i.name;
    }
  }
  EXPECT_EQ(form1().MainMenu1->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MenuTest, CommandsWithoutTheirWindowAreDisabled) {
  for (const Item& i : kMenu) {
    QAction* action = item(i.name);
    ASSERT_TRUE(action);
    // An entry that opens a sub-menu stays enabled and is in neither list; only the commands
    // themselves are compared with the lists.
    if (action->menu()) {
      EXPECT_TRUE(action->isEnabled()) << i.name;
      continue;
    }
    EXPECT_EQ(action->isEnabled(), (kAvailable + kAdded).contains(QString::fromLatin1(i.name))) << i.name;
  }
  // A disabled command does nothing even when triggered.
  for (const Item& i : kMenu) {
    QAction* action = item(i.name);
    if (action->menu() || action->isEnabled()) continue;
    action->trigger();
    EXPECT_TRUE(answers->calls().empty()) << i.name;
  }
}

TEST_F(MenuTest, AWindowThatJoinsTheProgramEnablesItsCommand) {
  // The pool calculation window taken out of the program, then back.
  pool::TForm6* calculation = place.program().Form6;
  place.program().Form6 = nullptr;
  // The enabled state is worked out again on activation, so each change of the pointer needs this
  // call before the check.
  form1().FormActivate();
  EXPECT_FALSE(item("N30")->isEnabled());
  place.program().Form6 = calculation;
  form1().FormActivate();
  // Stops the test here if the command is still disabled, as triggering it would then do nothing.
  ASSERT_TRUE(item("N30")->isEnabled());
  item("N30")->trigger();
  EXPECT_EQ(answers->modals(), QStringList{calculation->windowTitle()});
}

TEST_F(MenuTest, PlanCommandsOpenTheDeletionAndCopyWindows) {
  Program& program = place.program();
  // Three commands share one window and differ only in the mode they set, so the mode is checked
  // as well as the window.
  const std::pair<const char*, store::TForm17::Mode> modal[] = {
      {"N4", store::TForm17::Mode::Copy}, {"N8", store::TForm17::Mode::Backup}, {"N9", store::TForm17::Mode::Restore}};
  for (const auto& [name, mode] : modal) {
    answers->clear();
    item(name)->trigger();
    EXPECT_EQ(answers->modals(), QStringList{QStringLiteral("Form17")}) << name;
    EXPECT_EQ(program.Form17->mode(), mode) << name;
  }
  // The levels follow the plan's hierarchy: project 1, floor 2, unit 3, space 4, wall 5.
  const std::pair<const char*, int> levels[] = {{"N12", 1}, {"N13", 2}, {"N14", 3}, {"N16", 4}, {"N18", 5}};
  for (const auto& [name, level] : levels) {
    answers->clear();
    item(name)->trigger();
    // This window is not modal, so the recorder has no entry for it; its level and open state are
    // read from the window itself.
    EXPECT_TRUE(answers->modals().isEmpty()) << name << ": the deletion window does not block";
    EXPECT_EQ(program.Form16->deleteLevel(), level) << name;
    EXPECT_TRUE(program.Form16->isOpen()) << name;
    program.Form16->Label6Click();
  }
}

TEST_F(MenuTest, WindowCommandsShowTheirWindowModally) {
  struct Case {
    const char* name;
    QString title;
  };
  const Case cases[] = {
      {"N21", QStringLiteral("سخني با كاربر")},
      {"N31", QStringLiteral("در باره ما")},
      {"N25", QStringLiteral("       تغيير مسير پرونده هاي داده")},
      {"N15", QString(30, QLatin1Char(' ')) + QStringLiteral("مشخصات استخر")},
      {"N29", QString(47, QLatin1Char(' ')) + QStringLiteral("دفترچه محاسبات بار ساختمان")},
      {"N33", QString(40, QLatin1Char(' ')) + QStringLiteral("محاسبات موتورخانه")},
  };
  for (const Case& c : cases) {
    answers->clear();
    item(c.name)->trigger();
    // Exactly one entry is expected, so a second window opened by the same command would fail too.
    // The titles include their leading blanks, such as 30 for N15.
    EXPECT_EQ(answers->modals(), QStringList{c.title}) << c.name;
    EXPECT_TRUE(answers->messages().isEmpty()) << c.name;
    EXPECT_EQ(place.ends(), 0) << c.name;
  }
}

TEST_F(MenuTest, ExitEndsTheProgram) {
  item("N7")->trigger();
  EXPECT_EQ(place.ends(), 1);
  EXPECT_TRUE(answers->calls().empty()) << "no confirmation";
}

TEST_F(MenuTest, RebuildReportsOnceAndLeavesTheConnectionClosed) {
  store::TDM1& dm = *place.program().DM1;
  // An open table makes the rebuild start with the data in use; the checks below expect both table
  // and connection to be closed afterwards.
  dm.Table3.open();
  item("N19")->trigger();
  EXPECT_EQ(answers->messages(), QStringList{QStringLiteral(".بازسازي داده ها انجام شد")});
  EXPECT_TRUE(answers->errors().isEmpty());
  EXPECT_FALSE(dm.Table3.active());
  EXPECT_FALSE(dm.Database1.isOpen());
  const auto indexes = dm.Database1.indexes("bankvh.DB");
  EXPECT_EQ(indexes.size(), 5u);
  // A rebuild asked by another window is silent.
  answers->clear();
  // Calls the rebuild directly, without the menu command, which is the path that must not announce
  // completion.
  form1().bazsazidade();
  EXPECT_TRUE(answers->messages().isEmpty());
}

TEST_F(MenuTest, AFailedRebuildShowsItsErrorAndNoCompletion) {
  const QString folder = place.executableFolder() + "DataBase";
  // Asserts the removal, because the rebuild would otherwise succeed and the test would prove
  // nothing about failure.
  ASSERT_TRUE(QFile::remove(sys::findEntry(folder, QStringLiteral("bankfz.DB"))));
  item("N19")->trigger();
  EXPECT_TRUE(answers->messages().isEmpty());
  // Must hold before first() is called, which is not allowed on an empty list.
  ASSERT_EQ(answers->errors().size(), 1);
  EXPECT_TRUE(answers->errors().first().contains(QStringLiteral("bankfz")));
  // A later silent rebuild (after the folder is mended) says nothing either.
  test::copyDataFolder(folder);
  // Drops the error recorded above, so the checks below see only the silent run. They show that
  // the failed command leaves no announcement pending for a later rebuild.
  answers->clear();
  form1().bazsazidade();
  EXPECT_TRUE(answers->messages().isEmpty());
  EXPECT_TRUE(answers->errors().isEmpty());
}

// Changes the current folder for the whole process and puts the old one back on leaving the scope,
// also when an ASSERT returns early. Without that, later tests would run from this test's folder.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& folder) : old_(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~CurrentFolder() { QDir::setCurrent(old_); }

 private:
  QString old_;
};

TEST_F(MenuTest, PumpProgramStartsFromTheCurrentFolderAndFailsSilently) {
  const QString here = place.path("work");
  sys::makeFolder(here + "/pumpiran");
  CurrentFolder inside(here);
  // Missing: nothing at all is shown.
  item("Pompiran1")->trigger();
  EXPECT_TRUE(answers->calls().empty());
  // Present: started and left to run.
  const QString program = here + "/pumpiran/pumpiran";
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script leaves its mark in its own working folder, so finding pump-ran under `here` shows
  // both that it ran and where it was started.
  script.write("#!/bin/sh\necho started > \"$PWD/pump-ran\"\n");
  // Closed before the start, so the text is fully written and the file is no longer open for
  // writing, which can stop Linux from executing it.
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  item("Pompiran1")->trigger();
  QElapsedTimer clock;
  // The command does not wait for the program, so the mark may appear later; the loop looks every
  // 20 ms for up to 10 seconds.
  clock.start();
  while (!QFile::exists(here + "/pump-ran") && clock.elapsed() < 10000) QThread::msleep(20);
  // Checked again, because the loop also ends when the time runs out.
  EXPECT_TRUE(QFile::exists(here + "/pump-ran"));
  EXPECT_TRUE(answers->calls().empty());
}

}  // namespace
}  // namespace app
