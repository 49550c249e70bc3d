// Real processes on the real file system: a writer killed with SIGKILL at random
// moments, hundreds of times, never leaves a damaged or half-committed file set and
// never loses a commit it reported; two writers of one table wait for each other and
// lose no write, or one fails with a clear message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/pdx/child_process_test_support.h"
#include "platform/pdx/crash_writer_contents.h"
#include "platform/pdx/crash_writer_tables.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

extern char** environ;

namespace pdx {
namespace {

namespace fs = std::filesystem;

#ifdef PDX_CRASH_WRITER
const char* const kWriter = PDX_CRASH_WRITER;
#else
const char* const kWriter = nullptr;
#endif

class TempFolder {
 public:
  TempFolder() {
    path_ = (fs::temp_directory_path() /
             ("garma-process-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_)))
                .string();
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::string path_;
};

// A running pdx_crash_writer with its stdout and stderr on pipes.
class Child : public testing_support::ChildProcess {
 public:
  explicit Child(const std::vector<std::string>& args) : ChildProcess(kWriter, args) {}
};

long long lastNumber(const std::string& lines) {
  long long last = 0;
  std::size_t start = 0;
  while (start < lines.size()) {
    auto end = lines.find('\n', start);
    if (end == std::string::npos) break;  // a line cut by the kill
    const std::string line = lines.substr(start, end - start);
    if (line != "ready") last = std::stoll(line);
    start = end + 1;
  }
  return last;
}

// When to kill a pdx_crash_writer: most rounds wait until the child says "ready" (its
// start is over and it is about to recover the folder and commit) and kill a random
// moment within `window` after that; one round in eight kills at a random moment of the
// start itself, judged by the starts measured so far. Placing kills relative to the
// measured start keeps them on the engine's work whether a start takes 5 ms (optimised)
// or 700 ms (sanitized, on a loaded machine).
class KillSchedule {
 public:
  KillSchedule(std::uint32_t seed, std::chrono::microseconds window) : random_(seed), window_(window) {}

  // Sleeps until the moment to kill `child`; false (with the reason) when the child
  // never said it was ready.
  ::testing::AssertionResult waitForMoment(testing_support::ChildProcess& child) {
    const auto kill = std::chrono::microseconds(random_() % static_cast<std::uint32_t>(window_.count()));
    const bool duringStart = starts_ > 0 && random_() % 8 == 0;
    if (duringStart) {
      const auto startUs = std::chrono::duration_cast<std::chrono::microseconds>(lastStart_).count();
      const auto pause = std::chrono::microseconds(random_() % static_cast<std::uint32_t>(startUs + 1));
      std::this_thread::sleep_for(pause);
      startTime_ += pause;
      ++startKills_;
      return ::testing::AssertionSuccess();
    }
    auto started = child.waitForLine("ready", std::chrono::seconds(60));
    if (!started) return ::testing::AssertionFailure() << "the writer did not start within 60 s";
    lastStart_ = *started;
    startTime_ += *started;
    ++starts_;
    std::this_thread::sleep_for(kill);
    return ::testing::AssertionSuccess();
  }
  // The time spent waiting for children to start (rounds killed during their start count
  // with the time they were given).
  std::chrono::steady_clock::duration startTime() const { return startTime_; }
  int startKills() const { return startKills_; }
  std::chrono::steady_clock::duration lastStart() const { return lastStart_; }

 private:
  std::mt19937 random_;
  std::chrono::microseconds window_;
  std::chrono::steady_clock::duration lastStart_{};
  std::chrono::steady_clock::duration startTime_{};
  int starts_ = 0;
  int startKills_ = 0;
};

std::string milliseconds(std::chrono::steady_clock::duration d) {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
}

// The generation on disk after recovery; fails the test unless every file is exactly
// that generation's.
long long checkFileSet(const std::string& dir, int files, const std::string& where) {
  Env& env = Env::real();
  auto reading = lockDirectoryForReading(env, dir, 5000);
  for (const auto& name : env.list(dir)) {
    EXPECT_FALSE(journal::isJournalName(name) || journal::isTempName(name))
        << name << " left after recovery, " << where;
  }
  if (!env.exists(dir + "/f0")) {
    for (int i = 1; i < files; ++i) EXPECT_FALSE(env.exists(dir + "/f" + std::to_string(i))) << where;
    EXPECT_FALSE(env.exists(dir + "/extra")) << where;
    return 0;
  }
  long long n = crash_writer::generationOf(env.readFile(dir + "/f0"));
  for (int i = 0; i < files; ++i) {
    std::string path = dir + "/f" + std::to_string(i);
    EXPECT_TRUE(env.exists(path) && env.readFile(path) == crash_writer::contents(i, n))
        << path << " is not generation " << n << ", " << where;
  }
  if (n % 3 == 0) {
    EXPECT_FALSE(env.exists(dir + "/extra")) << "generation " << n << ", " << where;
  } else {
    EXPECT_TRUE(env.exists(dir + "/extra") && env.readFile(dir + "/extra") == crash_writer::contents(-1, n))
        << "extra is not generation " << n << ", " << where;
  }
  return n;
}

TEST(TransactionProcess, WriterKilledAtRandomMomentsNeverLeavesAMixedOrLostCommit) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  TempFolder folder;
  const int files = 4;
  // A commit here takes a few tens of milliseconds (a dozen syncs), so kill times up to
  // 70 ms after the writer's start land in recovery and every phase of the first few
  // commits.
  KillSchedule schedule(20240601, std::chrono::milliseconds(70));
  long long onDisk = 0;
  int kills = 0, killedMidCommit = 0;
  const auto start = std::chrono::steady_clock::now();
  // Hundreds of kills, bounded in time on a slow disk: 25 s besides the writers' starts,
  // and four minutes in all (a sanitized writer on a busy machine takes a second or more
  // to start).
  const auto timeLeft = [&] {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return elapsed - schedule.startTime() < std::chrono::seconds(25) && elapsed < std::chrono::seconds(240);
  };
  for (int round = 0; round < 300 && timeLeft(); ++round) {
    Child child({"files", folder.path(), std::to_string(files)});
    ASSERT_TRUE(schedule.waitForMoment(child)) << "round " << round;
    child.kill();
    int code = child.wait();
    ASSERT_EQ(code, -SIGKILL) << child.err();
    ++kills;
    long long reported = lastNumber(child.out());
    std::string where = "round " + std::to_string(round);
    long long now = checkFileSet(folder.path(), files, where);
    if (::testing::Test::HasFailure()) return;
    ASSERT_GE(now, onDisk) << "the file set went back, " << where;
    ASSERT_GE(now, reported) << "a reported commit was lost, " << where;
    if (now > std::max(reported, onDisk)) ++killedMidCommit;  // killed before it could say so
    onDisk = now;
  }
  const std::string starts = "; a writer's start took " + milliseconds(schedule.lastStart()) + " lately";
  EXPECT_GE(kills, 100) << starts;
  EXPECT_GT(onDisk, 20) << "the writer hardly ever got to commit" << starts;
  EXPECT_GT(schedule.startKills(), 0) << "no kill landed in a writer's start";
  RecordProperty("kills", kills);
  RecordProperty("generations", static_cast<int>(onDisk));
  RecordProperty("killedAfterCommitPoint", killedMidCommit);
  RecordProperty("killedDuringStart", schedule.startKills());
}

TEST(TransactionProcess, TableWriterKilledAtRandomMomentsLeavesTablesThatAgree) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  TempFolder folder;
  crash_writer::createTables(folder.path());
  // Kill times up to 90 ms after the writer's start land in the opens (which recover
  // the folder) and every phase of the first commits.
  KillSchedule schedule(20240602, std::chrono::milliseconds(90));
  long long onDisk = 0;
  int kills = 0;
  const auto start = std::chrono::steady_clock::now();
  // 150 rounds in 20 s on an idle machine, not counting the writers' starts; a loaded
  // one commits more slowly, so the rounds go on (up to a minute besides the starts,
  // four in all) until the writer has committed often enough to judge.
  const auto enough = [&](int round) {
    const auto total = std::chrono::steady_clock::now() - start;
    const auto elapsed = total - schedule.startTime();
    if (elapsed > std::chrono::seconds(60) || total > std::chrono::seconds(240)) return true;
    if (round < 150) return elapsed > std::chrono::seconds(20) && onDisk > 20 && kills >= 60;
    return onDisk > 20;
  };
  for (int round = 0; !enough(round); ++round) {
    Child child({"tables", folder.path()});
    ASSERT_TRUE(schedule.waitForMoment(child)) << "round " << round;
    child.kill();
    ASSERT_EQ(child.wait(), -SIGKILL) << child.err();
    ++kills;
    long long reported = lastNumber(child.out());
    std::string where = "round " + std::to_string(round);
    long long now = 0;
    std::string wrong;
    try {
      wrong = crash_writer::checkTables(crash_writer::openTables(folder.path(), {}), &now);
    } catch (const Error& e) {
      wrong = e.what();
    }
    ASSERT_EQ(wrong, "") << where;
    ASSERT_GE(now, onDisk) << "the tables went back, " << where;
    ASSERT_GE(now, reported) << "a reported commit was lost, " << where;
    onDisk = now;
  }
  const std::string starts = "; a writer's start took " + milliseconds(schedule.lastStart()) + " lately";
  EXPECT_GE(kills, 60) << starts;
  EXPECT_GT(onDisk, 20) << "the writer hardly ever got to commit" << starts;
  RecordProperty("kills", kills);
  RecordProperty("generations", static_cast<int>(onDisk));
  RecordProperty("killedDuringStart", schedule.startKills());
}

TEST(TransactionProcess, TwoWritersOfOneTableWaitForEachOtherAndLoseNothing) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  TempFolder folder;
  const int each = 40;
  Child a({"increment", folder.path(), "count.DB", std::to_string(each), "20000"});
  Child b({"increment", folder.path(), "count.DB", std::to_string(each), "20000"});
  EXPECT_EQ(a.wait(), 0) << a.err();
  EXPECT_EQ(b.wait(), 0) << b.err();
  EXPECT_EQ(Env::real().readFile(folder.path() + "/count.DB"), std::to_string(2 * each));
}

TEST(TransactionProcess, SecondWriterFailsClearlyOrWaitsForTheFirst) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  TempFolder folder;
  const std::string table = folder.path() + "/Bank1.DB";
  Env::real().writeFile(table, "5", true);
  {
    auto held = lockTableForWriting(Env::real(), table, 0);
    Child impatient({"increment", folder.path(), "Bank1.DB", "1", "50"});
    EXPECT_EQ(impatient.wait(), 3);
    std::string message = impatient.err();
    EXPECT_NE(message.find(table), std::string::npos) << message;
    EXPECT_NE(message.find("open for writing elsewhere"), std::string::npos) << message;
    EXPECT_EQ(Env::real().readFile(table), "5");

    Child patient({"increment", folder.path(), "Bank1.DB", "1", "20000"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Env::real().readFile(table), "5") << "wrote while the first writer held the table";
    held.reset();
    EXPECT_EQ(patient.wait(), 0) << patient.err();
  }
  EXPECT_EQ(Env::real().readFile(table), "6");
}

// The same through real tables: Table::open for writing takes the table's lock, so
// writers take turns, and each reads what the other committed before changing it.
TEST(TransactionProcess, TwoTableWritersTakeTurnsOrOneFailsNamingTheTable) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  TempFolder folder;
  const std::string path = folder.path() + "/Counter.DB";
  TableSchema schema;
  schema.fields = {FieldDef{"Id", FieldType::Long, 0}, FieldDef{"N", FieldType::Long, 0}};
  schema.keyFields = 1;
  Table::create(path, schema);
  OpenOptions writable;
  writable.writable = true;
  {
    auto table = Table::open(path, writable);
    table->insert({Value(std::int64_t{0}), Value(std::int64_t{0})});
    Child impatient({"table-increment", path, "1", "50"});
    EXPECT_EQ(impatient.wait(), 3);
    std::string message = impatient.err();
    EXPECT_NE(message.find(path), std::string::npos) << message;
  }
  const int each = 15;
  Child a({"table-increment", path, std::to_string(each), "20000"});
  Child b({"table-increment", path, std::to_string(each), "20000"});
  EXPECT_EQ(a.wait(), 0) << a.err();
  EXPECT_EQ(b.wait(), 0) << b.err();
  auto table = Table::open(path);
  ASSERT_EQ(table->size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(table->value(table->scan().at(0), 1)), 2 * each);
}

}  // namespace
}  // namespace pdx
