// Saving a pool record on a copy of the demo folder: every field of the window's row
// written and read back after a restart (by a reader of the test's own and by the
// store's), company and engineer left to the calculation
// window, the duplicate lookup, and one transaction (a failure at any write step leaves
// the table as it was and the row still pending, so saving again works).
#include "store/pool_record_save.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/pdx/env.h"
#include "platform/pdx/env_faulty.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace store {
namespace {

using testing::TempFolder;

// A row as the save check returns it; every number differs from the demo record's.
pool::PoolRecord newPool(double number) {
  pool::PoolRecord r;
  r.SHPROJE = number;
  r.NAME = "استخر هتل";
  r.DATE1 = "1404/01/15";
  r.Shahr = "شيراز";
  r.SMPool = 1200;
  r.HajmPool = 40000;
  r.MojazColor = 1.25;
  r.MojazZaj = 0.5;
  r.Pmptasfye = 35;
  r.TiPool = 82;
  r.TiMohit = 78;
  r.Tiwater1 = 55;
  r.Tiwater2 = 185;
  r.Tiwater3 = 165;
  r.Tiwater4 = 79;
  r.MGardesh = 7;
  r.NoPool = 30;
  r.VaznShena = 160;
  r.ZET = 15;
  r.NoFilter = 1;
  return r;
}

class PoolRecordSaveTest : public ::testing::Test {
 protected:
  PoolRecordSaveTest() : dir("pool-save"), faults(pdx::Env::real()), DM1(session) {
    testing::copyDemoFolder(dir.str());
    DM1.Database1.setEnv(&faults);
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(testing::kTestPassword);
    DM1.Table2.open();
  }

  // The stored pool records, read through a cursor of their own.
  int records() {
    db::Table t(DM1.Database1);
    t.setTableName("Gozaresh1.DB");
    t.open();
    int n = 0;
    for (t.first(); !t.eof(); t.next()) ++n;
    return n;
  }

  // Every field of ROWS' current record as the window's row.
  static pool::PoolRecord read(db::Table& rows) {
    pool::PoolRecord r;
    auto num = [&](const char* f) { return rows.fieldByName(f).asFloat(); };
    r.SHPROJE = num("SHPROJE");
    r.NAME = rows.fieldByName("NAME").asString();
    r.DATE1 = rows.fieldByName("DATE1").asString();
    r.Shahr = rows.fieldByName("Shahr").asString();
    r.SMPool = num("SMPool");
    r.HajmPool = num("HajmPool");
    r.MojazColor = num("MojazColor");
    r.MojazZaj = num("MojazZaj");
    r.Pmptasfye = num("Pmptasfye");
    r.TiPool = num("TiPool");
    r.TiMohit = num("TiMohit");
    r.Tiwater1 = num("Tiwater1");
    r.Tiwater2 = num("Tiwater2");
    r.Tiwater3 = num("Tiwater3");
    r.Tiwater4 = num("Tiwater4");
    r.MGardesh = num("MGardesh");
    r.NoPool = static_cast<int>(rows.fieldByName("NoPool").asInteger());
    r.VaznShena = num("VaznShena");
    r.ZET = num("ZET");
    r.NoFilter = static_cast<int>(rows.fieldByName("NoFilter").asInteger());
    r.CoN = rows.fieldByName("CoN").asString();
    r.EngN = rows.fieldByName("EngN").asString();
    return r;
  }

  static void expectSameInputs(const pool::PoolRecord& a, const pool::PoolRecord& b) {
    EXPECT_EQ(a.SHPROJE, b.SHPROJE);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.DATE1, b.DATE1);
    EXPECT_EQ(a.Shahr, b.Shahr);
    const double pool::PoolRecord::*numbers[] = {
        &pool::PoolRecord::SMPool,    &pool::PoolRecord::HajmPool,  &pool::PoolRecord::MojazColor,
        &pool::PoolRecord::MojazZaj,  &pool::PoolRecord::Pmptasfye, &pool::PoolRecord::TiPool,
        &pool::PoolRecord::TiMohit,   &pool::PoolRecord::Tiwater1,  &pool::PoolRecord::Tiwater2,
        &pool::PoolRecord::Tiwater3,  &pool::PoolRecord::Tiwater4,  &pool::PoolRecord::MGardesh,
        &pool::PoolRecord::VaznShena, &pool::PoolRecord::ZET};
    for (auto field : numbers) EXPECT_EQ(a.*field, b.*field);
    EXPECT_EQ(a.NoPool, b.NoPool);
    EXPECT_EQ(a.NoFilter, b.NoFilter);
  }

  TempFolder dir;
  pdx::FaultyEnv faults;
  db::Session session;
  TDM1 DM1;
};

TEST_F(PoolRecordSaveTest, ANewRecordIsWrittenWholeAndFoundByTheDuplicateTest) {
  EXPECT_TRUE(poolNumberTaken(DM1.Table19, 1));
  EXPECT_FALSE(poolNumberTaken(DM1.Table19, 7));
  EXPECT_FALSE(DM1.Table19.active()) << "the second cursor is closed after the test";

  DM1.Table2.append();
  savePoolRecord(DM1.Table2, newPool(7));
  EXPECT_EQ(DM1.Table2.state(), db::DatasetState::Browse);
  EXPECT_TRUE(poolNumberTaken(DM1.Table19, 7));

  // After the program starts again on the folder.
  DM1.setDataFolder(dir.str());
  DM1.Table2.open();
  ASSERT_TRUE(DM1.Table2.findKey({7.0}));
  expectSameInputs(read(DM1.Table2), newPool(7));
  EXPECT_EQ(records(), 2);
}

TEST_F(PoolRecordSaveTest, AnEditedRecordKeepsTheCalculationWindowsCompanyAndEngineer) {
  ASSERT_TRUE(DM1.Table2.findKey({1.0}));
  const pool::PoolRecord before = read(DM1.Table2);
  DM1.Table2.edit();
  savePoolRecord(DM1.Table2, newPool(1));
  DM1.setDataFolder(dir.str());
  DM1.Table2.open();
  ASSERT_TRUE(DM1.Table2.findKey({1.0}));
  const pool::PoolRecord after = read(DM1.Table2);
  expectSameInputs(after, newPool(1));
  EXPECT_EQ(after.CoN, before.CoN);
  EXPECT_EQ(after.EngN, before.EngN);
  EXPECT_FALSE(after.CoN.empty());
  // The store's reader, through the list its save writes by, reads back every field.
  const pool::PoolRecord listed = readPoolRecord(DM1.Table2);
  expectSameInputs(listed, after);
  EXPECT_EQ(listed.CoN, after.CoN);
  EXPECT_EQ(listed.EngN, after.EngN);
}

TEST_F(PoolRecordSaveTest, AFailureAtAnyWriteStepLeavesTheTableAsItWasAndTheRowPending) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    DM1.Table2.append();
    faults.arm(step, pdx::FaultyEnv::Action::Fail);
    bool failed = false;
    try {
      savePoolRecord(DM1.Table2, newPool(9));
    } catch (const pdx::Error&) {
      failed = true;
    }
    faults.disarm();
    if (!failed) {
      EXPECT_GT(step, 1) << "the save writes at least once";
      EXPECT_EQ(records(), 2);
      break;
    }
    EXPECT_EQ(records(), 1) << "nothing of the save is stored";
    EXPECT_FALSE(poolNumberTaken(DM1.Table19, 9));
    if (DM1.Table2.state() == db::DatasetState::Insert) {
      // The typed row is still there: saving again stores it.
      savePoolRecord(DM1.Table2, newPool(9));
      EXPECT_TRUE(poolNumberTaken(DM1.Table19, 9));
      ASSERT_TRUE(DM1.Table2.findKey({9.0}));
      DM1.Table2.remove();
    } else {
      DM1.Table2.cancel();
    }
    ASSERT_EQ(records(), 1);
    ASSERT_LT(step, 200);
  }
  // And after the program starts again on the folder.
  DM1.setDataFolder(dir.str());
  DM1.Table2.open();
  ASSERT_TRUE(DM1.Table2.findKey({9.0}));
  expectSameInputs(read(DM1.Table2), newPool(9));
}

}  // namespace
}  // namespace store
