// Saving units, spaces and walls on a copy of the demo folder: the rows written, the
// spaces and walls carried along to changed keys, the catalogue, the walls' indoor
// temperature, the duplicate lookups, and one transaction per save (a failure at any
// write step leaves every table as it was).
#include "store/building_save.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/pdx/env.h"
#include "platform/pdx/env_faulty.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace store {
namespace {

using testing::TempFolder;

// Demo project 1: units (floor, unit) (0,1) (0,2) (1,1) (1,2) (2,1); unit (0,1) holds the
// spaces with codes 1, 13, 5, 6 and their walls.
const UnitKeys kGroundUnit1{1, 1, 0, 1};

// Gives every test its own copy of the demo folder and a data module whose file access goes
// through `faults`, so a test can make a chosen write fail. Table3 is open from the start; the
// tests open the space and wall cursors when they need them.
class BuildingSaveTest : public ::testing::Test {
 protected:
  BuildingSaveTest() : dir("save"), faults(pdx::Env::real()), DM1(session) {
    testing::copyDemoFolder(dir.str());
    // Set before the data folder, so that work on the folder goes through the fault-injecting
    // environment.
    DM1.Database1.setEnv(&faults);
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
    DM1.Table1.open();
    DM1.Table3.setIndexName("idxvh");
    DM1.Table3.open();
  }

  // Rows of TABLE whose unit keys are K (and, for CODE >= 0, whose space code is CODE).
  int rowsOf(const char* table, const UnitKeys& k, double code = -1) {
    // A separate cursor without a link or index reads the whole table, so counting does not move
    // the data module's cursors and sees rows under any key.
    db::Table t(DM1.Database1);
    t.setTableName(table);
    t.open();
    int n = 0;
    for (t.first(); !t.eof(); t.next()) {
      const UnitKeys row{t.fieldByName("Shproje").asFloat(), t.fieldByName("Shsk").asFloat(),
                         t.fieldByName("Tabage").asFloat(), t.fieldByName("Shvahed").asFloat()};
      // With a negative code the space code field is not read at all.
      if (row == k && (code < 0 || t.fieldByName("Codefaza").asFloat() == code)) ++n;
    }
    return n;
  }

  // Unit cursor on the unit (FLOOR, NUMBER) of project 1, in edit state.
  void editUnit(double floor, double number) {
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(DM1.Table3.locate("Tabage;Shvahed", {floor, number}));
    DM1.Table3.edit();
  }

  // Space cursor on the space CODE of the ground floor's unit 1, in edit state.
  void editSpace(double code) {
    editUnit(0, 1);
    // Only the position is wanted: the space cursor is linked to the unit cursor, so Table3 has to
    // stand on the unit but must not keep a pending edit.
    DM1.Table3.cancel();
    DM1.Table4.open();
    ASSERT_TRUE(DM1.Table4.locate("Codefaza", {code}));
    DM1.Table4.edit();
  }

  // Fields not set here keep the defaults of SpaceRecord, and a save writes those over the row as
  // well.
  SpaceRecord spaceOfGroundUnit(const std::string& name, double Ti) {
    SpaceRecord s;
    s.unit = kGroundUnit1;
    s.Faza = name;
    s.Ti_ = Ti;
    s.To_ = 11;
    return s;
  }

  // The order matters: DM1 uses the session and the environment, so it is declared after them and
  // destroyed before them, and the folder outlives them all.
  TempFolder dir;
  pdx::FaultyEnv faults;
  db::Session session;
  TDM1 DM1;
};

TEST_F(BuildingSaveTest, NewUnitIsWrittenWithItsKeysAndFoundByTheDuplicateTest) {
  // Makes sure the key is free, so that finding it after the save proves the save wrote it.
  EXPECT_FALSE(unitExists(DM1.Table6, 1, -2, 4));
  DM1.Table3.append();
  // The braces give the keys (project, building, floor, unit), then floor height, height factor
  // and safety factor.
  saveUnit(DM1.Table3, {{1, 1, -2, 4}, 9.5, 3, 15});
  EXPECT_EQ(DM1.Table3.state(), db::DatasetState::Browse);
  EXPECT_EQ(DM1.Table3.fieldByName("Tabage").asFloat(), -2) << "the cursor stands on the new unit";
  EXPECT_EQ(DM1.Table3.fieldByName("Ertefa").asFloat(), 9.5);
  EXPECT_EQ(DM1.Table3.fieldByName("Z_ertefa").asFloat(), 3);
  EXPECT_EQ(DM1.Table3.fieldByName("Sf").asFloat(), 15);
  EXPECT_TRUE(unitExists(DM1.Table6, 1, -2, 4));
  EXPECT_FALSE(unitExists(DM1.Table6, 1, 2, 4)) << "the floor is part of the key";
}

TEST_F(BuildingSaveTest, ChangedUnitKeysCarryItsSpacesAndWalls) {
  // The counts taken here are compared with those under the new key, so a lost or doubled row
  // shows.
  const int spaces = rowsOf("bankfz.DB", kGroundUnit1);
  const int walls = rowsOf("bankjd.DB", kGroundUnit1);
  // A unit on the same floor differs only in the last key field, which would catch a search on too
  // short a key.
  const int otherSpaces = rowsOf("bankfz.DB", {1, 1, 0, 2});
  ASSERT_GT(spaces, 0);
  ASSERT_GT(walls, 0);
  editUnit(0, 1);
  saveUnit(DM1.Table3, {{1, 1, 7, 3}, 11, 3, 10});
  EXPECT_EQ(rowsOf("bankfz.DB", kGroundUnit1), 0);
  EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1), 0);
  EXPECT_EQ(rowsOf("bankfz.DB", {1, 1, 7, 3}), spaces);
  EXPECT_EQ(rowsOf("bankjd.DB", {1, 1, 7, 3}), walls);
  EXPECT_EQ(rowsOf("bankfz.DB", {1, 1, 0, 2}), otherSpaces) << "the neighbour keeps its spaces";
  // The unit row was rewritten, not copied, so its old key must be gone.
  EXPECT_FALSE(unitExists(DM1.Table6, 1, 0, 1));

  // The unit's spaces follow it on the space cursor.
  ASSERT_TRUE(DM1.Table3.locate("Tabage;Shvahed", {7.0, 3.0}));
  DM1.Table4.open();
  // Counts through the link to Table3, while rowsOf reads the keys directly; the two must agree.
  EXPECT_EQ(static_cast<int>(DM1.Table4.recordCount()), spaces);
}

// Covers the branch that carries nothing; equal keys given to carryRows would keep it finding the
// same rows.
TEST_F(BuildingSaveTest, UnchangedUnitKeysTouchNoOtherRow) {
  editUnit(0, 1);
  saveUnit(DM1.Table3, {kGroundUnit1, 12, 5, 20});
  EXPECT_EQ(DM1.Table3.fieldByName("Ertefa").asFloat(), 12);
  EXPECT_GT(rowsOf("bankfz.DB", kGroundUnit1), 0);
}

TEST_F(BuildingSaveTest, AFailureAtAnyWriteStepOfAUnitSaveLeavesEveryTableAsItWas) {
  const int spaces = rowsOf("bankfz.DB", kGroundUnit1);
  const int walls = rowsOf("bankjd.DB", kGroundUnit1);
  // Each round makes a later write step fail, starting at 1. The first round in which the save
  // succeeds has gone past its last write, and that ends the loop.
  for (int step = 1;; ++step) {
    editUnit(0, 1);
    // Armed only after the cursor is in edit state, so the steps counted are those of the save
    // itself.
    faults.arm(step, pdx::FaultyEnv::Action::Fail);
    bool failed = false;
    try {
      saveUnit(DM1.Table3, {{1, 1, 7, 3}, 11, 3, 10});
    } catch (const pdx::Error&) {
      failed = true;
    }
    // Disarmed before the checks, so that their own table access cannot hit the fault.
    faults.disarm();
    if (!failed) {
      // Success at step 1 would mean that no write was ever intercepted and the loop had tested
      // nothing.
      EXPECT_GT(step, 1) << "the save writes at least once";
      EXPECT_EQ(rowsOf("bankfz.DB", {1, 1, 7, 3}), spaces);
      break;
    }
    SCOPED_TRACE("failing step " + std::to_string(step));
    // A failure before the unit's own post leaves the edit pending, a later one does not, so the
    // cancel is conditional. The next round needs a cursor free to be placed again.
    if (DM1.Table3.state() != db::DatasetState::Browse) DM1.Table3.cancel();
    EXPECT_FALSE(unitExists(DM1.Table6, 1, 7, 3));
    EXPECT_TRUE(unitExists(DM1.Table6, 1, 0, 1));
    EXPECT_EQ(rowsOf("bankfz.DB", kGroundUnit1), spaces);
    EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1), walls);
    // Keeps a save that fails for some lasting reason from looping without end.
    ASSERT_LT(step, 200);
  }
  // And after the program starts again on the folder.
  DM1.setDataFolder(dir.str());
  // Setting the folder again makes these counts come from what was stored, not from the state left
  // by the rounds above.
  EXPECT_EQ(rowsOf("bankfz.DB", {1, 1, 7, 3}), spaces);
  EXPECT_EQ(rowsOf("bankjd.DB", {1, 1, 7, 3}), walls);
  EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1), 0);
}

TEST_F(BuildingSaveTest, ANewSpaceNameEntersTheCatalogueOnceAndItsCodeIsReused) {
  const std::string name = "گلخانه زمستاني";
  EXPECT_FALSE(spaceCode(DM1.Table8, name));
  // spaceCode leaves the catalogue open; closing it makes saveSpace open it itself, which the
  // check after the save depends on.
  DM1.Table8.close();
  editUnit(0, 1);
  // Leaves Table3 standing on unit (0, 1), so the appended space belongs to that unit.
  DM1.Table3.cancel();
  DM1.Table4.open();
  DM1.Table4.append();
  SpaceRecord s = spaceOfGroundUnit(name, 60);
  s.NMobadel = 0;
  s.Rad1 = 393;
  s.E_Rad = 1;
  s.V_ = 800;
  const double code = saveSpace(DM1.Table4, DM1.Table8, s);
  EXPECT_FALSE(DM1.Table8.active()) << "the catalogue is closed again";
  // This lookup opens the catalogue again and leaves it open, so the saves below find it open and
  // must keep it so; recordCount relies on that.
  ASSERT_EQ(spaceCode(DM1.Table8, name), code);
  EXPECT_EQ(DM1.Table4.fieldByName("Codefaza").asFloat(), code);
  EXPECT_EQ(DM1.Table4.fieldByName("Faza").asString(), name);
  EXPECT_EQ(DM1.Table4.fieldByName("E_Rad").asInteger(), 1);
  EXPECT_EQ(DM1.Table4.fieldByName("V_").asFloat(), 800);
  EXPECT_TRUE(spaceExists(DM1.Table11, kGroundUnit1, code));
  EXPECT_FALSE(spaceExists(DM1.Table11, {1, 1, 1, 1}, code)) << "not in another unit";

  // Taken after the first save, so it already includes the new name; each later save must leave it
  // unchanged.
  const std::size_t names = DM1.Table8.recordCount();
  DM1.Table4.append();
  s.unit = kGroundUnit1;
  s.Faza = name;
  // A second space of the same name would be refused by the page; the catalogue itself
  // gives the same code again.
  EXPECT_EQ(saveSpace(DM1.Table4, DM1.Table8, s), code);
  EXPECT_EQ(DM1.Table8.recordCount(), names);

  // The name as another keyboard or another hand writes it (Persian yeh, a blank or a
  // zero-width non-joiner at the word break) is the same catalogue name, and the space
  // takes the catalogue's spelling.
  for (const std::string typed : {"گلخانه زمستانی", "گل\u200Cخانه زمستاني", "گلخانهزمستاني"}) {
    std::string stored;
    // The lookup is checked by itself before the save, to tell a failed match from a wrong write.
    EXPECT_EQ(spaceCode(DM1.Table8, typed, &stored), code) << typed;
    EXPECT_EQ(stored, name) << typed;
    DM1.Table4.append();
    s.Faza = typed;
    EXPECT_EQ(saveSpace(DM1.Table4, DM1.Table8, s), code) << typed;
    EXPECT_EQ(DM1.Table4.fieldByName("Faza").asString(), name) << typed;
    EXPECT_EQ(DM1.Table8.recordCount(), names) << typed;
  }
  // Guards against matching too loosely: the first word is the same and only the second differs.
  EXPECT_FALSE(spaceCode(DM1.Table8, "گلخانه تابستاني")) << "a different name is still new";
}

TEST_F(BuildingSaveTest, SavingASpaceGivesItsWallsItsRoundedIndoorTemperature) {
  editSpace(1);
  // 70.6 lies between whole numbers, so the expected 71 tells rounding from both copying and
  // cutting off.
  saveSpace(DM1.Table4, DM1.Table8, spaceOfGroundUnit("پذيرايي", 70.6));
  db::Table walls(DM1.Database1);
  walls.setTableName("bankjd.DB");
  walls.open();
  int seen = 0;
  for (walls.first(); !walls.eof(); walls.next()) {
    // The project is not compared, which is enough as long as the demo folder holds walls of one
    // project under this floor, unit and code.
    const bool ofSpace = walls.fieldByName("Tabage").asFloat() == 0 && walls.fieldByName("Shvahed").asFloat() == 1 &&
                         walls.fieldByName("CodeFaza").asFloat() == 1;
    if (ofSpace) {
      ++seen;
      EXPECT_EQ(walls.fieldByName("Ti_").asFloat(), 71);
    } else {
      // Needs demo data in which no other wall already has 71.
      EXPECT_NE(walls.fieldByName("Ti_").asFloat(), 71) << "other spaces keep theirs";
    }
  }
  // Without this the test would pass even if the loop met no wall of the space.
  EXPECT_GT(seen, 0);
}

TEST_F(BuildingSaveTest, RenamingASpaceCarriesItsWallsToTheNewCode) {
  const int walls = rowsOf("bankjd.DB", kGroundUnit1, 1);
  ASSERT_GT(walls, 0);
  // Edit state is what lets saveSpace see the old code 1; an inserted row would carry no walls.
  editSpace(1);
  const double code = saveSpace(DM1.Table4, DM1.Table8, spaceOfGroundUnit("سالن", 72));
  // The new name has to stand for another code, otherwise the carrying would not be exercised.
  EXPECT_NE(code, 1);
  EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1, 1), 0) << "no wall left under the old code";
  EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1, code), walls);
  DM1.Table5.open();
  // Table5 is linked to Table4, so it lists the walls only if the space row and the walls got the
  // same new code.
  EXPECT_EQ(static_cast<int>(DM1.Table5.recordCount()), walls) << "the wall cursor follows the renamed space";
}

TEST_F(BuildingSaveTest, AFailureAtAnyWriteStepOfASpaceSaveLeavesCatalogueSpaceAndWallsAsTheyWere) {
  const int walls = rowsOf("bankjd.DB", kGroundUnit1, 1);
  // The catalogue is counted through a cursor of its own, open only while counting, so Table8
  // stays closed and each save has to open it.
  db::Table names(DM1.Database1);
  names.setTableName("faza.db");
  names.open();
  const std::size_t catalogue = names.recordCount();
  names.close();
  for (int step = 1;; ++step) {
    editSpace(1);
    // One save covers the catalogue, the carried walls, the space row and the walls' temperature,
    // so the failing step moves through all of these.
    faults.arm(step, pdx::FaultyEnv::Action::Fail);
    bool failed = false;
    try {
      saveSpace(DM1.Table4, DM1.Table8, spaceOfGroundUnit("سالن", 72));
    } catch (const pdx::Error&) {
      failed = true;
    }
    faults.disarm();
    if (!failed) break;
    SCOPED_TRACE("failing step " + std::to_string(step));
    if (DM1.Table4.state() != db::DatasetState::Browse) DM1.Table4.cancel();
    // The cursor is closed so that the next round opens it afresh and does not go on from the
    // undone save.
    DM1.Table4.close();
    EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1, 1), walls);
    // Exactly one row must remain under code 1: none would mean the rename stuck, two that a row
    // was doubled.
    EXPECT_EQ(rowsOf("bankfz.DB", kGroundUnit1, 1), 1);
    names.open();
    EXPECT_EQ(names.recordCount(), catalogue);
    names.close();
    ASSERT_LT(step, 200);
  }
  // Reached after the round that succeeded, so the walls have now really left the old code.
  EXPECT_EQ(rowsOf("bankjd.DB", kGroundUnit1, 1), 0);
}

TEST_F(BuildingSaveTest, WallRowIsWrittenAndFoundByKindStateAndOrientation) {
  editSpace(5);
  // Only the position on space 5 is needed, since the wall cursor takes its keys from there.
  DM1.Table4.cancel();
  DM1.Table5.open();
  EXPECT_FALSE(wallExists(DM1.Table10, kGroundUnit1, 5, 3, 1, 1));
  DM1.Table5.append();
  // No unit keys or space code are set on the record, so the last two checks can be met only
  // through the link.
  calc::WallRow w;
  w.Id_jedar = 3;
  w.Jedare = "سقف";
  w.Id_njedar = 1;
  w.Id_gjedar = 1;
  w.Masa1 = 140;
  w.Masa2 = 150;
  w.To_ = 11;
  w.Ti_ = 72;
  w.Z_1 = 0.246;
  w.Z_2 = 0.173;
  saveWall(DM1.Table5, w);
  // The arguments 3, 1, 1 are the Id_jedar, Id_njedar and Id_gjedar given above, in the order of
  // the index.
  EXPECT_TRUE(wallExists(DM1.Table10, kGroundUnit1, 5, 3, 1, 1));
  EXPECT_FALSE(wallExists(DM1.Table10, kGroundUnit1, 6, 3, 1, 1)) << "another space of the unit";
  // Neither Ngjedar nor Mmasa is set by this test, so both checks look at values worked out while
  // the row is written.
  EXPECT_EQ(DM1.Table5.fieldByName("Ngjedar").asString(), "كاذب");
  EXPECT_EQ(DM1.Table5.fieldByName("Mmasa").asInteger(), 150);
  EXPECT_EQ(DM1.Table5.fieldByName("Tabage").asFloat(), 0) << "keys from the space";
  EXPECT_EQ(DM1.Table5.fieldByName("CodeFaza").asFloat(), 5);
}

}  // namespace
}  // namespace store
