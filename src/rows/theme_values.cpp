/*
 * Supplies the default themes and the table field name of each colour, treating the 25 values as
 * five groups of five roles.
 */
#include "rows/theme_values.h"

namespace tools {

namespace {

constexpr std::int64_t kWin = 12632256, kBktext = 14872561, kText = 0, kMenu = 9737861, kTextMenu = 0;

}  // namespace

// Needs an index from 0 to 24; 12 gives role 2 and group 2, FldText_G.
std::string ColorTheme::fieldName(int index) {
  static const char* const roles[] = {"FldWin", "FldBktext", "FldText", "FldMenu", "FldTextMenu"};
  static const char* const groups[] = {"V", "T", "G", "J", "R"};
  return std::string(roles[index % 5]) + "_" + groups[index / 5];
}

ColorTheme defaultColors() {
  ColorTheme theme;
  for (int g = 0; g < 5; ++g) {
    const std::int64_t group[] = {kWin, kBktext, kText, kMenu, kTextMenu};
    for (int r = 0; r < 5; ++r) theme.values[g * 5 + r] = group[r];
  }
  return theme;
}

FontTheme defaultFonts() { return {"mitra", "Traffic", "Titr"}; }

}  // namespace tools
