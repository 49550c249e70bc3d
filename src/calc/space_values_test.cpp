/*
 * Checks evaluateSpace against hand-worked numbers: the air factor at its two precisions, the
 * chain from infiltration to space load, and the texts with their rounding and minus signs. The
 * tests share one set of fixture rows and change only the fields they are about. The wall sum is
 * passed in directly, so no wall row is evaluated here.
 */
#include "calc/space_values.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

class SpaceValuesTest : public ::testing::Test {
 protected:
  // These values give Qi = 50 * 1600 * 0.01805 = 1444; a test that wants the wall sum alone sets
  // V_ to 0.
  SpaceValuesTest() {
    space.Faza = "اطاق";
    space.Codefaza = 3;
    space.Ti_ = 70;
    space.To_ = 20;
    space.V_ = 1600;
    space.Air_ = 1;
    project.Ga = 1.0;
  }
  SpaceRow space;
  UnitRow unit;
  ProjectRow project;
};

TEST_F(SpaceValuesTest, InfiltrationAndHeatLoss) {
  const SpaceResult r = evaluateSpace(space, unit, project, 4450);
  EXPECT_EQ(r.airFactorText.view(), "0.018");       // 0.01805 to 3 decimals: half, even neighbour
  EXPECT_DOUBLE_EQ(r.Qi, 50 * 1600 * 1 * 0.01805);  // 1444
  EXPECT_EQ(r.QiText.view(), "1444");
  EXPECT_EQ(r.dtText.view(), "50");
  EXPECT_DOUBLE_EQ(r.Qh, 5894);
  EXPECT_EQ(r.QhText.view(), "5894");
  EXPECT_EQ(r.Faza, "اطاق");
}

TEST_F(SpaceValuesTest, AirFactorUsesTenDecimals) {
  project.Ga = 1.234567;  // 0.02228393435 -> c = 0.0222839344 (10 decimals)
  // The large volume makes the last digits count: the 5e-11 that rounding adds to the factor
  // becomes 0.0025 in Qi, enough to fail the check.
  space.V_ = 1e6;
  space.Air_ = 1;
  space.To_ = 20;
  const SpaceResult r = evaluateSpace(space, unit, project, 0);
  EXPECT_EQ(r.airFactorText.view(), "0.022");
  EXPECT_DOUBLE_EQ(r.Qi, 50 * 1e6 * 0.0222839344);
}

TEST_F(SpaceValuesTest, SpaceLoadWithFactorsAndAppliances) {
  unit.Sf = 10;
  unit.Z_ertefa = 5;
  space.V_varm = 500;
  space.V_ = 0;  // no infiltration: Qh is the wall sum
  space.NMobadel = 0;
  space.E_Rad = 1;
  space.Rad1 = 393;
  project.TAG1 = 200;
  const SpaceResult r = evaluateSpace(space, unit, project, 10000);
  EXPECT_DOUBLE_EQ(r.Qh, 10000);
  EXPECT_NEAR(r.Qs, 11050, 1e-9);  // 1.05 * 1.1 * 10000 - 500
  EXPECT_EQ(r.QsText.view(), "11050");
  EXPECT_TRUE(r.appliance);
  EXPECT_EQ(r.applianceText.view(), "500");
  ASSERT_TRUE(r.emitter.radiator);
  EXPECT_EQ(r.emitter.radiator->sections, 20);  // sized for Qh 10000, not Qs
}

TEST_F(SpaceValuesTest, NoApplianceNoteAtZero) {
  const SpaceResult r = evaluateSpace(space, unit, project, 0);
  EXPECT_FALSE(r.appliance);
  EXPECT_TRUE(r.applianceText.empty());
}

TEST_F(SpaceValuesTest, NegativeValuesShowTheirMinusWhereTheBookletWantsIt) {
  space.Ti_ = 60;
  space.To_ = 70;
  space.V_ = 1000;  // Qi = -10 * 1000 * 0.01805 = -180.5
  const SpaceResult r = evaluateSpace(space, unit, project, 60.1);
  EXPECT_EQ(r.QiText.view(), "-180");  // leading minus, half to even
  EXPECT_EQ(r.dtText.view(), "-10");
  EXPECT_NEAR(r.Qh, -120.4, 1e-9);
  EXPECT_EQ(r.QhText.view(), "120-");
  // Same text as Qh, because the unit row and V_varm keep defaults that change nothing.
  EXPECT_EQ(r.QsText.view(), "120-");
}

TEST_F(SpaceValuesTest, HalvesOfLoadsRoundToEven) {
  // Both sums are exact in binary, so they are true ties; rounding halves up would give 1235 for
  // the first.
  space.V_ = 0;
  EXPECT_EQ(evaluateSpace(space, unit, project, 1234.5).QhText.view(), "1234");
  EXPECT_EQ(evaluateSpace(space, unit, project, 1235.5).QhText.view(), "1236");
}

}  // namespace
}  // namespace calc
