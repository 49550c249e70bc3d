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

// A table's heading: kept with its first `rows` rows, repeated on every page
// its table runs on to.
BandSpec heading(int level, double h, int rows = 1) {
  BandSpec s{BandKind::kGroupHeader, level, h, true, false};
  s.keepWithNextCount = rows;
  s.repeatOnNewPage = true;
  return s;
}
BandSpec row(double h) { return {BandKind::kDetail, 9, h, false, false}; }
BandSpec end(int level, double h) { return {BandKind::kGroupFooter, level, h, false, true}; }

// The names of the bands of each page; a header repeated at the top of a page
// is named with a "+" after it.
std::vector<std::vector<std::string>> layout(const std::vector<Named>& bands, double body) {
  std::vector<BandSpec> specs;
  for (const Named& b : bands) specs.push_back(b.spec);
  std::vector<std::vector<std::string>> pages;
  for (const PageSpan& p : paginate(specs, body)) {
    pages.emplace_back();
    for (std::size_t h : p.repeated) pages.back().push_back(std::string(bands[h].name) + "+");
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

TEST(Pagination, AContinuedTableRepeatsItsHeadingOnEveryPageItRunsOnTo) {
  // Body 50: the heading (10) and four rows (10) fill a page; the next page
  // starts with the heading again, which leaves room for four rows once more.
  std::vector<Named> bands{{"space", heading(2, 10)}};
  const char* rows[] = {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
  for (const char* r : rows) bands.push_back({r, row(10)});
  bands.push_back({"end", end(2, 5)});
  bands.push_back({"next", detail(10)});
  EXPECT_EQ(
      layout(bands, 50),
      (Pages{{"space", "r1", "r2", "r3", "r4"}, {"space+", "r5", "r6", "r7", "r8"}, {"space+", "r9", "end", "next"}}));
}

TEST(Pagination, RepeatedHeadingsFollowTheGroupsOpenWhereThePageStarts) {
  // A unit (not repeated) holds two spaces (repeated). B's last row goes over
  // with the footers that keep with it; page 2 starts inside space B, so B's
  // heading is repeated, and not A's (closed by its footer) nor the unit's.
  const Pages pages = layout({{"unit", header(5)},
                              {"A", heading(2, 10)},
                              {"a1", row(10)},
                              {"A-end", end(2, 5)},
                              {"B", heading(2, 10)},
                              {"b1", row(10)},
                              {"b2", row(10)},
                              {"b3", row(10)},
                              {"B-end", end(2, 5)},
                              {"unit-end", footer(30)}},
                             70);
  EXPECT_EQ(pages, (Pages{{"unit", "A", "a1", "A-end", "B", "b1", "b2"}, {"B+", "b3", "B-end", "unit-end"}}));
  // A taller unit footer takes one more of B's rows along.
  const Pages tall = layout({{"unit", header(5)},
                             {"A", heading(2, 10)},
                             {"a1", row(10)},
                             {"A-end", end(2, 5)},
                             {"B", heading(2, 10)},
                             {"b1", row(10)},
                             {"b2", row(10)},
                             {"B-end", end(2, 5)},
                             {"unit-end", footer(40)}},
                            70);
  EXPECT_EQ(tall, (Pages{{"unit", "A", "a1", "A-end", "B", "b1"}, {"B+", "b2", "B-end", "unit-end"}}));
}

TEST(Pagination, APageThatStartsANewGroupRepeatsNoHeadingItCloses) {
  // A's rows fill page 1; page 2 starts with B, a heading of A's level, which
  // closes A: A is not repeated over B. A page starting at the unit's footer
  // closes the space inside it.
  EXPECT_EQ(layout({{"A", heading(2, 10)}, {"a1", row(40)}, {"B", heading(2, 10)}, {"b1", row(40)}}, 50),
            (Pages{{"A", "a1"}, {"B", "b1"}}));
  EXPECT_EQ(layout({{"unit", heading(1, 5)}, {"A", heading(2, 10)}, {"a1", row(35)}, {"unit-end", end(1, 20)}}, 50),
            (Pages{{"unit", "A", "a1"}, {"unit+", "unit-end"}}));
}

TEST(Pagination, AHeadingNeverStaysAtAPageFootWithFewerThanTwoOfItsRows) {
  // 82 + heading 10 + one row 5 = 97 would fit, but two rows (102) do not: the
  // heading moves whole, with its rows.
  EXPECT_EQ(
      layout({{"w0", detail(82)}, {"space", heading(2, 10, 2)}, {"r1", row(5)}, {"r2", row(5)}, {"r3", row(5)}}, 100),
      (Pages{{"w0"}, {"space", "r1", "r2", "r3"}}));
  // With room for two rows it stays, and the third row starts the next page
  // under the repeated heading.
  EXPECT_EQ(
      layout({{"w0", detail(80)}, {"space", heading(2, 10, 2)}, {"r1", row(5)}, {"r2", row(5)}, {"r3", row(5)}}, 100),
      (Pages{{"w0", "space", "r1", "r2"}, {"space+", "r3"}}));
  // A group of one row keeps it and its footer; the count stops at the group's
  // end, so the next group's heading is free to go to the next page.
  EXPECT_EQ(layout({{"w0", detail(70)},
                    {"A", heading(2, 10, 2)},
                    {"a1", row(5)},
                    {"A-end", end(2, 5)},
                    {"B", heading(2, 10, 2)},
                    {"b1", row(5)},
                    {"b2", row(5)}},
                   100),
            (Pages{{"w0", "A", "a1", "A-end"}, {"B", "b1", "b2"}}));
}

TEST(Pagination, ABlockThatFitsNoPageUnderItsRepeatedHeadingStillMovesOn) {
  // The repeated heading (30) leaves 20 of 50 on a new page; a row of 25
  // cannot fit there, so it gets that page to itself (cut at the foot) and the
  // report goes on.
  EXPECT_EQ(layout({{"space", heading(2, 30)}, {"r1", row(20)}, {"r2", row(25)}, {"r3", row(5)}}, 50),
            (Pages{{"space", "r1"}, {"space+", "r2"}, {"space+", "r3"}}));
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
