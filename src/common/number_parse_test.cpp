/*
 * Pins down how typed text becomes a number and which text is refused. readNumber and
 * readWholeNumber treat the text as if a 0 stood in front, so an empty box is 0 and a leading
 * minus is an error. toFloat and toInteger take the bare text with its sign and refuse an empty
 * one. readFieldNumber sits between: empty is 0, yet "-2" is accepted.
 */
#include "common/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace common {
namespace {

struct ParseCase {
  const char* text;
  double expected;
};

class ReadNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ReadNumberTest, ReadsBoxText) { EXPECT_EQ(readNumber(GetParam().text), GetParam().expected); }

// Results are compared exactly, with no tolerance. With the 0 in front, "." reads as "0." and
// gives 0. Underflow is accepted, so "1e-400" is 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest,
                         ::testing::Values(ParseCase{"", 0}, ParseCase{"5", 5}, ParseCase{"12.5", 12.5},
                                           ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"0.65", 0.65},
                                           ParseCase{"007", 7}, ParseCase{"123456789012345", 123456789012345.0},
                                           ParseCase{"2.675", 2.675}, ParseCase{"1E3", 1000}, ParseCase{"5  ", 5},
                                           ParseCase{"1e-400", 0}, ParseCase{".", 0}));

class ReadNumberErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadNumberErrorTest, RefusesWithPlatformMessage) {
  const std::string text = GetParam();
  try {
    readNumber(text);
    // FAIL returns from the test body, so this line is reached only when nothing was thrown.
    FAIL() << "accepted '" << text << "'";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "'0" + text + "' is not a valid floating point value");
  }
}

// With the 0 in front, " 5" becomes "0 5" and "x1A" becomes "0x1A", which must not pass as
// hexadecimal. "1e400" overflows a double and is refused, unlike the underflow accepted above.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberErrorTest,
                         ::testing::Values("1..2", "-5", "5-", "-", "1.2.3", "abc", " 5", "1,000", "x1A", "1e", "1e+",
                                           "inf", "1e400", "5 5", "٥"));

TEST(NumberParse, MessageShowsThePrefixedText) {
  try {
    readNumber("1..2");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'01..2' is not a valid floating point value");
  }
}

TEST(NumberParse, ToFloatTakesASign) {
  EXPECT_EQ(toFloat("-5"), -5);
  EXPECT_EQ(toFloat("+2.5"), 2.5);
  EXPECT_EQ(toFloat("-0.001"), -0.001);
  EXPECT_THROW(toFloat(""), ConversionError);
  EXPECT_THROW(toFloat("--5"), ConversionError);
  EXPECT_THROW(toFloat("."), ConversionError);
  EXPECT_THROW(toFloat("-"), ConversionError);
  EXPECT_THROW(toFloat("nan"), ConversionError);
  EXPECT_THROW(toFloat("0x10"), ConversionError);
}

TEST(NumberParse, FieldBoxesTakeTheirOwnMinus) {
  EXPECT_EQ(readFieldNumber(""), 0);
  EXPECT_EQ(readFieldNumber("-2"), -2) << "where the prefixed reading refuses it";
  EXPECT_THROW(readNumber("-2"), ConversionError);
  EXPECT_EQ(readFieldNumber("9.5"), 9.5);
  EXPECT_EQ(readFieldNumber(".5"), 0.5);
  for (const char* bad : {"-", "1..2", "5-", "abc"}) EXPECT_THROW(readFieldNumber(bad), ConversionError) << bad;
}

TEST(NumberParse, WholeNumbers) {
  EXPECT_EQ(readWholeNumber(""), 0);
  EXPECT_EQ(readWholeNumber("12"), 12);
  EXPECT_EQ(readWholeNumber("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(toInteger("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(toInteger("-7 "), -7);
  // 2147483648 is one above the largest int and the 20-digit value exceeds even 64 bits; both must
  // be refused, not wrapped.
  for (const char* bad : {"1.5", "-3", "5-", "2147483648", "99999999999999999999", "a"}) {
    try {
      readWholeNumber(bad);
      FAIL() << "accepted " << bad;
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'0" + std::string(bad) + "' is not a valid integer value");
    }
  }
  EXPECT_THROW(toInteger("-"), ConversionError);
  EXPECT_THROW(toInteger(""), ConversionError);
}

}  // namespace
}  // namespace common
