/*
 * Checks the density factor at its table rows, past its limits and between rows and columns, then
 * the ground temperature at its points and along its whole line.
 */
#include "entry/climate.h"

#include <gtest/gtest.h>

namespace entry {
namespace {

TEST(Chegali, TableRowsAndColumns) {
  const struct {
    double altitude, temp, factor;
  } cases[] = {
      {0, 12, 1.1},     {0, 50, 1.01},    {-200, 12, 1.1},  // at or below sea level: row 0
      {1000, 12, 1.06}, {2000, 12, 1.07},                   // the 2000 ft value as printed
      {3000, 50, 0.93}, {9000, 12, 0.8},  {9000, 50, 0.75},
      {9500, 50, 0.75}, {20000, 12, 0.8},  // above 9000 taken as 9000
      {0, -40, 1.1},    {0, 95, 1.01},     // beyond the two columns
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Chegali(c.altitude, c.temp), c.factor) << c.altitude << " ft " << c.temp << " F";
  }
}

TEST(Chegali, InterpolatesInAltitudeThenTemperature) {
  EXPECT_NEAR(Chegali(1500, 12), 1.065, 1e-12);
  EXPECT_NEAR(Chegali(1500, 50), 0.975, 1e-12);
  // 31 F is halfway between 12 and 50, so the result is the mean of the two values above: (1.065 +
  // 0.975) / 2 = 1.02.
  EXPECT_NEAR(Chegali(1500, 31), 1.02, 1e-12);
  // One foot below the last row, where the upper neighbour is the table's final entry.
  EXPECT_NEAR(Chegali(8999, 12), 0.85 + 999 * (0.8 - 0.85) / 1000, 1e-12);
  EXPECT_NEAR(Chegali(0, 31), (1.1 + 1.01) / 2, 1e-12);
  // A quarter of the way from 4000 to 5000 ft gives 0.9575 and 0.8925; 20 F then lies 8 of the 38
  // degrees between the columns.
  EXPECT_NEAR(Chegali(4250, 20), 0.9575 + 8 * (0.8925 - 0.9575) / 38, 1e-12);
}

TEST(Damaz, TablePointsAndExtendedEnds) {
  const struct {
    double outdoor, ground;
  } cases[] = {
      {-40, 35},  {-30, 40}, {-25, 42.5}, {-20, 45}, {-10, 50}, {0, 55},
      {-5, 52.5}, {10, 60},  {13, 61.5},  {20, 65},  {30, 70},  {50, 80},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Damaz(c.outdoor), c.ground) << c.outdoor;
}

TEST(Damaz, IsOneLine) {
  // Steps of 0.5 are exact in binary, so t lands on every table point as well as between and
  // beyond them.
  for (double t = -60; t <= 60; t += 0.5) EXPECT_NEAR(Damaz(t), 55 + t / 2, 1e-12) << t;
}

}  // namespace
}  // namespace entry
