/*
 * Checks the texts written for doubles in three ways: against fixed examples, against printf over
 * several hundred thousand values, and by moving the minus sign to the end and back. The examples
 * cover the special values and both switches between fixed and exponent notation. The printf
 * comparison needs referenceText first, because the two spell exponents differently. The last
 * tests cover rounding to whole numbers and the 23-byte limit of the buffer.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace common {
namespace {

struct TextCase {
  double x;
  const char* expected;
};

class GeneralTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralTextTest, WritesShortestText) {
  // The view points into the temporary NumberText, which lives until the comparison has finished.
  EXPECT_EQ(generalText(GetParam().x).view(), GetParam().expected) << GetParam().x;
}

// The exponent limits are tested from both sides: 999999999999999 stays fixed while 1e15 becomes
// "1E15", and 0.0001 stays fixed while 0.00001 becomes "1E-5". 0.1 + 0.2 is slightly above 0.3 in
// binary, and 15 digits round that away.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralTextTest,
    ::testing::Values(
        TextCase{0, "0"}, TextCase{-0.0, "0"}, TextCase{1, "1"}, TextCase{-3, "-3"}, TextCase{0.65, "0.65"},
        TextCase{0.28, "0.28"}, TextCase{1234.5, "1234.5"}, TextCase{-120.4, "-120.4"}, TextCase{38.75, "38.75"},
        TextCase{0.1 + 0.2, "0.3"}, TextCase{1.0 / 3, "0.333333333333333"}, TextCase{2.0 / 3, "0.666666666666667"},
        TextCase{123456789012345.0, "123456789012345"}, TextCase{1234567.0, "1234567"},  // no digit grouping
        TextCase{100000, "100000"}, TextCase{1e14, "100000000000000"}, TextCase{999999999999999.0, "999999999999999"},
        TextCase{1e15, "1E15"}, TextCase{1.5e20, "1.5E20"}, TextCase{-2.5e300, "-2.5E300"}, TextCase{0.0001, "0.0001"},
        TextCase{0.00012345, "0.00012345"}, TextCase{0.00001, "1E-5"}, TextCase{-0.0000123, "-1.23E-5"},
        TextCase{5e-324, "4.94065645841247E-324"},
        TextCase{0.018049999999999997, "0.01805"},  // 15 digits hide the binary tail
        TextCase{9.9999999999999999, "10"}, TextCase{123.456789012345678, "123.456789012346"},
        TextCase{std::numeric_limits<double>::infinity(), "INF"},
        TextCase{-std::numeric_limits<double>::infinity(), "-INF"}, TextCase{std::nan(""), "NAN"}));

// printf's %.15g switches to an exponent at the same decimal exponents; only
// the exponent's spelling differs ("1.5e+20" against "1.5E20").
std::string referenceText(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", x);
  std::string s = buf;
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  // stoi takes the sign and drops leading zeros, so "1e-05" becomes "1E-5" and "1.5e+20" becomes
  // "1.5E20".
  return s.substr(0, e) + "E" + std::to_string(std::stoi(s.substr(e + 1)));
}

TEST(GeneralText, AgreesWithPrintfOnManyValues) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937_64 rng(77);
  // The floor of these values runs from -8 to 16, so the scales cross both limits of fixed
  // notation, -4 and 14.
  std::uniform_real_distribution<double> mag(-8, 17);
  std::uniform_int_distribution<long long> digits(0, 999999999);
  for (int i = 0; i < 300000; ++i) {
    const double scale = std::pow(10.0, std::floor(mag(rng)));
    double x = (i % 2) ? std::pow(10.0, mag(rng)) : digits(rng) * scale / 1e4;  // arbitrary and decimal-like
    // Steps of three hit odd and even i alike, so both kinds of value also occur negated.
    if (i % 3 == 0) x = -x;
    // ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(generalText(x).view(), referenceText(x)) << x;
  }
  // Covers -100 to 100 in steps of 0.001. With at most three decimals, the nonzero values are
  // settled by the fast path in generalText, without the digit-by-digit fallback.
  for (int k = -100000; k <= 100000; ++k) {
    const double x = k / 1000.0;
    ASSERT_EQ(generalText(x).view(), referenceText(x == 0 ? 0.0 : x)) << x;
  }
}

TEST(WholeText, RoundsHalvesToEvenAndKeepsLeadingMinus) {
  EXPECT_EQ(wholeText(1234.5).view(), "1234");
  EXPECT_EQ(wholeText(1235.5).view(), "1236");
  EXPECT_EQ(wholeText(-120.4).view(), "-120");
  // The value rounds to zero, and zero is written without a sign even when it is negative zero.
  EXPECT_EQ(wholeText(-0.4).view(), "0");
  EXPECT_EQ(wholeText(1949.9999999).view(), "1950");
}

TEST(WholeText, TrailingMinusForNegatives) {
  EXPECT_EQ(wholeTextTrailingMinus(-120.4).view(), "120-");
  EXPECT_EQ(wholeTextTrailingMinus(-120.6).view(), "121-");
  EXPECT_EQ(wholeTextTrailingMinus(-0.4).view(), "0");
  EXPECT_EQ(wholeTextTrailingMinus(31).view(), "31");
  // The half goes to the even neighbour -2 first; the minus is moved to the end afterwards.
  EXPECT_EQ(wholeTextTrailingMinus(-2.5).view(), "2-");
  EXPECT_EQ(generalTextTrailingMinus(-5.5).view(), "5.5-");
  EXPECT_EQ(generalTextTrailingMinus(5.5).view(), "5.5");
}

struct MinusCase {
  const char* in;
  const char* trailing;
  const char* leading;
};

class MinusMoveTest : public ::testing::TestWithParam<MinusCase> {};

TEST_P(MinusMoveTest, MovesTheFirstMinus) {
  EXPECT_EQ(trailingMinus(GetParam().in), GetParam().trailing);
  EXPECT_EQ(leadingMinus(GetParam().in), GetParam().leading);
}

// Only the first minus moves. "--5" loses one and gains one at the end, giving "-5-", while in the
// leading form it comes out unchanged. "2-3" shows that a minus in the middle moves too.
INSTANTIATE_TEST_SUITE_P(Cases, MinusMoveTest,
                         ::testing::Values(MinusCase{"-5", "5-", "-5"}, MinusCase{"5-", "5-", "-5"},
                                           MinusCase{"12.5", "12.5", "12.5"}, MinusCase{"", "", ""},
                                           MinusCase{"-", "-", "-"}, MinusCase{"2-3", "23-", "-23"},
                                           MinusCase{"--5", "-5-", "--5"}, MinusCase{"-0.5", "0.5-", "-0.5"}));

TEST(NumberText, RoundTripsThroughDisplayAndStorage) {
  for (double v : {-5.0, -1234.5, -0.001, 17.0}) {
    // leadingMinus must undo the display form: -5 is shown as "5-" and comes back as "-5", while
    // 17 has no minus and passes through both steps unchanged.
    const std::string shown = generalTextTrailingMinus(v).str();
    EXPECT_EQ(leadingMinus(shown), generalText(v).view()) << v;
  }
}

TEST(NumberText, HoldsLongestTexts) {
  // This text takes 22 of the 23 bytes: the sign, 15 digits with their point, and "E-300".
  EXPECT_EQ(generalText(-1.23456789012345e-300).view(), "-1.23456789012345E-300");
  EXPECT_EQ(generalText(-0.000123456789012345).view(), "-0.000123456789012345");
  EXPECT_EQ(NumberText("abc").view(), "abc");
  // The constructor cuts longer input at the buffer size and does not fail.
  EXPECT_EQ(NumberText("a text longer than the buffer holds").size(), 23u);
}

}  // namespace
}  // namespace common
