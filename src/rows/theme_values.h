// The values of the colour and font themes of the working windows and their defaults,
// as plain values. The shell hands them to every themed window and the theme tools read
// and write them (tools/themes.h); they sit here, below both, so the shell needs neither
// the tools nor the data store to name them.
//
// Colours: 25 whole numbers in the stored form 0x00BBGGRR, group by group in the order
// V, T, G, J, R and, within a group, Win, Bktext, Text, Menu, TextMenu; the table fields
// are named role + "_" + group (FldWin_V, ...). Fonts: the screen, print and print-title
// font names (FldScreenF, FldPrintF, FldPrintFst); an empty name leaves the fonts it
// would set as designed.
//
// Who: any thread (plain values).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tools {

enum class ThemeGroup { V = 0, T = 1, G = 2, J = 3, R = 4 };
enum class ThemeRole { Win = 0, Bktext = 1, Text = 2, Menu = 3, TextMenu = 4 };

struct ColorTheme {
  std::array<std::int64_t, 25> values{};

  std::int64_t& at(ThemeGroup group, ThemeRole role) {
    return values[static_cast<int>(group) * 5 + static_cast<int>(role)];
  }
  std::int64_t at(ThemeGroup group, ThemeRole role) const {
    return values[static_cast<int>(group) * 5 + static_cast<int>(role)];
  }
  bool operator==(const ColorTheme&) const = default;

  // "FldWin_V" ... "FldTextMenu_R", index 0 to 24 in the order of `values`.
  static std::string fieldName(int index);
};

struct FontTheme {
  std::string screen;      // FldScreenF
  std::string print;       // FldPrintF
  std::string printTitle;  // FldPrintFst
  bool operator==(const FontTheme&) const = default;
};

// Every group: window grey (192, 192, 192) 12632256, input boxes (241, 239, 226)
// 14872561, texts black 0, option areas (133, 150, 148) 9737861, option texts black 0.
ColorTheme defaultColors();
// Screen "mitra", print "Traffic", print titles "Titr".
FontTheme defaultFonts();

// A stored colour's parts (0x00BBGGRR) and the stored form of red, green and blue.
inline int redOf(std::int64_t c) { return static_cast<int>(c & 0xFF); }
inline int greenOf(std::int64_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blueOf(std::int64_t c) { return static_cast<int>((c >> 16) & 0xFF); }
inline std::int64_t storedColor(int red, int green, int blue) {
  return static_cast<std::int64_t>(red) | (static_cast<std::int64_t>(green) << 8) |
         (static_cast<std::int64_t>(blue) << 16);
}

}  // namespace tools
