/*
 * Checks the scrolling rules against tables of moves, one row per key and starting position. The
 * help table runs each page at its designed maximum, taking rule and range from helpScrollRule; a
 * separate test uses a longer page to show that the steps stay and only the end moves. The picture
 * table also holds the cases where a key must do nothing.
 */
#include "shell/scroll_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

using K = ScrollKey;

// One move on a help page; the page number picks the rule, and the rule's designMaximum serves as
// the range.
struct HelpCase {
  int page;
  K key;
  int from;
  int to;  // where the page stands afterwards (a scroll box keeps within its range)
};

// The designed moves of the three long help pages, at their designed ranges.
const HelpCase kHelpCases[] = {
    // Page 0, 0 to 195.
    {0, K::PageUp, 100, 0},
    {0, K::PageUp, 101, 1},
    {0, K::PageUp, 195, 95},
    {0, K::PageUp, 0, 0},
    {0, K::PageDown, 0, 100},
    {0, K::PageDown, 94, 194},
    {0, K::PageDown, 99, 195},
    {0, K::PageDown, 100, 195},
    {0, K::PageDown, 150, 195},
    {0, K::End, 3, 195},
    {0, K::Home, 150, 0},
    {0, K::Up, 11, 1},
    {0, K::Up, 10, 0},
    {0, K::Up, 5, 0},
    {0, K::Down, 184, 194},
    {0, K::Down, 185, 195},
    {0, K::Down, 0, 10},
    // Page 1, 0 to 425.
    {1, K::PageUp, 300, 0},
    {1, K::PageUp, 425, 125},
    {1, K::PageUp, 299, 0},
    {1, K::PageDown, 100, 400},
    {1, K::PageDown, 110, 410},
    {1, K::PageDown, 111, 425},
    {1, K::PageDown, 200, 425},
    {1, K::PageDown, 0, 300},
    {1, K::End, 0, 425},
    {1, K::Home, 425, 0},
    {1, K::Up, 20, 10},
    {1, K::Up, 7, 0},
    {1, K::Down, 415, 425},
    {1, K::Down, 405, 415},
    {1, K::Down, 416, 425},
    // Page 11, 0 to 588.
    {11, K::PageUp, 300, 0},
    {11, K::PageUp, 588, 288},
    {11, K::PageUp, 120, 0},
    {11, K::PageDown, 288, 588},
    {11, K::PageDown, 289, 588},
    {11, K::PageDown, 100, 400},
    {11, K::End, 0, 588},
    {11, K::Home, 300, 0},
    {11, K::Down, 578, 588},
    {11, K::Down, 579, 588},
    {11, K::Down, 0, 10},
    {11, K::Up, 588, 578},
};

// A page that lost its rule stops the test at the first ASSERT, before the optional is
// dereferenced.
TEST(HelpScrollRule, DesignedMovesAtDesignedRanges) {
  for (const HelpCase& c : kHelpCases) {
    const auto rule = helpScrollRule(c.page);
    ASSERT_TRUE(rule) << c.page;
    const auto target = helpScrollTarget(*rule, rule->designMaximum, c.key, c.from);
    ASSERT_TRUE(target);
    // The clamp stands in for the scroll box, which would hold any target within 0 and its
    // maximum.
    EXPECT_EQ(std::clamp(*target, 0, rule->designMaximum), c.to)
        << "page " << c.page << " key " << int(c.key) << " from " << c.from;
  }
}

// Runs past page 11 so that a rule given by accident to a neighbouring page number shows up.
TEST(HelpScrollRule, OnlyPagesZeroOneAndElevenScrollByKeyboard) {
  for (int page = 0; page < 24; ++page) {
    EXPECT_EQ(helpScrollRule(page).has_value(), page == 0 || page == 1 || page == 11) << page;
  }
}

// Page 1's rule (step 300, snap 15) on a range of 1000 instead of its designed 425.
TEST(HelpScrollRule, LongerPageKeepsItsStepsAndReachesItsEnd) {
  const auto rule = *helpScrollRule(1);
  const int maximum = 1000;
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::PageDown, 200), 500);
  // The last full step starts at 1000 - 300 - 15 = 685; one further on, at 686, the page goes
  // straight to its end.
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::PageDown, 685), 985);
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::PageDown, 686), 1000);
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::End, 0), 1000);
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::Down, 995), 1000);
  // Starting at the end, Page Down goes nowhere further and Page Up comes back a step.
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::PageDown, 1000), 1000);
  EXPECT_EQ(helpScrollTarget(rule, maximum, K::PageUp, 1000), 700);
}

// One move in a picture window; `to` is nullopt where the key must leave the picture alone.
struct PictureCase {
  K key;
  int from;
  std::optional<int> to;
};

// Rows sit on both sides of each threshold: 530 and 531, 686 and 687, 1205 and 1206. At the first
// two the results agree on both sides (531 - 530 = 1, 686 + 530 = 1216), so the moves have no jump
// there. Starts of 0 and 1300 lie outside the range 1 to 1216.
const PictureCase kPictureCases[] = {
    {K::PageUp, 1, std::nullopt},
    {K::PageUp, 0, std::nullopt},
    {K::PageUp, 2, 1},
    {K::PageUp, 530, 1},
    {K::PageUp, 531, 1},
    {K::PageUp, 600, 70},
    {K::PageUp, 1216, 686},
    {K::PageDown, 1216, std::nullopt},
    {K::PageDown, 1300, std::nullopt},
    {K::PageDown, 0, 530},
    {K::PageDown, 686, 1216},
    {K::PageDown, 687, 1216},
    {K::PageDown, 1, 531},
    {K::PageDown, 600, 1130},
    {K::End, 5, 1216},
    {K::Home, 900, 1},
    {K::Up, 10, 1},
    {K::Up, 11, 1},
    {K::Up, 12, 2},
    {K::Up, 0, 1},
    {K::Up, 500, 490},
    {K::Down, 1205, 1215},
    {K::Down, 1206, 1216},
    {K::Down, 0, 10},
    {K::Down, 1216, 1216},
};

TEST(PictureScrollRule, DesignedMoves) {
  for (const PictureCase& c : kPictureCases) {
    // Whole optionals are compared, so an expected nullopt is met only by nullopt and never by a
    // position.
    EXPECT_EQ(pictureScrollTarget(c.key, c.from), c.to) << "key " << int(c.key) << " from " << c.from;
  }
}

}  // namespace
}  // namespace shell
