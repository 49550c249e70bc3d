// The database: closing closes every cursor and query, directory and parameters, index
// maintenance on closed tables, transactions over several tables, failing writes, the
// session's passwords, and a table opened by path outside any database.
#include "platform/db/data_source.h"
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"
#include "platform/db/insert.h"
#include "platform/db/query.h"
#include "platform/pdx/error.h"

namespace dbtest {
namespace {

// Puts cursors, queries and inserts through closing, transactions and injected failures, and
// checks which rows survive. Tests built on this class start from one project and two units, so
// counts of 1 and 2 are the baseline. Cursors fetch lazily: a change made elsewhere only marks the
// set stale, and the next recordCount() or similar read fetches it again. Fault tests arm the
// fault just before the call that must fail and disarm it straight after, so the later checks and
// retries run normally.
class DatabaseTest : public BuildingFixture {
 protected:
  void SetUp() override {
    addProject(7, "Alpha");
    addUnit(7, 0, 1);
    addUnit(7, 1, 1);
  }

  // Keeps the order in which indexes() lists them, so comparisons with the result depend on order
  // as well as on names.
  std::vector<std::string> indexNames(const std::string& table) {
    std::vector<std::string> out;
    for (const pdx::IndexInfo& i : database.indexes(table)) out.push_back(i.name);
    return out;
  }
};

TEST_F(DatabaseTest, ClosingTheDatabaseClosesEveryCursorAndQuery) {
  db::Table projects(database), units(database);
  db::Query all(database);
  projects.setTableName("Bank1.DB");
  units.setTableName("bankvh.DB");
  all.selectAll("bankvh");
  std::vector<db::Change> told;
  db::DataSource source(&units);
  auto sub = source.subscribe([&](const db::Notification& n) { told.push_back(n.change); });
  projects.open();
  units.open();
  all.open();
  // The edit is left unposted on purpose: moving the cursor would post a changed row, while
  // close() discards it.
  projects.edit();
  projects.fieldByName("NAME").setString("never stored");
  database.close();
  EXPECT_FALSE(database.isOpen());
  EXPECT_FALSE(projects.active());
  EXPECT_FALSE(units.active());
  EXPECT_FALSE(all.active());
  // Dataset sends Change::Active both on opening and on closing, so a listener has to ask active()
  // which of the two happened.
  EXPECT_EQ(told.back(), db::Change::Active);
  // A cursor opened again opens the database again; the pending edit was dropped.
  projects.open();
  EXPECT_TRUE(database.isOpen());
  EXPECT_EQ(projects.fieldByName("NAME").asString(), "Alpha");
  // Nothing holds the tables now but the reopened cursor.
  projects.close();
  EXPECT_NO_THROW(database.indexes("bankvh.DB"));
}

TEST_F(DatabaseTest, DirectoryAndParameters) {
  EXPECT_EQ(database.databaseName(), "Rof");
  EXPECT_THROW(database.setDirectory("/elsewhere"), db::Error);  // open
  database.close();
  // The trailing slash is dropped, so paths joined from directory() do not get a double one.
  database.setDirectory(dir.path() + "/");
  EXPECT_EQ(database.directory(), dir.path());
  // Lookup ignores case and supplies a missing extension; a name with no file on disk, like "new"
  // below, keeps its own spelling and gets ".DB".
  EXPECT_EQ(database.tablePath("bank1"), dir.path() + "/Bank1.DB");  // as spelled on disk
  EXPECT_EQ(database.tablePath("BANKJD.db"), dir.path() + "/bankjd.DB");
  EXPECT_EQ(database.tablePath("new"), dir.path() + "/new.DB");

  db::Database byParams(session);
  EXPECT_THROW(byParams.tablePath("Bank1.DB"), db::Error);  // no directory yet
  byParams.params().push_back("Path=" + dir.path());
  EXPECT_EQ(byParams.directory(), dir.path());
}

TEST_F(DatabaseTest, IndexMaintenanceOnClosedTables) {
  EXPECT_EQ(indexNames("bankvh.DB"), (std::vector<std::string>{"IDXVH", "IPSTV", "IPT", "ISHS", "ISHP"}));
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  // Written as try/catch because the error's kind matters here, not just that something was
  // thrown.
  try {
    database.dropIndex("bankvh.DB", "IPT");
    FAIL() << "index dropped under an open cursor";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::InUse);
  }
  EXPECT_THROW(units.deleteIndex("IPT"), db::Error);  // the cursor itself must be closed
  units.close();

  // The rebuild: with the connection closed, drop every secondary index and create the
  // set again; the connection stays closed.
  database.close();
  // indexNames() returns its own copy of the names, so deleting indexes inside the loop does not
  // disturb the iteration.
  for (const std::string& name : indexNames("bankvh.DB")) units.deleteIndex(name);
  EXPECT_FALSE(database.isOpen());
  EXPECT_TRUE(units.indexes().empty());
  pdx::IndexSpec ipt;
  ipt.name = "IPT";
  // Field and index names match without regard to case: "shproje" finds Shproje, and "ipt" below
  // selects IPT.
  ipt.fields = {"shproje", "Tabage"};
  ipt.caseInsensitive = true;
  units.addIndex(ipt);
  EXPECT_EQ(indexNames("bankvh"), (std::vector<std::string>{"IPT"}));
  units.setIndexName("ipt");
  units.open();
  // The key follows the index's field order: Shproje 7, then Tabage 1, which is the second unit
  // from SetUp().
  EXPECT_TRUE(units.findKey({7.0, 1.0}));
  units.close();
  EXPECT_THROW(database.dropIndex("bankvh.DB", "IDXVH"), pdx::Error);  // gone
}

TEST_F(DatabaseTest, TransactionCommitsOrRollsBackEveryTable) {
  db::Table units(database), projects(database);
  units.setTableName("bankvh.DB");
  projects.setTableName("Bank1.DB");
  units.open();
  projects.open();
  database.startTransaction();
  // Transactions do not nest; the refused second start leaves the first one running, and the
  // rollback below still undoes its work.
  EXPECT_THROW(database.startTransaction(), db::Error);
  db::Insert insert(database, "bankvh", {"Shproje", "Shsk", "Tabage", "Shvahed"});
  insert.paramByName("Shproje").setFloat(7);
  insert.paramByName("Shsk").setFloat(7);
  insert.paramByName("Tabage").setFloat(2);
  insert.paramByName("Shvahed").setFloat(1);
  insert.execute();
  projects.remove();
  // Uncommitted changes already show through open cursors: 2 units + 1 inserted = 3, and the only
  // project is gone.
  EXPECT_EQ(units.recordCount(), 3u);
  EXPECT_TRUE(projects.isEmpty());
  database.rollback();
  EXPECT_FALSE(database.inTransaction());
  EXPECT_EQ(units.recordCount(), 2u);  // cursors see the tables as they were
  EXPECT_EQ(projects.recordCount(), 1u);
  EXPECT_EQ(projects.fieldByName("NAME").asString(), "Alpha");

  database.startTransaction();
  // The insert keeps its parameter values after execute() and after the rollback, so the same row
  // is added again.
  insert.execute();
  database.commit();
  units.close();
  database.close();  // dropped from memory: read again from the files
  units.open();
  EXPECT_EQ(units.recordCount(), 3u);
  EXPECT_THROW(database.commit(), db::Error);
}

TEST_F(DatabaseTest, ClosingDuringATransactionRollsBack) {
  database.startTransaction();
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  units.remove();
  database.close();
  EXPECT_FALSE(database.inTransaction());
  units.open();
  EXPECT_EQ(units.recordCount(), 2u);
}

TEST_F(DatabaseTest, FailedCommitLeavesTablesAndCursorsAsBefore) {
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  database.startTransaction();
  units.remove();
  EXPECT_EQ(units.recordCount(), 1u);
  // Armed after remove(), so the deletion itself succeeds and the failure falls in commit().
  faults.arm(1, pdx::FaultyEnv::Action::Fail);
  EXPECT_THROW(database.commit(), pdx::Error);
  faults.disarm();
  // A failed commit also ends the transaction, so no rollback() is needed and the count returns
  // from 1 to 2.
  EXPECT_FALSE(database.inTransaction());
  EXPECT_EQ(units.recordCount(), 2u);
}

TEST_F(DatabaseTest, FailedWriteKeepsThePendingRow) {
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  units.edit();
  units.fieldByName("Ertefa").setFloat(12);
  faults.arm(1, pdx::FaultyEnv::Action::Fail);
  EXPECT_THROW(units.post(), pdx::Error);
  faults.disarm();
  // post() writes the table before it changes the cursor's own state, so a failure leaves the row
  // in Edit with its values and post() can simply be called again.
  EXPECT_EQ(units.state(), db::DatasetState::Edit);
  EXPECT_EQ(units.fieldByName("Ertefa").asInteger(), 12);
  units.post();
  units.close();
  units.open();
  EXPECT_EQ(units.fieldByName("Ertefa").asInteger(), 12);
}

TEST_F(DatabaseTest, DestroyedDatabaseLeavesItsCursorsClosedAndUnusable) {
  // Held by pointer so that it can be destroyed while the cursor still exists. The cursor keeps a
  // plain pointer to its database, which must be cleared by then, or the cursor's destructor would
  // unregister from a dead object.
  auto other = std::make_unique<db::Database>(session, "Other");
  other->setEnv(env);
  other->setDirectory(dir.path());
  db::Table t(*other);
  t.setTableName("Bank1.DB");
  t.open();
  other.reset();
  EXPECT_FALSE(t.active());
  EXPECT_THROW(t.open(), db::Error);
}

// The same layer over real files.
class DiskTest : public BuildingFixture {
 protected:
  // The rows added by DatabaseTest are not present here; each test creates what it needs.
  DiskTest() : BuildingFixture(true) {}
};

TEST_F(DiskTest, CursorsReadAndWriteRealFiles) {
  addProject(7, "Alpha");
  db::Table projects(database);
  projects.setTableName("BANK1");
  projects.open();
  projects.edit();
  // Non-ASCII text, so the comparison after reopening also checks that encoding works in both
  // directions.
  projects.fieldByName("NAME").setString("پروژه يك");
  projects.post();
  database.close();
  projects.open();
  EXPECT_EQ(projects.fieldByName("NAME").asString(), "پروژه يك");
}

TEST_F(DiskTest, SessionPasswordsOpenProtectedTables) {
  pdx::CreateOptions options;
  options.password = "72630";
  pdx::Table::create(dir.path() + "/BankColors.DB", {{number("Color1")}, 0}, options);
  db::Table colors(database);
  colors.setTableName("BankColors.DB");
  // A failed open leaves the cursor inactive, so the same object can be opened once the session
  // knows the password.
  EXPECT_THROW(colors.open(), pdx::Error);
  session.addPassword("72630");
  colors.open();
  EXPECT_TRUE(colors.isEmpty());
}

TEST_F(DiskTest, TableOpenedByPathOutsideAnyDatabase) {
  pdx::Table::create(dir.path() + "/program.db", {{text("PRG", 1)}, 0});
  db::Table marker;  // the start-up marker beside the executable
  // The case differs from the created file name, so finding a table regardless of case must also
  // work without a database.
  marker.setTableName(dir.path() + "/PROGRAM.DB");
  marker.open();
  marker.edit();  // empty: a new row
  marker.fieldByName("PRG").setString("P");
  marker.post();
  marker.close();
  marker.open();
  EXPECT_EQ(marker.fieldByName("PRG").asString(), "P");
  EXPECT_EQ(marker.database(), nullptr);
}

}  // namespace
}  // namespace dbtest
