// Floor copy on the demo building: floor 1 copied to floors 3-5 duplicates every unit,
// space and wall with the right keys and leaves floor 1 unchanged; a list with an
// existing floor, a missing source or a failure halfway writes nothing.
#include "store/floor_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/db/session.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/error.h"
#include "store/data_module.h"
#include "store/plan_test_support.h"

namespace store {
namespace {

using testing::TableRows;
using testing::TempFolder;
using Outcome = FloorCopyResult::Outcome;

TEST(FloorList, ReadsFloorsRangesAndLists) {
  const std::pair<const char*, std::vector<double>> good[] = {
      {"3", {3}},
      {" 2-9 ", {2, 3, 4, 5, 6, 7, 8, 9}},
      {"2 - 4 , 7", {2, 3, 4, 7}},
      {"2,4,7", {2, 4, 7}},
      {"7,2,4,2", {2, 4, 7}},
      {"2-4,8", {2, 3, 4, 8}},
      {"-2", {-2}},
      {"-3--1", {-3, -2, -1}},
      {"-1-1", {-1, 0, 1}},
      {"0", {0}},
      {"50", {50}},
  };
  for (const auto& [text, floors] : good) EXPECT_EQ(parseFloorList(text), floors) << text;
  for (const char* bad :
       {"", " ", "a", "2.5", "2-", "-", "2,,3", "2,", "9-2", "51", "-6", "0-51", "2-4-6", "1e3", "9999999999", "2 4"}) {
    EXPECT_THROW(parseFloorList(bad), FloorListError) << "'" << bad << "'";
  }
}

class FloorCopy : public ::testing::Test {
 protected:
  FloorCopy() : dir("copy"), DM1(session) {
    testing::copyDemoFolder(dir.str());
    testing::addProjectCopy(dir.str(), 1, 2);
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
  }
  TempFolder dir;
  db::Session session;
  TDM1 DM1;
};

TEST_F(FloorCopy, CopiesEveryUnitSpaceAndWallToEachTarget) {
  const testing::Tables before = testing::readTables(dir.str());
  FloorCopyResult r = copyFloor(DM1, 1, 1, parseFloorList("3-5"));
  ASSERT_EQ(r.outcome, Outcome::Copied);
  const testing::Tables after = testing::readTables(dir.str());
  for (const char* table : {"bankvh.DB", "bankfz.DB", "bankjd.DB"}) {
    SCOPED_TRACE(table);
    const TableRows& t = after.at(table);
    const auto source = testing::floorRows(before.at(table), 1, 1);
    ASSERT_FALSE(source.empty());
    for (double n : {3.0, 4.0, 5.0}) {
      EXPECT_EQ(testing::floorRows(t, 1, n), source) << "floor " << n;
      for (const pdx::Row& row : t.where([&](const pdx::Row& r) { return t.number(r, "Tabage") == n; })) {
        EXPECT_EQ(t.number(row, "Shsk"), 1);
        EXPECT_EQ(t.number(row, "Shproje"), 1);
      }
    }
    // Everything that was there is still there, unchanged (floor 1 included).
    for (const pdx::Row& row : before.at(table).rows)
      EXPECT_NE(std::find(t.rows.begin(), t.rows.end(), row), t.rows.end());
    EXPECT_EQ(t.rows.size(), before.at(table).rows.size() + 3 * source.size());
  }
  EXPECT_EQ(r.units, 3 * testing::floorRows(before.at("bankvh.DB"), 1, 1).size());
  EXPECT_EQ(r.walls, 3 * testing::floorRows(before.at("bankjd.DB"), 1, 1).size());
  // Project 2's floor 1 and the other tables are untouched.
  EXPECT_EQ(after.at("Bank1.DB"), before.at("Bank1.DB"));
  EXPECT_EQ(testing::floorRows(after.at("bankjd.DB"), 2, 3), std::vector<std::string>{});
  EXPECT_FALSE(DM1.Table3.active());
  EXPECT_FALSE(DM1.Table1.active());
}

TEST_F(FloorCopy, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    double from;
    const char* to;
    Outcome outcome;
    double floor;
  };
  const Case cases[] = {
      {"one target exists", 1, "3,2,4", Outcome::TargetExists, 2},
      {"the source itself", 1, "1", Outcome::TargetExists, 1},
      {"no such source", 7, "3-4", Outcome::SourceMissing, 0},
  };
  auto bytes = [&](const char* table) { return pdx::Env::real().readFile(dir.str() + "/" + table); };
  const std::string vh = bytes("bankvh.DB"), fz = bytes("bankfz.DB"), jd = bytes("bankjd.DB");
  for (const Case& c : cases) {
    FloorCopyResult r = copyFloor(DM1, 1, c.from, parseFloorList(c.to));
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.floor, c.floor) << c.name;
    EXPECT_EQ(r.units + r.spaces + r.walls, 0u) << c.name;
  }
  EXPECT_EQ(bytes("bankvh.DB"), vh);
  EXPECT_EQ(bytes("bankfz.DB"), fz);
  EXPECT_EQ(bytes("bankjd.DB"), jd);
}

TEST_F(FloorCopy, AFloorWhoseUnitsHaveNoSpacesCopiesTheUnitsOnly) {
  db::Table units(DM1.Database1);
  units.setTableName("bankvh.DB");
  units.open();
  units.append();
  for (auto [f, v] : {std::pair{"Shproje", 1.0}, {"Shsk", 1.0}, {"Tabage", 8.0}, {"Shvahed", 4.0}})
    units.fieldByName(f).setFloat(v);
  units.post();
  units.close();
  FloorCopyResult r = copyFloor(DM1, 1, 8, {9});
  EXPECT_EQ(r.outcome, Outcome::Copied);
  EXPECT_EQ(r.units, 1u);
  EXPECT_EQ(r.spaces + r.walls, 0u);
}

TEST_F(FloorCopy, AFailureWhileSavingLeavesTheTablesAsTheyWere) {
  const testing::Tables before = testing::readTables(dir.str());
  pdx::FaultyEnv faulty(pdx::Env::real());
  DM1.Database1.setEnv(&faulty);
  faulty.arm(3, pdx::FaultyEnv::Action::Fail);  // a write of the commit fails
  EXPECT_THROW(copyFloor(DM1, 1, 1, {3, 4}), pdx::Error);
  DM1.Database1.close();
  DM1.Database1.setEnv(nullptr);
  EXPECT_EQ(testing::readTables(dir.str()), before);
  // And the same copy goes through afterwards.
  EXPECT_EQ(copyFloor(DM1, 1, 1, {3, 4}).outcome, Outcome::Copied);
}

// Two programs copy onto one floor at once: the second, which found the floor empty
// before the first wrote it, finds it taken once it holds the tables, and writes
// nothing; the floor holds one copy.
TEST_F(FloorCopy, OfTwoCopiesOntoOneFloorTheSecondFindsItTaken) {
  testing::HookedEnv env;
  std::function<void()> other = [&] {
    db::Session s;
    TDM1 elsewhere(s);
    elsewhere.setDataFolder(dir.str());
    elsewhere.registerSessionPassword(testing::kTestPassword);
    EXPECT_EQ(copyFloor(elsewhere, 1, 1, {7}).outcome, Outcome::Copied);
  };
  // Just before this program takes the unit table's lock, the other one copies.
  env.beforeLock = [&](const std::string& path, bool exclusive) {
    if (exclusive && testing::endsWith(path, "garma-bankvh.db.lock") && other) {
      std::thread(std::exchange(other, nullptr)).join();
    }
  };
  db::Session s;
  TDM1 dm(s);
  dm.Database1.setEnv(&env);
  dm.setDataFolder(dir.str());
  dm.registerSessionPassword(testing::kTestPassword);
  const FloorCopyResult r = copyFloor(dm, 1, 1, {7});
  EXPECT_FALSE(other) << "the other copy never ran";
  EXPECT_EQ(r.outcome, Outcome::TargetExists);

  const TableRows units = testing::readTables(dir.str()).at("bankvh.DB");
  const auto onFloor = [&](double floor) {
    return units
        .where([&](const pdx::Row& u) { return units.number(u, "Shproje") == 1 && units.number(u, "Tabage") == floor; })
        .size();
  };
  EXPECT_EQ(onFloor(7), onFloor(1));
}

}  // namespace
}  // namespace store
