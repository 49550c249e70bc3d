/*
 * Builds titles from one sample project and compares the finished strings, which pins wording,
 * spacing and number format together. Each test starts from tabriz(), varies the city, floor count
 * or rotation, and reads the result of makeBookletTitle.
 */
#include "booklet/booklet_title.h"

#include <gtest/gtest.h>

#include <string>

#include "booklet/booklet_texts.h"

namespace booklet {
namespace {

// Returned by value, so a test may alter its copy. Fields not set here stay 0 or empty, and tests
// rely on that: the inside wall line needs an empty layers[1] and a VAL_D of 0.
BookletTitleInput tabriz() {
  BookletTitleInput in;
  in.SHPROJE = 4;
  in.NAME = "برج";
  in.SHAHR = "تبريز";
  in.CoN = "شركت نمونه";
  in.EngN = "مهندس";
  in.DATE1 = "1402/10/05";
  in.city = CityRow{75, 4500, -5.5};
  in.W_K = 2;
  in.Win_K = 0.65;
  in.D_D = 0;
  in.DOR_D = 0.4;
  in.VAL_K = 0.28;
  in.layers[0] = {"4", "", "", "", "", "1"};
  return in;
}

TEST(BookletTitle, CityValuesWithTrailingMinus) {
  const BookletTitle t = makeBookletTitle(tabriz(), 3, 0);
  EXPECT_EQ(t.humidity, "75");
  EXPECT_EQ(t.altitude, "4500");
  EXPECT_EQ(t.designTemperature, "5.5-");
  EXPECT_EQ(t.projectNumber, "4");
  EXPECT_EQ(t.floorCountWords, "سه");
  EXPECT_EQ(t.rotationLine, "");
}

TEST(BookletTitle, AMissingCityLeavesItsThreeValuesBlank) {
  BookletTitleInput in = tabriz();
  in.city.reset();
  const BookletTitle t = makeBookletTitle(in, 3, 0);
  EXPECT_EQ(t.humidity, "");
  EXPECT_EQ(t.altitude, "");
  EXPECT_EQ(t.designTemperature, "");
  EXPECT_EQ(t.city, "تبريز") << "the city's name still prints";
}

TEST(BookletTitle, MaterialWindowAndDoorLines) {
  const BookletTitle t = makeBookletTitle(tabriz(), 3, 90);
  EXPECT_EQ(t.lines[kOutsideWall], "آجرمعمولي4اينچ,اندودسيمان1اينچ,  ضريب هدايت=0.28");
  EXPECT_EQ(t.lines[kInsideWall], "  ضريب هدايت=0") << "no layer row: the U-value part alone";
  EXPECT_EQ(t.lines[kOutsideWindow], "پنجره با دو لايه شيشه با فاصله 0/5 اينچ،  ضريب هدايت=0.65");
  EXPECT_EQ(t.lines[kInsideDoor], "") << "a door code of 0 leaves the line empty";
  EXPECT_EQ(t.rotationLine, rotationLine(90));
  EXPECT_NE(t.rotationLine.find("90"), std::string::npos);
}

TEST(BookletTitle, FloorCountsInWords) {
  struct Case {
    int floors;
    const char* words;
  };
  // 0 has a word of its own, 50 is still written in words and 51 falls back to digits.
  for (const Case& c : {Case{0, "همكف"}, Case{10, "ده"}, Case{21, "بيست\u200Cويك"}, Case{35, "سي\u200Cوپنج"},
                        Case{49, "چهل\u200Cونه"}, Case{50, "پنجاه"}, Case{51, "51"}}) {
    EXPECT_EQ(makeBookletTitle(tabriz(), c.floors, 0).floorCountWords, c.words) << c.floors;
  }
  // Compound numbers join tens and units with a zero-width non-joiner and the letter waw. 30 and
  // 40 are skipped because they are single words.
  for (int n = 21; n <= 49; ++n) {
    if (n % 10 == 0) continue;
    EXPECT_NE(makeBookletTitle(tabriz(), n, 0).floorCountWords.find("\u200Cو"), std::string::npos) << n;
  }
}

}  // namespace
}  // namespace booklet
