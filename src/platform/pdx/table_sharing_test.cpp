// Several writers and readers of one folder (in memory): writers that lock per write
// catch up with each other and lose nothing, a refresh keeps the names of rows that
// stay, creating an existing table fails in the commit, a folder or table that cannot
// be written opens read only, and a save interrupted after its renames began whose
// record is damaged stops every open, naming the tables.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace pdx {
namespace {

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

Value n(std::int64_t i) { return Value{i}; }
Value txt(const char* s) { return Value{std::string(s)}; }

class TableSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    TableSchema s;
    s.fields = {{"Id", FieldType::Long, 0}, {"Name", FieldType::Alpha, 10}};
    s.keyFields = 1;
    CreateOptions c;
    c.env = &env;
    Table::create(kPath, s, c);
  }
  std::unique_ptr<Table> open(bool holdLock = false) {
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    o.holdLock = holdLock;
    return Table::open(kPath, o);
  }
  static std::vector<std::int64_t> ids(const Table& t) {
    std::vector<std::int64_t> out;
    for (RowId r : t.scan()) out.push_back(std::get<std::int64_t>(t.value(r, 0)));
    return out;
  }

  static constexpr const char* kPath = "/d/T.DB";
  MemoryEnv env;
};

TEST_F(TableSharing, WritersThatLockPerWriteCatchUpAndLoseNothing) {
  auto a = open();
  auto b = open();  // both open at once: no lock is held between writes
  const RowId a1 = a->insert({n(1), txt("one")});
  b->insert({n(2), txt("two")});  // catches up with a's row first, so writes it back too
  a->insert({n(3), txt("three")});
  EXPECT_EQ(ids(*a), (std::vector<std::int64_t>{1, 2, 3}));
  auto fresh = open();
  EXPECT_EQ(ids(*fresh), (std::vector<std::int64_t>{1, 2, 3}));

  // b refreshes: a's row 3 appears, and row 1 keeps the name a gave b's copy too.
  EXPECT_TRUE(b->refresh());
  EXPECT_FALSE(b->refresh());  // nothing new since
  EXPECT_EQ(ids(*b), (std::vector<std::int64_t>{1, 2, 3}));
  const std::uint64_t loads = a->loads();
  b->update(b->lookup("", {n(1)}).front(), {n(1), txt("uno")});
  a->remove(a->lookup("", {n(2)}).front());  // catches up with b's update first
  EXPECT_GT(a->loads(), loads);
  EXPECT_EQ(std::get<std::string>(a->value(a1, 1)), "uno");  // the same RowId, the new value
  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(TableSharing, AHeldTableMakesAWriterWaitThenFailNamingIt) {
  auto holder = open(/*holdLock=*/true);
  auto writer = open();
  std::string message;
  EXPECT_EQ(kindOf([&] { writer->insert({n(1), txt("x")}); }, &message), ErrorKind::Locked);
  EXPECT_NE(message.find("T.DB"), std::string::npos) << message;
  EXPECT_EQ(writer->size(), 0u);
  holder.reset();
  writer->insert({n(1), txt("x")});
  EXPECT_EQ(ids(*open()), std::vector<std::int64_t>{1});
}

TEST_F(TableSharing, ReadersThatOverlapOneAnotherDoNotKeepAWriterOut) {
  // Four readers, staggered, each holding the folder for 20 ms again and again: at
  // every moment some reader holds it. A writer still gets its turn.
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r)
    readers.emplace_back([&, r] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * r));
      while (!stop) {
        auto reading = lockDirectoryForReading(env, "/d");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto writer = open();
  ErrorKind failure = ErrorKind::IO;
  bool failed = false;
  try {
    for (int i = 1; i <= 5; ++i) writer->insert({n(i), txt("w")});
  } catch (const Error& e) {
    failed = true;
    failure = e.kind();
  }
  stop = true;
  for (std::thread& t : readers) t.join();
  EXPECT_FALSE(failed) << "the writer was kept out (error kind " << static_cast<int>(failure) << ")";
  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(TableSharing, ATableOpenedInsideAFolderReadIsNotHeldUpByAWaitingWriter) {
  auto outer = lockDirectoryForReading(env, "/d");  // one consistent read of several tables
  std::atomic<bool> written{false};
  std::thread writer([&] {
    try {
      auto w = open();
      w->insert({n(1), txt("w")});  // waits at the folder lock, holding the turnstile
      written = true;
    } catch (const Error&) {
      // kept out: the expectations below say so
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  auto inner = open();  // reads the table under the outer read
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
      << "the inner read waited for the writer";
  EXPECT_FALSE(written) << "no commit lands while the folder is read";
  inner.reset();
  outer.reset();
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(ids(*open()), std::vector<std::int64_t>{1});
}

TEST_F(TableSharing, ATransactionHoldsTheLockUntilItEnds) {
  auto a = open();
  auto b = open();
  {
    Transaction t(&env);
    t.join(*a);
    a->insert({n(1), txt("x")});
    EXPECT_EQ(kindOf([&] { b->insert({n(2), txt("y")}); }), ErrorKind::Locked);
    t.commit();
  }
  b->insert({n(2), txt("y")});
  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TableSharing, CreatingATableThatAppearedMeanwhileFailsInTheCommit) {
  // The second creator checked before the first committed; the commit, with the
  // folder held, is where it must fail.
  Transaction t(&env);
  t.stageNew("/d/t.db", "late");
  EXPECT_EQ(kindOf([&] { t.commit(); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(ids(*open()), std::vector<std::int64_t>{});  // the first table is intact
  EXPECT_FALSE(env.exists("/d/t.db"));
}

TEST_F(TableSharing, AFolderThatCannotBeWrittenOpensForReadingOnly) {
  open()->insert({n(1), txt("x")});
  env.setReadOnly("/d");
  auto t = open();
  auto held = open(/*holdLock=*/true);  // no lock file can be made: still opens
  EXPECT_FALSE(t->writable());
  EXPECT_EQ(ids(*t), std::vector<std::int64_t>{1});
  std::string message;
  EXPECT_EQ(kindOf([&] { t->insert({n(2), txt("y")}); }, &message), ErrorKind::ReadOnly);
  EXPECT_NE(message.find("cannot be written"), std::string::npos) << message;
  EXPECT_EQ(kindOf([&] { held->checkWritable(); }), ErrorKind::ReadOnly);
  EXPECT_EQ(kindOf([&] {
              TableSchema s;
              s.fields = {{"A", FieldType::Long, 0}};
              CreateOptions c;
              c.env = &env;
              Table::create("/d/New.DB", s, c);
            }),
            ErrorKind::ReadOnly);
  EXPECT_EQ(t->size(), 1u);

  // An unfinished save there cannot be finished: said so, not a lock-file error.
  env.setReadOnly("/d", false);
  env.writeFile("/d/garma-journal-1-0-1", "garma-journal 1\n", true);
  env.setReadOnly("/d");
  EXPECT_EQ(kindOf([&] { open(); }, &message), ErrorKind::ReadOnly);
  EXPECT_NE(message.find("unfinished save"), std::string::npos) << message;
}

TEST_F(TableSharing, AReadOnlyTableFileIsNotWritten) {
  env.setReadOnly(kPath);
  auto t = open();
  EXPECT_FALSE(t->writable());
  std::string message;
  EXPECT_EQ(kindOf([&] { t->insert({n(1), txt("x")}); }, &message), ErrorKind::ReadOnly);
  EXPECT_NE(message.find("read only"), std::string::npos) << message;
  // A commit never replaces it either, whoever stages it.
  Transaction raw(&env);
  raw.stage(kPath, "x");
  EXPECT_EQ(kindOf([&] { raw.commit(); }), ErrorKind::ReadOnly);
}

TEST_F(TableSharing, ASaveDamagedAfterItsRenamesBeganStopsEveryOpenAndKeepsTheEvidence) {
  auto t = open();
  t->insert({n(1), txt("x")});
  const std::string id = "77-0-1";
  const std::string tempDb = journal::tempName("T.DB", id), tempPx = journal::tempName("T.PX", id);
  env.writeFile("/d/" + tempDb, env.readFile(kPath), true);
  env.writeFile("/d/" + tempPx, env.readFile("/d/T.PX"), true);
  journal::Record record;
  for (const auto& [target, temp] : {std::pair{"T.DB", tempDb}, std::pair{"T.PX", tempPx}}) {
    journal::Entry e;
    e.target = target;
    e.temp = temp;
    e.size = env.fileSize("/d/" + temp);
    e.crc = journal::crc32(env.readFile("/d/" + temp));
    record.entries.push_back(e);
  }
  std::string text = journal::encode(record);
  text[text.size() - 3] ^= 1;  // the closing checksum is damaged
  env.writeFile("/d/" + journal::journalName(id), text, true);

  // Cut short before any rename: never committed, cleared silently.
  recoverDirectory(env, "/d");
  EXPECT_FALSE(env.exists("/d/" + journal::journalName(id)));
  EXPECT_FALSE(env.exists("/d/" + tempDb));

  // The same record after the first rename happened: refused, nothing removed.
  env.writeFile("/d/" + tempPx, env.readFile("/d/T.PX"), true);
  env.writeFile("/d/" + journal::journalName(id), text, true);
  std::string message;
  EXPECT_EQ(kindOf([&] { open(); }, &message), ErrorKind::Corrupt);
  EXPECT_NE(message.find("T.DB"), std::string::npos) << message;
  EXPECT_NE(message.find("T.PX"), std::string::npos) << message;
  EXPECT_TRUE(env.exists("/d/" + journal::journalName(id)));
  EXPECT_TRUE(env.exists("/d/" + tempPx));
  EXPECT_EQ(kindOf([&] { t->insert({n(2), txt("y")}); }), ErrorKind::Corrupt);
}

// A save of two tables killed just past its commit point, at its first rename: the
// folder holds its journal and new files while the tables' own files look unchanged.
void leavePendingSave(MemoryEnv& memory, const Row& row) {
  // A save of the whole-file kind (as this version writes by default, and as the
  // version before it always did), whatever this process writes: its record must be
  // finished by this process either way.
  const bool inPlace = blockCommits();
  setBlockCommits(false);
  struct Restore {
    bool on;
    ~Restore() { setBlockCommits(on); }
  } restore{inPlace};
  FaultyEnv env(memory);
  OpenOptions o;
  o.env = &env;
  o.writable = true;
  o.holdLock = false;
  auto a = Table::open("/d/T.DB", o);
  auto b = Table::open("/d/U.DB", o);
  Transaction t(&env);
  t.join(*a);
  t.join(*b);
  a->insert(row);
  b->insert(row);
  // Four files (two .DB, two .PX) written and synced, the folder synced, the journal
  // written and synced, the folder synced: the next step is the first rename.
  env.arm(13, FaultyEnv::Action::Crash);
  EXPECT_THROW(t.commit(), SimulatedCrash);
  ASSERT_FALSE(env.log().empty());
  ASSERT_EQ(env.log().back().rfind("rename", 0), 0u) << env.log().back();
}

class TwoTables : public TableSharing {
 protected:
  void SetUp() override {
    TableSharing::SetUp();
    TableSchema s;
    s.fields = {{"Id", FieldType::Long, 0}, {"Name", FieldType::Alpha, 10}};
    s.keyFields = 1;
    CreateOptions c;
    c.env = &env;
    Table::create("/d/U.DB", s, c);
  }
  std::unique_ptr<Table> openU() {
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    o.holdLock = false;
    return Table::open("/d/U.DB", o);
  }
};

// A writer that opened both tables before a save was killed past its commit point joins
// the first table, a reader then finishes that save, and the writer joins the second.
// Its commit must not write its old copy of the first table over the save it never saw.
TEST_F(TwoTables, AWriterNeverWritesOverASaveFinishedAfterItRead) {
  auto w1 = open();
  auto w2 = openU();
  ASSERT_NO_FATAL_FAILURE(leavePendingSave(env, {n(7), txt("killed")}));

  Transaction t(&env);
  t.join(*w1);
  (void)readCommittedTable(env, "/d/U.DB", {});  // a reader finishes the killed save
  t.join(*w2);
  w1->insert({n(8), txt("writer")});
  w2->insert({n(8), txt("writer")});
  t.commit();

  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{7, 8}));
  EXPECT_EQ(ids(*openU()), (std::vector<std::int64_t>{7, 8}));
}

// The record of a save killed before any rename, with one byte inside a temp file's name
// damaged afterwards: an invalid record whose renames never began. The save counts as
// never made (both tables as before) instead of stopping the folder as one whose
// renames had begun.
TEST_F(TwoTables, ADamagedNameInARecordIsNotTakenForARename) {
  ASSERT_NO_FATAL_FAILURE(leavePendingSave(env, {n(7), txt("killed")}));
  std::string journalName;
  for (const auto& name : env.list("/d"))
    if (journal::isJournalName(name)) journalName = name;
  ASSERT_FALSE(journalName.empty());
  std::string record = env.readFile("/d/" + journalName);
  const std::size_t at = record.find(".garma-new-");
  ASSERT_NE(at, std::string::npos);
  record[at + 11] = record[at + 11] == 'f' ? 'e' : 'f';  // the id's first hex digit
  env.writeFile("/d/" + journalName, record, true);

  std::unique_ptr<Table> t;
  try {
    t = open();
  } catch (const Error& e) {
    FAIL() << e.what();
  }
  EXPECT_TRUE(ids(*t).empty());
  EXPECT_TRUE(ids(*openU()).empty());
  for (const auto& name : env.list("/d")) EXPECT_EQ(name.find("garma-new"), std::string::npos) << name;
}

// Whatever way a commit reached the table, one computed from a copy older than the file
// on disk is refused with nothing changed, and a new attempt reads the table again.
TEST_F(TableSharing, ACommitOverAFileReplacedSinceItWasReadIsRefused) {
  // The files another program will lay over the table without taking its lock, as a
  // restore of a whole folder does: the same table holding row 5.
  TableSchema s;
  s.fields = {{"Id", FieldType::Long, 0}, {"Name", FieldType::Alpha, 10}};
  s.keyFields = 1;
  CreateOptions c;
  c.env = &env;
  Table::create("/e/T.DB", s, c);
  {
    OpenOptions o;
    o.env = &env;
    o.writable = true;
    Table::open("/e/T.DB", o)->insert({n(5), txt("restored")});
  }

  auto w = open();
  Transaction t(&env);
  t.join(*w);
  w->insert({n(1), txt("writer")});
  {
    Transaction restore(&env);
    restore.stage("/d/T.DB", env.readFile("/e/T.DB"));
    restore.stage("/d/T.PX", env.readFile("/e/T.PX"));
    restore.commit();
  }
  std::string message;
  EXPECT_EQ(kindOf([&] { t.commit(); }, &message), ErrorKind::Locked);
  EXPECT_NE(message.find("saved by another program"), std::string::npos) << message;
  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{5}));

  w->insert({n(1), txt("writer")});  // catches up first
  EXPECT_EQ(ids(*w), (std::vector<std::int64_t>{1, 5}));
  EXPECT_EQ(ids(*open()), (std::vector<std::int64_t>{1, 5}));
}

// A file system whose folder listing fails: the message must say so, not blame an
// interrupted save.
class UnlistableEnv : public MemoryEnv {
 public:
  std::vector<std::string> list(const std::string& directory) override {
    if (failList) throw Error(ErrorKind::IO, "cannot list folder " + directory + ": Input/output error");
    return MemoryEnv::list(directory);
  }
  bool failList = false;
};

TEST(TableSharingMessages, AListingFaultIsReportedAsSuch) {
  UnlistableEnv env;
  Transaction t(&env);
  t.stage("/d/a.DB", "x");
  env.failList = true;
  std::string message;
  EXPECT_EQ(kindOf([&] { t.commit(); }, &message), ErrorKind::IO);
  EXPECT_NE(message.find("cannot list folder"), std::string::npos) << message;
  EXPECT_EQ(message.find("interrupted"), std::string::npos) << message;
}

}  // namespace
}  // namespace pdx
