/*
 * Compares the booklet phrases with literal expected texts, including empty input, codes without a
 * type and the last layer field. Where a zero-width non-joiner matters it is joined in by name,
 * since a lost one is hard to see in a literal.
 */
#include "booklet/booklet_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace booklet {
namespace {

// Matches the three bytes that the code under test writes only when string literals are encoded as
// UTF-8.
const std::string kZwnj = "\u200C";

TEST(BookletTexts, FloorCountInWords) {
  EXPECT_EQ(floorCountWords(3), "سه");
  EXPECT_EQ(floorCountWords(21), "بيست" + kZwnj + "ويك");
  EXPECT_EQ(floorCountWords(51), "51");
}

TEST(BookletTexts, MaterialsTextRunsTheUsedLayersTogether) {
  std::array<std::string, 28> typ{};
  typ[0] = "4";  // Typ1
  typ[5] = "1";  // Typ6
  EXPECT_EQ(materialsText(typ), "آجرمعمولي4اينچ,اندودسيمان1اينچ,");
  typ[27] = "0.5";  // Typ28, the last field
  EXPECT_EQ(materialsText(typ), "آجرمعمولي4اينچ,اندودسيمان1اينچ,نئوپان0.5اينچ,");
  // The two empty results come about differently: here the loop never runs, while below it skips
  // each of the 28 blank fields.
  EXPECT_EQ(materialsText({}), "");                             // no layer row
  EXPECT_EQ(materialsText(std::array<std::string, 28>{}), "");  // a row with no layer
}

TEST(BookletTexts, CompoundMaterialNamesKeepTheirWordsApart) {
  std::array<std::string, 28> typ{};
  typ[18] = "2";  // Typ19
  EXPECT_EQ(materialsText(typ), "پوكه" + kZwnj + "سقف2اينچ,");
  // The trailing space belongs to the name: without it a thickness of 4 would run into the 20 and
  // read as 204.
  EXPECT_EQ(std::string(kMaterialNames[23]), "تيرچه" + kZwnj + "بلوك20 ");
}

TEST(BookletTexts, WindowAndDoorLines) {
  EXPECT_EQ(windowDoorLine(2, 0.65), "پنجره با دو لايه شيشه با فاصله 0/5 اينچ،  ضريب هدايت=0.65");
  EXPECT_EQ(windowDoorLine(8, 1.2), "درب تمام فلزي،  ضريب هدايت=1.2");
  EXPECT_EQ(windowDoorLine(0, 0.7), "");
  EXPECT_EQ(windowDoorLine(-1, 0.7), "");
  EXPECT_EQ(windowDoorLine(14, 0.7), "،  ضريب هدايت=0.7");  // no such type: no caption
}

TEST(BookletTexts, WallAndRoofLines) {
  EXPECT_EQ(wallRoofLine("آجرمعمولي4اينچ,اندودسيمان1اينچ,", 0.28), "آجرمعمولي4اينچ,اندودسيمان1اينچ,  ضريب هدايت=0.28");
  EXPECT_EQ(wallRoofLine("", 0.3), "  ضريب هدايت=0.3");
}

TEST(BookletTexts, RotationLine) {
  EXPECT_EQ(rotationLine(0), "");
  EXPECT_EQ(rotationLine(45), " (چرخش پلان درجهت عقربه" + kZwnj + "هاي ساعت45درجه)");
  EXPECT_EQ(rotationLine(315), " (چرخش پلان درجهت عقربه" + kZwnj + "هاي ساعت315درجه)");
}

TEST(BookletTexts, PhrasesWithRestoredNonJoiners) {
  EXPECT_EQ(std::string(kApplianceSuffix), " لحاظ شده" + kZwnj + "است");
  EXPECT_EQ(std::string(kSpaceLoadEnd), " محاسبه شده" + kZwnj + "است");
  // Searches for this one joint only, so the rest of the heading is not pinned here.
  EXPECT_NE(std::string(kMaterialsHeading).find("درجداره" + kZwnj + "ها"), std::string::npos);
  EXPECT_EQ(spaceLoadMiddle(false), " با احتساب ضرايب( Btu/h )");
  EXPECT_EQ(spaceLoadMiddle(true), " با احتساب ضرايب وبار ناشي از وسايل گرمازا ( Btu/h )");
}

}  // namespace
}  // namespace booklet
