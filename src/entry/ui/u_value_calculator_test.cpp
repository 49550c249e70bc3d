// The U-value calculator: its result per case, the layer sets kept per project and case
// when page 1 calls, nothing kept for other callers, cancelling, and a thickness that is
// not a number.
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "entry/ui/entry_ui_test_support.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

// Drives the modal calculator by queueing an answer before the call that opens it, because that
// call returns only once the window has closed. Tests use either Form4->ask() directly or page 1's
// aid buttons and F5.
class CalculatorTest : public EntryWindowsTest {
 protected:
  // Answers the next showing by typing THICKNESSES (box index -> text) and pressing Enter.
  void answerWith(const std::vector<std::pair<int, QString>>& thicknesses, int key = Qt::Key_Return) {
    // Captured by value: the handler runs during a later showing, after this function has
    // returned.
    dialogs.answerNextModal<TForm4>([thicknesses, key](TForm4& form) {
      for (const auto& [box, text] : thicknesses) form.Edits[box]->setText(text);
      ui::test::pressKey(form.Edits[0], key, key == Qt::Key_Escape ? "\x1b" : "\r");
    });
  }
  // Records the boxes' texts as the next showing opens, then cancels.
  void peekBoxes(QStringList* seen) {
    // The texts are appended through the pointer, so the list must outlive the showing and be
    // cleared between two peeks.
    dialogs.answerNextModal<TForm4>([seen](TForm4& form) {
      for (QLineEdit* box : form.Edits) *seen << box->text();
      form.cancel();
    });
  }
  // Counts through a table of its own, leaving the data module's Table13 undisturbed.
  int layerSets() {
    db::Table sets(DM1->Database1);
    sets.setTableName("TypMas.DB");
    sets.open();
    return static_cast<int>(sets.recordCount());
  }
  static CalculatorRequest other(int calculatorCase) {
    return {calculatorCase, QStringLiteral("ديوار خارجي"), CalculatorCaller::Other, QString()};
  }
};

TEST_F(CalculatorTest, ResultPerCase) {
  struct Case {
    int calculatorCase;
    std::vector<std::pair<int, QString>> layers;
    double result;
  };
  // The divisor is the layers' resistance plus the case's surface resistance. In the first row 8
  // in of brick give 1.6, the plaster 0.28 and the surface 0.85, together 2.73; 1.1 / 2.73 =
  // 0.4029, rounded to 0.403.
  const Case cases[] = {
      {1, {{0, "8"}, {4, "1"}}, 0.403},    // 8 in common brick, 1 in plaster: 1.1 / 2.73
      {2, {{2, "4"}}, 0.474},              // 4 in hollow brick: 1.1 / 2.32
      {3, {{7, "6"}, {11, ".5"}}, 0.539},  // heavy concrete, light asphalt: 1.1 / (1.26 + 0.78)
      {4, {{16, "2"}}, 0.177},             // glass wool: 1.1 / (5 + 1.22)
      {5, {{23, "1"}}, 0.267},             // joist block: 1.1 / (2.72 + 1.4) = 0.26699
      {1, {}, 0},                          // no layers: 0, not 1.1 / 0.85
  };
  for (const Case& c : cases) {
    answerWith(c.layers);
    const std::optional<double> result = Form4->ask(other(c.calculatorCase));
    // Holds for the row without layers too: its 0 is a confirmed answer, not a cancelled one.
    ASSERT_TRUE(result.has_value()) << c.calculatorCase;
    EXPECT_DOUBLE_EQ(*result, c.result) << "case " << c.calculatorCase;
  }
  EXPECT_EQ(Form4->Label23->text(), QStringLiteral("ديوار خارجي"));
}

TEST_F(CalculatorTest, LayerSetsAreKeptPerProjectAndCaseForPage1) {
  openPage();
  Form2->Bt1Click();
  Form2->de1->setText("12");
  // The database already contains sets, so the test compares counts with this one instead of fixed
  // numbers.
  const int before = layerSets();
  answerWith({{0, "8"}, {4, "1"}});
  Form2->uValueAids[VAL_K]->click();
  EXPECT_EQ(Form2->De5->text(), "0.403");
  EXPECT_EQ(Form4->Label23->text(), QStringLiteral("ديوار خارجي"));
  EXPECT_EQ(layerSets(), before + 1);

  QStringList seen;
  peekBoxes(&seen);
  // F5 in the box opens the same calculator case as the aid button, so the set just stored must
  // reappear.
  ui::test::pressKey(Form2->De5, Qt::Key_F5);
  ASSERT_EQ(seen.size(), 28);
  EXPECT_EQ(seen[0], "8");
  EXPECT_EQ(seen[4], "1");
  EXPECT_EQ(seen[1], "") << "empty texts are kept empty";
  EXPECT_EQ(Form2->De5->text(), "0.403") << "cancelled: the box is unchanged";

  seen.clear();
  peekBoxes(&seen);
  // The project is the same and only the case differs, which shows that the case is part of the
  // key.
  ui::test::pressKey(Form2->De6, Qt::Key_F5);  // case 2 of project 12
  EXPECT_EQ(seen.join(""), "");
  EXPECT_EQ(Form4->Label23->text(), QStringLiteral("ديوار داخلي"));

  // Now the case is the same and the project differs, checking the other half of the key.
  Form2->de1->setText("13");
  seen.clear();
  peekBoxes(&seen);
  ui::test::pressKey(Form2->De5, Qt::Key_F5);  // case 1 of project 13
  EXPECT_EQ(seen.join(""), "");

  // Confirming again overwrites the set of (12, 1).
  Form2->de1->setText("12");
  // Only box 0 is retyped. Box 4 is refilled from the stored set on opening and written back with
  // it, hence the "1" expected below.
  answerWith({{0, "4"}});
  ui::test::pressKey(Form2->De5, Qt::Key_F5);
  EXPECT_EQ(layerSets(), before + 1);
  seen.clear();
  peekBoxes(&seen);
  ui::test::pressKey(Form2->De5, Qt::Key_F5);
  EXPECT_EQ(seen[0], "4");
  EXPECT_EQ(seen[4], "1") << "the box kept its text when the set was confirmed again";
  EXPECT_FALSE(DM1->Table13.active()) << "the layer sets are closed after each use";
}

TEST_F(CalculatorTest, RoofBoxesUseTheRoofCases) {
  openPage();
  Form2->Bt1Click();
  Form2->de1->setText("77");  // a project without layer sets
  answerWith({{16, "2"}});
  Form2->uValueAids[Sakf_D]->click();
  EXPECT_EQ(Form4->request().calculatorCase, 4);
  EXPECT_EQ(Form4->Label23->text(), QStringLiteral("سقف داخلي"));
  EXPECT_EQ(Form2->De12->text(), "0.177");
  // Confirming with empty boxes writes "0" into the page's box, whereas cancelling would leave it
  // unchanged.
  answerWith({});
  ui::test::pressKey(Form2->De11, Qt::Key_F5);
  EXPECT_EQ(Form4->request().calculatorCase, 3);
  EXPECT_EQ(Form2->De11->text(), "0");
}

TEST_F(CalculatorTest, OtherCallersStartEmptyAndStoreNothing) {
  // Project 1 has a stored set for case 1.
  QStringList seen;
  peekBoxes(&seen);
  CalculatorRequest request = other(1);
  // A project number that does have a stored set is passed on purpose: the caller alone must
  // decide that nothing is loaded or stored.
  request.projectNumberText = "1";
  Form4->ask(request);
  EXPECT_EQ(seen.join(""), "");
  const int before = layerSets();
  answerWith({{0, "8"}});
  EXPECT_TRUE(Form4->ask(request).has_value());
  EXPECT_EQ(layerSets(), before);

  // Page 1 with an empty number box: shown as project 0, nothing stored.
  openPage();
  Form2->Bt1Click();
  // An empty number still gives a result, but compute() skips the storing, so the count stays the
  // same.
  Form2->de1->clear();
  answerWith({{0, "8"}});
  Form2->uValueAids[VAL_D]->click();
  EXPECT_EQ(layerSets(), before);
}

TEST_F(CalculatorTest, EscapeAndTheTitleBarCancel) {
  answerWith({{0, "8"}}, Qt::Key_Escape);
  EXPECT_FALSE(Form4->ask(other(1)).has_value());
  EXPECT_FALSE(Form4->confirmed());

  // Leaves confirmed_ true, so the next showing, closed by the title bar, passes only if opening
  // resets the answer.
  answerWith({{0, "8"}});
  EXPECT_TRUE(Form4->ask(other(1)).has_value());
  dialogs.answerNextModal([](QDialog& window) { window.close(); });
  EXPECT_FALSE(Form4->ask(other(1)).has_value()) << "after a confirmed use too";

  openPage();
  Form2->Bt2Click();
  answerWith({{0, "8"}}, Qt::Key_Escape);
  Form2->uValueAids[VAL_K]->click();
  // 0.301 is the value the box showed for project 1 before the calculator opened.
  EXPECT_EQ(Form2->De5->text(), "0.301") << "cancelled: the box is unchanged";
}

TEST_F(CalculatorTest, ThicknessThatIsNotANumberKeepsTheWindowOpen) {
  openPage();
  Form2->Bt2Click();
  const int before = layerSets();
  bool stillOpen = false;
  // Capturing by reference works because the click below runs this handler before it returns.
  dialogs.answerNextModal<TForm4>([&](TForm4& form) {
    form.Edits[2]->setText("1..5");
    ui::test::pressKey(form.Edits[2], Qt::Key_Return, "\r");
    // Read inside the handler, right after Enter, while the showing is still in progress.
    stillOpen = form.isOpen();
  });
  Form2->uValueAids[VAL_K]->click();
  EXPECT_TRUE(stillOpen);
  // The message quotes the text as typed and names the material of box 2; the detail below carries
  // the text with a 0 in front.
  EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("«1..5» در خانه «آجر مجوف» عدد نيست؛ آن را درست كنيد.")});
  EXPECT_EQ(dialogs.errorDetails(), QStringList{"'01..5' is not a valid floating point value"});
  EXPECT_FALSE(Form4->confirmed());
  EXPECT_EQ(Form2->De5->text(), "0.301");
  EXPECT_EQ(layerSets(), before);
}

TEST_F(CalculatorTest, KeysOfTheThicknessBoxes) {
  dialogs.answerNextModal<TForm4>([&](TForm4& form) {
    // The "x" is refused with a message and "2.5" stays, which is the thickness the double click
    // computes with at the end.
    ui::test::typeText(form.Edits[0], "2.5x");
    EXPECT_EQ(form.Edits[0]->text(), "2.5");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" عدد معتبر است")});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.Edits[27]->setFocus();
    ui::test::pressKey(form.Edits[27], Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.Edits[27]) << "none after the last";
    ui::test::pressKey(form.Edits[27], Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.Edits[26]);
    form.Edits[0]->setFocus();
    ui::test::pressKey(form.Edits[0], Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.Edits[1]);
    // Sent to box 0 while box 1 has the focus, so an unchanged focus shows that the handler moved
    // nothing.
    ui::test::pressKey(form.Edits[0], Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.Edits[1]) << "none before the first";
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // Goes to an empty box: a double click on any thickness box computes from all of them.
    QApplication::sendEvent(form.Edits[5], &dbl);
  });
  const std::optional<double> result = Form4->ask(other(2));
  ASSERT_TRUE(result.has_value()) << "a double click computes";
  EXPECT_DOUBLE_EQ(*result, 0.591);  // 2.5 in common brick, inside wall: 1.1 / (0.5 + 1.36)
  Form4->hide();
}

}  // namespace
}  // namespace entry
