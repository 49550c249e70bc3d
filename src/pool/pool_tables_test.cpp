#include "pool/pool_tables.h"

#include <gtest/gtest.h>

namespace pool {
namespace {

TEST(SurfaceLossRate, PrintedRowsAreUsedAsPrinted) {
  // The rounded rows (53 and 263, not 52.5 and 262.5) are the table's values.
  const struct {
    double deltaT, rate;
  } rows[] = {
      {5, 53}, {10, 105}, {15, 158}, {20, 210}, {25, 263}, {30, 315}, {35, 368}, {40, 420}, {50, 525},
  };
  for (const auto& row : rows) EXPECT_EQ(surfaceLossRate(row.deltaT), row.rate) << row.deltaT;
}

TEST(SurfaceLossRate, InterpolatesBetweenRows) {
  EXPECT_DOUBLE_EQ(surfaceLossRate(27), 263 + 2 * 52 / 5.0);  // 283.8
  EXPECT_DOUBLE_EQ(surfaceLossRate(45), 472.5);               // across the 10 F step
  EXPECT_DOUBLE_EQ(surfaceLossRate(7), 53 + 2 * 52 / 5.0);
  EXPECT_DOUBLE_EQ(surfaceLossRate(49), 420 + 9 * 105 / 10.0);
  EXPECT_DOUBLE_EQ(surfaceLossRate(5.5), 53 + 0.5 * 52 / 5.0);
}

TEST(SurfaceLossRate, BeyondTheRows) {
  // Air as warm as the water or warmer: nothing is lost through the surface.
  EXPECT_EQ(surfaceLossRate(0), 0);
  EXPECT_EQ(surfaceLossRate(-3), 0);
  // Below the first row: from (0, 0) to (5, 53), so the rate is continuous at 5 F.
  EXPECT_DOUBLE_EQ(surfaceLossRate(2.5), 26.5);
  EXPECT_DOUBLE_EQ(surfaceLossRate(4.999), 4.999 * 53 / 5);
  // Above the last row: the table's own 10.5 per F, continuous at 50 F.
  EXPECT_DOUBLE_EQ(surfaceLossRate(50.5), 530.25);
  EXPECT_DOUBLE_EQ(surfaceLossRate(60), 630);
}

TEST(PipeDiameter, FirstBoundAboveTheFlow) {
  const struct {
    double gpm;
    std::optional<double> outlet, inlet;
  } cases[] = {
      {0, 3, 1.25},
      {10000.0 / 240, 3, 2.5},  // 41.67 gpm
      {11.99, 3, 1.25},
      {12, 3, 1.5},  // a flow equal to a bound takes the next row
      {57, 3, 3},
      {62.999, 3, 3},
      {63, 4, 3},
      {1399, 10, 8},
      {1400, 10, std::nullopt},  // at the last inlet bound: not covered
      {2499.99, 12, std::nullopt},
      {2500, std::nullopt, std::nullopt},
      {1e9, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outletPipeDiameter(c.gpm), c.outlet) << c.gpm;
    EXPECT_EQ(inletPipeDiameter(c.gpm), c.inlet) << c.gpm;
  }
}

TEST(PipeDiameter, TablesHaveTheirRows) {
  ASSERT_EQ(outletPipeTable().size(), 7u);
  ASSERT_EQ(inletPipeTable().size(), 9u);
  EXPECT_EQ(outletPipeTable().back().flowBound, 2500);
  EXPECT_EQ(outletPipeTable().back().diameter, 12);
  EXPECT_EQ(inletPipeTable().front().diameter, 1.25);
  EXPECT_EQ(inletPipeTable().back().flowBound, 1400);
  // Every row serves more flow than the one before with a wider pipe.
  for (auto table : {outletPipeTable(), inletPipeTable()}) {
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_GT(table[i].flowBound, table[i - 1].flowBound);
      EXPECT_GT(table[i].diameter, table[i - 1].diameter);
    }
  }
}

TEST(FilterConstants, SandBelowOneDiatomiteFromOne) {
  const struct {
    int noFilter;
    double head, rate;
  } cases[] = {
      {-1, 35, 4},
      {0, 35, 4},
      {1, 80, 2},
      {2, 80, 2},
  };
  for (const auto& c : cases) {
    const FilterConstants f = filterConstants(c.noFilter);
    EXPECT_EQ(f.headFt, c.head) << c.noFilter;
    EXPECT_EQ(f.rateGpmPerSqft, c.rate) << c.noFilter;
  }
}

}  // namespace
}  // namespace pool
