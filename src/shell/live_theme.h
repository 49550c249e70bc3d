// The live colour and font themes: the values every themed window reads,
// held in memory for the whole run and filled from the data folder's theme
// tables at the first valid start.
//
// Colours: 25 whole numbers in the stored form 0x00BBGGRR, group by group in
// the order V, T, G, J, R and, within a group, Win, Bktext, Text, Menu,
// TextMenu; the table fields are named role + "_" + group (FldWin_V, ...).
// Fonts: the screen, print and print-title font names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace store {
class TDM1;
}

namespace shell {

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

  // "FldWin_V" ... "FldTextMenu_R", index 0 to 24 in the order of `values`.
  static std::string fieldName(int index);
};

struct FontTheme {
  std::string screen;      // FldScreenF
  std::string print;       // FldPrintF
  std::string printTitle;  // FldPrintFst
};

// Start-up's reading of the theme tables: opens BankFont.DB (Table17) and
// BankColors.DB (Table16), reads the 25 colours and the three font names into
// `colors` and `fonts`, closes BankColors.DB (BankFont.DB is left open; the
// next return to the main window closes it with the connection). Each table
// holds one record; an empty table leaves its values as they were. The session
// password must be registered first. Errors of the data layer pass through.
void loadLiveThemes(store::TDM1& DM1, ColorTheme& colors, FontTheme& fonts);

}  // namespace shell
