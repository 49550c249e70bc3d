// Where the program finds its shipped files and keeps the data a user works on: beside
// the executable (a build tree), or installed with a copy in the user's data folder.
#include "platform/sys/folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace sys {
namespace {

// Lays out small program trees in a temporary folder, then checks which places locate() chooses
// and what provideDataHome() copies there. A test builds its tree first, through install() or with
// single files beside the executable, and passes the user's folder and the writable flag in
// itself, so the real home folder is not touched. Contents such as "marker" and "projects" tell
// the copied files apart, and read() answers "<missing>" for a file it cannot open.
class FoldersTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.path() + "/" + name; }
  void write(const QString& name, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path(name)).path());
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // An installed program: prefix/bin and a read-only template in prefix/share/garma.
  void install() {
    // prefix/bin gets no garma.ini: its absence here and its presence in share/garma together make
    // the layout an installed one.
    QDir().mkpath(path("prefix/bin"));
    write("prefix/share/garma/garma.ini");
    write("prefix/share/garma/program.db", "marker");
    write("prefix/share/garma/DataBase/Bank1.DB", "projects");
    write("prefix/share/garma/DataBase/faza.db", "spaces");
    // Read-only templates give the later isWritable() check its meaning: a copy that took over
    // these permissions would fail it.
    for (const char* file : {"program.db", "DataBase/Bank1.DB", "DataBase/faza.db"})
      QFile::setPermissions(path(QStringLiteral("prefix/share/garma/") + file), QFileDevice::ReadOwner);
  }
  QTemporaryDir dir_;
};

TEST_F(FoldersTest, BesideAWritableExecutableEverythingStaysThere) {
  write("bin/garma.ini");
  const ProgramFolders f = ProgramFolders::locate(path("bin"), path("home/garma"), true);
  EXPECT_EQ(f.executableFolder, path("bin/"));
  EXPECT_EQ(f.shippedFolder, path("bin/"));
  EXPECT_EQ(f.defaultDataFolder(), path("bin/DataBase"));
  EXPECT_EQ(f.markerTable(), path("bin/program.db"));
  EXPECT_TRUE(f.usesTemplateInPlace());
  // No program.db was written, yet the result is empty: with the template in place the function
  // returns before it looks for the marker.
  EXPECT_EQ(provideDataHome(f), "");
  EXPECT_FALSE(QFileInfo::exists(path("home"))) << "nothing is copied";
}

TEST_F(FoldersTest, InstalledTheUserWorksOnACopyMadeOnTheFirstStart) {
  install();
  // The flag is true, so it is the installed layout alone that sends the data to the user's
  // folder.
  const ProgramFolders f = ProgramFolders::locate(path("prefix/bin"), path("home/garma"), true);
  EXPECT_EQ(f.shippedFolder, path("prefix/share/garma/"));
  EXPECT_EQ(f.templateDataFolder(), path("prefix/share/garma/DataBase"));
  EXPECT_EQ(f.defaultDataFolder(), path("home/garma/DataBase"));
  EXPECT_EQ(f.markerTable(), path("home/garma/program.db"));

  ASSERT_EQ(provideDataHome(f), "");
  EXPECT_EQ(read("home/garma/program.db"), "marker");
  EXPECT_EQ(read("home/garma/DataBase/Bank1.DB"), "projects");
  EXPECT_EQ(read("home/garma/DataBase/faza.db"), "spaces");
  EXPECT_TRUE(QFileInfo(path("home/garma/DataBase/Bank1.DB")).isWritable()) << "the copy is the user's";

  // Later starts keep the user's work, even where the template differs.
  write("home/garma/DataBase/Bank1.DB", "my projects");
  // The folder itself still stands, and its existence is what provideDataHome() tests, so a file
  // the user deleted does not come back from the template.
  QFile::remove(path("home/garma/DataBase/faza.db"));
  ASSERT_EQ(provideDataHome(f), "");
  EXPECT_EQ(read("home/garma/DataBase/Bank1.DB"), "my projects");
  EXPECT_EQ(read("home/garma/DataBase/faza.db"), "<missing>") << "a folder once made is the user's";
}

TEST_F(FoldersTest, AnExecutableFolderThatCannotBeWrittenSendsTheDataToTheUser) {
  write("bin/garma.ini");
  write("bin/program.db", "marker");
  write("bin/DataBase/Bank1.DB", "projects");
  // The false flag stands for a folder that cannot be written; the folder on disk keeps its
  // ordinary rights. Nothing lies in share/garma here, so the executable's folder stays the
  // shipped one and serves as the template.
  const ProgramFolders f = ProgramFolders::locate(path("bin"), path("home/garma"), false);
  EXPECT_EQ(f.shippedFolder, path("bin/"));
  EXPECT_EQ(f.defaultDataFolder(), path("home/garma/DataBase"));
  ASSERT_EQ(provideDataHome(f), "");
  EXPECT_EQ(read("home/garma/DataBase/Bank1.DB"), "projects");
}

TEST_F(FoldersTest, AFailedCopyNamesTheFolderAndLeavesNoHalfFolder) {
  install();
  write("home", "a file where the user's folder should be");  // even root cannot make home/garma
  const ProgramFolders f = ProgramFolders::locate(path("prefix/bin"), path("home/garma"), true);
  // The marker table comes first, so the failure arises while making the folder for it, and the
  // message ends with dataHome.
  const QString problem = provideDataHome(f);
  EXPECT_TRUE(problem.contains(path("home/garma"))) << problem.toStdString();

  EXPECT_FALSE(QFileInfo::exists(path("home/garma/DataBase.partial")));
}

}  // namespace
}  // namespace sys
