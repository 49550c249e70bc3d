#include "calc/correction_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calc {
namespace {

TEST(RadiatorCorrection, AtTheKeysReadsTheCells) {
  const auto& t = kRadiatorCorrection;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 8; ++c) {
      // A key is never below itself, so a column key is read as the straight
      // line from it to the next key, and the last row key is out of the rows:
      // check the cells that the stages read exactly.
      if (c == 7 || r == 6) continue;
      EXPECT_NEAR(radiatorCorrection(t.columnKeys[c], t.rowKeys[r]), t.cells[r][c], 1e-12) << r << "," << c;
    }
}

TEST(RadiatorCorrection, ExampleBetweenKeys) {
  // Room 68 F sits on its column; water 200 F lies 6/9 of the way from 194 to
  // 203: 1.23 + 6/9 * (1.34 - 1.23) = 1.30333...
  EXPECT_NEAR(radiatorCorrection(68, 200), 1.23 + 6.0 / 9 * 0.11, 1e-12);
  // Both stages interpolate: room 66.2 (half way 64.4..68), water 180.5 (half way 176..185).
  const double v176 = (1.04 + 1.0) / 2, v185 = (1.16 + 1.11) / 2;
  EXPECT_NEAR(radiatorCorrection(66.2, 180.5), (v176 + v185) / 2, 1e-12);
}

TEST(RadiatorCorrection, CapsAtTheHighEnd) {
  EXPECT_EQ(radiatorCorrection(77, 200), radiatorCorrection(76, 200));
  EXPECT_EQ(radiatorCorrection(90, 200), radiatorCorrection(76, 200));
  EXPECT_EQ(radiatorCorrection(68, 212), radiatorCorrection(68, 211));
  EXPECT_EQ(radiatorCorrection(68, 300), radiatorCorrection(68, 211));
  EXPECT_NE(radiatorCorrection(76.9, 200), radiatorCorrection(76, 200));  // below 77 is read as it is
  // At 211 F and 76 F: straight lines inside the last column and row.
  const double v203 = 1.3 + (76 - 71.6) / (77 - 71.6) * (1.23 - 1.3);
  const double v212 = 1.42 + (76 - 71.6) / (77 - 71.6) * (1.35 - 1.42);
  EXPECT_NEAR(radiatorCorrection(76, 211), v203 + 8.0 / 9 * (v212 - v203), 1e-12);
}

TEST(RadiatorCorrection, BelowTheFirstKeysScalesInProportion) {
  // Room 20.5 F: half of 41, so half of the first column; water 158 * 0.5 = 79 F: half the first row.
  EXPECT_NEAR(radiatorCorrection(20.5, 79), 0.5 * 0.5 * 1.11, 1e-12);
  EXPECT_EQ(radiatorCorrection(68, 0), 0);  // water at 0 F gives a factor of 0
}

TEST(UnitHeaterCorrection, ExampleBetweenKeys) {
  // Water 180 F on its column; air 44 F: 1.21 + 0.4 * (1.1 - 1.21) = 1.166.
  EXPECT_NEAR(unitHeaterCorrection(180, 44), 1.166, 1e-12);
}

TEST(UnitHeaterCorrection, AtTheKeysReadsTheCells) {
  const auto& t = kUnitHeaterCorrection;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c)
      EXPECT_NEAR(unitHeaterCorrection(t.columnKeys[c], t.rowKeys[r]), t.cells[r][c], 1e-12) << r << "," << c;
}

TEST(UnitHeaterCorrection, WaterCapAndUnusedColumns) {
  EXPECT_EQ(unitHeaterCorrection(220, 50), unitHeaterCorrection(219, 50));
  EXPECT_EQ(unitHeaterCorrection(250, 50), unitHeaterCorrection(219, 50));
  // 219 F lies 0.9 of the way from 210 to 220 at air 50: 1.32 + 0.9 * (1.45 - 1.32).
  EXPECT_NEAR(unitHeaterCorrection(219, 50), 1.32 + 0.9 * 0.13, 1e-12);
}

TEST(UnitHeaterCorrection, BelowTheFirstKeysScalesInProportion) {
  EXPECT_NEAR(unitHeaterCorrection(75, 30), 0.5 * 1.05, 1e-12);   // water half of 150
  EXPECT_NEAR(unitHeaterCorrection(150, 15), 0.5 * 1.05, 1e-12);  // air half of 30
  EXPECT_EQ(unitHeaterCorrection(0, 44), 0);
}

TEST(UnitHeaterCorrection, EnteringAirOf90OrMoreUsesThe100Row) {
  // 90 F: the 90 F row itself; 95 F: half way to the 100 F row; from 100 F on: that row.
  EXPECT_NEAR(unitHeaterCorrection(180, 90), 0.74, 1e-12);
  EXPECT_NEAR(unitHeaterCorrection(180, 95), (0.74 + 0.64) / 2, 1e-12);
  EXPECT_NEAR(unitHeaterCorrection(180, 100), 0.64, 1e-12);
  EXPECT_NEAR(unitHeaterCorrection(180, 140), 0.64, 1e-12);
  // Just below 90 F the ordinary row stage applies and meets the same value.
  EXPECT_NEAR(unitHeaterCorrection(180, 89.999999), 0.74, 1e-6);
}

TEST(CorrectionLookup, RunsOutOfRowsAndColumns) {
  EXPECT_FALSE(lookupCorrection(kRadiatorCorrection, 8, 7, 77, 200));  // x not below the last column key
  EXPECT_FALSE(lookupCorrection(kRadiatorCorrection, 8, 7, 68, 212));  // y not below the last row key
  EXPECT_FALSE(lookupCorrection(kUnitHeaterCorrection, 8, 7, 180, 90));
  EXPECT_TRUE(lookupCorrection(kUnitHeaterCorrection, 8, 7, 180, 89));
  EXPECT_TRUE(std::isnan(radiatorCorrection(std::nan(""), 180)));
}

}  // namespace
}  // namespace calc
