// The colour and font themes of the working windows: their values, their defaults, and
// their one-record tables BankColors.DB (Table16) and BankFont.DB (Table17) of the data
// folder, both protected with the session password.
//
// Colours: 25 whole numbers in the stored form 0x00BBGGRR, group by group in the order
// V, T, G, J, R and, within a group, Win, Bktext, Text, Menu, TextMenu; the table fields
// are named role + "_" + group (FldWin_V, ...). Fonts: the screen, print and print-title
// font names (FldScreenF, FldPrintF, FldPrintFst); an empty name leaves the fonts it
// would set as designed.
//
// Reading never stops the program: a theme table that is missing, empty, damaged or
// holds no usable colour gives the defaults, and the caller shows kThemeFallback once.
// Writing recreates a table that is missing or damaged (it holds nothing but the theme);
// any other failure (a lock held elsewhere, a refused write) passes through as the data
// layer's error, and the table is left as it was.
//
// Who: the user-interface thread; the data module's connection must be open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace store {
class TDM1;
}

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

// Which themes start-up could not read (and took the defaults of) instead.
struct ThemeLoad {
  bool colorsFellBack = false;
  bool fontsFellBack = false;
  bool fellBack() const { return colorsFellBack || fontsFellBack; }
};

// Start-up's reading: opens BankFont.DB and BankColors.DB, reads their record into
// COLORS and FONTS, closes both. A theme whose table cannot be read gets its defaults.
// The session password must be registered first. Never throws for a table's fault.
ThemeLoad loadThemes(store::TDM1& DM1, ColorTheme& colors, FontTheme& fonts);

// The stored colour theme ("اعمال تغييرات" of the colour window); throws the data
// layer's error when BankColors.DB cannot be read, std::runtime_error when it is empty
// or holds a value that is not a colour.
ColorTheme storedColors(store::TDM1& DM1);

// Writes COLORS into BankColors.DB (its one record, made when there is none) after
// registering PASSWORD. See above for a missing or damaged table.
void saveColors(store::TDM1& DM1, const std::string& password, const ColorTheme& colors);

// Writes FONTS into BankFont.DB the same way.
void saveFonts(store::TDM1& DM1, const std::string& password, const FontTheme& fonts);

// The font window's save: each box that is not empty gives its live name; an empty box
// keeps the live name it had.
FontTheme withFontBoxes(FontTheme live, const std::string& screen, const std::string& print,
                        const std::string& printTitle);

// The one message start-up shows when a theme table could not be read.
inline constexpr const char* kThemeFallback =
    "جدول رنگ يا قلم پنجره ها پيدا نشد يا خراب است؛ رنگ و قلم پيش فرض به كار رفت.";

}  // namespace tools
