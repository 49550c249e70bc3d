/*
 * Checks the Persian count words and floor names against literal UTF-8 texts. Single examples
 * cover the plain words, the compounds and the digit fallback, and a loop over 0 to 50 then checks
 * the joint inside every compound. The floor cases concentrate on the edges of the named range and
 * on how halves round.
 */
#include "common/number_words.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// A std::string rather than a view, so that it can be joined to literals with +.
const std::string kZwnj(kZeroWidthNonJoiner);

TEST(NumberWords, SimpleWords) {
  EXPECT_EQ(numberWords(0), "همكف");
  EXPECT_EQ(numberWords(1), "يك");
  EXPECT_EQ(numberWords(3), "سه");
  EXPECT_EQ(numberWords(10), "ده");
  EXPECT_EQ(numberWords(19), "نوزده");
  EXPECT_EQ(numberWords(20), "بيست");
  EXPECT_EQ(numberWords(30), "سي");
  EXPECT_EQ(numberWords(40), "چهل");
  EXPECT_EQ(numberWords(50), "پنجاه");
}

TEST(NumberWords, CompoundWordsCarryNonJoinerBeforeConjunction) {
  EXPECT_EQ(numberWords(21), "بيست" + kZwnj + "ويك");
  EXPECT_EQ(numberWords(32), "سي" + kZwnj + "ودو");
  EXPECT_EQ(numberWords(49), "چهل" + kZwnj + "ونه");
  EXPECT_EQ(numberWords(45), "چهل" + kZwnj + "وپنج");
}

TEST(NumberWords, OutOfRangeInDigits) {
  EXPECT_EQ(numberWords(51), "51");
  // A negative count is written in digits, whereas floorName has words for -1.
  EXPECT_EQ(numberWords(-1), "-1");
  EXPECT_EQ(numberWords(1000), "1000");
}

TEST(NumberWords, EveryCompoundHasExactlyOneNonJoiner) {
  for (int n = 0; n <= 50; ++n) {
    const std::string w = numberWords(n);
    // True for 21 to 29, 31 to 39 and 41 to 49; the round tens have no joint.
    const bool compound = n > 20 && n < 50 && n % 10 != 0;
    std::size_t count = 0;
    for (std::size_t p = w.find(kZwnj); p != std::string::npos; p = w.find(kZwnj, p + 1)) ++count;
    EXPECT_EQ(count, compound ? 1u : 0u) << n;
    if (compound) {
      // The conjunction is one letter but two bytes in UTF-8, hence the length of 2 right after
      // the non-joiner.
      EXPECT_EQ(w.substr(w.find(kZwnj) + kZwnj.size(), 2), "و") << n;
    }
  }
}

struct FloorCase {
  double tabage;
  // Owns its text because the compound names are concatenated when the cases are built.
  std::string expected;
};

class FloorNameTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorNameTest, NamesTheFloor) { EXPECT_EQ(floorName(GetParam().tabage), GetParam().expected); }

// -5.4 and 50.5 lie outside -5 to 50 but round into it, so they get names. 51.5 rounds to 52,
// outside the range, and keeps its fraction in the text.
INSTANTIATE_TEST_SUITE_P(Cases, FloorNameTest,
                         ::testing::Values(FloorCase{0, "همكف"}, FloorCase{-5, "منهاي پنج"}, FloorCase{-1, "منهاي يك"},
                                           FloorCase{1, "اول"}, FloorCase{20, "بيستم"}, FloorCase{30, "سيم"},
                                           FloorCase{21, "بيست" + kZwnj + "ويكم"}, FloorCase{33, "سي" + kZwnj + "وسوم"},
                                           FloorCase{49, "چهل" + kZwnj + "ونهم"}, FloorCase{50, "پنجاهم"},
                                           FloorCase{51, "51"}, FloorCase{-6, "-6"},
                                           FloorCase{0.5, "همكف"},  // half goes to the even neighbour 0
                                           FloorCase{1.5, "دوم"}, FloorCase{-5.4, "منهاي پنج"},
                                           FloorCase{50.5, "پنجاهم"}, FloorCase{51.5, "51.5"}));

}  // namespace
}  // namespace common
