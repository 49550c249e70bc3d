/*
 * Exercises the colour and font windows on live themes owned by the fixture, with a real table
 * behind them in a temporary folder. The apply operations only count their calls, so a test can
 * tell a changed live theme, a stored one and an applied one apart. Dialog answers are queued
 * before the click that asks for them, and messages are recorded.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/db/session.h"
#include "platform/ui/appearance.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"
#include "tools/ui/color_window.h"
#include "tools/ui/font_window.h"

namespace tools {
namespace {

using store::testing::kTestPassword;

// The program around the theme windows: live themes as start-up reads them, a data
// module on a made data folder, and counters of the apply operations.
class ThemeWindows : public ::testing::Test {
 protected:
  // The password is registered before the database opens because the theme tables need it; a test
  // below removes it to make reading fail. loadThemes then gives the live themes their starting
  // values from the copied tables.
  ThemeWindows() {
    ui::test::application();
    store::testing::copyDemoFolder(folder.str());
    DM1.setDataFolder(folder.str());
    DM1.registerSessionPassword(kTestPassword);
    DM1.Database1.open();
    loadThemes(DM1, colors, fonts);
  }
  // The links point into the fixture, so a window made from them must not outlive the test; each
  // test keeps its windows as locals. The values follow the field order of ThemeLinks.
  ThemeLinks links() {
    return {&colors, &fonts, [this] { ++colorApplied; }, [this] { ++fontApplied; }, &DM1, [] { return kTestPassword; }};
  }

  store::testing::TempFolder folder{"theme-windows"};
  db::Session session;
  store::TDM1 DM1{session};
  ColorTheme colors;
  FontTheme fonts;
  int colorApplied = 0, fontApplied = 0;
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
};

TEST_F(ThemeWindows, GroupsShowTheirLiveColoursInSwatchesAndPreview) {
  // Nine different numbers, so that a swatch or preview part painted from the wrong role or
  // channel cannot pass by chance.
  colors.at(ThemeGroup::G, ThemeRole::Win) = storedColor(1, 2, 3);
  colors.at(ThemeGroup::G, ThemeRole::Menu) = storedColor(4, 5, 6);
  colors.at(ThemeGroup::G, ThemeRole::TextMenu) = storedColor(7, 8, 9);
  TFormColor window(links());
  window.runOpenHooks();
  EXPECT_TRUE(window.radios[0]->isChecked());
  EXPECT_EQ(window.swatchColor(0), QColor(192, 192, 192));
  EXPECT_EQ(window.previewHeader->text(), "ايجاد و ويرايش");

  const struct {
    int group;
    QColor win, menu, textMenu;
    const char* caption;
  } cases[] = {
      {2, QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9), "تهيه گزارشها"},
      {4, QColor(192, 192, 192), QColor(133, 150, 148), QColor(0, 0, 0), "راهنما"},
  };
  for (const auto& c : cases) {
    // Clicks the button itself, which checks the connection to RadioClick as well.
    window.radios[c.group]->click();
    EXPECT_EQ(window.group(), c.group);
    EXPECT_EQ(window.swatchColor(0), c.win);
    EXPECT_EQ(window.swatchColor(3), c.menu);
    EXPECT_EQ(window.previewHeader->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(window.previewBody->palette().color(QPalette::Window), c.win);
    EXPECT_EQ(window.previewOptions[0]->palette().color(QPalette::Window), c.menu);
    EXPECT_EQ(window.previewOptions[0]->palette().color(QPalette::WindowText), c.textMenu);
  }
}

TEST_F(ThemeWindows, APickedColourIsLiveAtOnceAndApplyDiscardsItUnlessSaved) {
  TFormColor window(links());
  window.runOpenHooks();
  window.RadioClick(3);
  // The answer waits for the next colour dialog, which the click on the swatch opens.
  answers.answerNextColor(QColor(250, 0, 0));
  window.SwatchClick(1);
  // Group 3 with role 1 has to land in J and Bktext, and in the live theme itself rather than in a
  // copy held by the window.
  EXPECT_EQ(colors.at(ThemeGroup::J, ThemeRole::Bktext), storedColor(250, 0, 0));
  EXPECT_EQ(window.swatchColor(1), QColor(250, 0, 0));
  EXPECT_EQ(window.previewBoxes[0]->palette().color(QPalette::Base), QColor(250, 0, 0));
  EXPECT_EQ(colorApplied, 0) << "the working windows wait for the apply";

  // A cancelled pick changes nothing.
  answers.answerNextColor(std::nullopt);
  window.SwatchClick(0);
  // 12632256 is 0xC0C0C0, that is 192 in each of its three bytes: the value from before the
  // cancelled pick.
  EXPECT_EQ(colors.at(ThemeGroup::J, ThemeRole::Win), 12632256);

  // Apply without saving: the stored colours come back and are applied.
  window.Button2Click();
  // The pick was never stored, so reading the table again loses it. The demo tables hold the
  // default colours, which is why the result can be compared with them.
  EXPECT_EQ(colors, defaultColors());
  EXPECT_EQ(colorApplied, 1);
  EXPECT_EQ(window.swatchColor(1), QColor(241, 239, 226));

  // Saved, then applied: the pick stays.
  answers.answerNextColor(QColor(250, 0, 0));
  window.SwatchClick(1);
  window.Button1Click();
  window.Button2Click();
  EXPECT_EQ(colors.at(ThemeGroup::J, ThemeRole::Bktext), storedColor(250, 0, 0));
  // Read from the table anew, so the check covers what was written and not just what is live.
  EXPECT_EQ(storedColors(DM1), colors);
  EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(ThemeWindows, DefaultColoursResetEveryGroupStoreAndApply) {
  // Both the live and the stored colours are moved away from the defaults first; otherwise the
  // checks below would hold without any reset.
  for (auto& v : colors.values) v = 0x123456;
  saveColors(DM1, kTestPassword, colors);
  TFormColor window(links());
  window.DefaultColors();
  EXPECT_EQ(colors, defaultColors());
  EXPECT_EQ(storedColors(DM1), defaultColors());
  EXPECT_EQ(colorApplied, 1);
}

TEST_F(ThemeWindows, ATableThatCannotBeReadKeepsTheLiveColoursWithAMessage) {
  TFormColor window(links());
  // An unsaved colour serves as a marker: had the failed reading replaced the live theme even in
  // part, it would be gone.
  colors.at(ThemeGroup::V, ThemeRole::Win) = storedColor(9, 9, 9);
  // The database is reopened without passwords, so the failure comes from the protected table and
  // not from a closed database.
  DM1.Database1.close();
  session.removeAllPasswords();  // the stored table no longer opens
  DM1.Database1.open();
  window.Button2Click();
  EXPECT_EQ(answers.messages().size(), 1);
  EXPECT_EQ(colors.at(ThemeGroup::V, ThemeRole::Win), storedColor(9, 9, 9));
  // The apply still runs once after the failed reading, with the live colours as they stand.
  EXPECT_EQ(colorApplied, 1);
}

TEST_F(ThemeWindows, FontBoxesPickedSavedAndApplied) {
  TFormFont window(links());
  window.runOpenHooks();
  EXPECT_TRUE(window.Edit1->text().isEmpty()) << "never filled from the stored names";
  answers.answerNextFont(QFont(QStringLiteral("DejaVu Serif")));
  window.Button2->click();
  EXPECT_EQ(window.Edit2->text(), "DejaVu Serif");
  // An empty answer stands for a cancelled dialog, which must leave the box empty.
  answers.answerNextFont(std::nullopt);
  window.Button1->click();
  EXPECT_TRUE(window.Edit1->text().isEmpty());

  // Only the print box is filled: only the print font changes; all three are stored.
  window.Button4->click();
  EXPECT_EQ(fonts, (FontTheme{"mitra", "DejaVu Serif", "Titr"}));
  // Saving alone must not touch the working windows.
  EXPECT_EQ(fontApplied, 0);
  // loadThemes fills both themes, so a spare colour theme takes the part not looked at here.
  FontTheme stored;
  ColorTheme ignored;
  loadThemes(DM1, ignored, stored);
  EXPECT_EQ(stored, fonts);
  window.Button5->click();
  EXPECT_EQ(fontApplied, 1);

  // A "." typed in a box empties it.
  ui::test::pressKey(window.Edit2, Qt::Key_Period, QStringLiteral("."));
  EXPECT_TRUE(window.Edit2->text().isEmpty());
}

TEST_F(ThemeWindows, DefaultFontsStoredAndApplied) {
  // Names unlike the defaults, so that the reset is visible.
  fonts = {"a", "b", "c"};
  TFormFont window(links());
  window.DefaultFonts();
  EXPECT_EQ(fonts, defaultFonts());
  EXPECT_EQ(fontApplied, 1);
  FontTheme stored;
  ColorTheme ignored;
  loadThemes(DM1, ignored, stored);
  EXPECT_EQ(stored, defaultFonts());
}

TEST_F(ThemeWindows, EscapeClosesBoth) {
  TFormColor color(links());
  TFormFont font(links());
  color.runOpenHooks();
  font.runOpenHooks();
  // Escape is sent to a child of each window, which proves that the key reaches the form from the
  // focused control.
  ui::test::pressKey(color.radios[0], Qt::Key_Escape);
  ui::test::pressKey(font.Edit1, Qt::Key_Escape);
  EXPECT_FALSE(color.isOpen());
  EXPECT_FALSE(font.isOpen());
}

}  // namespace
}  // namespace tools
