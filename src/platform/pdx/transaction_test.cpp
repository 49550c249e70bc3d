// Transaction and recovery on the in-memory Env: participants, refusals, locks, and
// what recovery does with each kind of leftover.
#include "platform/pdx/transaction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"

namespace pdx {
namespace {

// A table stand-in: stages fixed files, records how it was finished.
struct FakeTable : Participant {
  std::vector<std::pair<std::string, std::string>> files;
  bool throwOnStage = false;
  std::vector<bool> finished;
  void stageFiles(Transaction& t) override {
    if (throwOnStage) throw Error(ErrorKind::InvalidArgument, "cannot serialise");
    for (const auto& [path, contents] : files) t.stage(path, contents);
  }
  void finish(bool committed) override { finished.push_back(committed); }
};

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

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.writeFile("/d/a.DB", "a-old", true);
    env.writeFile("/d/b.PX", "b-old", true);
    env.writeFile("/d/PDOXUSRS.NET", "theirs", true);
    env.syncAll();
  }
  // Names in /d other than the folder's locks.
  std::vector<std::string> names() {
    auto n = env.list("/d");
    n.erase(std::remove(n.begin(), n.end(), journal::kFolderLockName), n.end());
    n.erase(std::remove(n.begin(), n.end(), journal::kTurnstileName), n.end());
    std::sort(n.begin(), n.end());
    return n;
  }
  std::string read(const std::string& name) { return env.readFile("/d/" + name); }
  MemoryEnv env;
};

TEST_F(TransactionTest, CommitsFilesOfSeveralParticipantsAsOneStep) {
  FakeTable t1, t2;
  t1.files = {{"/d/a.DB", "a-new"}};
  t2.files = {{"/d/b.PX", "b-new"}, {"/d/./c.MB", "c-new"}};
  {
    Transaction t(&env);
    t.join(&t1);
    t.join(&t2);
    t.join(&t1);  // once is enough
    t.stageRemove("/d/b.PX");
    t.commit();
    EXPECT_FALSE(t.active());
  }
  EXPECT_EQ(t1.finished, std::vector<bool>{true});
  EXPECT_EQ(t2.finished, std::vector<bool>{true});
  // The participant staged b.PX after the removal: the later wins.
  EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB", "b.PX", "c.MB"}));
  EXPECT_EQ(read("a.DB"), "a-new");
  EXPECT_EQ(read("b.PX"), "b-new");
  EXPECT_EQ(read("c.MB"), "c-new");
  EXPECT_EQ(read("PDOXUSRS.NET"), "theirs");

  // Durable at return, without any recovery.
  env.crash();
  EXPECT_EQ(read("a.DB"), "a-new");
  EXPECT_EQ(read("c.MB"), "c-new");

  Transaction removal(&env);
  removal.stageRemove("/d/c.MB");
  removal.commit();
  EXPECT_FALSE(env.exists("/d/c.MB"));
}

TEST_F(TransactionTest, RollsBackOnRollbackDestructionAndStagingErrors) {
  FakeTable t1, t2;
  t1.files = {{"/d/a.DB", "a-new"}};
  {
    Transaction t(&env);
    t.join(&t1);
    t.rollback();
    EXPECT_FALSE(t.active());
    t.rollback();  // harmless
  }
  {
    Transaction t(&env);
    t.join(&t1);
    t.stage("/d/b.PX", "b-new");
  }  // destroyed uncommitted
  t2.throwOnStage = true;
  {
    Transaction t(&env);
    t.join(&t1);
    t.join(&t2);
    EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::InvalidArgument);
    EXPECT_FALSE(t.active());
  }
  EXPECT_EQ(t1.finished, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(t2.finished, std::vector<bool>{false});
  EXPECT_EQ(read("a.DB"), "a-old");
  EXPECT_EQ(read("b.PX"), "b-old");
}

TEST_F(TransactionTest, RefusesFilesItMustNotTouchAndFinishedUse) {
  Transaction t(&env);
  for (std::string bad : {"/d/PDOXUSRS.NET", "/d/PARADOX.LCK", "/d/a.lck", "/d/a.VAL", "/d/garma-dir.lock",
                          "/d/garma-journal-1", "/d/"}) {
    EXPECT_EQ(kindOf([&] { t.stage(bad, "x"); }), ErrorKind::InvalidArgument) << bad;
    EXPECT_EQ(kindOf([&] { t.stageRemove(bad); }), ErrorKind::InvalidArgument) << bad;
  }
  FakeTable table;
  t.join(&table);
  t.stage("/d/a.DB", "a-new");
  t.stage("/e/b.DB", "b-new");
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(table.finished, std::vector<bool>{false});
  EXPECT_EQ(read("a.DB"), "a-old");
  EXPECT_FALSE(env.exists("/e/b.DB"));
  EXPECT_EQ(kindOf([&] { t.stage("/d/a.DB", "x"); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::InvalidArgument);
}

TEST_F(TransactionTest, WaitsForTheFolderThenFailsAsLocked) {
  for (bool reader : {true, false}) {
    auto held = reader ? lockDirectoryForReading(env, "/d", 0) : env.lock("/d/garma-dir.lock", true, 0);
    FakeTable table;
    table.files = {{"/d/a.DB", "a-new"}};
    Transaction t(&env);
    t.setLockWait(30);
    t.join(&table);
    std::string message;
    EXPECT_EQ(kindOf([&] { t.commit(); }, &message), ErrorKind::Locked);
    EXPECT_NE(message.find("/d"), std::string::npos) << message;
    EXPECT_EQ(table.finished, std::vector<bool>{false});
    EXPECT_EQ(read("a.DB"), "a-old");
    EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB", "b.PX"}));
  }
}

TEST_F(TransactionTest, TableWriteLockNamesTheTableAndIgnoresCase) {
  auto first = lockTableForWriting(env, "/d/Bank1.DB", 0);
  std::string message;
  EXPECT_EQ(kindOf([&] { lockTableForWriting(env, "/d/BANK1.db", 20); }, &message), ErrorKind::Locked);
  EXPECT_NE(message.find("/d/BANK1.db"), std::string::npos) << message;
  EXPECT_NE(lockTableForWriting(env, "/d/bankjd.DB", 0), nullptr);
  first.reset();
  EXPECT_NE(lockTableForWriting(env, "/d/bank1.DB", 0), nullptr);
}

// Leftovers a crash can leave, and what recovery must make of them.
TEST_F(TransactionTest, RecoveryRedoesCommittedJournalsAndDropsTheRest) {
  auto record = [](std::vector<journal::Entry> entries) {
    journal::Record r;
    r.entries = std::move(entries);
    return journal::encode(r);
  };
  auto replace = [](const std::string& target, const std::string& temp, const std::string& contents) {
    journal::Entry e;
    e.target = target;
    e.temp = temp;
    e.size = contents.size();
    e.crc = journal::crc32(contents);
    return e;
  };
  journal::Entry removeB;
  removeB.kind = journal::Entry::Kind::Remove;
  removeB.target = "b.PX";
  const std::string temp = journal::tempName("a.DB", "9-0-1");

  // Nothing to do: not even the folder lock file is made.
  recoverDirectory(env, "/d");
  EXPECT_FALSE(env.exists("/d/garma-dir.lock"));

  // Temp file without a journal, and a journal cut short: the commit never happened.
  env.writeFile("/d/" + temp, "a-new", true);
  std::string whole = record({replace("a.DB", temp, "a-new"), removeB});
  env.writeFile("/d/garma-journal-9-0-1", whole.substr(0, whole.size() - 3), true);
  recoverDirectory(env, "/d");
  EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB", "b.PX"}));
  EXPECT_EQ(read("a.DB"), "a-old");

  // A complete journal with its temp: redone. With the temp already renamed: still done.
  env.writeFile("/d/" + temp, "a-new", true);
  env.writeFile("/d/garma-journal-9-0-1", whole, true);
  recoverDirectory(env, "/d");
  EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB"}));
  EXPECT_EQ(read("a.DB"), "a-new");
  env.writeFile("/d/garma-journal-9-0-1", whole, true);
  recoverDirectory(env, "/d");
  EXPECT_EQ(read("a.DB"), "a-new");
  EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB"}));

  // A complete journal whose new contents are damaged: refused, folder left as found,
  // and no commit goes over it.
  env.writeFile("/d/" + temp, "a-NEW", true);
  env.writeFile("/d/garma-journal-9-0-1", record({replace("a.DB", temp, "a-new2")}), true);
  EXPECT_EQ(kindOf([&] { recoverDirectory(env, "/d"); }), ErrorKind::Corrupt);
  EXPECT_EQ(read("a.DB"), "a-new");
  EXPECT_TRUE(env.exists("/d/" + temp));
  Transaction t(&env);
  t.stage("/d/a.DB", "a-third");
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::Corrupt);  // what recovery found, not an I/O fault
  EXPECT_EQ(read("a.DB"), "a-new");
  EXPECT_EQ(kindOf([&] { lockDirectoryForReading(env, "/d", 0); }), ErrorKind::Corrupt);
}

TEST_F(TransactionTest, RecoveryWaitsForALiveCommitter) {
  env.writeFile("/d/" + journal::tempName("a.DB", "1-2-3"), "partial", true);
  auto committer = env.lock("/d/garma-dir.lock", true, 0);  // its owner is alive
  EXPECT_EQ(kindOf([&] { recoverDirectory(env, "/d", 20); }), ErrorKind::Locked);
  EXPECT_EQ(kindOf([&] { lockDirectoryForReading(env, "/d", 20); }), ErrorKind::Locked);
  EXPECT_TRUE(env.exists("/d/" + journal::tempName("a.DB", "1-2-3")));
  committer.reset();
  auto reading = lockDirectoryForReading(env, "/d", 20);
  EXPECT_NE(reading, nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"PDOXUSRS.NET", "a.DB", "b.PX"}));
}

// A file system where the journal cannot be written and one temp file cannot be removed.
class StubbornEnv : public MemoryEnv {
 public:
  void writeFile(const std::string& path, const std::string& contents, bool sync) override {
    if (journal::isJournalName(path.substr(path.find_last_of('/') + 1)))
      throw Error(ErrorKind::IO, "cannot write " + path + ": No space left on device");
    MemoryEnv::writeFile(path, contents, sync);
  }
  void remove(const std::string& path) override {
    if (path.find("/b.DB.garma-new-") != std::string::npos)
      throw Error(ErrorKind::IO, "cannot remove " + path + ": Input/output error");
    MemoryEnv::remove(path);
  }
};

// A commit that fails before its commit point removes every file it wrote that it can,
// even past one it cannot remove: the failure of one removal does not leave the others.
TEST(TransactionCleanup, AFailedCommitRemovesWhatItWrotePastAFileThatWillNotGo) {
  StubbornEnv env;
  Transaction t(&env);
  for (const char* name : {"/d/a.DB", "/d/b.DB", "/d/c.DB"}) t.stage(name, "x");
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::IO);
  std::vector<std::string> left;
  for (const auto& name : env.list("/d"))
    if (journal::isTempName(name)) left.push_back(name);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("b.DB.garma-new-", 0), 0u) << left[0];
}

// A file staged as a copy of another is committed with the source's bytes, recorded in
// the journal by their size and CRC like any other (a crash after the commit point is
// redone from the copy); a source over its limit fails the commit with nothing changed.
TEST(TransactionCopy, AStagedCopyCommitsTheSourcesBytes) {
  MemoryEnv env;
  env.writeFile("/src/a.DB", "restored bytes", true);
  env.writeFile("/d/a.DB", "old", true);
  {
    Transaction t(&env);
    t.stageCopy("/d/a.DB", "/src/a.DB", 100);
    t.stage("/d/b.DB", "new");
    t.commit();
  }
  EXPECT_EQ(env.readFile("/d/a.DB"), "restored bytes");
  EXPECT_EQ(env.readFile("/d/b.DB"), "new");

  Transaction t(&env);
  t.stageCopy("/d/a.DB", "/src/a.DB", 5);
  t.stage("/d/b.DB", "newer");
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::Corrupt);
  EXPECT_EQ(env.readFile("/d/b.DB"), "new");
  for (const auto& name : env.list("/d"))
    EXPECT_FALSE(journal::isTempName(name) || journal::isJournalName(name)) << name;
}

}  // namespace
}  // namespace pdx
