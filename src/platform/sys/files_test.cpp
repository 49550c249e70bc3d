/*
 * Runs the lookup, listing, joining and copying functions on real files in a temporary folder,
 * which each test gets anew and which goes away with the fixture. The helpers take names relative
 * to that folder. read() answers "<missing>" for a file it cannot open, so that a missing file is
 * told from an empty one.
 */
#include "platform/sys/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace sys {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) {
    // Parent folders are made on the way, so a test can write "data/Bank1.DB" without preparing
    // "data".
    QDir().mkpath(QFileInfo(path(name)).path());
    QFile f(path(name));
    // ASSERT can stand only in a function returning void, and it leaves only this helper: the test
    // is marked failed but its body runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir_;
};

TEST_F(FilesTest, NamesAreFoundIgnoringCase) {
  write("data/BANK1.DB", "x");
  write("data/.hidden.db", "h");
  EXPECT_TRUE(hasFile(path("data"), "Bank1.db"));
  EXPECT_TRUE(hasFile(path("data") + "/", "bank1.DB")) << "folder with trailing separator";
  EXPECT_TRUE(hasFile(path("data"), ".hidden.db")) << "hidden files count";
  // The result carries the spelling on disk, not the one asked for.
  EXPECT_EQ(findEntry(path("data"), "bank1.db"), path("data/BANK1.DB"));
  EXPECT_FALSE(hasFile(path("data"), "Bank2.db"));
  EXPECT_FALSE(hasFile(QString(), "Bank1.db")) << "an empty folder setting holds nothing";
  EXPECT_FALSE(hasFile(path("nowhere"), "Bank1.db"));
}

TEST_F(FilesTest, FolderIsNotAFile) {
  // The name matches exactly, so findEntry does find the folder; the isFile() check in hasFile
  // turns it down.
  QDir().mkpath(path("data/Bank1.db"));
  EXPECT_FALSE(hasFile(path("data"), "Bank1.db"));
}

TEST_F(FilesTest, WildcardMatchIgnoresCaseAndFolders) {
  write("a/readme.txt", "t");
  // The folder has a matching name and the file has not, so neither counts until Faza.DB is
  // written.
  QDir().mkpath(path("a/sub.db"));
  EXPECT_FALSE(hasFileMatching(path("a"), "*.db"));
  write("a/Faza.DB", "f");
  EXPECT_TRUE(hasFileMatching(path("a"), "*.db"));
  EXPECT_FALSE(hasFileMatching(QString(), "*.db"));
}

TEST_F(FilesTest, JoinPathAddsOneSeparator) {
  EXPECT_EQ(joinPath("/backup", "BackubData"), QStringLiteral("/backup/BackubData"));
  EXPECT_EQ(joinPath("/", "BackubData"), QStringLiteral("/BackubData"));
#ifdef _WIN32
  // A backslash is a separator on Windows alone; elsewhere it is an ordinary character in a name
  // and is not converted.
  EXPECT_EQ(joinPath("D:\\", "BackubData"), QStringLiteral("D:/BackubData"));
#endif
}

TEST_F(FilesTest, ListingIsSortedAndSkipsDotEntries) {
  write("l/b.db", "");
  write("l/A.px", "");
  QDir().mkpath(path("l/sub"));
  EXPECT_EQ(listEntries(path("l")), (QStringList{"A.px", "b.db", "sub"}));
  EXPECT_TRUE(listEntries(path("missing")).isEmpty());
}

TEST_F(FilesTest, CopyReplacesTheTargetWhole) {
  // Larger than the 65536-byte chunk of copyFile, so the contents are put together from four
  // reads.
  write("src.db", QByteArray(200000, 'n'));
  write("dst.db", "old contents");
  EXPECT_TRUE(copyFile(path("src.db"), path("dst.db")));
  EXPECT_EQ(read("dst.db"), QByteArray(200000, 'n'));
}

TEST_F(FilesTest, FailedCopyLeavesTheTargetAlone) {
  write("dst.db", "old");
  EXPECT_FALSE(copyFile(path("missing.db"), path("dst.db")));
  EXPECT_EQ(read("dst.db"), QByteArray("old"));
  QDir().mkpath(path("folder"));
  EXPECT_FALSE(copyFile(path("folder"), path("dst.db"))) << "a folder is not copied as a file";
  EXPECT_EQ(read("dst.db"), QByteArray("old"));
  write("src.db", "new");
  // copyFile makes no parent folders: the target's folder has to exist beforehand.
  EXPECT_FALSE(copyFile(path("src.db"), path("no-such-folder/dst.db")));
}

TEST_F(FilesTest, FolderCopyCopiesFilesAndReportsTheRest) {
  write("data/Bank1.DB", "1");
  write("data/Bank1.PX", "2");
  write("data/bankvh.DB", "3");
  QDir().mkpath(path("data/sub"));
  // This does two jobs: it creates the target folder, which copyFolderFiles does not make, and
  // leaves an old file there to be replaced.
  write("backup/BackubData/Bank1.DB", "stale");
  const FolderCopy copy = copyFolderFiles(path("data"), path("backup/BackubData"));
  // Three files and one subfolder: entries is the sum of copied and the names in failed.
  EXPECT_EQ(copy.entries, 4);
  EXPECT_EQ(copy.copied, 3);
  EXPECT_EQ(copy.failed, QStringList{"sub"});
  EXPECT_EQ(read("backup/BackubData/Bank1.DB"), QByteArray("1"));
  EXPECT_EQ(read("backup/BackubData/bankvh.DB"), QByteArray("3"));
}

TEST_F(FilesTest, MakeFolderCreatesParentsAndAcceptsAnExistingOne) {
  EXPECT_TRUE(makeFolder(path("x/y/BackubData")));
  EXPECT_TRUE(makeFolder(path("x/y/BackubData")));
  // mkpath cannot turn an existing file into a folder, and the isDir() check then gives false.
  write("file", "f");
  EXPECT_FALSE(makeFolder(path("file"))) << "a file in the way";
  EXPECT_FALSE(makeFolder(QString()));
}

}  // namespace
}  // namespace sys
