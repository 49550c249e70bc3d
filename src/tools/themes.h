// The colour and font themes' one-record tables BankColors.DB (Table16) and BankFont.DB
// (Table17) of the data folder, both protected with the session password; their values
// and defaults are plain values below the shell (rows/theme_values.h).
//
// Reading never stops the program: a theme table that is missing, empty, damaged or
// holds no usable colour gives the defaults, and the caller shows kThemeFallback once.
// Writing recreates a table that is missing or damaged (it holds nothing but the theme);
// any other failure (a lock held elsewhere, a refused write) passes through as the data
// layer's error, and the table is left as it was.
//
// Who: the user-interface thread; the data module's connection must be open.
#pragma once

#include <string>

#include "rows/theme_values.h"

namespace store {
class TDM1;
}

namespace tools {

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
