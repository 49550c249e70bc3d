// Pagination with named bands: which band lands on which page.
#include "platform/report/pagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

struct Named {
  const char* name;
  BandSpec spec;
};

BandSpec detail(double h) { return {BandKind::kDetail, 1, h, false, false}; }
BandSpec header(double h) { return {BandKind::kGroupHeader, 0, h, true, false}; }
BandSpec footer(double h) { return {BandKind::kGroupFooter, 0, h, false, true}; }

// The names of the bands of each page.
std::vector<std::vector<std::string>> layout(const std::vector<Named>& bands, double body) {
  std::vector<BandSpec> specs;
  for (const Named& b : bands) specs.push_back(b.spec);
  std::vector<std::vector<std::string>> pages;
  for (const PageSpan& p : paginate(specs, body)) {
    pages.emplace_back();
    for (std::size_t i = p.first; i < p.end; ++i) pages.back().push_back(bands[i].name);
  }
  return pages;
}

using Pages = std::vector<std::vector<std::string>>;

TEST(Pagination, BandsFillPagesAndABandThatDoesNotFitMovesWhole) {
  EXPECT_EQ(layout({{"a", detail(40)}, {"b", detail(40)}, {"c", detail(30)}}, 100), (Pages{{"a", "b"}, {"c"}}));
  EXPECT_EQ(layout({{"a", detail(50)}, {"b", detail(50)}, {"c", detail(0.1)}}, 100), (Pages{{"a", "b"}, {"c"}}));
  // Heights that add up to the body exactly by decimal sums still fit.
  EXPECT_EQ(layout({{"a", detail(33.3)}, {"b", detail(33.3)}, {"c", detail(33.4)}}, 100), (Pages{{"a", "b", "c"}}));
}

TEST(Pagination, AFooterThatDoesNotFitTakesTheBandBeforeIt) {
  // head + three lines fill 90 of 100; the footer (20) does not fit: it moves
  // with the last line, never alone at the top of the next page.
  EXPECT_EQ(
      layout({{"head", header(15)}, {"w1", detail(25)}, {"w2", detail(25)}, {"w3", detail(25)}, {"foot", footer(20)}},
             100),
      (Pages{{"head", "w1", "w2"}, {"w3", "foot"}}));
}

TEST(Pagination, AHeaderIsNeverLastOnAPage) {
  EXPECT_EQ(layout({{"w0", detail(90)}, {"head", header(8)}, {"w1", detail(8)}}, 100), (Pages{{"w0"}, {"head", "w1"}}));
}

TEST(Pagination, FootersOfSeveralLevelsMoveTogetherWithTheirGroup) {
  EXPECT_EQ(
      layout(
          {{"w0", detail(60)}, {"w1", detail(20)}, {"space", footer(10)}, {"unit", footer(10)}, {"floor", footer(10)}},
          100),
      (Pages{{"w0"}, {"w1", "space", "unit", "floor"}}));
}

TEST(Pagination, ABlockTallerThanAPageBreaksBetweenItsBands) {
  // A chain of 130 fits on no page: its first band is placed, and the rest (80)
  // is laid out again, as a block that fits on the next page.
  EXPECT_EQ(layout({{"head", header(50)}, {"a", {BandKind::kDetail, 1, 50, true, false}}, {"foot", footer(30)}}, 100),
            (Pages{{"head"}, {"a", "foot"}}));
}

TEST(Pagination, ABandTallerThanThePageGetsAPageOfItsOwn) {
  EXPECT_EQ(layout({{"a", detail(10)}, {"huge", detail(150)}, {"b", detail(10)}}, 100),
            (Pages{{"a"}, {"huge"}, {"b"}}));
}

TEST(Pagination, ABandMarkedNewPageStartsOne) {
  BandSpec part = detail(10);
  part.newPage = true;
  // After bands that leave room, at the top of a page already, and as the first band.
  EXPECT_EQ(layout({{"a", detail(10)}, {"part", part}, {"b", detail(10)}}, 100), (Pages{{"a"}, {"part", "b"}}));
  EXPECT_EQ(layout({{"a", detail(95)}, {"b", detail(10)}, {"part", part}}, 100), (Pages{{"a"}, {"b"}, {"part"}}));
  EXPECT_EQ(layout({{"a", detail(95)}, {"part", part}, {"b", detail(10)}}, 100), (Pages{{"a"}, {"part", "b"}}));
  EXPECT_EQ(layout({{"part", part}, {"b", detail(10)}}, 100), (Pages{{"part", "b"}}));
  // A header that keeps with it does not hold it on the page before.
  EXPECT_EQ(layout({{"head", header(10)}, {"part", part}}, 100), (Pages{{"head"}, {"part"}}));
}

TEST(Pagination, AnEmptyReportHasOneEmptyPage) {
  const auto pages = paginate({}, 100);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].first, pages[0].end);
}

}  // namespace
}  // namespace report
