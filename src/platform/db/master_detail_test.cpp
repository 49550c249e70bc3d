// Master-detail links: the project -> unit -> space -> wall chain of the program, the
// closed-master and empty-master rules, new rows taking their link fields, links whose
// fields are not the leading fields of the detail's index, and a cascade of deletions.
#include "platform/db/data_source.h"
#include "platform/db/db_test_support.h"
#include "platform/db/error.h"

namespace dbtest {
namespace {

class MasterDetailTest : public BuildingFixture {
 protected:
  MasterDetailTest()
      : projects(database, "Table1"),
        units(database, "Table3"),
        spaces(database, "Table4"),
        walls(database, "Table5"),
        ds1(&projects),
        ds3(&units),
        ds4(&spaces) {
    projects.setTableName("Bank1.DB");
    units.setTableName("bankvh.DB");
    units.setIndexName("ISHP");
    units.setMasterSource(&ds1, "SHPROJE", "Shproje");
    spaces.setTableName("bankfz.DB");
    spaces.setIndexName("IPSTV");
    spaces.setMasterSource(&ds3, "Shproje;Shsk;Tabage;Shvahed");
    walls.setTableName("bankjd.DB");
    walls.setIndexName("IPSTVF");
    walls.setMasterSource(&ds4, "Shproje;Shsk;Tabage;Shvahed;Codefaza");
  }

  void SetUp() override {
    addProject(7, "Alpha");
    addProject(8, "Beta");
    addProject(9, "Empty");
    addUnit(7, 0, 1);
    addUnit(7, 1, 1);
    addUnit(8, 0, 1);
    addSpace(7, 0, 1, 1, "hall");
    addSpace(7, 0, 1, 2, "kitchen");
    addSpace(7, 1, 1, 1, "hall");
    addSpace(8, 0, 1, 1, "hall");
    addWall(7, 0, 1, 1, 0, 1, 0);
    addWall(7, 0, 1, 1, 1, 1, 0);
    addWall(7, 0, 1, 2, 0, 0, 2);
    addWall(7, 1, 1, 1, 0, 1, 3);
    addWall(8, 0, 1, 1, 0, 1, 1);
  }

  void openAll() {
    for (db::Table* t : {&projects, &units, &spaces, &walls}) t->open();
  }

  db::Table projects, units, spaces, walls;
  db::DataSource ds1, ds3, ds4;
};

TEST_F(MasterDetailTest, ThreeLevelsFollowEveryMoveOfTheirMasters) {
  openAll();
  EXPECT_EQ(units.recordCount(), 2u);
  EXPECT_EQ(spaces.recordCount(), 2u);  // floor 0, unit 1 of project 7
  EXPECT_EQ(walls.recordCount(), 2u);   // the hall's two
  spaces.next();                        // kitchen
  EXPECT_EQ(walls.recordCount(), 1u);
  EXPECT_EQ(walls.fieldByName("Id_gjedar").asInteger(), 2);
  units.next();  // floor 1: spaces and walls follow, back at their first rows
  EXPECT_EQ(spaces.recordCount(), 1u);
  EXPECT_EQ(spaces.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(walls.recordCount(), 1u);
  EXPECT_EQ(walls.fieldByName("Id_gjedar").asInteger(), 3);
  ASSERT_TRUE(projects.locate("SHPROJE", {8.0}));
  EXPECT_EQ(column(units, "Shproje"), (std::vector<long>{8}));
  EXPECT_EQ(column(walls, "Id_gjedar"), (std::vector<long>{1}));
  projects.next();  // project 9 has no units
  EXPECT_TRUE(units.isEmpty());
  EXPECT_TRUE(spaces.isEmpty());
  EXPECT_TRUE(walls.isEmpty());
}

TEST_F(MasterDetailTest, DetailOfAClosedMasterShowsEveryRow) {
  units.open();  // the master is still closed
  EXPECT_EQ(units.recordCount(), 3u);
  projects.open();
  EXPECT_EQ(units.recordCount(), 2u);
  projects.close();
  EXPECT_EQ(units.recordCount(), 3u);
  // The floor copy's road: all units of all projects, searched by key.
  units.setIndexName("IPSTV");
  EXPECT_TRUE(units.findKey({8.0, 8.0, 0.0}));
}

TEST_F(MasterDetailTest, DetailOfAnEmptyMasterShowsNone) {
  openAll();
  projects.last();
  units.close();
  units.open();
  EXPECT_TRUE(units.isEmpty());  // project 9: no units
  while (!projects.isEmpty()) projects.remove();
  EXPECT_TRUE(units.isEmpty());
  EXPECT_TRUE(spaces.isEmpty());
}

TEST_F(MasterDetailTest, NewDetailRowsTakeTheLinkFieldsFromTheMaster) {
  openAll();
  units.next();  // project 7, floor 1, unit 1
  spaces.append();
  EXPECT_EQ(spaces.fieldByName("Shproje").asInteger(), 7);
  EXPECT_EQ(spaces.fieldByName("Shsk").asInteger(), 7);
  EXPECT_EQ(spaces.fieldByName("Tabage").asInteger(), 1);
  EXPECT_EQ(spaces.fieldByName("Shvahed").asInteger(), 1);
  spaces.fieldByName("Faza").setString("bath");
  spaces.fieldByName("Codefaza").setFloat(3);
  spaces.post();
  EXPECT_EQ(spaces.recordCount(), 2u);
  EXPECT_EQ(spaces.fieldByName("Faza").asString(), "bath");
  EXPECT_TRUE(walls.isEmpty());  // the new space has no walls yet
  walls.append();
  EXPECT_EQ(walls.fieldByName("CodeFaza").asInteger(), 3);
  walls.cancel();
}

TEST_F(MasterDetailTest, DetailOfAMasterWithAPendingNewRowIsEmpty) {
  openAll();
  projects.append();
  EXPECT_TRUE(units.isEmpty());
  projects.fieldByName("SHPROJE").setFloat(8);  // typing the link value shows its rows
  EXPECT_EQ(units.recordCount(), 1u);
  projects.cancel();
  EXPECT_EQ(units.recordCount(), 2u);
}

TEST_F(MasterDetailTest, PendingDetailRowWaitsWhileTheMasterMoves) {
  openAll();
  spaces.append();
  spaces.fieldByName("Faza").setString("bath");
  units.next();  // the master moves on; the pending row keeps the keys it was given
  EXPECT_EQ(spaces.state(), db::DatasetState::Insert);
  EXPECT_EQ(spaces.fieldByName("Tabage").asInteger(), 0);
  EXPECT_EQ(spaces.fieldByName("Faza").asString(), "bath");
  spaces.cancel();  // now the detail follows: floor 1's single space
  EXPECT_EQ(spaces.recordCount(), 1u);
  EXPECT_EQ(spaces.fieldByName("Tabage").asInteger(), 1);
}

TEST_F(MasterDetailTest, LinkNotOnTheLeadingIndexFieldsStillFiltersAndSearches) {
  // The duplicate test's cursor on spaces: linked by project, building and unit number,
  // searched on the five fields of IPSTVF.
  db::Table dup(database, "Table11");
  dup.setTableName("bankfz.DB");
  dup.setIndexName("idxfz1");
  dup.setMasterSource(&ds3, "Shproje;Shsk;Shvahed");
  openAll();
  dup.open();
  EXPECT_EQ(dup.recordCount(), 3u);  // unit 1 of project 7, on both floors
  dup.setIndexName("IPSTVF");
  EXPECT_EQ(dup.recordCount(), 3u);
  EXPECT_TRUE(dup.findKey({7.0, 7.0, 0.0, 1.0, 2.0}));
  EXPECT_FALSE(dup.findKey({8.0, 8.0, 0.0, 1.0, 1.0}));  // another project's space
}

TEST_F(MasterDetailTest, DetailStaysOnItsRowWhenTheMasterKeyDoesNotChange) {
  openAll();
  spaces.next();
  projects.edit();
  projects.fieldByName("NAME").setString("Renamed");
  projects.post();
  projects.refresh();
  EXPECT_EQ(spaces.fieldByName("Faza").asString(), "kitchen");
  units.next();
  units.prior();
  EXPECT_EQ(spaces.fieldByName("Faza").asString(), "hall");  // another key: first row
}

TEST_F(MasterDetailTest, RepointedOrEmptiedSourceAndEndedLink) {
  openAll();
  ds1.setDataset(nullptr);  // a source that shows nothing: like a closed master
  EXPECT_EQ(units.recordCount(), 3u);
  ds1.setDataset(&projects);
  EXPECT_EQ(units.recordCount(), 2u);
  units.setMasterSource(nullptr, {});
  EXPECT_EQ(units.recordCount(), 3u);
  EXPECT_THROW(units.setMasterSource(&ds1, "SHPROJE;NAME", "Shproje"), db::Error);
}

TEST_F(MasterDetailTest, DeletingAProjectThroughItsLinkedCursors) {
  db::Table equipmentless(database);
  openAll();
  // Level 1 of the plan deletion: children first, each loop while the child's project
  // equals its parent's.
  auto same = [](db::Table& child, db::Table& parent) {
    return !child.isEmpty() && child.fieldByName("Shproje").asInteger() == parent.fieldByName("Shproje").asInteger();
  };
  while (!units.isEmpty() && units.fieldByName("Shproje").asInteger() == projects.fieldByName("SHPROJE").asInteger()) {
    while (same(spaces, units)) {
      while (same(walls, spaces)) walls.remove();
      spaces.remove();
    }
    units.remove();
  }
  projects.remove();
  EXPECT_EQ(projects.fieldByName("SHPROJE").asInteger(), 8);
  projects.close();  // every row of every project again
  EXPECT_EQ(column(units, "Shproje"), (std::vector<long>{8}));
  EXPECT_EQ(column(spaces, "Shproje"), (std::vector<long>{8}));
  EXPECT_EQ(column(walls, "Shproje"), (std::vector<long>{8}));
}

}  // namespace
}  // namespace dbtest
