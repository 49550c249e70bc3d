/*
 * Drives the relocation window against a temporary program place with its own settings and data
 * folder. Each test picks a folder through the real folder list, presses the buttons by calling
 * their handlers, and then looks at three results: the stored setting, the state of the connection
 * and whether the main window was closed. Messages go to a recorder, so their exact text can be
 * compared.
 */
#include "app/relocation_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "app/shell_test_support.h"
#include "platform/ui/appearance.h"
#include "platform/ui/recording_dialogs.h"
#include "shell/folder_picker.h"

namespace app {
namespace {

// Must match the window's own texts letter for letter, as the recorded messages are compared
// whole.
const QString kInvalid = QStringLiteral("مسير معتبر نيست مجددا انتخاب كنيد");
const QString kRestart = QStringLiteral("نرم افزار را مجددا اجرا كنيد");

// Takes the main window's part and counts its closings, so a test can tell one close from none or
// several.
class MainWindowStandIn : public ui::Form {
 public:
  int closes = 0;

 protected:
  void formClose() override { ++closes; }
};

// `window` holds references into `place`, so `place` is declared before it and destroyed after it.
// Every test starts with the demo folder stored and its connection open, which makes a change of
// either visible.
class RelocationTest : public ::testing::Test {
 protected:
  RelocationTest() {
    window.closeMainWindow = [this] { main.close(); };
    main.runOpenHooks();
    place.storeDataFolder(place.executableFolder() + "DataBase");
    program().DM1->setDataFolder((place.executableFolder() + "DataBase").toStdString());
    program().DM1->Database1.open();
  }
  Program& program() { return place.program(); }

  // Picks `folder` in the folder list as a person would (opening it).
  void pick(const QString& folder) { ASSERT_TRUE(window.DirectoryListBox1->setDirectory(folder)); }

  test::ShellPlace place;
  MainWindowStandIn main;
  TModifyAliaz window{*place.program().DM1, place.program().settings(), place.executableFolder()};
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
};

TEST_F(RelocationTest, AFolderWithTheProjectTableIsStoredAndTheProgramEnds) {
  const QString other = place.path("Other Data");
  test::copyDataFolder(other);
  pick(other);
  EXPECT_EQ(window.Edit1->text(), QDir::toNativeSeparators(other));
  // The button is pressed while the window is shown modally, so the test also covers done() ending
  // that modal run.
  answers.answerNextModal([&](QDialog&) { window.Button1Click(); });
  window.showModal();
  EXPECT_EQ(answers.messages(), QStringList{kRestart});
  EXPECT_EQ(place.storedDataFolder(), other);
  EXPECT_EQ(program().DM1->Database1.directory(), other.toStdString());
  EXPECT_TRUE(program().DM1->Database1.isOpen());
  EXPECT_EQ(main.closes, 1);
  EXPECT_FALSE(window.isOpen());
}

TEST_F(RelocationTest, RefusedFoldersChangeNothing) {
  const QString empty = place.path("empty");
  sys::makeFolder(empty);
  struct Case {
    const char* name;
    QString folder;  // picked; empty = none
  };
  // The order matters: Edit1 keeps the last picked path, so the case with nothing picked has to
  // run before the one that picks a folder.
  const Case cases[] = {{"nothing picked", QString()}, {"no Bank1.db", empty}};
  for (const Case& c : cases) {
    answers.clear();
    // Reopened for each case because the refusal in the previous one left the connection closed.
    // Table1 is opened as well, to show that closing the connection closes its cursors.
    program().DM1->Database1.open();
    program().DM1->Table1.open();
    if (!c.folder.isEmpty()) pick(c.folder);
    bool stayed = false;
    answers.answerNextModal([&](QDialog&) {
      window.Button1Click();
      // Noted before Button2Click, which closes the window itself and would hide whether the
      // refusal had kept it open.
      stayed = window.isOpen();
      window.Button2Click();
    });
    window.showModal();
    EXPECT_EQ(answers.messages(), QStringList{kInvalid}) << c.name;
    EXPECT_TRUE(stayed) << c.name;
    EXPECT_EQ(place.storedDataFolder(), place.executableFolder() + "DataBase") << c.name;
    // The connection stays closed until the main window is active again.
    EXPECT_FALSE(program().DM1->Database1.isOpen()) << c.name;
    EXPECT_FALSE(program().DM1->Table1.active()) << c.name;
    EXPECT_EQ(main.closes, 0) << c.name;
  }
}

TEST_F(RelocationTest, FileNameCaseDoesNotMatter) {
  const QString other = place.path("upper");
  test::copyDataFolder(other);
  // Looks up the entry's real path, since the copied file may be spelled in another case. The
  // rename is asserted: without it the test would pass on the ordinary name and prove nothing.
  const QString bank = sys::findEntry(other, QStringLiteral("Bank1.db"));
  ASSERT_TRUE(QFile::rename(bank, other + QStringLiteral("/BANK1.DB")));
  pick(other);
  window.Button1Click();
  EXPECT_EQ(answers.messages(), QStringList{kRestart});
  EXPECT_EQ(place.storedDataFolder(), other);
}

TEST_F(RelocationTest, TheSettingIsWrittenEvenWhenItsKeyWentMissing) {
  // With the user's settings file gone there is no key to update, so the path read back at the end
  // must have been written anew.
  QFile::remove(place.userSettingsFile());
  const QString other = place.path("again");
  test::copyDataFolder(other);
  pick(other);
  window.Button1Click();
  EXPECT_EQ(answers.messages(), QStringList{kRestart});
  EXPECT_EQ(place.storedDataFolder(), other);
}

TEST_F(RelocationTest, FolderListAndDrivePicker) {
  const QString root = place.path("tree");
  sys::makeFolder(root + "/b");
  // Made after "b" on purpose, so that finding "a" first shows sorting by name and not by
  // creation.
  sys::makeFolder(root + "/a");
  pick(root);
  EXPECT_EQ(window.DirectoryListBox1->directory(), root);
  // The levels from the root down, then the subfolders in name order.
  const int count = window.DirectoryListBox1->count();
  // At least the root and the two subfolders; this also keeps count - 2 a valid index.
  ASSERT_GE(count, 3);
  EXPECT_EQ(window.DirectoryListBox1->folderAt(0), QStringLiteral("/"));
  EXPECT_EQ(window.DirectoryListBox1->folderAt(count - 2), root + "/a");
  EXPECT_EQ(window.DirectoryListBox1->folderAt(count - 1), root + "/b");
  // Activating a line opens it and writes its path.
  emit window.DirectoryListBox1->itemActivated(window.DirectoryListBox1->item(count - 1));
  EXPECT_EQ(window.Edit1->text(), QDir::toNativeSeparators(root + "/b"));
  // A folder that is not there is refused.
  EXPECT_FALSE(window.DirectoryListBox1->setDirectory(root + "/missing"));
  // A refused folder leaves the list where it was.
  EXPECT_EQ(window.DirectoryListBox1->directory(), root + "/b");
  // Choosing a drive opens its root.
  EXPECT_EQ(shell::driveOf(root), QStringLiteral("/"));
  EXPECT_EQ(shell::driveOf(QStringLiteral("C:\\Data\\x")), QStringLiteral("C:/"));
  EXPECT_EQ(window.DriveComboBox1->currentText(), QStringLiteral("/"));
  // Emitted by hand because the picker already shows "/", and choosing the same text again would
  // send no change signal.
  emit window.DriveComboBox1->currentTextChanged(QStringLiteral("/"));
  EXPECT_EQ(window.DirectoryListBox1->directory(), QStringLiteral("/"));
  EXPECT_EQ(window.Edit1->text(), QDir::toNativeSeparators(QStringLiteral("/")));
}

// The fixture gives the window a start folder, so the empty box shows that opening the list there
// does not count as a choice.
TEST_F(RelocationTest, PathBoxIsEmptyUntilAFolderIsPicked) {
  EXPECT_TRUE(window.Edit1->text().isEmpty());
  EXPECT_TRUE(window.Edit1->isReadOnly());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("       تغيير مسير پرونده هاي داده"));
  EXPECT_EQ(window.size(), QSize(251, 329));
}

TEST_F(RelocationTest, ColoursOfGroupJ) {
  shell::ColorTheme theme;
  // Stored with blue in the high byte: QColor(10, 20, 30) becomes 0x1E140A.
  theme.at(shell::ThemeGroup::J, shell::ThemeRole::Win) = ui::storedFromColor(QColor(10, 20, 30));
  theme.at(shell::ThemeGroup::J, shell::ThemeRole::Bktext) = ui::storedFromColor(QColor(40, 50, 60));
  theme.at(shell::ThemeGroup::J, shell::ThemeRole::Text) = ui::storedFromColor(QColor(70, 80, 90));
  // A different colour in group V, so that reading the wrong group would show up.
  theme.at(shell::ThemeGroup::V, shell::ThemeRole::Win) = ui::storedFromColor(QColor(1, 2, 3));
  window.applyColors(theme);
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(10, 20, 30));
  // Item lists and line edits paint their background from the Base role, whereas the window itself
  // uses Window.
  EXPECT_EQ(window.DirectoryListBox1->palette().color(QPalette::Base), QColor(10, 20, 30));
  EXPECT_EQ(window.Edit1->palette().color(QPalette::Base), QColor(40, 50, 60));
  EXPECT_EQ(window.Edit1->palette().color(QPalette::Text), QColor(70, 80, 90));
  EXPECT_EQ(window.DriveComboBox1->palette().color(QPalette::Text), QColor(70, 80, 90));
}

}  // namespace
}  // namespace app
