#include "platform/sys/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/folders.h"

namespace sys {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  QString userPath() const { return dir_.filePath("user.ini"); }
  QString shippedPath() const { return dir_.filePath("garma.ini"); }
  Settings make() { return Settings(SettingsStore::iniFile(userPath()), SettingsStore::iniFile(shippedPath())); }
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
  Settings settings = make();
  for (const Case& c : cases) {
    settings.setDataFolder(QString::fromUtf8(c.given));
    EXPECT_EQ(settings.dataFolder(), QString::fromUtf8(c.stored)) << c.given;
  }
}

TEST_F(SettingsTest, KeyWithoutPathReadsAsEmptyFolder) {
  writeFile(userPath(), "[General]\nSessionPassword=1\n");
  Settings settings = make();
  EXPECT_TRUE(settings.dataFolderKeyExists());
  EXPECT_EQ(settings.dataFolder(), QString());
}

TEST_F(SettingsTest, PasswordComesFromShippedFileAndUserStoreOverridesIt) {
  EXPECT_EQ(make().sessionPassword(), QString()) << "no setting anywhere";
  writeFile(shippedPath(), "[General]\nSessionPassword=72630\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("72630"));
  writeFile(userPath(), "[General]\nSessionPassword=11111\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("11111"));
  writeFile(userPath(), "[General]\nSessionPassword=\n");
  EXPECT_EQ(make().sessionPassword(), QStringLiteral("72630")) << "an empty value does not override";
}

TEST_F(SettingsTest, ShippedFileBesideTheBuiltProgramCarriesThePassword) {
  Settings settings(SettingsStore::iniFile(userPath()),
                    SettingsStore::iniFile(QStringLiteral(GARMA_BINARY_DIR "/bin/garma.ini")));
  EXPECT_EQ(settings.sessionPassword(), QStringLiteral("72630"));
}

TEST_F(SettingsTest, WriteToAnUnwritableStoreThrows) {
  // A store whose file sits under a regular file can never be written.
  writeFile(dir_.filePath("blocker"), "x");
  Settings settings(SettingsStore::iniFile(dir_.filePath("blocker/user.ini")), nullptr);
  EXPECT_THROW(settings.setDataFolder("/somewhere"), SettingsError);
}

TEST(ProgramFoldersTest, PlacesBesideTheExecutable) {
  const ProgramFolders folders = ProgramFolders::at("/opt/garma");
  EXPECT_EQ(folders.executableFolder, QStringLiteral("/opt/garma/"));
  EXPECT_EQ(folders.defaultDataFolder(), QStringLiteral("/opt/garma/DataBase"));
  EXPECT_EQ(folders.markerTable(), QStringLiteral("/opt/garma/program.db"));
  EXPECT_EQ(ProgramFolders::at("/opt/garma/").executableFolder, QStringLiteral("/opt/garma/"));
}

}  // namespace
}  // namespace sys
