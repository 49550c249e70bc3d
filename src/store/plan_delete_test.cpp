// Plan deletion on the demo building plus a copy of it as project 2: each level leaves
// exactly the rows that should remain, in every table; a missing item and a failure
// halfway change nothing.
#include "store/plan_delete.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/pdx/error.h"
#include "platform/pdx/transaction.h"
#include "store/data_module.h"
#include "store/plan_test_support.h"

namespace store {
namespace {

using testing::TableRows;
using testing::TempFolder;

class PlanDelete : public ::testing::Test {
 protected:
  PlanDelete() : dir("delete"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    testing::addProjectCopy(dir.str(), 1, 2);
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
  }
  TempFolder dir;
  db::Session session;
  TDM1 DM1;
};

// What one level removes, told from the rows themselves (not by the code under test).
struct DeleteCase {
  const char* name;
  DeleteLevel level;
  PlanItem item;
  // True for a row of TABLE that the deletion must remove.
  bool (*goes)(const std::string& table, const TableRows& t, const pdx::Row& row);
};

bool ofProject1(const std::string& table, const TableRows& t, const pdx::Row& r) {
  return t.number(r, table == "Bank1.DB" ? "SHPROJE" : "Shproje") == 1;
}
bool building(const std::string& table) { return table == "bankvh.DB" || table == "bankfz.DB" || table == "bankjd.DB"; }

const DeleteCase kCases[] = {
    {"project",
     DeleteLevel::Project,
     {1},
     [](const std::string& table, const TableRows& t, const pdx::Row& r) { return ofProject1(table, t, r); }},
    {"floor",
     DeleteLevel::Floor,
     {1, 1},
     [](const std::string& table, const TableRows& t, const pdx::Row& r) {
       return building(table) && ofProject1(table, t, r) && t.number(r, "Tabage") == 1;
     }},
    {"unit",
     DeleteLevel::Unit,
     {1, 1, 2},
     [](const std::string& table, const TableRows& t, const pdx::Row& r) {
       return building(table) && ofProject1(table, t, r) && t.number(r, "Tabage") == 1 && t.number(r, "Shvahed") == 2;
     }},
    {"space",
     DeleteLevel::Space,
     {1, 0, 1, 13},
     [](const std::string& table, const TableRows& t, const pdx::Row& r) {
       return (table == "bankfz.DB" || table == "bankjd.DB") && ofProject1(table, t, r) && t.number(r, "Tabage") == 0 &&
              t.number(r, "Shvahed") == 1 && t.number(r, "Codefaza") == 13;
     }},
    {"wall",
     DeleteLevel::Wall,
     {1, 0, 1, 1, 2},
     [](const std::string& table, const TableRows& t, const pdx::Row& r) {
       return table == "bankjd.DB" && t.number(r, "No") == 2;
     }},
};

TEST_F(PlanDelete, EachLevelLeavesExactlyTheRowsThatShouldRemain) {
  const testing::Tables before = testing::readTables(dir.str());
  for (const DeleteCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempFolder copy(c.name);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().extension() != ".lock") std::filesystem::copy(e.path(), copy.path() / e.path().filename());
    TDM1 dm(session);
    dm.setDataFolder(copy.str());
    std::size_t expectedGone = 0;
    for (const auto& [table, rows] : before)
      for (const pdx::Row& r : rows.rows) expectedGone += c.goes(table, rows, r);
    ASSERT_GT(expectedGone, 0u) << "the case removes nothing";

    DeletedRows n = deletePlan(dm.Database1, c.level, c.item);
    EXPECT_EQ(n.projects + n.units + n.spaces + n.walls + n.equipment + n.layers, expectedGone);

    const testing::Tables after = testing::readTables(copy.str());
    for (const auto& [table, rows] : before) {
      auto remain = rows.where([&](const pdx::Row& r) { return !c.goes(table, rows, r); });
      EXPECT_EQ(after.at(table).rows, remain) << table;
    }
  }
}

TEST_F(PlanDelete, ProjectDeletionTakesItsEquipmentAndLayerRowsToo) {
  DeletedRows n = deletePlan(DM1.Database1, DeleteLevel::Project, {1});
  EXPECT_EQ(n.projects, 1u);
  EXPECT_EQ(n.equipment, 1u);
  EXPECT_EQ(n.layers, 4u);
  EXPECT_EQ(n.units, 6u);
}

// A long deletion tells how far it is: counts that only grow, every row counted, and a
// last word before the commit.
TEST_F(PlanDelete, ProgressCountsEveryDeletedRowAndSaysWhenItCommits) {
  std::vector<std::pair<std::size_t, bool>> told;
  const DeletedRows n = deletePlan(DM1.Database1, DeleteLevel::Project, {1}, nullptr,
                                   [&told](std::size_t rows, bool committing) { told.emplace_back(rows, committing); });
  const std::size_t all = n.projects + n.units + n.spaces + n.walls + n.equipment + n.layers;
  ASSERT_GE(all, 50u) << "enough rows for a count on the way";
  ASSERT_GE(told.size(), 2u);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i].first, told[i - 1].first);
  for (std::size_t i = 0; i + 1 < told.size(); ++i) EXPECT_FALSE(told[i].second);
  EXPECT_EQ(told.back(), std::make_pair(all, true));
}

TEST_F(PlanDelete, AMissingItemChangesNothing) {
  const testing::Tables before = testing::readTables(dir.str());
  const std::pair<DeleteLevel, PlanItem> missing[] = {
      {DeleteLevel::Project, {9}},
      {DeleteLevel::Floor, {1, 7}},
      {DeleteLevel::Unit, {1, 1, 9}},
      {DeleteLevel::Space, {1, 0, 1, 99}},
      {DeleteLevel::Wall, {1, 0, 1, 1, 9999}},
      {DeleteLevel::Wall, {1, 1, 1, 1, 2}},  // wall 2 exists, but not in that space
  };
  for (const auto& [level, item] : missing) {
    EXPECT_THROW(deletePlan(DM1.Database1, level, item), PlanNotFound) << describeItem(level, item);
  }
  EXPECT_EQ(testing::readTables(dir.str()), before);
}

TEST_F(PlanDelete, ATableHeldElsewhereStopsTheDeletionWithNothingDeleted) {
  const testing::Tables before = testing::readTables(dir.str());
  // The project's rows of the building tables are removed first; the layer table,
  // held by another writer, then refuses: everything must come back.
  auto held = pdx::lockTableForWriting(pdx::Env::real(), dir.str() + "/TypMas.DB", 0);
  DM1.Table1.open();
  DM1.Table3.open();
  const std::size_t units = DM1.Table3.recordCount();
  EXPECT_THROW(deletePlan(DM1.Database1, DeleteLevel::Project, {1}), pdx::Error);
  EXPECT_FALSE(DM1.Database1.inTransaction());
  EXPECT_EQ(DM1.Table3.recordCount(), units);  // the cursors see the rows again
  DM1.Database1.close();
  EXPECT_EQ(testing::readTables(dir.str()), before);
}

TEST_F(PlanDelete, TheSelectedUnitNamesTheWholeFloor) {
  // A unit in the middle of floor 1 is selected: the floor level still takes all of it.
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table3.setIndexName("IPSTV");
  ASSERT_TRUE(DM1.Table3.findKey({1.0, 1.0, 1.0, 2.0}));
  auto item = selectedItem(DM1, DeleteLevel::Floor);
  ASSERT_TRUE(item);
  deletePlan(DM1.Database1, DeleteLevel::Floor, *item);
  EXPECT_FALSE(DM1.Table3.findKey({1.0, 1.0, 1.0}));
  EXPECT_TRUE(DM1.Table3.findKey({1.0, 1.0, 0.0}));
  EXPECT_TRUE(DM1.Table3.findKey({1.0, 1.0, 2.0}));
}

TEST_F(PlanDelete, NothingIsSelectedInAnEmptyOrClosedCursor) {
  EXPECT_FALSE(selectedItem(DM1, DeleteLevel::Wall));  // closed
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table4.open();
  DM1.Table5.open();
  auto wall = selectedItem(DM1, DeleteLevel::Wall);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->project, 1);
  EXPECT_EQ(wall->wall, DM1.Table5.fieldByName("No").asFloat());
  deletePlan(DM1.Database1, DeleteLevel::Space, *selectedItem(DM1, DeleteLevel::Space));
  // The space cursor moved on to the next space, whose walls are listed now.
  ASSERT_TRUE(selectedItem(DM1, DeleteLevel::Space));
  // A project without units: the unit cursor is empty, so floors and units have no item.
  DM1.Table1.append();
  DM1.Table1.fieldByName("SHPROJE").setFloat(5);
  DM1.Table1.post();
  EXPECT_FALSE(selectedItem(DM1, DeleteLevel::Floor));
  EXPECT_FALSE(selectedItem(DM1, DeleteLevel::Unit));
}

// A window's grids showed the folder; another program then changed it (a deletion of
// another project, as a restore would change everything). The deletion the user chose
// from the old rows is refused with nothing deleted, and chosen again it goes ahead.
TEST_F(PlanDelete, AChoiceMadeFromRowsChangedElsewhereSinceDeletesNothing) {
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table5.open();
  const db::SeenState seen(DM1.Database1);
  {
    db::Session other;
    TDM1 elsewhere(other);
    elsewhere.setDataFolder(dir.str());
    elsewhere.registerSessionPassword(testing::kTestPassword);
    deletePlan(elsewhere.Database1, DeleteLevel::Floor, {2, 1});
  }
  const testing::Tables before = testing::readTables(dir.str());
  try {
    deletePlan(DM1.Database1, DeleteLevel::Floor, {1, 1}, &seen);
    ADD_FAILURE() << "deleted rows the user never saw";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::ErrorKind::Changed) << e.what();
  }
  EXPECT_EQ(testing::readTables(dir.str()), before);

  const db::SeenState now(DM1.Database1);
  EXPECT_GT(deletePlan(DM1.Database1, DeleteLevel::Floor, {1, 1}, &now).walls, 0u);
}

}  // namespace
}  // namespace store
