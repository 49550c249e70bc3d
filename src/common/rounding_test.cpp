#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace common {
namespace {

struct RoundCase {
  double x;
  int decimals;
  double expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsToExpectedValue) {
  const auto& c = GetParam();
  EXPECT_EQ(roundHalfEven(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfEvenTest,
    ::testing::Values(
        // exact binary halves go to the even neighbour
        RoundCase{0.5, 0, 0}, RoundCase{1.5, 0, 2}, RoundCase{2.5, 0, 2}, RoundCase{1234.5, 0, 1234},
        RoundCase{1235.5, 0, 1236}, RoundCase{-0.5, 0, 0}, RoundCase{-1.5, 0, -2}, RoundCase{-2.5, 0, -2},
        RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{100.5, 0, 100}, RoundCase{101.5, 0, 102},
        // decimal halves held inexactly in binary are judged by their decimal text
        RoundCase{2.675, 2, 2.68},    // stored just below the half
        RoundCase{2.665, 2, 2.66},    // stored just above the half
        RoundCase{1.005, 2, 1.0},     // half, even neighbour 1.00
        RoundCase{1.015, 2, 1.02},    // half, even neighbour 1.02
        RoundCase{0.0005, 3, 0.0},    // half of the last place, even neighbour 0
        RoundCase{0.0015, 3, 0.002},  // half, even neighbour 0.002
        RoundCase{-2.675, 2, -2.68}, RoundCase{-0.0015, 3, -0.002}, RoundCase{94.5, 0, 94}, RoundCase{12.5, 0, 12},
        RoundCase{13.5, 0, 14},
        // near a half but not one
        RoundCase{2.6749999999999, 2, 2.67}, RoundCase{2.67500000001, 2, 2.68}, RoundCase{0.49999999, 0, 0},
        // ordinary values
        RoundCase{12.3456, 2, 12.35}, RoundCase{0.12345, 3, 0.123}, RoundCase{123.456, 0, 123},
        RoundCase{-120.4, 0, -120}, RoundCase{-120.6, 0, -121}, RoundCase{1.30333, 2, 1.3},
        RoundCase{0.018049999999999997, 3, 0.018}, RoundCase{0.0180500000001, 10, 0.0180500000},
        // whole numbers and zero stay; a negative zero result becomes +0
        RoundCase{7, 2, 7}, RoundCase{-7, 0, -7}, RoundCase{0, 3, 0}, RoundCase{-0.4, 0, 0}, RoundCase{-0.0004, 3, 0},
        // 15 significant digits: rounding beyond them changes nothing
        RoundCase{123456789012.345, 2, 123456789012.34},  // text "123456789012.345": half, even
        RoundCase{123456789012.3456, 10, 123456789012.3456}, RoundCase{1e300, 2, 1e300}, RoundCase{-1e300, 0, -1e300},
        RoundCase{4503599627370497.0, 0, 4503599627370497.0},
        // tiny values
        RoundCase{1e-300, 3, 0}, RoundCase{4e-324, 0, 0}, RoundCase{0.00049999, 3, 0}, RoundCase{0.00051, 3, 0.001}));

TEST(RoundHalfEven, ResultHasShortestDecimalForm) {
  // The result is the double nearest to the rounded decimal, not the product of
  // a scaled integer with an inexact power of ten.
  EXPECT_EQ(roundHalfEven(0.285, 2), 0.28);  // half -> even 0.28
  EXPECT_EQ(roundHalfEven(1.1 * 3, 2), 3.3);
  EXPECT_EQ(roundHalfEven(0.1 + 0.2, 10), 0.3);
}

TEST(RoundHalfEven, NonFiniteValuesPassThrough) {
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""), 2)));
  EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity(), 0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(roundHalfEven(-std::numeric_limits<double>::infinity(), 3), -std::numeric_limits<double>::infinity());
}

TEST(RoundHalfEven, NegativeZeroResultIsPositiveZero) {
  EXPECT_FALSE(std::signbit(roundHalfEven(-0.3, 0)));
  EXPECT_FALSE(std::signbit(roundHalfEven(-0.0, 2)));
}

TEST(RoundHalfEven, FastPathAgreesWithDecimalText) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mag(-6, 13);
  std::uniform_int_distribution<int> dec(0, 10);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::pow(10.0, mag(rng)) * ((rng() & 1) ? -1 : 1);
    const int d = dec(rng);
    ASSERT_EQ(roundHalfEven(x, d), detail::roundHalfEvenByText(x, d)) << x << " " << d;
  }
  // Values at and next to decimal halves.
  for (int k = 0; k < 20000; ++k) {
    const double half = (k + 0.5) / 100.0;
    for (double x : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)})
      ASSERT_EQ(roundHalfEven(x, 2), detail::roundHalfEvenByText(x, 2)) << x;
  }
}

struct RoundXCase {
  double x;
  double expected;
};

class RoundXTest : public ::testing::TestWithParam<RoundXCase> {};

TEST_P(RoundXTest, UsesThePlacesOfItsRange) { EXPECT_EQ(RoundX(GetParam().x), GetParam().expected) << GetParam().x; }

INSTANTIATE_TEST_SUITE_P(Cases, RoundXTest,
                         ::testing::Values(RoundXCase{123.456, 123}, RoundXCase{100.5, 100}, RoundXCase{101.5, 102},
                                           RoundXCase{100, 100}, RoundXCase{99.995, 100}, RoundXCase{99.985, 99.98},
                                           RoundXCase{12.3456, 12.35}, RoundXCase{1, 1}, RoundXCase{1.303, 1.3},
                                           RoundXCase{0.99951, 1}, RoundXCase{0.12345, 0.123}, RoundXCase{0.0005, 0},
                                           RoundXCase{-5.4321, -5.432}, RoundXCase{-150.55, -150.55},
                                           RoundXCase{-0.0004, 0}, RoundXCase{1.166, 1.17}, RoundXCase{0, 0}));

}  // namespace
}  // namespace common
