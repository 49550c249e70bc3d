/*
 * Checks that the default colours agree with the packed stored form in every group, and that field
 * names follow the order of the values.
 */
#include "rows/theme_values.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(Themes, DefaultsAreTheSameFiveColoursInEveryGroup) {
  const ColorTheme theme = defaultColors();
  for (int g = 0; g < 5; ++g) {
    const auto group = static_cast<ThemeGroup>(g);
    EXPECT_EQ(theme.at(group, ThemeRole::Win), storedColor(192, 192, 192));
    EXPECT_EQ(theme.at(group, ThemeRole::Bktext), storedColor(241, 239, 226));
    EXPECT_EQ(theme.at(group, ThemeRole::Text), 0);
    EXPECT_EQ(theme.at(group, ThemeRole::Menu), storedColor(133, 150, 148));
    EXPECT_EQ(theme.at(group, ThemeRole::TextMenu), 0);
  }
  // Pins the packed number itself: 192 * 65536 + 192 * 256 + 192 = 12632256.
  EXPECT_EQ(theme.at(ThemeGroup::R, ThemeRole::Win), 12632256);
  EXPECT_EQ(defaultFonts(), (FontTheme{"mitra", "Traffic", "Titr"}));
  EXPECT_EQ(ColorTheme::fieldName(0), "FldWin_V");
  EXPECT_EQ(ColorTheme::fieldName(12), "FldText_G");
  EXPECT_EQ(ColorTheme::fieldName(24), "FldTextMenu_R");
}

}  // namespace
}  // namespace tools
