/*
 * Checks the colour conversion in both directions, then applies backgrounds, text colours and font
 * names to real widgets. The results are read back from palettes, flags and fonts, so nothing has
 * to be shown or painted.
 */
#include "platform/ui/appearance.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "platform/ui/label_button.h"
#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

class AppearanceTest : public ::testing::Test {
 protected:
  // Qt widgets need an application object before they are constructed.
  void SetUp() override { test::application(); }
};

TEST_F(AppearanceTest, StoredColoursAreBlueGreenRed) {
  struct Case {
    qint64 stored;
    QColor color;
  } cases[] = {
      {0, QColor(0, 0, 0)},
      {255, QColor(255, 0, 0)},           // pure red, the hover colour
      {12632256, QColor(192, 192, 192)},  // default window grey
      {14872561, QColor(241, 239, 226)},  // default input background
      {9737861, QColor(133, 150, 148)},   // default option areas
      {0x800000, QColor(0, 0, 128)},      // navy
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorFromStored(c.stored), c.color) << c.stored;
    EXPECT_EQ(storedFromColor(c.color), c.stored) << c.stored;
  }
  // 0x1FF00FF loses its ninth digit's worth of bits above 0xFFFFFF and leaves 0xFF00FF. It stands
  // outside the table because converting back gives 0xFF00FF, not the number put in.
  EXPECT_EQ(colorFromStored(0x1FF00FF), QColor(255, 0, 255)) << "high byte ignored";
}

TEST_F(AppearanceTest, BackgroundGoesWhereEachKindOfWidgetPaintsIt) {
  QFrame panel;
  QLineEdit edit;
  QComboBox combo;
  const QColor win(192, 192, 192);
  const QColor box(241, 239, 226);
  setBackground(&panel, win);
  setBackground(&edit, box);
  setBackground(&combo, box);
  EXPECT_EQ(panel.palette().color(QPalette::Window), win);
  EXPECT_TRUE(panel.autoFillBackground()) << "a panel paints its own colour";
  EXPECT_EQ(edit.palette().color(QPalette::Base), box);
  EXPECT_EQ(combo.palette().color(QPalette::Base), box);
}

TEST_F(AppearanceTest, TextColourForLabelsEditsAndLabelButtons) {
  QLabel label;
  QLineEdit edit;
  LabelButton button(QStringLiteral("ثبت"));
  const QColor navy(0, 0, 128);
  // The casts give the list a single element type, which the compiler could not deduce from three
  // different pointer types.
  for (QWidget* w : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&edit), static_cast<QWidget*>(&button)}) {
    setTextColor(w, navy);
  }
  EXPECT_EQ(label.palette().color(QPalette::WindowText), navy);
  EXPECT_EQ(edit.palette().color(QPalette::Text), navy);
  EXPECT_EQ(button.textColor(), navy);
  // setTextColor skips the Disabled group, so the grey the button already had must survive the
  // navy.
  EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128))
      << "a disabled label button stays grey";
}

TEST_F(AppearanceTest, FontNameChangesOnlyTheFamily) {
  QLabel label;
  // Size and weight are set on purpose, so that a setter replacing the whole font would be
  // noticed.
  QFont designed(QStringLiteral("Traffic"), 14);
  designed.setBold(true);
  label.setFont(designed);
  setFontName(&label, QStringLiteral("mitra"));
  EXPECT_EQ(label.font().family(), QStringLiteral("mitra"));
  EXPECT_EQ(label.font().pointSize(), 14);
  EXPECT_TRUE(label.font().bold());
  // Both blank names come after "mitra" was set, so a name wrongly applied would change the family
  // checked below.
  setFontName(&label, QString());
  setFontName(&label, QStringLiteral("  "));
  EXPECT_EQ(label.font().family(), QStringLiteral("mitra")) << "an empty name leaves the font";
}

}  // namespace
}  // namespace ui
