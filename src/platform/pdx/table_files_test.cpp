// The engine on the real file system at its edges: permissions kept and respected, and
// odd entries (FIFOs, folders with our names, huge sparse files, a device) neither hang
// nor exhaust memory nor stop the folder from opening.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"

namespace pdx {
namespace {

namespace fs = std::filesystem;

ErrorKind kindOf(const std::function<void()>& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const Error& e) {
    if (message) *message = e.what();
    return e.kind();
  }
  ADD_FAILURE() << "no pdx::Error thrown";
  return ErrorKind::IO;
}

unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

long peakKiB() {
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::temp_directory_path() / ("garma-files-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    TableSchema s;
    s.fields = {{"Id", FieldType::Long, 0}, {"Note", FieldType::Memo, 20}};
    s.keyFields = 1;
    Table::create(path(), s);
    auto t = open();
    for (std::int64_t i = 1; i <= 3; ++i) t->insert({Value(i), Value(std::string(200, static_cast<char>('a' + i)))});
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name = "T.DB") const { return dir_ + "/" + name; }
  std::unique_ptr<Table> open(bool holdLock = true) {
    OpenOptions o;
    o.writable = true;
    o.holdLock = holdLock;
    return Table::open(path(), o);
  }

  std::string dir_;
};

TEST_F(TableFiles, LockFilesFollowTheFolderAndCommitsKeepEachFilesMode) {
  const mode_t old = ::umask(002);
  fs::permissions(dir_, static_cast<fs::perms>(0770));
  for (const char* lock : {"garma-dir.lock", "garma-t.db.lock"}) fs::remove(path(lock));  // made before the chmod
  fs::permissions(path(), static_cast<fs::perms>(0660));
  fs::permissions(path("T.MB"), static_cast<fs::perms>(0640));
  {
    auto t = open();  // makes the table's lock file
    t->insert({Value(std::int64_t{9}), Value(std::string(100, 'z'))});
  }
  ::umask(old);
  EXPECT_EQ(modeOf(path("garma-t.db.lock")), 0660u);  // the group may lock too
  EXPECT_EQ(modeOf(path("garma-dir.lock")), 0660u);
  EXPECT_EQ(modeOf(path()), 0660u);  // kept through the commit
  EXPECT_EQ(modeOf(path("T.MB")), 0640u);
  EXPECT_EQ(open()->size(), 4u);
}

TEST_F(TableFiles, ATableWithoutWritePermissionIsReadOnlyWithAClearMessage) {
  fs::permissions(path(), static_cast<fs::perms>(0444));
  const std::uint64_t before = fs::file_size(path());
  auto t = open(false);
  EXPECT_FALSE(t->writable());
  EXPECT_EQ(t->size(), 3u);
  std::string message;
  EXPECT_EQ(kindOf([&] { t->insert({Value(std::int64_t{9}), Value()}); }, &message), ErrorKind::ReadOnly);
  EXPECT_NE(message.find("read only"), std::string::npos) << message;
  EXPECT_EQ(fs::file_size(path()), before);
  EXPECT_EQ(modeOf(path()), 0444u);
}

TEST_F(TableFiles, OddEntriesWithOurNamesAreSkippedNotReadOrFatal) {
  ASSERT_EQ(::mkfifo(path("T.X06").c_str(), 0644), 0);   // an index file that is a FIFO
  fs::create_directories(path("garma-journal-1-0-1"));   // a folder named like a journal
  fs::create_directories(path("T.DB.garma-new-1-0-1"));  // ... and like a temp file
  ReadDetails details;
  TableImage image = readCommittedTable(Env::real(), path(), {}, &details);  // must not hang
  EXPECT_EQ(image.records.size(), 3u);
  bool warned = false;
  for (const auto& w : details.warnings) warned = warned || w.find("T.X06") != std::string::npos;
  EXPECT_TRUE(warned);
  auto t = open(false);
  t->insert({Value(std::int64_t{4}), Value()});  // commits beside them
  EXPECT_EQ(open(false)->size(), 4u);
  EXPECT_TRUE(fs::is_directory(path("garma-journal-1-0-1")));
}

TEST_F(TableFiles, HugeSparseFilesCostOnlyWhatTheTableHolds) {
  const long before = peakKiB();
  fs::resize_file(path(), 2ull << 30);
  fs::resize_file(path("T.MB"), 2ull << 30);
  auto t = Table::open(path());
  EXPECT_EQ(t->size(), 3u);
  EXPECT_EQ(std::get<std::string>(t->value(t->scan().back(), 1)), std::string(200, 'd'));
  EXPECT_LT(peakKiB() - before, 256 * 1024);  // far below the 2 GiB the files claim
}

TEST_F(TableFiles, ABlobFileThatIsADeviceIsRefusedAtOnce) {
  fs::remove(path("T.MB"));
  fs::create_symlink("/dev/zero", path("T.MB"));
  std::string message;
  const long before = peakKiB();
  EXPECT_EQ(kindOf([&] { Table::open(path()); }, &message), ErrorKind::Corrupt);
  EXPECT_NE(message.find("T.MB"), std::string::npos) << message;
  EXPECT_LT(peakKiB() - before, 64 * 1024);
}

}  // namespace
}  // namespace pdx
