// The live themes in the deletion window and the copy, backup and restore window: the
// screen font on their grids, captions, boxes and label buttons, the print-title font
// on the copy window's title line alone, and the deletion window's two colour groups.
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "rows/theme_values.h"
#include "store/ui/store_ui_test_support.h"

namespace store::testing {
namespace {

using StoreWindowsThemeTest = StoreWindowsTest;

// QWidget::font() gives the requested family name, so these checks hold even where the named face
// is not installed on the machine.
QString family(const QWidget* w) { return w->font().family(); }

TEST_F(StoreWindowsThemeTest, ScreenFontReachesTheDeletionWindow) {
  Form16->applyScreenFont(QStringLiteral("Nazli"));
  for (QWidget* w : std::initializer_list<QWidget*>{Form16->DBGrid1, Form16->DBGrid2, Form16->DBGrid3, Form16->DBGrid4,
                                                    Form16->Label4, Form16->Label6})
    EXPECT_EQ(family(w), QStringLiteral("Nazli")) << w->objectName().toStdString();
  EXPECT_EQ(Form16->Label4->font().pixelSize(), 18) << "only the name changes";
  EXPECT_TRUE(Form16->Label4->font().bold());
  // Runs after "Nazli" is set, so a call that reset the grid to the default face would be told
  // apart from one that leaves it alone.
  Form16->applyScreenFont(QString());
  EXPECT_EQ(family(Form16->DBGrid3), QStringLiteral("Nazli")) << "an empty name keeps the face";
}

TEST_F(StoreWindowsThemeTest, ScreenFontReachesTheCopyWindowAndTheTitleFontItsTitleLine) {
  // Taken before the first applyFonts, since both the whole-font check and the later size check
  // compare against it.
  const QFont titleBefore = Form17->Label13->font();
  Form17->applyFonts({"Nazli", "Zar", ""});
  for (QWidget* w : std::initializer_list<QWidget*>{Form17->DBGrid2, Form17->DBEdit2, Form17->Edit2, Form17->Edit3,
                                                    Form17->Label1, Form17->Label22})
    EXPECT_EQ(family(w), QStringLiteral("Nazli")) << w->objectName().toStdString();
  EXPECT_EQ(Form17->Label13->font(), titleBefore) << "the title line never takes the screen font";

  // The reverse of the first call: with the screen name empty and only the title name given,
  // Label13 changes family and Edit2 must still hold the "Nazli" of the earlier call.
  Form17->applyFonts({"", "", "Titr"});
  EXPECT_EQ(family(Form17->Label13), QStringLiteral("Titr"));
  EXPECT_EQ(Form17->Label13->font().pixelSize(), titleBefore.pixelSize());
  EXPECT_EQ(family(Form17->Edit2), QStringLiteral("Nazli"));
}

TEST_F(StoreWindowsThemeTest, DeletionGridsFollowGroupGAndItsPanelsGroupJ) {
  using tools::ThemeGroup;
  using tools::ThemeRole;
  // Starts from the full default theme, so the groups and roles not set below still have values
  // when applyColors reads them.
  tools::ColorTheme theme = tools::defaultColors();
  theme.at(ThemeGroup::G, ThemeRole::Win) = tools::storedColor(10, 20, 30);
  // Differs from G in every channel: a swap of the two groups, or of red and blue on the way from
  // storedColor to QColor, would fail the checks below.
  theme.at(ThemeGroup::J, ThemeRole::Win) = tools::storedColor(40, 50, 60);
  theme.at(ThemeGroup::J, ThemeRole::Text) = tools::storedColor(200, 0, 0);
  Form16->applyColors(theme);
  EXPECT_EQ(Form16->DBGrid1->palette().color(QPalette::Base), QColor(10, 20, 30));
  EXPECT_EQ(Form16->palette().color(QPalette::Window), QColor(40, 50, 60));
  EXPECT_EQ(Form16->Label6->textColor(), QColor(200, 0, 0));
}

}  // namespace
}  // namespace store::testing
