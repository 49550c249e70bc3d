// The three Envs: the same contract on the real file system and in memory, the crash
// model of MemoryEnv, and the step counting of FaultyEnv.
#include "platform/pdx/env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"

namespace pdx {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  // The process id keeps test programs running side by side apart, and the counter keeps folders
  // within one process apart. A folder left behind under the same name by an earlier process is
  // cleared first, so a test starts empty.
  TempFolder() {
    path_ = (fs::temp_directory_path() /
             ("garma-env-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_)))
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

// Only pdx::Error is caught; another exception type passes through and fails the test. When
// nothing is thrown, ADD_FAILURE records that, so a caller expecting IO still fails although IO is
// what comes back.
ErrorKind kindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no pdx::Error thrown";
  return ErrorKind::IO;
}

// The parameter picks the Env: true for the real file system, false for memory. googletest builds
// a new fixture for each test, so neither files nor locks carry over from one test to the next.
class EnvContract : public ::testing::TestWithParam<bool> {
 protected:
  Env& env() { return GetParam() ? Env::real() : memory_; }
  // "/mem" is never created: in MemoryEnv a folder exists through the paths of its files, while
  // the real file system needs the folder that TempFolder made.
  std::string dir() { return GetParam() ? folder_.path() : std::string("/mem"); }
  std::string at(const std::string& name) { return dir() + "/" + name; }

 private:
  MemoryEnv memory_;
  TempFolder folder_;
};

TEST_P(EnvContract, WritesReadsRenamesRemovesAndLists) {
  // The explicit length keeps the embedded NUL, which would otherwise end the string after "a".
  // NUL and 0xff together check that contents pass through as raw bytes.
  std::string bytes("a\0b\xff", 4);
  env().writeFile(at("x.DB"), bytes, true);
  EXPECT_TRUE(env().exists(at("x.DB")));
  EXPECT_EQ(env().readFile(at("x.DB")), bytes);
  EXPECT_EQ(env().fileSize(at("x.DB")), 4u);
  env().writeFile(at("x.DB"), "shorter", false);  // truncates
  EXPECT_EQ(env().readFile(at("x.DB")), "shorter");
  env().writeFile(at("y.DB"), "old", true);
  env().rename(at("x.DB"), at("y.DB"));  // replaces the target
  EXPECT_FALSE(env().exists(at("x.DB")));
  EXPECT_EQ(env().readFile(at("y.DB")), "shorter");
  env().writeFile(at("z.PX"), "", true);
  env().syncDirectory(dir());
  auto names = env().list(dir());
  // The order of list() is not part of the contract (readdir gives its own), so names are sorted
  // before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"y.DB", "z.PX"}));
  env().remove(at("z.PX"));
  env().remove(at("z.PX"));  // absent: no error
  EXPECT_FALSE(env().exists(at("z.PX")));
}

TEST_P(EnvContract, ReportsMissingFilesAndOversizeReads) {
  EXPECT_EQ(kindOf([&] { env().readFile(at("none.DB")); }), ErrorKind::NotFound);
  EXPECT_EQ(kindOf([&] { env().fileSize(at("none.DB")); }), ErrorKind::NotFound);
  EXPECT_EQ(kindOf([&] { env().rename(at("none.DB"), at("b.DB")); }), ErrorKind::NotFound);
  env().writeFile(at("big.DB"), std::string(100, 'x'), false);
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are Corrupt with 99.
  EXPECT_EQ(env().readFile(at("big.DB"), 100).size(), 100u);
  EXPECT_EQ(kindOf([&] { env().readFile(at("big.DB"), 99); }), ErrorKind::Corrupt);
}

// A copy is the source's bytes with their CRC (in pieces on the file system: this one
// spans several), and a source over the limit is refused before anything is written.
TEST_P(EnvContract, CopiesWithTheCrcAndRefusesAFileOverTheLimit) {
  std::string bytes(3 * (1 << 20) + 17, '\0');
  // Neighbouring bytes differ by 1 or 2 (index 42 gives 42, index 43 gives 44), so contents
  // shifted by a byte would not compare equal.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) >> 7);
  env().writeFile(at("a.DB"), bytes, true);
  const Env::Copied copied = env().copyFile(at("a.DB"), at("b.DB"), bytes.size(), true);
  EXPECT_EQ(env().readFile(at("b.DB")), bytes);
  EXPECT_EQ(copied.size, bytes.size());
  EXPECT_EQ(copied.crc, journal::crc32(bytes));
  // Passing the CRC of the first 5 bytes as the start value for the rest must equal the CRC of the
  // whole. The POSIX copyFile depends on this when it carries copied.crc from piece to piece.
  EXPECT_EQ(journal::crc32(std::string_view(bytes).substr(5), journal::crc32(std::string_view(bytes).substr(0, 5))),
            copied.crc);
  // One byte under the size is enough to be refused. The POSIX version compares the fstat size
  // before it opens the target with O_CREAT, hence c.DB must not appear.
  EXPECT_EQ(kindOf([&] { env().copyFile(at("a.DB"), at("c.DB"), bytes.size() - 1, true); }), ErrorKind::Corrupt);
  EXPECT_FALSE(env().exists(at("c.DB")));
  EXPECT_EQ(kindOf([&] { env().copyFile(at("none.DB"), at("c.DB"), 100, true); }), ErrorKind::NotFound);
}

TEST_P(EnvContract, LocksExcludeEachOtherAndWait) {
  std::string path = at("t.lock");
  auto shared1 = env().lock(path, false, 0);
  auto shared2 = env().lock(path, false, 0);
  ASSERT_TRUE(shared1 && shared2);
  // A wait of 0 means a single attempt, and a lock held elsewhere is reported as nullptr, not as
  // an exception.
  EXPECT_EQ(env().lock(path, true, 0), nullptr);  // two locks of one process conflict too
  shared1.reset();
  shared2.reset();
  auto exclusive = env().lock(path, true, 0);
  ASSERT_TRUE(exclusive);
  EXPECT_EQ(env().lock(path, false, 0), nullptr);
  auto start = std::chrono::steady_clock::now();
  // A refused wait must last its full time. The POSIX version sleeps 1, 2, 4, 8, 16 and 20 ms (51
  // in all), then at most the 9 left, and gives up only once the deadline has passed.
  EXPECT_EQ(env().lock(path, true, 60), nullptr);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  // A waiter gets the lock once it is released.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    exclusive.reset();
  });
  // The 5000 ms is only an upper bound; the call should return soon after the other thread lets go
  // at about 30 ms. This thread leaves the exclusive handle alone until the join.
  auto waited = env().lock(path, true, 5000);
  release.join();
  EXPECT_NE(waited, nullptr);
  EXPECT_NE(env().lock(at("other.lock"), true, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Envs, EnvContract, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

TEST(PosixEnv, SharedLockInAFolderWithoutWriteAccessIsEmpty) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Creating the lock file fails with EACCES and the read-only retry finds no file, so a NoLock
  // comes back: a handle, not nullptr.
  EXPECT_NE(Env::real().lock(folder.path() + "/garma-dir.lock", false, 0), nullptr);
  // An exclusive request has no such fallback, and EACCES maps to IO because only ENOENT and
  // ENOTDIR become NotFound.
  EXPECT_EQ(kindOf([&] { Env::real().lock(folder.path() + "/garma-dir.lock", true, 0); }), ErrorKind::IO);
  fs::permissions(folder.path(), fs::perms::owner_all);
}

// What a crash keeps, by plan: contents need a file sync, names a folder sync.
TEST(MemoryEnvCrash, KeepsOnlyWhatWasMadeDurable) {
  struct Case {
    CrashPlan plan;
    const char* synced;    // written with sync, folder not synced
    const char* unsynced;  // written without sync, then its folder synced
    // Here "-" stands for a missing new name, keeping it distinct from a file that exists but is
    // empty.
    const char* renamed;   // durable file renamed, folder not synced: contents under new name?
  };
  // In the last row "unsynced" has 8 bytes and was never synced, so Torn leaves the first 4,
  // "unsy". "s" was synced and stays whole under every data plan; only the Names plan decides
  // whether it can be found.
  const Case cases[] = {
      {{CrashPlan::Data::Drop, CrashPlan::Names::Drop}, "", "", "-"},
      {{CrashPlan::Data::Drop, CrashPlan::Names::Keep}, "s", "", "r"},
      {{CrashPlan::Data::Keep, CrashPlan::Names::Keep}, "s", "unsynced", "r"},
      {{CrashPlan::Data::Torn, CrashPlan::Names::Keep}, "s", "unsy", "r"},
  };
  for (const auto& c : cases) {
    MemoryEnv env;
    env.writeFile("/d/r", "r", true);
    // Makes both the name and the contents of /d/r durable, so the later rename is the only thing
    // about it a crash can undo.
    env.syncAll();
    env.writeFile("/d/s", "s", true);  // contents durable, name not
    env.writeFile("/e/u", "unsynced", false);
    env.syncDirectory("/e");  // name durable, contents not
    env.rename("/d/r", "/d/r2");
    env.crash(c.plan);
    // A missing file and an empty one both read as "" here, so the first row's "" means the name
    // was lost.
    EXPECT_EQ(env.exists("/d/s") ? env.readFile("/d/s") : "", c.synced);
    EXPECT_TRUE(env.exists("/e/u"));
    EXPECT_EQ(env.readFile("/e/u"), c.unsynced);
    std::string renamedTo = env.exists("/d/r2") ? env.readFile("/d/r2") : "-";
    EXPECT_EQ(renamedTo, c.renamed);
    EXPECT_NE(env.exists("/d/r"), env.exists("/d/r2")) << "a rename is kept whole or not at all";
  }
}

TEST(MemoryEnvCrash, RandomPlansKeepDifferentSubsetsAndReleaseLocks) {
  std::set<std::vector<std::string>> outcomes;
  for (unsigned seed = 0; seed < 16; ++seed) {
    MemoryEnv env;
    for (char c = 'a'; c <= 'e'; ++c) env.writeFile(std::string("/d/") + c, "x", true);
    auto held = env.lock("/d/l", true, 0);
    env.crash({CrashPlan::Data::Drop, CrashPlan::Names::Random, seed});
    auto names = env.list("/d");
    names.erase(std::remove(names.begin(), names.end(), "l"), names.end());
    // Five unsynced names allow 32 subsets. The set merges equal results, so its size counts the
    // distinct outcomes over the 16 seeds.
    outcomes.insert(names);
    EXPECT_NE(env.lock("/d/l", true, 0), nullptr) << "a crash releases every lock";
    held.reset();  // a handle from before the crash must not release the new holder's lock
  }
  EXPECT_GT(outcomes.size(), 4u);
}

TEST(FaultyEnv, CountsStepsAndFailsOrCrashesAtTheArmedOne) {
  MemoryEnv memory;
  FaultyEnv env(memory);
  auto run = [&] {
    env.writeFile("/d/a", "0123456789", true);  // steps 1 (write) and 2 (sync)
    env.writeFile("/d/b", "b", false);          // step 3
    env.rename("/d/a", "/d/c");                 // step 4
    env.remove("/d/b");                         // step 5
    env.syncDirectory("/d");                    // step 6
  };
  // Steps count from 1, so arming 0 never triggers and the run gives the undisturbed total.
  env.arm(0, FaultyEnv::Action::Fail);
  run();
  EXPECT_EQ(env.steps(), 6);
  // The log is indexed from 0, so entry 3 is step 4.
  EXPECT_EQ(env.log().at(3), "rename /d/a -> /d/c");

  // Each step gets fresh Envs, so the fault meets the same state as in the counted run. A new step
  // in the sequence above must be added here too, and the bound raised.
  for (int step = 1; step <= 6; ++step) {
    MemoryEnv m;
    FaultyEnv f(m);
    f.arm(step, FaultyEnv::Action::Fail);
    EXPECT_THROW(
        {
          f.writeFile("/d/a", "0123456789", true);
          f.writeFile("/d/b", "b", false);
          f.rename("/d/a", "/d/c");
          f.remove("/d/b");
          f.syncDirectory("/d");
        },
        Error)
        << step;
    EXPECT_FALSE(f.crashed());
    f.writeFile("/d/after", "ok", true);  // a failure is not the end
    if (step == 1) {
      EXPECT_EQ(m.readFile("/d/a"), "01234") << "a failed write is partial";
    }
    // Step 2 is the sync after the write, so all 10 bytes are already there. The name is still
    // /d/a because the exception stopped the sequence before the rename.
    if (step == 2) {
      EXPECT_EQ(m.readFile("/d/a"), "0123456789");
    }
  }

  MemoryEnv m;
  FaultyEnv f(m);
  // Step 2 is the sync inside the first writeFile, so the crash comes after the bytes were written
  // but before they were made durable.
  f.arm(2, FaultyEnv::Action::Crash);
  EXPECT_THROW(f.writeFile("/d/a", "0123456789", true), SimulatedCrash);
  EXPECT_TRUE(f.crashed());
  EXPECT_THROW(f.readFile("/d/a"), SimulatedCrash);
  EXPECT_THROW(f.list("/d"), SimulatedCrash);
  EXPECT_THROW(f.lock("/d/l", true, 0), SimulatedCrash);
  // The default plan drops both unsynced data and unsynced names. The check goes through m, since
  // f keeps throwing after its crash.
  m.crash();
  EXPECT_EQ(m.list("/d").size(), 0u) << "the unsynced name is lost with the crash";
}

}  // namespace
}  // namespace pdx
