#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <optional>

#include "app/app_test_support.h"
#include "app/relocation_window.h"
#include "shell/folder_picker.h"
#include "tools/themes.h"
#include "tools/ui/units_window.h"

namespace app {
namespace {

// Compared whole, character by character. The texts use the Arabic forms of yeh and kaf; retyped
// with the Persian forms they look alike but no longer match.
const QString kMarkerMissing = QStringLiteral("يكي از فايلهاي برنامه ازبين رفته است.");
const QString kFolderMoved = QStringLiteral("مسير پرونده داده ها تغيير كرده است");
// The leading spaces are part of the window title and of the comparison.
const QString kRelocationTitle = QStringLiteral("       تغيير مسير پرونده هاي داده");
const QString kRestart = QStringLiteral("نرم افزار را مجددا اجرا كنيد");

// One start of the program with its surroundings. Members are destroyed in reverse order: the
// dialog override goes first, then the answers it was given, then the place with the program.
class Start {
 public:
  // The folder is there from construction, so a test can change its files and setting before
  // create().
  explicit Start(bool withMarker = true) : place(withMarker) {}

  // The answers are built from Form1, so the windows must come first. Until this has run, the
  // answers and use members are empty and must not be dereferenced.
  void create() {
    createWindows(place.program());
    answers.emplace(place.program().Form1);
    use.emplace(*answers);
  }
  TForm1& form1() { return *place.program().Form1; }
  store::TDM1& dm() { return *place.program().DM1; }
  // Where the connection points now; the stored setting is read through place.storedDataFolder()
  // and can differ.
  QString folder() { return QString::fromStdString(dm().Database1.directory()); }
  // Joined without a separator: executableFolder() has to end in one, as it does for program.db
  // below.
  QString defaultFolder() { return place.executableFolder() + "DataBase"; }

  test::ShellPlace place;
  std::optional<test::ReturningDialogs> answers;
  std::optional<ui::DialogsOverride> use;
};

TEST(Activation, StartUpCases) {
  // None stores no setting, Other names a full copy of the data folder, Empty names an existing
  // folder with no tables in it, and EmptyPath stores a setting whose path is empty.
  enum class Stored { None, Other, Empty, EmptyPath };
  enum class Folder { Default, Other };
  struct Case {
    const char* name;
    bool marker;    // program.db beside the executable (fresh: PRG not "P")
    Stored stored;  // the data folder setting before the start
    QStringList messages;
    QStringList modals;
    bool started;
    Folder folder;  // where the connection points when the start is over
  };
  const Case cases[] = {
      {"no key: the default folder, created", true, Stored::None, {}, {}, true, Folder::Default},
      {"key and a fresh program.db: the old folder this time", true, Stored::Other, {}, {}, true, Folder::Other},
      {"program.db missing", false, Stored::None, {kMarkerMissing}, {}, false, Folder::Default},
      // The relocation window is left unanswered; the activation after it finds
      // the setting already reset to the shipped folder.
      {"folder without Bank1.db", true, Stored::Empty, {kFolderMoved}, {kRelocationTitle}, true, Folder::Default},
      {"key with an empty path", true, Stored::EmptyPath, {kFolderMoved}, {kRelocationTitle}, true, Folder::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start s(c.marker);
    // Named in every case, but created and stored just for Other and Empty.
    const QString other = s.place.path(c.stored == Stored::Empty ? "empty" : "other");
    if (c.stored == Stored::Other) test::copyDataFolder(other);
    if (c.stored == Stored::Empty) sys::makeFolder(other);
    if (c.stored == Stored::Other || c.stored == Stored::Empty) s.place.storeDataFolder(other);
    if (c.stored == Stored::EmptyPath) s.place.storeDataFolder(QString());
    s.create();
    s.form1().FormActivate();

    EXPECT_EQ(s.answers->messages(), c.messages);
    EXPECT_EQ(s.answers->modals(), c.modals);
    EXPECT_EQ(s.form1().started(), c.started);
    EXPECT_EQ(s.place.ends(), c.marker ? 0 : 1);
    // Without the marker the activation stops before connecting, so the checks below on the
    // setting, the marker and the open database do not apply.
    if (!c.marker) {
      EXPECT_TRUE(s.dm().Database1.directory().empty()) << "nothing further ran";
      continue;
    }
    // Whatever the start found, the setting now names the shipped folder and
    // the marker says the first start is handled.
    EXPECT_EQ(s.place.storedDataFolder(), s.defaultFolder());
    EXPECT_EQ(test::markerValue(s.place.executableFolder() + "program.db"), "P");
    // For Stored::Other the two differ: the setting already names the shipped folder while this
    // session is still connected to the old one. NextActivationSwitchesToTheFolderReset follows it
    // one activation further.
    EXPECT_EQ(s.folder(), c.folder == Folder::Other ? other : s.defaultFolder());
    EXPECT_TRUE(s.dm().Database1.isOpen());
  }
}

TEST(Activation, FirstStartLoadsTheThemesOnce) {
  Start s;
  s.create();
  s.form1().FormActivate();
  Program& p = s.place.program();
  ASSERT_TRUE(s.form1().started());
  // The shipped defaults of BankColors.DB and BankFont.DB.
  EXPECT_EQ(p.colorTheme.at(shell::ThemeGroup::V, shell::ThemeRole::Win), 12632256);
  EXPECT_EQ(p.colorTheme.at(shell::ThemeGroup::J, shell::ThemeRole::Bktext), 14872561);
  EXPECT_EQ(p.colorTheme.at(shell::ThemeGroup::R, shell::ThemeRole::Menu), 9737861);
  EXPECT_EQ(p.fontTheme.screen, "mitra");
  EXPECT_EQ(p.fontTheme.print, "Traffic");
  EXPECT_EQ(p.fontTheme.printTitle, "Titr");
  // Applied: the relocation window wears group J.
  EXPECT_EQ(p.ModifyAliaz->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_FALSE(s.dm().Table16.active()) << "BankColors.DB is closed after reading";
  // Later changes in memory are not read over at the next activation.
  p.fontTheme.screen = "Nazli";
  // "Nazli" shows whether the tables were read again: a second load would bring back "mitra".
  s.form1().FormActivate();
  EXPECT_EQ(p.fontTheme.screen, "Nazli");
}

TEST(Activation, FirstStartMovesTheUnitsWindowsLabelsOnceToTheirPlaces) {
  Start s;
  s.create();
  Program& p = s.place.program();
  ASSERT_NE(p.Form11, nullptr);
  // Panel 1 is read before and after the activation, so the move from x = 12 to x = 4 is shown to
  // come from the start and not from building the window.
  EXPECT_EQ(p.Form11->panel(1).unitLabel->pos(), QPoint(12, 21)) << "as built, before the start";
  s.form1().FormActivate();
  ASSERT_TRUE(s.form1().started());
  EXPECT_EQ(p.Form11->panel(0).unitLabel->pos(), QPoint(12, 21));
  EXPECT_EQ(p.Form11->panel(1).unitLabel->pos(), QPoint(4, 21));
  EXPECT_EQ(p.Form11->panel(8).unitLabel->pos(), QPoint(23, 21));
  EXPECT_EQ(p.Form11->panel(10).unitLabel->pos(), QPoint(9, 21));
}

// A theme table that is missing or damaged: the default themes, one message, and the
// program starts.
TEST(Activation, AnUnusableThemeTableGivesTheDefaultsWithOneMessage) {
  const struct {
    const char* name;
    const char* file;
    bool damage;
  } cases[] = {
      {"colours missing", "BankColors.DB", false},
      {"fonts damaged", "BankFont.DB", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start s;
    const QString file = s.defaultFolder() + "/" + c.file;
    // Were the file not there to begin with, removing it would change nothing and the case would
    // prove nothing.
    ASSERT_TRUE(QFile::exists(file));
    if (c.damage) {
      // Closed at the end of this block, so the text is on disk before the activation reads the
      // table.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("not a table");
    } else {
      QFile::remove(file);
    }
    s.create();
    s.form1().FormActivate();
    Program& p = s.place.program();
    EXPECT_TRUE(s.form1().started());
    EXPECT_EQ(s.answers->messages(), QStringList{QString::fromUtf8(tools::kThemeFallback)});
    // Both themes fall back, though each case spoils just one of the two tables.
    EXPECT_EQ(p.colorTheme, tools::defaultColors());
    EXPECT_EQ(p.fontTheme, tools::defaultFonts());
    s.form1().FormActivate();
    EXPECT_EQ(s.answers->messages().size(), 1) << "said once";
  }
}

TEST(Activation, NextActivationSwitchesToTheFolderReset) {
  Start s;
  const QString other = s.place.path("other");
  test::copyDataFolder(other);
  s.place.storeDataFolder(other);
  s.create();
  s.form1().FormActivate();
  ASSERT_EQ(s.folder(), other);
  // The first activation reset the setting to the shipped folder but stayed on the old one; this
  // one reads the setting again and moves over.
  s.form1().FormActivate();
  EXPECT_EQ(s.folder(), s.defaultFolder());
  // With the marker set, the setting is followed as it is.
  s.place.storeDataFolder(other);
  s.form1().FormActivate();
  EXPECT_EQ(s.folder(), other);
  EXPECT_EQ(s.place.storedDataFolder(), other);
}

TEST(Activation, ReturningFromAModalWindowClosesItsTables) {
  Start s;
  s.create();
  s.form1().runOpenHooks();
  ASSERT_TRUE(s.form1().started());
  Program& p = s.place.program();
  // Runs while the modal window is up, so the tables are open when it returns.
  s.answers->answerNextModal([&](QDialog&) {
    s.dm().Table1.open();
    s.dm().Table3.open();
    s.dm().Table7.open();
  });
  // No activation is called by hand after this: the tables are closed by what runs when the modal
  // window gives control back.
  p.Sokhan->showModal();
  EXPECT_FALSE(s.dm().Table1.active());
  EXPECT_FALSE(s.dm().Table3.active());
  EXPECT_FALSE(s.dm().Table7.active());
  EXPECT_TRUE(s.dm().Database1.isOpen());
  EXPECT_EQ(s.folder(), s.defaultFolder());
}

TEST(Activation, RelocationWithoutAValidFolderEitherRegistersOneOrEndsTheProgram) {
  struct Case {
    const char* what;
    bool pickGood;  // else the engineer leaves with "خروج"
    // Whether the main window is activated again after the modal one closes. The outcome must be
    // the same both ways.
    bool windowSystemReturns;
  };
  const Case cases[] = {
      {"left with خروج", false, true},
      {"left with خروج, activation not handed back", false, false},
      {"a good folder picked", true, true},
      {"a good folder picked, activation not handed back", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start s;
    const QString empty = s.place.path("empty");
    sys::makeFolder(empty);
    s.place.storeDataFolder(empty);
    {
      // The marker is handled already: the setting is followed.
      db::Table marker;
      marker.setTableName((s.place.executableFolder() + "program.db").toStdString());
      marker.open();
      marker.first();
      marker.edit();
      // With a fresh marker the start would put the setting back to the shipped folder, as in
      // StartUpCases, and the stored folder checked at the end would not be the one chosen here.
      // The inner block ends the table's life before the windows are created.
      marker.fieldByName("PRG").setString("P");
      marker.post();
    }
    s.create();
    // Set after create(), which builds the answers, and before the hooks that show the window.
    s.answers->reactivate = c.windowSystemReturns;
    const QString good = s.place.path("good");
    test::copyDataFolder(good);
    auto& relocation = *s.place.program().ModifyAliaz;
    // Queued before runOpenHooks(), since the window opens and closes inside that call.
    s.answers->answerNextModal([&](QDialog&) {
      relocation.Button1Click();  // nothing picked yet: refused, the window stays
      if (c.pickGood) {
        relocation.DirectoryListBox1->setDirectory(good);
        relocation.Button1Click();
      } else {
        relocation.Button2Click();
      }
    });
    // Were the window offered again, this answer would leave it once more.
    s.answers->answerNextModal([&](QDialog&) { relocation.Button2Click(); });
    s.form1().runOpenHooks();

    const QString refused = QStringLiteral("مسير معتبر نيست مجددا انتخاب كنيد");
    EXPECT_EQ(s.answers->modals(), QStringList{kRelocationTitle}) << "offered once";
    // The refusal comes in each case from the first click; the restart message follows only when a
    // good folder was registered.
    EXPECT_EQ(s.answers->messages(),
              c.pickGood ? (QStringList{kFolderMoved, refused, kRestart}) : (QStringList{kFolderMoved, refused}));
    // Leaving without a choice keeps the unusable folder in the setting; a picked one replaces it.
    EXPECT_EQ(s.place.storedDataFolder(), c.pickGood ? good : empty);
    EXPECT_EQ(s.place.ends(), 1) << "the program ends either way";
    EXPECT_FALSE(s.form1().started());
  }
}

TEST(Activation, OnceStartedAnInvalidFolderIsNotOfferedAgain) {
  Start s;
  s.create();
  s.form1().FormActivate();
  ASSERT_TRUE(s.form1().started());
  const QString empty = s.place.path("empty");
  sys::makeFolder(empty);
  s.place.storeDataFolder(empty);
  s.form1().FormActivate();
  // The same kind of folder brings up the relocation window at start-up. Once started, the
  // connection simply follows the setting, without a message.
  EXPECT_EQ(s.folder(), empty);
  EXPECT_TRUE(s.answers->messages().isEmpty());
  EXPECT_TRUE(s.answers->modals().isEmpty());
}

TEST(Activation, MarkerRemovedWhileRunningEndsTheProgram) {
  Start s;
  s.create();
  s.form1().runOpenHooks();
  ASSERT_TRUE(s.form1().started());
  // The marker is checked at later activations too, so removing it after a complete start still
  // gives the message and ends the program once.
  ASSERT_TRUE(QFile::remove(s.place.executableFolder() + "program.db"));
  s.form1().FormActivate();
  EXPECT_EQ(s.answers->messages(), QStringList{kMarkerMissing});
  EXPECT_EQ(s.place.ends(), 1);
}

}  // namespace
}  // namespace app
