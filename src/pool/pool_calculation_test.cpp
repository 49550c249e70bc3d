/*
 * Checks calculate() first against a record worked out by hand, then against changed copies of it.
 * The tests share handRecord() as their starting point, so changing one of its values shifts
 * expected numbers throughout. Refused records are rows of a table run by one parameterised test,
 * which compares the fields named by the error.
 */
#include "pool/pool_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace pool {
namespace {

// A pool worked by hand:
//   bathers 1000 / 25 = 40 at one time, 10000 x 24 / (4^3 x 6.25) = 600 a day;
//   warm-up 10000 x 8.33 x (80 - 50) / 24 = 104125 Btu/h;
//   surface dT 80 - 53 = 27 F, rate 263 + 2 x 52 / 5 = 283.8, 1000 x 283.8 = 283800 Btu/h;
//   total (104125 + 283800) x 1.1 = 426717.5 Btu/h;
//   LMTD (100 - 85) / ln(100 / 85) = 92.2969...; filtration 2500 gph, 41.67 gpm.
PoolRecord handRecord() {
  PoolRecord r;
  r.SHPROJE = 12;
  r.NAME = "استخر";
  r.DATE1 = "1385/02/10";
  r.Shahr = "تهران";
  r.SMPool = 1000;
  r.HajmPool = 10000;
  r.MojazColor = 2;
  r.MojazZaj = 5;
  r.Pmptasfye = 100;
  r.TiPool = 80;
  r.TiMohit = 53;
  // The four temperature rules of validate() hold here: 50 is not above 80, 180 > 80, 160 > 75 and
  // 180 > 160. A test that changes one temperature must keep the others true, or calculate()
  // throws before it forms a result.
  r.Tiwater1 = 50;
  r.Tiwater2 = 180;
  r.Tiwater3 = 160;
  r.Tiwater4 = 75;
  r.MGardesh = 4;
  r.NoPool = 24;
  r.VaznShena = 150;
  r.ZET = 10;
  r.NoFilter = 0;
  r.CoN = "شركت";
  r.EngN = "مهندس";
  return r;
}

TEST(PoolCalculation, WholeRecordByHand) {
  const PoolResult p = calculate(handRecord());
  EXPECT_EQ(p.bathersNow, 40);
  EXPECT_DOUBLE_EQ(p.bathersDay, 600);
  EXPECT_DOUBLE_EQ(p.makeupWaterGph, 40 * 150 / 8.33);
  // 10000 x 24 x 8.33 x 2 / (4 x 1000000) = 0.9996; alum has a dose of 5 instead of 2, hence
  // 2.499.
  EXPECT_DOUBLE_EQ(p.chlorineLb, 0.9996);
  EXPECT_DOUBLE_EQ(p.alumLb, 2.499);
  EXPECT_DOUBLE_EQ(p.warmupBtuh, 104125);
  EXPECT_DOUBLE_EQ(p.surfaceDeltaT, 27);
  EXPECT_DOUBLE_EQ(p.surfaceRate, 283.8);
  EXPECT_DOUBLE_EQ(p.surfaceBtuh, 283800);
  EXPECT_DOUBLE_EQ(p.totalBtuh, 426717.5);
  EXPECT_EQ(p.deltaT1, 100);
  EXPECT_EQ(p.deltaT2, 85);
  EXPECT_NEAR(p.lmtdF, 92.29694070933, 1e-9);
  // The load without the safety factor: 387925 / (118.5 x 92.297) = 35.468.
  EXPECT_NEAR(p.exchangerAreaSqft, 35.46844203962, 1e-9);
  // The load with the safety factor: 426717.5 / ((180 - 160) x 499.8) = 42.689.
  EXPECT_NEAR(p.hotWaterGpm, 42.68882553021, 1e-9);
  EXPECT_DOUBLE_EQ(p.filtrationGph, 2500);
  EXPECT_DOUBLE_EQ(p.filtrationGpm, 10000.0 / 240);
  // (0.075 x 100 + 35) x 1.2 = 51.
  EXPECT_DOUBLE_EQ(p.pumpHeadFt, 51);
  EXPECT_DOUBLE_EQ(p.filterAreaSqft, 10000.0 / 960);
  EXPECT_EQ(p.outletPipeIn, 3);
  EXPECT_EQ(p.inletPipeIn, 2.5);
  // 41.67 / 20 = 2.08 rounds to 2 by itself, while 41.67 / 63 = 0.66 rounds to 1 and is raised to
  // the minimum of 2.
  EXPECT_EQ(p.inlets, 2);
  EXPECT_EQ(p.outlets, 2);
  EXPECT_EQ(p.safetyFactor, 10);
  EXPECT_EQ(p.filterHeadFt, 35);
  EXPECT_EQ(p.filterRateGpmPerSqft, 4);
}

TEST(PoolCalculation, SafetyFactorReachesTotalAndHotWaterButNotExchangerArea) {
  PoolRecord r = handRecord();
  r.ZET = 0;
  const PoolResult plain = calculate(r);
  r.ZET = 10;
  const PoolResult withSf = calculate(r);
  // Compared with a tolerance, because load + load x 10 / 100 and 1.1 x load may round differently
  // in the last digits.
  EXPECT_DOUBLE_EQ(withSf.totalBtuh, 1.1 * plain.totalBtuh);
  EXPECT_DOUBLE_EQ(withSf.hotWaterGpm, 1.1 * plain.hotWaterGpm);
  // Exact equality is right here: ZET does not enter the area formula, so both runs do the same
  // arithmetic on the same values.
  EXPECT_EQ(withSf.exchangerAreaSqft, plain.exchangerAreaSqft);
  EXPECT_DOUBLE_EQ(plain.totalBtuh, plain.warmupBtuh + plain.surfaceBtuh);
}

TEST(PoolCalculation, EqualEndDifferencesNeedNoLogarithm) {
  PoolRecord r = handRecord();
  r.Tiwater2 = 140;  // 140 - 80 = 60
  r.Tiwater3 = 135;  // 135 - 75 = 60
  // Whole-number temperatures make both differences exactly 60, which selects the branch for equal
  // ends; the logarithmic formula would give 0 / 0.
  EXPECT_EQ(calculate(r).lmtdF, 60);
}

// The logarithmic mean does not depend on which end has the smaller difference
// (pool 80 F; inlet end Thin - 80, outlet end Thout - Tret):
//   60 and 64:  (64 - 60) / ln(64 / 60) = 61.97848865290  (not the inlet end's 60)
//   64 and 60:  the same mean
//   5 and 60:   55 / ln(12) = 22.13362824100  (taking 5 would make the exchanger 4.4 times too large)
TEST(PoolCalculation, LogMeanIsTheSameWhicheverEndIsSmaller) {
  const struct {
    double hotIn, hotOut, returnWater, lmtd;
  } cases[] = {
      {140, 139, 75, 61.97848865290},
      {144, 135, 75, 61.97848865290},
      {85, 80, 20, 22.13362824100},
      {140, 135, 75, 60},
  };
  for (const auto& c : cases) {
    PoolRecord r = handRecord();
    r.Tiwater2 = c.hotIn;
    r.Tiwater3 = c.hotOut;
    r.Tiwater4 = c.returnWater;
    const PoolResult p = calculate(r);
    EXPECT_NEAR(p.lmtdF, c.lmtd, 1e-9) << c.hotIn << " / " << c.hotOut << " / " << c.returnWater;
    // Uses the loads from the result itself, so that only the expected mean and the literal 118.5
    // decide the area.
    EXPECT_NEAR(p.exchangerAreaSqft, (p.warmupBtuh + p.surfaceBtuh) / (118.5 * c.lmtd), 1e-6);
  }
}

TEST(PoolCalculation, DiatomiteRaisesHeadAndDoublesFilterArea) {
  PoolRecord r = handRecord();
  const PoolResult sand = calculate(r);
  // Only the filter changes: the head goes from 35 to 80, so the pump head rises from 51 to 105,
  // and an area twice as large means half the filter rate.
  r.NoFilter = 1;
  const PoolResult diatomite = calculate(r);
  EXPECT_DOUBLE_EQ(sand.pumpHeadFt, (0.075 * 100 + 35) * 1.2);
  EXPECT_DOUBLE_EQ(diatomite.pumpHeadFt, (0.075 * 100 + 80) * 1.2);
  EXPECT_DOUBLE_EQ(diatomite.filterAreaSqft, 2 * sand.filterAreaSqft);
}

TEST(PoolCalculation, CountsRoundHalvesToEvenAndStayAtLeastTwo) {
  PoolRecord r = handRecord();
  // With a turnover of one hour the flow in gpm is the volume / 60, so a row can state its count
  // directly: 60 x 20 x 2.5 = 3000 gallons give 50 gpm and 50 / 20 = 2.5 inlets. Rounding halves
  // up would make that 3.
  r.MGardesh = 1;
  const struct {
    double volume, inlets, outlets;
  } cases[] = {
      {60 * 20 * 2.5, 2, 2},   // 2.5 inlets -> 2
      {60 * 20 * 3.5, 4, 2},   // 3.5 -> 4
      {60 * 63 * 4.5, 14, 4},  // 4.5 outlets -> 4; 14.175 inlets -> 14
      {60 * 63 * 5.5, 17, 6},  // 5.5 -> 6; 17.325 -> 17
      {60 * 20 * 1.49, 2, 2},  // below two: two
      {60 * 0.5, 2, 2},
  };
  for (const auto& c : cases) {
    r.HajmPool = c.volume;
    const PoolResult p = calculate(r);
    EXPECT_EQ(p.inlets, c.inlets) << c.volume;
    EXPECT_EQ(p.outlets, c.outlets) << c.volume;
  }
}

TEST(PoolCalculation, FlowBeyondPipeTablesGivesNoDiameter) {
  PoolRecord r = handRecord();
  r.MGardesh = 1;
  r.HajmPool = 1400 * 60;  // 1400 gpm: past the inlet table, inside the outlet table
  PoolResult p = calculate(r);
  EXPECT_EQ(p.inletPipeIn, std::nullopt);
  EXPECT_EQ(p.outletPipeIn, 10);
  // 2500 gpm is past the outlet table too. The diameter comes back empty instead of raising an
  // error, so the other results remain available.
  r.HajmPool = 2500 * 60;
  p = calculate(r);
  EXPECT_EQ(p.outletPipeIn, std::nullopt);
}

TEST(PoolCalculation, AirWarmerThanWaterLosesNothingAtTheSurfaceAndSaysSo) {
  PoolRecord r = handRecord();
  r.TiMohit = 83;  // 3 F warmer than the water, as the check list recommends
  PoolResult p = calculate(r);
  // The difference is 80 - 83 = -3, which gives a surface rate of 0, leaving a total of 104125 x
  // 1.1 = 114537.5.
  EXPECT_EQ(p.surfaceBtuh, 0);
  EXPECT_DOUBLE_EQ(p.totalBtuh, p.warmupBtuh * 1.1);
  EXPECT_TRUE(p.hallWarmerThanWater);
  // Air as warm as the water, or cooler, loses what the table gives and needs no word.
  for (double air : {80.0, 79.0, 53.0}) {
    // 80 is the boundary: the difference is exactly 0, and the flag is set only below 0.
    r.TiMohit = air;
    p = calculate(r);
    EXPECT_FALSE(p.hallWarmerThanWater) << air;
  }
}

// Records the calculation must refuse, with the fields the engineer has to correct.
struct BadRecord {
  // Appears in the failure text when calculate() throws nothing.
  const char* what;
  // Applied to a fresh handRecord(), so a row states only what it spoils.
  std::function<void(PoolRecord&)> change;
  // Compared as a whole list, so the order counts as well as the names.
  std::vector<std::string> fields;
};

class PoolCalculationRefuses : public testing::TestWithParam<BadRecord> {};

TEST_P(PoolCalculationRefuses, WithMessageNamingTheInputs) {
  PoolRecord r = handRecord();
  GetParam().change(r);
  try {
    calculate(r);
    // Reached only if nothing was thrown.
    FAIL() << "no error for " << GetParam().what;
  } catch (const CalculationError& e) {
    EXPECT_EQ(e.fields(), GetParam().fields);
    EXPECT_FALSE(std::string(e.what()).empty());
  }
}

// NaN fails no test of the form value < 0, so it has to be caught by the finiteness check, which
// runs first. The hall temperature has no sign check at all.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Failures, PoolCalculationRefuses,
    testing::Values(
        // Hot water in equal to hot water out: the hot-water flow divides by zero.
        BadRecord{"hot in equals hot out",
                  [](PoolRecord& r) {
                    // 150 is still above the pool's 80 and the return water's 75, so the earlier
                    // checks pass and the one on the drop across the exchanger throws.
                    r.Tiwater2 = 150;
                    r.Tiwater3 = 150;
                  },
                  {"Tiwater2", "Tiwater3"}},
        BadRecord{"hot water warms up in the exchanger",
                  [](PoolRecord& r) {
                    r.Tiwater2 = 150;
                    r.Tiwater3 = 160;
                  },
                  {"Tiwater2", "Tiwater3"}},
        // Zero LMTD: hot water enters at the pool temperature.
        BadRecord{"zero LMTD",
                  [](PoolRecord& r) {
                    // 80 - 80 = 0 fails at the inlet end, although the outlet end is fine with 78
                    // - 75 = 3.
                    r.Tiwater2 = 80;
                    r.Tiwater3 = 78;
                  },
                  {"Tiwater2", "TiPool"}},
        BadRecord{"negative LMTD",
                  [](PoolRecord& r) {
                    // 70 is also below 78, but the comparison with the pool runs before the one on
                    // the drop, so the pool temperature is the second field named.
                    r.Tiwater2 = 70;
                    r.Tiwater3 = 78;
                  },
                  {"Tiwater2", "TiPool"}},
        // Logarithmic branch with a ratio that cannot be formed or is negative.
        BadRecord{"outlet difference zero", [](PoolRecord& r) { r.Tiwater3 = 75; }, {"Tiwater3", "Tiwater4"}},
        BadRecord{"outlet difference negative", [](PoolRecord& r) { r.Tiwater4 = 170; }, {"Tiwater3", "Tiwater4"}},
        BadRecord{"feed warmer than pool", [](PoolRecord& r) { r.Tiwater1 = 81; }, {"Tiwater1", "TiPool"}},
        BadRecord{"zero turnover", [](PoolRecord& r) { r.MGardesh = 0; }, {"MGardesh"}},
        BadRecord{"negative turnover", [](PoolRecord& r) { r.MGardesh = -4; }, {"MGardesh"}},
        BadRecord{"zero warm-up time", [](PoolRecord& r) { r.NoPool = 0; }, {"NoPool"}},
        BadRecord{"negative area", [](PoolRecord& r) { r.SMPool = -1; }, {"SMPool"}},
        BadRecord{"negative volume", [](PoolRecord& r) { r.HajmPool = -1; }, {"HajmPool"}},
        BadRecord{"negative safety factor", [](PoolRecord& r) { r.ZET = -10; }, {"ZET"}},
        BadRecord{"not a number", [](PoolRecord& r) { r.TiMohit = kNaN; }, {"TiMohit"}},
        BadRecord{"infinite", [](PoolRecord& r) { r.VaznShena = INFINITY; }, {"VaznShena"}}));

TEST(PoolCalculation, MessagesArePersianAndNameTheBoxes) {
  PoolRecord r = handRecord();
  // Both become 180, which passes the two end checks and leaves only the drop of 0 to refuse.
  r.Tiwater3 = r.Tiwater2;
  try {
    calculate(r);
    FAIL();
  } catch (const CalculationError& e) {
    EXPECT_STREQ(e.what(), "دماي آبگرم ورودي به مبدل بايد بيشتر از دماي آبگرم خروجي از مبدل باشد");
  }
  r = handRecord();
  r.MGardesh = 0;
  try {
    calculate(r);
    FAIL();
  } catch (const CalculationError& e) {
    // Put together by requirePositive() from the box's caption and a fixed ending, whereas the
    // message above is written out whole in validate().
    EXPECT_STREQ(e.what(), "مدت زمان يکبار گردش کامل آب بايد بيشتر از صفر باشد");
  }
}

TEST(PoolCalculation, ZeroInputsThatDivideNothingAreAccepted) {
  PoolRecord r = handRecord();
  // Area, safety factor and pump distance are only multiplied, and their check refuses values
  // below 0, not 0 itself.
  r.SMPool = 0;
  r.ZET = 0;
  r.Pmptasfye = 0;
  const PoolResult p = calculate(r);
  EXPECT_EQ(p.bathersNow, 0);
  EXPECT_EQ(p.surfaceBtuh, 0);
  // With no pipe length only the filter head is left: 35 x 1.2 = 42.
  EXPECT_DOUBLE_EQ(p.pumpHeadFt, 42);
}

}  // namespace
}  // namespace pool
