/*
 * Pins down how compass codes, rotation steps, Persian captions and stored numbers map to one
 * another. Rotation maps are compared with bearings worked out here from degrees, while the other
 * tests compare lookups with literal expected values, codes outside the valid range included. The
 * tests share nothing but the bearing table and its inverse lookup, so their order does not
 * matter.
 */
#include "rows/wall_codes.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

// Compass bearing of each orientation code: N, S, E, W, NE, NW, SE, SW.
constexpr int kBearing[8] = {0, 180, 90, 270, 45, 315, 135, 225};

// Inverse of kBearing, giving -1 for a bearing that is no multiple of 45. C++ keeps the sign in %,
// so 360 is added before the second modulo: -45 becomes 315, which is code 5.
int codeOfBearing(int bearing) {
  for (int c = 0; c < 8; ++c)
    if (kBearing[c] == (bearing % 360 + 360) % 360) return c;
  return -1;
}

TEST(Rotation, EveryStepTurnsTheCompassClockwise) {
  // Example: step 3 and code 3 (west, 270) give 270 + 135 = 405, which wraps to 45, so the map
  // must hold 4.
  for (int step = 0; step < 8; ++step)
    for (int code = 0; code < 8; ++code)
      EXPECT_EQ(rotationMap(step)[code], codeOfBearing(kBearing[code] + 45 * step))
          << "step " << step << " code " << code;
}

TEST(Rotation, DegreesToStep) {
  EXPECT_EQ(rotationStep(0), 0);
  EXPECT_EQ(rotationStep(45), 1);
  EXPECT_EQ(rotationStep(315), 7);
  // A full turn is refused instead of wrapping to step 0, just like angles between two steps and
  // negative ones.
  EXPECT_FALSE(rotationStep(360));
  EXPECT_FALSE(rotationStep(30));
  EXPECT_FALSE(rotationStep(-45));
}

TEST(EffectiveOrientation, WallsWindowsDoorsTurnRoofsAndFloorsDoNot) {
  const auto& r45 = rotationMap(1);
  EXPECT_EQ(effectiveOrientation(kWall, 0, r45), 4);  // north becomes north-east
  // South (180) plus 45 is 225, code 7; on the next line west (270) plus 45 is 315, code 5.
  EXPECT_EQ(effectiveOrientation(kWindow, 1, r45), 7);
  EXPECT_EQ(effectiveOrientation(kDoor, 3, r45), 5);
  EXPECT_EQ(effectiveOrientation(kWall, -1, r45), kNoOrientation);
  EXPECT_EQ(effectiveOrientation(kWall, 8, r45), kNoOrientation);
  for (int step = 0; step < 8; ++step) {
    EXPECT_EQ(effectiveOrientation(kRoof, 1, rotationMap(step)), 1);  // a false ceiling stays one
    EXPECT_EQ(effectiveOrientation(kFloor, -1, rotationMap(step)), -1);
  }
}

TEST(Names, StateNamesByKind) {
  EXPECT_EQ(stateName(kWall, 0), "داخلي");
  EXPECT_EQ(stateName(kWall, 1), "خارجي");
  EXPECT_EQ(stateName(kRoof, 1), "خارجي");
  EXPECT_EQ(stateName(kFloor, 0), "متصل به زمين");
  EXPECT_EQ(stateName(kFloor, 1), "منفصل از زمين");
  EXPECT_EQ(stateName(kWall, 2), "");
  EXPECT_EQ(stateName(kFloor, -1), "");
}

// The caption decides what the number means: 1 is south for a wall but a false ceiling for a roof.
TEST(Names, OrientationOrRoofTypeByCaption) {
  EXPECT_EQ(orientationName("ديوار", 4), "شمال شرقي");
  EXPECT_EQ(orientationName("پنجره", 7), "جنوب غربي");
  EXPECT_EQ(orientationName("سقف", 0), "معمولي");
  EXPECT_EQ(orientationName("سقف", 1), "كاذب");
  EXPECT_EQ(orientationName("سقف", 2), "");
  EXPECT_EQ(orientationName("سقف ", 1), "جنوبي");  // trailing blank: not a roof caption
  EXPECT_EQ(orientationName("ديوار", kNoOrientation), "");
  EXPECT_EQ(orientationName("كف", -1), "");
}

struct FactorCase {
  const char* jedare;
  int state;
  int effective;
  double factor;
};

class OrientationFactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(OrientationFactorTest, Factor) {
  const auto& c = GetParam();
  // The doubles are compared exactly, so the factor must be the very value of the literal, not a
  // computed approximation.
  EXPECT_EQ(orientationFactor(c.jedare, c.state, c.effective), c.factor)
      << c.jedare << " state " << c.state << " dv " << c.effective;
}

// An external wall expects 1.1 facing north or east, 1.05 facing west and 1.0 in the other
// directions tried. The later rows keep orientation 0, which would earn a wall 1.1, and change the
// state or caption to show that the factor falls back to 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, OrientationFactorTest,
                         ::testing::Values(FactorCase{"ديوار", 1, 0, 1.1}, FactorCase{"ديوار", 1, 2, 1.1},
                                           FactorCase{"ديوار", 1, 3, 1.05}, FactorCase{"ديوار", 1, 1, 1.0},
                                           FactorCase{"ديوار", 1, 4, 1.0}, FactorCase{"ديوار", 1, kNoOrientation, 1.0},
                                           FactorCase{"ديوار", 0, 0, 1.0},  // internal
                                           FactorCase{"پنجره", 1, 0, 1.0}, FactorCase{"درب", 1, 0, 1.0},
                                           FactorCase{"سقف", 1, 0, 1.0}, FactorCase{"ديوار", 2, 0, 1.0}));

TEST(WholeCode, RoundsStoredFloats) {
  EXPECT_EQ(wholeCode(3.0), 3);
  EXPECT_EQ(wholeCode(-1.0), -1);
  // A half goes to the even neighbour here; rounding away from zero would give 3.
  EXPECT_EQ(wholeCode(2.5), 2);
  // Too large for an int, where a plain conversion would be undefined, so -1 is expected.
  EXPECT_EQ(wholeCode(1e300), -1);
}

}  // namespace
}  // namespace calc
