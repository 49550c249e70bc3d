/*
 * Checks Settings and the stores beneath it against INI files in a temporary folder, so that the
 * developer's own settings are not touched. The first group covers the data folder and the
 * password lookup, the second the move of the earlier settings file to its present place, and the
 * last the paths derived from the executable's folder. Values are mostly read back through newly
 * made objects, which shows that they reached the disk.
 */
#include "platform/sys/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/sys/folders.h"

namespace sys {
namespace {

// Each test gets its own empty temporary folder. Neither INI file exists until a test writes it,
// and each call of make() opens both paths anew.
class SettingsTest : public ::testing::Test {
 protected:
  QString userPath() const { return dir_.filePath("user.ini"); }
  QString shippedPath() const { return dir_.filePath("garma.ini"); }
  Settings make() { return Settings(SettingsStore::iniFile(userPath()), SettingsStore::iniFile(shippedPath())); }
  // The QFile closes when the helper returns, so the text is on disk before a store reads it. A
  // failed ASSERT here leaves only the helper; the calling test goes on.
  void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir dir_;
};

TEST_F(SettingsTest, FreshStoreHasNoKeyAndNoFolder) {
  Settings settings = make();
  EXPECT_FALSE(settings.dataFolderKeyExists());
  EXPECT_EQ(settings.dataFolder(), QString());
}

TEST_F(SettingsTest, DataFolderSurvivesANewSettingsObject) {
  const QString folder = dir_.filePath("داده ها/DataBase");
  // The temporary Settings is gone after this statement, so the value read below has to come from
  // the file. The folder name also takes a space and non-Latin letters through the INI format.
  make().setDataFolder(folder);
  Settings again = make();
  EXPECT_TRUE(again.dataFolderKeyExists());
  EXPECT_EQ(again.dataFolder(), folder);
  EXPECT_TRUE(QFileInfo::exists(userPath()));
}

TEST_F(SettingsTest, DataFolderIsStoredWithoutTrailingSeparatorExceptRoots) {
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {
      {"/data/garma/", "/data/garma"},
      {"/data/garma//", "/data/garma"},
      {"/data/garma", "/data/garma"},
      {"/", "/"},
      {"C:/", "C:/"},
      {"C:/Garma/DataBase/", "C:/Garma/DataBase"},
  };
  // One object serves all the cases, each write replacing the value of the case before. "/" is
  // kept because trimming needs more than one character, "C:/" because of the drive root check.
  Settings settings = make();
  for (const Case& c : cases) {
    settings.setDataFolder(QString::fromUtf8(c.given));
    EXPECT_EQ(settings.dataFolder(), QString::fromUtf8(c.stored)) << c.given;
  }
}

TEST_F(SettingsTest, KeyWithoutPathReadsAsEmptyFolder) {
  // QSettings treats the [General] section of an INI file as the top level, so this is the plain
  // key SessionPassword. Any key makes the store exist, even though Path is missing.
  writeFile(userPath(), "[General]\nSessionPassword=1\n");
  Settings settings = make();
  EXPECT_TRUE(settings.dataFolderKeyExists());
  EXPECT_EQ(settings.dataFolder(), QString());
}

TEST_F(SettingsTest, PasswordComesFromShippedFileAndUserStoreOverridesIt) {
  // The steps build on each other: no files, then the shipped file alone, then a user value over
  // it, then a blank user value that lets the shipped one through again.
  EXPECT_EQ(make().sessionPassword(), QString()) << "no setting anywhere";
  writeFile(shippedPath(), "[General]\nSessionPassword=72630\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("72630"));
  writeFile(userPath(), "[General]\nSessionPassword=11111\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("11111"));
  writeFile(userPath(), "[General]\nSessionPassword=\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("72630")) << "an empty value does not override";
}

TEST_F(SettingsTest, ShippedFileBesideTheBuiltProgramCarriesThePassword) {
  // Reads the garma.ini in the build's bin folder, so that file must be in place before the test
  // runs. The user file does not exist here and cannot override it.
  Settings settings(SettingsStore::iniFile(userPath()),
                    SettingsStore::iniFile(QStringLiteral(GARMA_BINARY_DIR "/bin/garma.ini")));
  EXPECT_EQ(settings.sessionPassword(), QStringLiteral("72630"));
}

TEST_F(SettingsTest, WriteToAnUnwritableStoreThrows) {
  // A store whose file sits under a regular file can never be written.
  writeFile(dir_.filePath("blocker"), "x");
  // The null second store is allowed, as writing the data folder uses the user's store only.
  Settings settings(SettingsStore::iniFile(dir_.filePath("blocker/user.ini")), nullptr);
  EXPECT_THROW(settings.setDataFolder("/somewhere"), SettingsError);
}

// The user's settings file on Linux: garma/garma.conf in the configuration folder, with
// the file an earlier version kept (ZAVI.conf) moved there once and never lost.
class UserSettingsFileTest : public ::testing::Test {
 protected:
  QString earlier() const { return dir_.filePath("ZAVI.conf"); }
  QString file() const { return dir_.filePath("garma/garma.conf"); }
  static void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // A file that cannot be opened reads as empty, so a missing file and an empty one look the same
  // to the caller.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QString folderOf(const QString& path) { return Settings(SettingsStore::iniFile(path), nullptr).dataFolder(); }
  QTemporaryDir dir_;
};

TEST_F(UserSettingsFileTest, EarlierFileIsMovedOnceAndItsValuesKept) {
  write(earlier(), "[General]\nPath=/data/old folder\nSessionPassword=5\n");
  // The call itself makes the move: it creates the garma folder, renames the earlier file into it
  // and returns the new path.
  EXPECT_EQ(SettingsStore::userSettingsFile(dir_.path()), file());
  EXPECT_FALSE(QFileInfo::exists(earlier()));
  EXPECT_EQ(folderOf(file()), QStringLiteral("/data/old folder"));
  // A ZAVI.conf that turns up later (an older copy of the program) is not read again.
  write(earlier(), "[General]\nPath=/elsewhere\n");
  EXPECT_EQ(SettingsStore::userSettingsFile(dir_.path()), file());
  EXPECT_EQ(folderOf(file()), QStringLiteral("/data/old folder"));
  EXPECT_TRUE(QFileInfo::exists(earlier())) << "left alone";
}

TEST_F(UserSettingsFileTest, AFreshUserGetsTheNewFileMadeOnTheFirstWrite) {
  // With no earlier file to move, the path is returned before any folder is created.
  EXPECT_EQ(SettingsStore::userSettingsFile(dir_.path()), file());
  EXPECT_FALSE(QFileInfo::exists(file())) << "nothing written before a setting is";
  Settings(SettingsStore::iniFile(file()), nullptr).setDataFolder(QStringLiteral("/data/new"));
  EXPECT_EQ(folderOf(file()), QStringLiteral("/data/new"));
}

TEST_F(UserSettingsFileTest, AMoveThatCannotBeMadeKeepsTheEarlierFileInUse) {
  write(earlier(), "[General]\nPath=/data/kept\n");
  // A regular file named garma makes creating the folder of that name fail, so the earlier path is
  // returned and its file stays untouched.
  write(dir_.filePath("garma"), "a file where the folder would go");
  EXPECT_EQ(SettingsStore::userSettingsFile(dir_.path()), earlier());
  EXPECT_EQ(folderOf(earlier()), QStringLiteral("/data/kept"));
}

TEST_F(UserSettingsFileTest, TheCopyAcrossFileSystemsIsWholeOrNotThere) {
  const QByteArray text = "[General]\nPath=/data/copied\n";
  write(earlier(), text);
  // The copy cannot be made: the target's folder is not there.
  EXPECT_FALSE(SettingsStore::moveSettingsFile(earlier(), dir_.filePath("missing/garma.conf"), false));
  EXPECT_EQ(read(earlier()), text);
  // Hidden entries are listed too, so that a leftover temporary file would show up, as would a
  // "missing" folder made along the way.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("ZAVI.conf")})
      << "no partial copy left behind";
  // An existing target is never written over.
  write(dir_.filePath("other.conf"), "mine");
  // The target is checked before the source is opened, so the earlier file remains for the
  // successful copy below.
  EXPECT_FALSE(SettingsStore::moveSettingsFile(earlier(), dir_.filePath("other.conf"), false));
  EXPECT_EQ(read(dir_.filePath("other.conf")), QByteArray("mine"));
  // The copy that succeeds.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("garma")));
  // Passing false takes the copy branch although both paths share a file system. The folder had to
  // be made first, because moveSettingsFile creates none; userSettingsFile does that for its own
  // calls.
  EXPECT_TRUE(SettingsStore::moveSettingsFile(earlier(), file(), false));
  EXPECT_EQ(read(file()), text);
  EXPECT_FALSE(QFileInfo::exists(earlier()));
}

#if !defined(_WIN32) && !defined(__APPLE__)
TEST_F(UserSettingsFileTest, TheUsersStoreFollowsXdgConfigHome) {
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  // qgetenv returns an empty array both for an unset variable and for an empty one, so this flag
  // decides between restoring and unsetting.
  const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  write(earlier(), "[General]\nPath=/data/xdg\n");
  // native() looks up the configuration folder and moves the earlier file while the variable still
  // points at the temporary folder.
  const QString location = SettingsStore::native()->location();
  // The environment belongs to the whole process, so it is put back before the checks and later
  // tests see the original value.
  if (wasSet)
    qputenv("XDG_CONFIG_HOME", before);
  else
    qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(location, file());
  EXPECT_EQ(folderOf(file()), QStringLiteral("/data/xdg"));
}
#endif

TEST(ProgramFoldersTest, PlacesBesideTheExecutable) {
  // The folder is given once without and once with a trailing slash; both must end in exactly one,
  // since the other paths are built on it.
  const ProgramFolders folders = ProgramFolders::at("/opt/garma");
  EXPECT_EQ(folders.executableFolder, QStringLiteral("/opt/garma/"));
  EXPECT_EQ(folders.defaultDataFolder(), QStringLiteral("/opt/garma/DataBase"));
  EXPECT_EQ(folders.markerTable(), QStringLiteral("/opt/garma/program.db"));
  EXPECT_EQ(ProgramFolders::at("/opt/garma/").executableFolder, QStringLiteral("/opt/garma/"));
}

}  // namespace
}  // namespace sys
