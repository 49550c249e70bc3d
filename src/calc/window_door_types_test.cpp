/*
 * Pins the type table and the chooser rules to literal values, so that a changed caption, U-value
 * or field name shows up here. The tests cover the table's order and contents, lookup at and
 * beyond its ends, which codes each chooser accepts, and the fields tied to each case.
 */
#include "calc/window_door_types.h"

#include <gtest/gtest.h>

#include <string>

#include "common/number_parse.h"

namespace calc {
namespace {

TEST(WindowDoorTypes, CodesCaptionsAndUValues) {
  const auto types = windowDoorTypes();
  ASSERT_EQ(types.size(), 13u);
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Lookup by code indexes the table, so a row out of order would return the wrong type.
    EXPECT_EQ(types[i].code, static_cast<int>(i) + 1);
    // The number and the text written into the box agree.
    EXPECT_EQ(types[i].uValue, common::toFloat(types[i].uValueText)) << types[i].code;
  }
  EXPECT_EQ(types[0].caption, "پنجره تك شيشه اي معمولي");
  EXPECT_EQ(types[0].uValueText, "1.23");
  EXPECT_EQ(types[3].uValueText, "0.7");
  // Two blanks before the last word.
  EXPECT_EQ(types[4].caption, "درب تمام چوبي به ضخامت دو  اينچ");
  EXPECT_EQ(types[7].uValueText, "1.2");
  EXPECT_EQ(types[12].caption, "درب ورودي راهرو(تمام شيشه اي)");
  EXPECT_EQ(types[12].uValueText, "0.6");
}

TEST(WindowDoorTypes, LookupByCode) {
  ASSERT_NE(windowDoorType(12), nullptr);
  EXPECT_EQ(windowDoorType(12)->caption, "درب ورودي راهرو(نيمه شيشه اي)");
  EXPECT_EQ(windowDoorType(12)->uValueText, "0.45");
  // 0 and 14 sit just outside the range on either side, where an off-by-one would show.
  for (int none : {0, -1, 14, 100}) EXPECT_EQ(windowDoorType(none), nullptr) << none;
}

// The pairs include both sides of the border between codes 3 and 4, unknown cases 0 and 5, and
// codes 0 and 14, which no chooser takes.
TEST(WindowDoorTypes, ChoosersServeTheirOwnKind) {
  const struct {
    int chooserCase, code;
    bool accepted;
  } cases[] = {
      {1, 1, true},  {2, 3, true},  {1, 4, false}, {2, 13, false}, {3, 4, true},   {4, 13, true},
      {3, 3, false}, {4, 1, false}, {0, 1, false}, {5, 4, false},  {3, 14, false}, {1, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooserAccepts(c.chooserCase, c.code), c.accepted) << c.chooserCase << "/" << c.code;
  }
  EXPECT_TRUE(isWindowType(3));
  EXPECT_FALSE(isWindowType(4));
  EXPECT_TRUE(isDoorType(4));
  EXPECT_FALSE(isDoorType(14));
}

TEST(WindowDoorTypes, ChooserCaseFields) {
  const struct {
    int c;
    const char* uField;
    const char* codeField;
  } cases[] = {
      {1, "Win_K", "W_K"},
      {2, "Win_D", "W_D"},
      {3, "DOR_K", "D_K"},
      {4, "DOR_D", "D_D"},
  };
  for (const auto& c : cases) {
    const ChooserCase* found = chooserCase(c.c);
    // The assertion stops the test here, before a null pointer is read below.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->uValueField, c.uField);
    EXPECT_EQ(found->codeField, c.codeField);
  }
  EXPECT_EQ(chooserCase(0), nullptr);
  EXPECT_EQ(chooserCase(5), nullptr);
}

}  // namespace
}  // namespace calc
