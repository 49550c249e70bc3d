/*
 * Copies the first row of the two theme tables into the colour and font values in memory; an empty
 * table leaves the values it would have filled as they were.
 */
#include "shell/live_theme.h"

#include "platform/db/field.h"
#include "store/data_module.h"

namespace shell {

std::string ColorTheme::fieldName(int index) {
  static const char* const roles[] = {"FldWin", "FldBktext", "FldText", "FldMenu", "FldTextMenu"};
  // The index counts five roles within each group, from 0 to 24: index 7 gives role 7 % 5 = 2 and
  // group 7 / 5 = 1, hence "FldText_T".
  static const char* const groups[] = {"V", "T", "G", "J", "R"};
  return std::string(roles[index % 5]) + "_" + groups[index / 5];
}

void loadLiveThemes(store::TDM1& DM1, ColorTheme& colors, FontTheme& fonts) {
  DM1.Table17.open();
  DM1.Table16.open();
  DM1.Table16.first();
  if (!DM1.Table16.isEmpty()) {
    for (int i = 0; i < 25; ++i) {
      colors.values[i] = DM1.Table16.fieldByName(ColorTheme::fieldName(i)).asInteger();
    }
  }
  DM1.Table17.first();
  if (!DM1.Table17.isEmpty()) {
    fonts.screen = DM1.Table17.fieldByName("FldScreenF").asString();
    fonts.print = DM1.Table17.fieldByName("FldPrintF").asString();
    fonts.printTitle = DM1.Table17.fieldByName("FldPrintFst").asString();
  }
  DM1.Table16.close();
}

}  // namespace shell
