/*
 * Drives TForm11 through its real buttons and input boxes and compares labels, colours and result
 * cells with expected texts. The fixture swaps the message dialogs for a recorder, so a test can
 * read which messages appeared. Most expectations on units need runOpenHooks first, since opening
 * is what selects each quantity's first unit.
 */
#include "tools/ui/units_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"

namespace tools {
namespace {

// The application exists before any window of a fixture is made.
struct ApplicationFirst {
  ApplicationFirst() { ui::test::application(); }
};

class UnitsWindow : public ::testing::Test {
 protected:
  // Members are built in declaration order, so this must stay above window: Qt aborts when a
  // widget is made before the application.
  ApplicationFirst app;
  QStringList cells(int q) const {
    QStringList out;
    for (QLineEdit* c : window.panel(q).cells) out << c->text();
    return out;
  }
  QColor buttonColor(QPushButton* b) const { return b->palette().color(QPalette::Button); }
  ui::RecordingDialogs answers;
  // Declared after answers, which it refers to, and before window; destruction runs in reverse, so
  // the window goes first and the recorder last.
  ui::DialogsOverride use{answers};
  TForm11 window;
};

TEST_F(UnitsWindow, StartsOnLengthWithFirstUnits) {
  EXPECT_EQ(window.selectedQuantity(), 0);
  for (int q = 0; q < TForm11::kQuantities; ++q) {
    // The window is not open yet, so isVisible would be false for every panel; isVisibleTo asks
    // whether the panel would show with its window.
    EXPECT_EQ(window.panel(q).panel->isVisibleTo(&window), q == 0) << q;
    EXPECT_EQ(buttonColor(window.quantityButton(q)), q == 0 ? TForm11::highlighted() : TForm11::normal());
  }
  window.runOpenHooks();
  EXPECT_EQ(window.panel(0).unitLabel->text(), "(m)");
  EXPECT_EQ(window.panel(3).unitLabel->text(), "(kg)");
  EXPECT_EQ(window.panel(0).unitLabel->objectName(), "tol");
  EXPECT_EQ(window.panel(0).input->objectName(), "Et");
  EXPECT_EQ(window.panel(10).input->objectName(), "Ed1");
}

TEST_F(UnitsWindow, QuantityButtonsShowTheirPanelOnly) {
  // Ends on 0, so returning to the starting panel is covered as well.
  for (int q : {7, 10, 0}) {
    window.quantityButton(q)->click();
    EXPECT_EQ(window.selectedQuantity(), q);
    for (int i = 0; i < TForm11::kQuantities; ++i) {
      EXPECT_EQ(window.panel(i).panel->isVisibleTo(&window), i == q);
      EXPECT_EQ(buttonColor(window.quantityButton(i)), i == q ? TForm11::highlighted() : TForm11::normal());
    }
  }
}

// Typing into a quantity with a chosen input unit: what every cell shows.
TEST_F(UnitsWindow, TypingConvertsWithTheChosenInputUnit) {
  // 14 F is (14 - 32) * 5/9 = -10 C and is written "10-", whereas -40 typed in C gives F as "-40"
  // with a leading minus.
  const struct {
    int q, unit;
    const char* typed;
    QStringList cells;
  } cases[] = {
      {0, 0, "1", {"1", "100", "1000", "3.281", "39.37"}},
      {0, 3, "1", {"0.3048", "30.48", "304.8", "1", "12"}},
      {3, 2, "1", {"0.4536", "0.0004536", "1", "7"}},
      {7, 5, "100", {"98.69", "3346", "2953", "75006", "1450", "100", "102"}},
      {8, 4, "1000", {"947.8", "238.8", "0.2778", "0.3725", "1000"}},
      {10, 1, "14", {"10-", "14", "263.2", "473.7"}},
      {10, 0, "-40", {"-40", "-40", "233.2", "419.7"}},
      {11, 1, "1", {"1000", "1", "3412", "859.8", "0.2843", "0.1019"}},
  };
  window.runOpenHooks();
  for (const auto& c : cases) {
    window.QuantityClick(c.q);
    // The unit comes before the text, because a unit click alone converts nothing.
    window.panel(c.q).buttons[static_cast<std::size_t>(c.unit)]->click();
    // Setting an equal text sends no textChanged. The first two cases both type "1" in the length
    // box, so without the clear the second would keep the metre results.
    window.panel(c.q).input->clear();
    window.panel(c.q).input->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(cells(c.q), c.cells) << c.q << " " << c.typed;
  }
  EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(UnitsWindow, UnitButtonChangesTheLabelNotTheCells) {
  window.runOpenHooks();
  window.panel(0).input->setText("1");
  const QStringList before = cells(0);
  window.panel(0).buttons[3]->click();
  EXPECT_EQ(window.inputUnit(0), 3);
  EXPECT_EQ(window.panel(0).unitLabel->text(), "(ft)");
  // The cells still hold the results for 1 m although the input unit is now ft.
  EXPECT_EQ(cells(0), before);
  EXPECT_EQ(buttonColor(window.panel(0).buttons[3]), TForm11::highlighted());
  EXPECT_EQ(buttonColor(window.panel(0).buttons[0]), TForm11::normal());
  // The kj button writes Kj.
  window.panel(8).buttons[4]->click();
  EXPECT_EQ(window.panel(8).unitLabel->text(), "Kj");
  // Opening again makes every first unit the input unit; texts and results stay.
  window.close();
  window.runOpenHooks();
  EXPECT_EQ(window.inputUnit(0), 0);
  EXPECT_EQ(window.panel(0).unitLabel->text(), "(m)");
  EXPECT_EQ(window.panel(0).input->text(), "1");
  EXPECT_EQ(cells(0), before);
}

TEST_F(UnitsWindow, TextsThatAreNoNumberLeaveTheResults) {
  window.runOpenHooks();
  QLineEdit* box = window.panel(0).input;
  box->setText("2");
  // For 2 m these are 2, 200, 2000, 6.562 and 78.74.
  const QStringList shown = cells(0);
  // "2-" is refused as input even though temperature results can be written with a trailing minus.
  const struct {
    const char* text;
    bool message;
  } cases[] = {
      {"", false}, {"-", false}, {".", false}, {"-.", false}, {"1..2", true}, {"2-", true},
  };
  for (const auto& c : cases) {
    // Empties the record so that each text is judged by its own messages alone.
    answers.clear();
    box->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(cells(0), shown) << c.text;
    EXPECT_EQ(answers.messages(), c.message ? QStringList{" عدد معتبر نيست"} : QStringList{}) << c.text;
  }
}

TEST_F(UnitsWindow, KeysFilterTheBoxAndEscapeCloses) {
  window.runOpenHooks();
  QLineEdit* box = window.panel(0).input;
  // The "a" never reaches the box, so InputChange sees only "1" and then "12".
  ui::test::typeText(box, "1a2");
  EXPECT_EQ(box->text(), "12");
  EXPECT_EQ(answers.messages(), QStringList{" عدد معتبر است"});
  // Cell 1 is centimetres: 12 m is 1200 cm.
  EXPECT_EQ(cells(0).at(1), "1200");
  // The key is sent to the input box, not the window, so this also checks that the form gets
  // Escape from a focused child.
  ui::test::pressKey(box, Qt::Key_Escape);
  EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace tools
