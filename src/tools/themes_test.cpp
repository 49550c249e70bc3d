/*
 * Checks reading and saving of the theme tables against real files in a temporary folder. The
 * fixture fills the folder from the shipped data and opens a data module on it; a case then spoils
 * or saves a table, reopens the connection and looks at what a new start would read. Reopening
 * between writing and reading makes the result come from the files. Passwords are part of the
 * state: reopen forgets the session's old ones before it registers the given one.
 */
#include "tools/themes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/pdx/error.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using store::testing::kTestPassword;

// Covers one filled box, none and all three; with none filled the result must equal the live
// theme.
TEST(Themes, FontBoxesLeftEmptyKeepTheLiveNames) {
  const FontTheme live{"mitra", "Traffic", "Titr"};
  EXPECT_EQ(withFontBoxes(live, "", "Zar", ""), (FontTheme{"mitra", "Zar", "Titr"}));
  EXPECT_EQ(withFontBoxes(live, "", "", ""), live);
  EXPECT_EQ(withFontBoxes(live, "Nazanin", "Lotus", "Yekan"), (FontTheme{"Nazanin", "Lotus", "Yekan"}));
}

// A data folder made from the shipped sources, its theme tables protected with the test
// password, and the data module on it.
class ThemeTables : public ::testing::Test {
 public:
  void SetUp() override { fresh(); }
  // Brings the folder back to its shipped state, so damage done by one case does not reach the
  // next. The connection is closed before the files under it are deleted, and the password is
  // reset in case a case had changed it.
  void fresh() {
    DM1.Database1.close();
    password = kTestPassword;
    for (const auto& e : fs::directory_iterator(folder.path())) fs::remove_all(e.path());
    store::testing::copyDemoFolder(folder.str());
    reopen(kTestPassword);
  }
  void reopen(const std::string& password) {
    DM1.setDataFolder(folder.str());
    // Without this, the right password from an earlier opening would still be known and the
    // wrong-password case would open the tables.
    session.removeAllPasswords();
    DM1.registerSessionPassword(password);
    DM1.Database1.open();
  }
  // Finds a file whatever the case of its name on disk. The argument must already be in lower
  // case; an empty path comes back when nothing matches.
  fs::path file(const std::string& lowerName) const {
    for (const auto& e : fs::directory_iterator(folder.path())) {
      std::string n = e.path().filename().string();
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (n == lowerName) return e.path();
    }
    return {};
  }
  std::string password = kTestPassword;  // of the next reopen in a case
  // Declared before the session and the data module, so it is destroyed after them, once they no
  // longer use its files.
  store::testing::TempFolder folder{"themes"};
  db::Session session;
  store::TDM1 DM1{session};
};

TEST_F(ThemeTables, TheShippedTablesHoldTheDefaults) {
  ColorTheme colors;
  FontTheme fonts;
  const ThemeLoad load = loadThemes(DM1, colors, fonts);
  // A fallback would give the same values as the shipped tables, so this check is what shows that
  // the tables were really read.
  EXPECT_FALSE(load.fellBack());
  EXPECT_EQ(colors, defaultColors());
  EXPECT_EQ(fonts, defaultFonts());
  EXPECT_FALSE(DM1.Table16.active());
  EXPECT_FALSE(DM1.Table17.active());
}

// Each way a theme table can be unusable at start: the themes fall back to the defaults,
// the load says which, and nothing is thrown.
TEST_F(ThemeTables, AnUnusableTableFallsBackToTheDefaults) {
  struct Case {
    const char* what;
    std::function<void(ThemeTables&)> spoil;
    bool colors, fonts;
  };
  const Case cases[] = {
      {"colours missing", [](ThemeTables& t) { fs::remove(t.file("bankcolors.db")); }, true, false},
      {"fonts missing", [](ThemeTables& t) { fs::remove(t.file("bankfont.db")); }, false, true},
      {"both damaged",
       [](ThemeTables& t) {
         // The stream is a temporary, so the file is written out and closed at the end of this
         // statement, before the tables are opened again.
         std::ofstream(t.file("bankcolors.db"), std::ios::binary | std::ios::trunc) << "not a table";
         std::ofstream(t.file("bankfont.db"), std::ios::binary | std::ios::trunc) << std::string(3000, '\x7f');
       },
       true, true},
      {"colours empty",
       [](ThemeTables& t) {
         t.DM1.Table16.open();
         t.DM1.Table16.first();
         t.DM1.Table16.remove();
         t.DM1.Table16.close();
       },
       true, false},
      {"a colour out of range",
       [](ThemeTables& t) {
         t.DM1.Table16.open();
         t.DM1.Table16.first();
         t.DM1.Table16.edit();
         // Below zero, the lower end of the range; the upper end has a test of its own further
         // down.
         t.DM1.Table16.fieldByName("FldText_J").setFloat(-5);
         t.DM1.Table16.post();
         t.DM1.Table16.close();
       },
       true, false},
      {"wrong password", [](ThemeTables& t) { t.password = "11111"; }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order is fixed: restore the folder, spoil it, then reopen with the password the case may
    // have changed.
    fresh();
    c.spoil(*this);
    reopen(password);  // the connection reads the files anew
    ColorTheme colors;
    // Recognisable starting values, here and in the fonts, so a load that reported a fallback but
    // left its arguments alone would be noticed.
    colors.values.fill(7);
    FontTheme fonts{"a", "b", "c"};
    ThemeLoad load;
    ASSERT_NO_THROW(load = loadThemes(DM1, colors, fonts));
    EXPECT_EQ(load.colorsFellBack, c.colors);
    EXPECT_EQ(load.fontsFellBack, c.fonts);
    EXPECT_TRUE(load.fellBack());
    EXPECT_EQ(colors, defaultColors());  // stored or fallen back, these are the defaults
    EXPECT_EQ(fonts, defaultFonts());
  }
}

TEST_F(ThemeTables, SavedColoursAreWhatTheNextStartReads) {
  ColorTheme picked = defaultColors();
  picked.at(ThemeGroup::G, ThemeRole::Win) = storedColor(10, 20, 30);
  // The largest allowed colour, which must be stored and read back without being refused.
  picked.at(ThemeGroup::R, ThemeRole::TextMenu) = 0xFFFFFF;
  saveColors(DM1, kTestPassword, picked);
  reopen(kTestPassword);
  EXPECT_EQ(storedColors(DM1), picked);

  // Reset: every group back to the defaults, in the table too.
  saveColors(DM1, kTestPassword, defaultColors());
  reopen(kTestPassword);
  ColorTheme colors;
  FontTheme fonts;
  EXPECT_FALSE(loadThemes(DM1, colors, fonts).fellBack());
  EXPECT_EQ(colors, defaultColors());
}

// Saving writes all three font fields, so the two left empty in the window must already carry
// their live names when saveFonts is called.
TEST_F(ThemeTables, SavingOnlyThePrintFontRewritesTheOthersUnchanged) {
  const FontTheme saved = withFontBoxes(defaultFonts(), "", "Lotus", "");
  saveFonts(DM1, kTestPassword, saved);
  reopen(kTestPassword);
  ColorTheme colors;
  FontTheme fonts;
  loadThemes(DM1, colors, fonts);
  EXPECT_EQ(fonts, (FontTheme{"mitra", "Lotus", "Titr"}));
}

TEST_F(ThemeTables, SavingRemakesAMissingOrDamagedTableProtected) {
  // Closed first, so that the files are changed while no connection is open on them.
  DM1.Database1.close();
  fs::remove(file("bankcolors.db"));
  std::ofstream(file("bankfont.db"), std::ios::binary | std::ios::trunc) << "damaged";
  reopen(kTestPassword);
  ColorTheme picked = defaultColors();
  picked.at(ThemeGroup::V, ThemeRole::Menu) = storedColor(1, 2, 3);
  saveColors(DM1, kTestPassword, picked);
  // An empty print name is stored as it is and must come back empty, not as the default.
  saveFonts(DM1, kTestPassword, {"Nazanin", "", "Titr"});
  reopen(kTestPassword);
  ColorTheme colors;
  FontTheme fonts;
  EXPECT_FALSE(loadThemes(DM1, colors, fonts).fellBack());
  EXPECT_EQ(colors, picked);
  EXPECT_EQ(fonts, (FontTheme{"Nazanin", "", "Titr"}));
  // Without the password the new tables do not open.
  reopen("");
  EXPECT_TRUE(loadThemes(DM1, colors, fonts).colorsFellBack);
  // storedColors closes its table and rethrows, so the table layer's own error type reaches the
  // caller.
  EXPECT_THROW(storedColors(DM1), pdx::Error);
}

TEST_F(ThemeTables, AStoredColourIsNotReadAsAnotherWhenItIsNotAColour) {
  DM1.Table16.open();
  DM1.Table16.first();
  DM1.Table16.edit();
  // One above the largest colour, 16777215. Cut down to three bytes it would read as 0, a valid
  // colour, so it must be refused and not trimmed.
  DM1.Table16.fieldByName("FldWin_R").setFloat(16777216);
  DM1.Table16.post();
  DM1.Table16.close();
  EXPECT_THROW(storedColors(DM1), std::runtime_error);
}

}  // namespace
}  // namespace tools
