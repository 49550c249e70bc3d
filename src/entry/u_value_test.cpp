#include "entry/u_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_parse.h"

namespace entry {
namespace {

std::array<double, kMaterialCount> layers(std::initializer_list<std::pair<int, double>> boxes) {
  std::array<double, kMaterialCount> t{};
  for (auto [box, inches] : boxes) t[static_cast<std::size_t>(box - 1)] = inches;
  return t;
}

TEST(UValue, WorkedExamples) {
  const struct {
    int c;
    std::array<double, kMaterialCount> t;
    double u;
  } cases[] = {
      // 8 in common brick + 1 in gypsum plaster: S 1.88, R 2.73, 1.1 / 2.73 = 0.40293
      {1, layers({{1, 8}, {5, 1}}), 0.403},
      // 4 in hollow brick, inside wall: S 0.96, R 2.32, 0.474137...
      {2, layers({{3, 4}}), 0.474},
      // 2 in glass wool under an outside roof: 5 + 0.78 -> 0.190311...
      {3, layers({{17, 2}}), 0.19},
      // 20 in joist-block slab, inside roof: 54.4 + 1.22 -> 0.019777...
      {4, layers({{24, 20}}), 0.02},
      // floor off the ground: 6 in heavy concrete + 1 in ceramic: 1.38 + 1.4 -> 0.395683...
      {5, layers({{8, 6}, {11, 1}}), 0.396},
      // every material 1 in: sum of the column 12.395, 1.1 / 13.245 = 0.08305
      {1, layers({{1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
                  {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1},
                  {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}}),
       0.083},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(UValue(c.c, c.t), c.u) << "case " << c.c;
}

TEST(UValue, NoLayersGivesZeroNotTheSurfaceFilm) {
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(UValue(c, layers({})), 0) << c;
  // Layers of no thickness, or negative ones, do not count.
  EXPECT_EQ(UValue(1, layers({{1, 0}, {2, -3}})), 0);
  EXPECT_DOUBLE_EQ(UValue(2, layers({{3, 4}, {4, -10}})), 0.474);
}

TEST(UValue, ThreeDecimalsWithHalvesToEven) {
  // Thicknesses chosen so that 1.1 / R lands on chosen decimals (case 1, R = S + 0.85).
  const struct {
    int box;
    double inches;
    double u;
  } cases[] = {
      {26, (2.2 - 0.85) / 0.002, 0.5},    // 1.1 / 2.2: nothing to round
      {26, (2.5 - 0.85) / 0.002, 0.44},   // 1.1 / 2.5
      {26, (1.6 - 0.85) / 0.002, 0.688},  // 0.6875: a half, up to the even 8
      {17, (17.6 - 0.85) / 2.5, 0.062},   // 0.0625: a half, down to the even 2
      {26, (3.2 - 0.85) / 0.002, 0.344},  // 0.34375: above the half
      {17, (1100 - 0.85) / 2.5, 0.001},   // 0.001
      {17, (2300 - 0.85) / 2.5, 0},       // 0.000478: rounds to 0
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(UValue(1, layers({{c.box, c.inches}})), c.u) << c.u;
  }
}

TEST(UValue, SurfaceResistanceOfEachCase) {
  const double expected[] = {0.85, 1.36, 0.78, 1.22, 1.4};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(surfaceResistance(c), expected[c - 1]) << c;
  for (int bad : {0, 6, -1}) {
    EXPECT_THROW(surfaceResistance(bad), std::invalid_argument) << bad;
    EXPECT_THROW(UValue(bad, layers({{1, 8}})), std::invalid_argument) << bad;
  }
}

TEST(UValue, FewerThicknessesThanMaterialsAndTooMany) {
  const std::vector<double> firstFive{8, 0, 0, 0, 1};
  EXPECT_DOUBLE_EQ(UValue(1, firstFive), 0.403);
  const std::vector<double> tooMany(kMaterialCount + 1, 1.0);
  EXPECT_THROW(UValue(1, tooMany), std::invalid_argument);
}

TEST(UValue, MaterialsInBoxOrder) {
  const auto m = materials();
  ASSERT_EQ(m.size(), kMaterialCount);
  EXPECT_EQ(m[0].box, "Edit1");
  EXPECT_EQ(m[0].caption, ":آجر معمولي");
  EXPECT_EQ(m[1].caption, ":(آجر نما (روكار");
  EXPECT_EQ(m[8].caption, "بتن سبك:");
  EXPECT_EQ(m[25].resistancePerInch, 0.002);
  EXPECT_EQ(m[27].box, "Edit28");
  EXPECT_EQ(m[27].caption, ":نئوپان");
  double sum = 0;
  for (const Material& x : m) sum += x.resistancePerInch;
  EXPECT_NEAR(sum, 12.395, 1e-12);
}

TEST(UValue, BoxTextsReadWithZeroInFront) {
  std::vector<std::string> texts(kMaterialCount);
  texts[0] = "8";
  texts[4] = "1";
  texts[2] = ".5";  // "0.5"
  const auto t = layerThicknesses(texts);
  EXPECT_EQ(t[0], 8);
  EXPECT_EQ(t[1], 0);  // empty box
  EXPECT_EQ(t[2], 0.5);
  EXPECT_EQ(t[4], 1);
  texts[7] = "1..5";  // two points get past the key filter
  EXPECT_THROW(layerThicknesses(texts), common::ConversionError);
}

}  // namespace
}  // namespace entry
