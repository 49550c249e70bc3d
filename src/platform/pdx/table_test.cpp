// Table behaviour on the in-memory Env: writes, refusals that change nothing,
// transactions, auto-increment, locks and reopening.
#include "platform/pdx/table.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/transaction.h"

namespace pdx {
namespace {

// Drives Table through inserts, updates, removals, transactions, failed saves and passwords on a
// file system held in memory, and compares both the rows and the bytes of the files. The fixture
// creates one keyed table for each test. The usual pattern is to take a snapshot with files(), try
// a write that must be refused, and compare again. Tests that reopen the table drop the writer
// first, so the new Table has to find its rows in the files.
ErrorKind kindOf(const std::function<void()>& f, std::string* message = nullptr) {
  try {
    f();
  } catch (const Error& e) {
    if (message) *message = e.what();
    return e.kind();
  }
  // The failure recorded here fails the test even where IO is the kind it expects.
  ADD_FAILURE() << "no pdx::Error thrown";
  return ErrorKind::IO;
}

// Number fields take a double through num, AutoInc and Short fields an integer through n. An empty
// Value{} is a blank field.
Value num(double d) { return Value{d}; }
Value txt(const char* s) { return Value{std::string(s)}; }
Value n(std::int64_t i) { return Value{i}; }

class TableTest : public ::testing::Test {
 protected:
  // A small wall table: keyed by an auto-increment number.
  void SetUp() override {
    TableSchema s;
    s.fields = {{"No", FieldType::AutoInc, 0},
                {"Shproje", FieldType::Number, 0},
                {"Jedare", FieldType::Alpha, 10},
                {"Id_njedar", FieldType::Short, 0},
                {"Note", FieldType::Memo, 15}};
    // The first field alone is the key, so two rows with the same No collide.
    s.keyFields = 1;
    CreateOptions c;
    c.env = &env;
    Table::create(kPath, s, c);
  }
  // A writable open keeps the table's lock until the Table is destroyed, so a test must reset its
  // writer before it opens another. Opening with false needs no lock.
  std::unique_ptr<Table> open(bool writable = true) {
    OpenOptions o;
    o.env = &env;
    o.writable = writable;
    return Table::open(kPath, o);
  }
  // Every table file's bytes, to prove a refused write changed nothing on disk.
  std::map<std::string, std::string> files() {
    std::map<std::string, std::string> out;
    // Lock files are left out because they come and go with writers and hold no table data.
    for (const std::string& name : env.list("/d"))
      if (name.find(".lock") == std::string::npos) out[name] = env.readFile("/d/" + name);
    return out;
  }
  std::vector<Row> rows(const Table& t) {
    std::vector<Row> out;
    for (RowId id : t.scan()) out.push_back(t.row(id));
    return out;
  }

  static constexpr const char* kPath = "/d/walls.DB";
  // Tables keep using this through a pointer, so it must outlive them. It does, as the tests hold
  // their tables in local variables.
  MemoryEnv env;
};

TEST_F(TableTest, InsertsUpdatesRemovesAndReopensWithTheSameRows) {
  auto t = open();
  // A blank No takes the next number, so a, b and c become 1, 2 and 3.
  const RowId a = t->insert({Value{}, num(7), txt("ديوار"), n(1), txt("short")});
  const RowId b = t->insert({Value{}, num(7), txt("پنجره"), n(-2), txt("a memo longer than its leader")});
  const RowId c = t->insert({Value{}, num(8), Value{}, Value{}, Value{}});
  EXPECT_EQ(t->value(a, 0), n(1));
  EXPECT_EQ(t->value(c, 0), n(3));
  // A blank No in an update keeps the number the row has: b stays 2.
  t->update(b, {Value{}, num(9), txt("درب"), n(3), txt("another memo longer than its leader")});
  t->remove(a);
  EXPECT_THROW(t->row(a), Error);
  const std::vector<Row> expected = {{n(2), num(9), txt("درب"), n(3), txt("another memo longer than its leader")},
                                     {n(3), num(8), Value{}, Value{}, Value{}}};
  EXPECT_EQ(rows(*t), expected);
  t.reset();
  auto again = open(false);
  EXPECT_EQ(rows(*again), expected);
  // The counter holds the last number used, not the next one: 3 after three inserts.
  EXPECT_EQ(again->info().autoIncrement, 3);
  EXPECT_EQ(again->keyFieldCount(), 1);
  // Field names are found whatever their case, and an unknown one gives -1.
  EXPECT_EQ(again->fieldIndex("jedare"), 2);
  EXPECT_EQ(again->fieldIndex("nothing"), -1);
}

TEST_F(TableTest, AutoIncrementNeverGoesBackAndTakesGivenNumbers) {
  auto t = open();
  for (int i = 0; i < 3; ++i) t->insert({Value{}, num(i), Value{}, Value{}, Value{}});
  t->remove(t->scan().back());  // number 3 goes, and is not handed out again
  EXPECT_EQ(t->value(t->insert({Value{}, num(0), Value{}, Value{}, Value{}}), 0), n(4));
  // The counter goes from 4 to 10 here, so the next blank No becomes 11.
  t->insert({n(10), num(0), Value{}, Value{}, Value{}});  // a number given moves the counter on
  EXPECT_EQ(t->value(t->insert({Value{}, num(0), Value{}, Value{}, Value{}}), 0), n(11));
  t.reset();
  EXPECT_EQ(open(false)->info().autoIncrement, 11);
}

TEST_F(TableTest, RefusedWritesChangeNothingInMemoryOrOnDisk) {
  auto t = open();
  const RowId a = t->insert({Value{}, num(1), txt("a"), n(1), Value{}});
  t->insert({Value{}, num(2), txt("b"), n(2), Value{}});
  const auto before = files();
  const auto rowsBefore = rows(*t);
  struct Case {
    const char* what;
    std::function<void()> write;
    ErrorKind kind;
    // A piece of the expected message, which must name the key, field, table or problem at fault.
    const char* message;
  };
  // Row a has number 1 and the other row 2, so both duplicate cases collide on 2. Jedare holds 10
  // characters, and the long texts have 16 and 11.
  const Case cases[] = {
      {"duplicate key",
       [&] {
         t->insert({n(2), num(5), Value{}, Value{}, Value{}});
       },
       ErrorKind::DuplicateKey, "No = 2"},
      {"update onto a key",
       [&] {
         t->update(a, {n(2), num(5), Value{}, Value{}, Value{}});
       },
       ErrorKind::DuplicateKey, "walls.DB"},
      {"text too long",
       [&] {
         t->insert({Value{}, num(5), txt("ديوار بلند بيرون"), Value{}, Value{}});
       },
       ErrorKind::InvalidArgument, "\"Jedare\""},
      {"text too long on update",
       [&] {
         t->update(a, {Value{}, num(5), txt("ABCDEFGHIJK"), Value{}, Value{}});
       },
       ErrorKind::InvalidArgument, "walls.DB"},
      {"short row",
       [&] {
         t->insert({Value{}, num(5)});
       },
       ErrorKind::InvalidArgument, "5 values"},
      {"wrong kind",
       [&] {
         t->insert({Value{}, txt("5"), Value{}, Value{}, Value{}});
       },
       ErrorKind::InvalidArgument, "\"Shproje\""},
      {"dead row", [&] { t->remove(99); }, ErrorKind::InvalidArgument, "no row"},
  };
  // The cases share one table, so a trace left by one refusal would also show in the cases after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    EXPECT_EQ(kindOf(c.write, &message), c.kind);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(rows(*t), rowsBefore);
    EXPECT_EQ(files(), before);
  }
  // The table still takes good writes afterwards.
  t->insert({Value{}, num(3), txt("c"), Value{}, Value{}});
  EXPECT_EQ(t->size(), 3u);
}

TEST_F(TableTest, TransactionCommitsSeveralTablesOrRollsThemBack) {
  TableSchema other;
  other.fields = {{"Name", FieldType::Alpha, 20}, {"Qty", FieldType::Short, 0}};
  CreateOptions c;
  c.env = &env;
  Table::create("/d/names.DB", other, c);
  auto walls = open();
  OpenOptions o;
  o.env = &env;
  o.writable = true;
  auto names = Table::open("/d/names.DB", o);
  const RowId kept = walls->insert({Value{}, num(1), txt("a"), Value{}, txt("memo kept for the test")});
  const auto before = files();
  {
    Transaction t(&env);
    t.join(*walls);
    t.join(*names);
    walls->insert({Value{}, num(2), txt("b"), Value{}, txt("memo of a row rolled back")});
    walls->update(kept, {Value{}, num(5), txt("z"), Value{}, Value{}});
    names->insert({txt("x"), n(1)});
    EXPECT_EQ(files(), before);  // nothing reaches the disk before the commit
    // Number 2 belongs to the row inserted just above, still uncommitted: keys are checked against
    // the transaction's own rows too. The refusal does not end the transaction.
    EXPECT_EQ(kindOf([&] { walls->insert({n(2), num(0), Value{}, Value{}, Value{}}); }), ErrorKind::DuplicateKey);
    t.rollback();
  }
  EXPECT_EQ(walls->size(), 1u);
  // The RowId taken before the transaction still finds its row, with the old values and the old
  // memo back.
  EXPECT_EQ(walls->row(kept), (Row{n(1), num(1), txt("a"), Value{}, txt("memo kept for the test")}));
  EXPECT_EQ(names->size(), 0u);
  EXPECT_EQ(files(), before);
  {
    Transaction t(&env);
    t.join(*walls);
    t.join(*names);
    walls->insert({Value{}, num(2), txt("b"), Value{}, Value{}});
    names->insert({txt("x"), n(1)});
    t.commit();
  }
  walls.reset();
  names.reset();
  EXPECT_EQ(open(false)->size(), 2u);
  o.writable = false;
  EXPECT_EQ(Table::open("/d/names.DB", o)->size(), 1u);
}

TEST_F(TableTest, AFailedCommitLeavesTheTableAsItWas) {
  FaultyEnv faulty(env);
  OpenOptions o;
  o.env = &faulty;
  o.writable = true;
  auto t = Table::open(kPath, o);
  t->insert({Value{}, num(1), txt("a"), Value{}, Value{}});
  const auto before = files();
  for (int step = 1; step <= 3; ++step) {
    // Counts steps from this call, so with step 3 two steps of the save succeed before one fails.
    faulty.arm(step, FaultyEnv::Action::Fail);
    EXPECT_EQ(kindOf([&] {
                t->insert({Value{}, num(2), txt("b"), Value{}, txt("a memo needing the .MB")});
              }),
              ErrorKind::IO);
    EXPECT_EQ(t->size(), 1u);
    EXPECT_EQ(files(), before);
  }
  faulty.disarm();
  const RowId id = t->insert({Value{}, num(2), txt("b"), Value{}, txt("a memo needing the .MB")});
  EXPECT_EQ(t->value(id, 0), n(2));  // the failed attempts handed out no number
}

TEST_F(TableTest, WritersLockTheTableAndReadersNeedNoLock) {
  auto writer = open();
  OpenOptions o;
  o.env = &env;
  o.writable = true;
  std::string message;
  // The options leave holdLock at its default, so the first writer has the lock for as long as it
  // is open.
  EXPECT_EQ(kindOf([&] { Table::open(kPath, o); }, &message), ErrorKind::Locked);
  auto reader = open(false);
  // InvalidArgument, because the caller asked for a table without writing. ReadOnly is the kind
  // for files or folders that cannot be written.
  EXPECT_EQ(kindOf([&] { reader->insert({Value{}, num(1), Value{}, Value{}, Value{}}); }), ErrorKind::InvalidArgument);
  writer.reset();
  EXPECT_NO_THROW(open());
}

TEST_F(TableTest, CreateRefusesAnExistingTableAndDropsFormerIndexFiles) {
  CreateOptions c;
  c.env = &env;
  TableSchema s;
  s.fields = {{"A", FieldType::Alpha, 5}};
  // Differs from the fixture's table only in case, and counts as the same table.
  EXPECT_EQ(kindOf([&] { Table::create("/d/WALLS.db", s, c); }), ErrorKind::InvalidArgument);
  // Leftovers of an earlier table with the same name. Old index files would not fit the new empty
  // table, so create removes them, but it leaves the .VAL file alone.
  env.writeFile("/d/plain.PX", "left over", true);
  env.writeFile("/d/plain.XG0", "left over", true);
  env.writeFile("/d/plain.VAL", "not ours", true);
  Table::create("/d/plain.DB", s, c);
  EXPECT_FALSE(env.exists("/d/plain.PX"));
  EXPECT_FALSE(env.exists("/d/plain.XG0"));
  EXPECT_TRUE(env.exists("/d/plain.VAL"));
  struct Bad {
    std::vector<FieldDef> fields;
    int keys;
  };
  // In order: no fields, text lengths 0 and 256, two names that differ only in case, a name of 29
  // characters, a memo of size 10 (11 is accepted in the password test), a memo as key, and two
  // key fields where there is one field.
  const Bad bad[] = {
      {{}, 0},
      {{{"A", FieldType::Alpha, 0}}, 0},
      {{{"A", FieldType::Alpha, 256}}, 0},
      {{{"A", FieldType::Alpha, 5}, {"a", FieldType::Short, 0}}, 0},
      {{{"A very long field name indeed", FieldType::Short, 0}}, 0},
      {{{"M", FieldType::Memo, 10}}, 0},
      {{{"M", FieldType::Memo, 20}}, 1},
      {{{"A", FieldType::Alpha, 5}}, 2},
  };
  for (const Bad& b : bad) {
    TableSchema schema{b.fields, b.keys};
    EXPECT_EQ(kindOf([&] { Table::create("/d/bad.DB", schema, c); }), ErrorKind::InvalidArgument);
    // A refused schema must leave no file behind, or the next round would fail for the wrong
    // reason, on an existing table.
    EXPECT_FALSE(env.exists("/d/bad.DB"));
  }
}

TEST_F(TableTest, PasswordProtectedTablesNeedTheirPassword) {
  TableSchema s;
  s.fields = {{"Name", FieldType::Alpha, 20}, {"Note", FieldType::Memo, 11}};
  CreateOptions c;
  c.env = &env;
  c.password = "72630";
  Table::create("/d/secret.DB", s, c);
  OpenOptions o;
  o.env = &env;
  o.writable = true;
  EXPECT_EQ(kindOf([&] { Table::open("/d/secret.DB", o); }), ErrorKind::Password);
  // The passwords are tried as a list, so a wrong one ahead of the right one does no harm.
  o.passwords = {"wrong", "72630"};
  {
    // The block closes this writer, so the checks below read what was saved to the files.
    auto t = Table::open("/d/secret.DB", o);
    EXPECT_TRUE(t->info().encrypted);
    t->insert({txt("تهران"), txt("a memo that goes to the encrypted blob file")});
  }
  // Nothing readable in the clear: neither the text nor the memo.
  const std::string db = env.readFile("/d/secret.DB");
  const std::string mb = env.readFile("/d/secret.MB");
  EXPECT_EQ(db.find("\xCA\xE5\xD1\xC7\xE4"), std::string::npos);
  EXPECT_EQ(mb.find("encrypted blob"), std::string::npos);
  o.writable = false;
  // The options still carry the passwords, and text and memo must come back exactly as they were
  // inserted.
  auto t = Table::open("/d/secret.DB", o);
  EXPECT_EQ(t->row(t->scan().front()), (Row{txt("تهران"), txt("a memo that goes to the encrypted blob file")}));
}

}  // namespace
}  // namespace pdx
