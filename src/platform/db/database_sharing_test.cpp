// Two copies of the program on one folder (two databases on one file system): each
// reads while the other writes, sees the other's committed rows on refresh or when a
// cursor opens, and loses none of them when it writes; a table another writer holds
// makes a write wait and fail clearly; a folder that cannot be written is browsed and
// every write fails with one kind of error, changing nothing.
#include "platform/db/db_test_support.h"
#include "platform/db/insert.h"
#include "platform/pdx/error.h"

namespace dbtest {
namespace {

pdx::ErrorKind engineKindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pdx::Error& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no pdx::Error thrown";
  return pdx::ErrorKind::IO;
}

class DatabaseSharing : public BuildingFixture {
 protected:
  void SetUp() override {
    addProject(7, "Alpha");
    addUnit(7, 0, 1);
    addUnit(7, 1, 1);
    other.setDirectory(dir.path());
    other.setEnv(env);
  }
  db::Session otherSession;
  db::Database other{otherSession};  // the second copy of the program
};

TEST_F(DatabaseSharing, EachCopySeesTheOthersRowsAndLosesNone) {
  db::Table mine(database, "mine"), theirs(other, "theirs");
  mine.setTableName("bankvh.DB");
  theirs.setTableName("bankvh.DB");
  mine.setIndexName("IPT");
  mine.open();
  theirs.open();  // both open at once: reading takes no lock
  mine.last();
  const double myFloor = mine.fieldByName("Tabage").asFloat();

  theirs.append();
  theirs.fieldByName("Shproje").setFloat(7);
  theirs.fieldByName("Tabage").setFloat(5);
  theirs.fieldByName("Shvahed").setFloat(1);
  theirs.post();
  EXPECT_EQ(mine.recordCount(), 2u);  // not yet: no refresh
  mine.refresh();
  EXPECT_EQ(mine.recordCount(), 3u);
  EXPECT_EQ(mine.fieldByName("Tabage").asFloat(), myFloor);  // still on its row

  // My write starts from their newest state: their row stays, numbers do not repeat.
  mine.append();
  mine.fieldByName("Shproje").setFloat(7);
  mine.fieldByName("Tabage").setFloat(6);
  mine.fieldByName("Shvahed").setFloat(1);
  mine.post();
  theirs.refresh();
  EXPECT_EQ(column(theirs, "Tabage"), (std::vector<long>{0, 1, 5, 6}));
  EXPECT_EQ(column(theirs, "No"), (std::vector<long>{1, 2, 3, 4}));

  // A cursor opening again shows the other's rows without an explicit refresh.
  theirs.first();
  theirs.remove();
  db::Table again(database);
  again.setTableName("bankvh.DB");
  again.open();
  EXPECT_EQ(again.recordCount(), 3u);
}

TEST_F(DatabaseSharing, AWriteWaitsForAnotherWriterThenFailsClearlyAndKeepsTheRow) {
  pdx::OpenOptions hold;
  hold.writable = true;
  hold.env = env;
  auto holder = pdx::Table::open(dir.path() + "/bankvh.DB", hold);  // another writer, holding on
  database.setLockWaitMs(50);
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();  // reading is not blocked
  EXPECT_EQ(units.recordCount(), 2u);
  units.edit();
  units.fieldByName("Ertefa").setFloat(12);
  EXPECT_EQ(engineKindOf([&] { units.post(); }), pdx::ErrorKind::Locked);
  EXPECT_EQ(units.state(), db::DatasetState::Edit);  // the pending row is kept
  holder.reset();
  units.post();
  EXPECT_EQ(units.fieldByName("Ertefa").asFloat(), 12);
}

TEST_F(DatabaseSharing, AFolderThatCannotBeWrittenIsReadAndRefusesEveryWrite) {
  memory.setReadOnly(dir.path());
  EXPECT_TRUE(database.readOnly());
  db::Table units(database);
  units.setTableName("bankvh.DB");
  units.open();
  EXPECT_EQ(units.recordCount(), 2u);
  EXPECT_EQ(engineKindOf([&] { units.edit(); }), pdx::ErrorKind::ReadOnly);
  EXPECT_EQ(engineKindOf([&] { units.insert(); }), pdx::ErrorKind::ReadOnly);
  EXPECT_EQ(engineKindOf([&] { units.remove(); }), pdx::ErrorKind::ReadOnly);
  EXPECT_EQ(units.state(), db::DatasetState::Browse);
  db::Insert insert(database, "bankvh", {"Shproje", "Tabage"});
  insert.paramByName("Shproje").setFloat(7);
  insert.paramByName("Tabage").setFloat(9);
  EXPECT_EQ(engineKindOf([&] { insert.execute(); }), pdx::ErrorKind::ReadOnly);
  EXPECT_EQ(engineKindOf([&] { database.dropIndex("bankfz.DB", "IFz"); }), pdx::ErrorKind::ReadOnly);
  memory.setReadOnly(dir.path(), false);
  EXPECT_FALSE(database.readOnly());
  units.close();
  units.open();
  EXPECT_EQ(units.recordCount(), 2u);  // nothing was changed
}

}  // namespace
}  // namespace dbtest
