// The window and door type choosers of page 1: marking writes the type's U-value into
// the case's box and its code into the case's code field; reopening marks the stored
// code; Enter applies and closes, Escape and "X" close without applying.
#include "entry/ui/type_chooser.h"

#include <QFrame>
#include <QRadioButton>

#include "entry/ui/entry_ui_test_support.h"
#include "platform/ui/label_button.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

// Runs the choosers inside Form2, opened on project 1, whose stored codes are the starting marks.
// Tests that expect a new mark therefore click a code other than the stored one.
class TypeChooserTest : public EntryWindowsTest {
 protected:
  void SetUp() override {
    openPage();
    Form2->Bt2Click();  // project 1: W_K 2, W_D 1, D_K 12, D_D 4
  }
  // Asks whether the widget would show if Form2 did, so the answer does not depend on the window
  // itself being on screen.
  bool shown(QWidget* w) { return w->isVisibleTo(Form2.get()); }
};

TEST_F(TypeChooserTest, MarkingAButtonChoosesItsType) {
  Form2->openChooser(3, false);  // outside door
  EXPECT_TRUE(shown(Form2->doorChooser));
  EXPECT_FALSE(Form2->Panel2->isEnabled()) << "the entry panel waits";
  EXPECT_FALSE(Form2->Panel1->isEnabled()) << "so does the button bar";
  EXPECT_TRUE(Form2->typeButtons[12]->isChecked()) << "the stored code is marked";

  // Marking applies at once: the box and the stored code are checked while the chooser is still
  // open.
  Form2->typeButtons[8]->click();  // "درب تمام فلزي"
  EXPECT_EQ(Form2->De9->text(), "1.2");
  EXPECT_EQ(stored("D_K"), 8);
  ui::test::pressKey(Form2->typeButtons[8], Qt::Key_Down);
  EXPECT_TRUE(Form2->typeButtons[9]->isChecked()) << "the arrows move the mark";
  EXPECT_EQ(Form2->De9->text(), "1.15");
  EXPECT_EQ(stored("D_K"), 9);

  ui::test::pressKey(Form2->typeButtons[9], Qt::Key_Return, "\r");
  EXPECT_FALSE(shown(Form2->doorChooser)) << "Enter closes the chooser";
  EXPECT_TRUE(Form2->Panel2->isEnabled());
  EXPECT_TRUE(Form2->Panel1->isEnabled());
  EXPECT_EQ(Form2->chooserCase, 0);

  // The U-value field DOR_K is checked after this call, whereas the code D_K was already in place
  // when the mark moved.
  Form2->Bt4Click();
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(stored("D_K"), 9);
  EXPECT_EQ(stored("DOR_K"), 1.15);
  EXPECT_EQ(stored("D_D"), 4) << "the other door is untouched";
}

TEST_F(TypeChooserTest, CorridorDoorIsMarkedAgainWhenReopened) {
  Form2->openChooser(3, true);
  Form2->typeButtons[12]->setChecked(false);  // make the next mark a move
  // The mark goes to 5 first because a click on a button that is already marked toggles nothing,
  // so 12 would not be announced.
  Form2->typeButtons[5]->click();
  Form2->typeButtons[12]->click();  // "درب ورودي راهرو(نيمه شيشه اي)"
  Form2->closeChooser(true);
  Form2->Bt4Click();
  EXPECT_EQ(stored("D_K"), 12);
  EXPECT_EQ(stored("DOR_K"), 0.45);

  Form2->Bt2Click();
  // Cases 3 and 4 share the door chooser, so each opening has to replace the other case's mark: 4
  // here, then 12 again below.
  Form2->openChooser(4, false);  // inside door: code 4 stored
  EXPECT_TRUE(Form2->typeButtons[4]->isChecked());
  Form2->closeChooser(false);
  Form2->openChooser(3, false);
  EXPECT_TRUE(Form2->typeButtons[12]->isChecked());
  EXPECT_FALSE(Form2->typeButtons[4]->isChecked());
}

// Every code differs from the one project 1 stores (2 to 3, 1 to 2, 12 to 7, 4 to 13), so each
// click really moves the mark. The member pointer lets one loop check four different boxes.
TEST_F(TypeChooserTest, EachCaseWritesItsOwnBoxAndField) {
  struct Case {
    int chooserCase;
    int code;
    ui::DBEdit* TForm2::*box;
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      {1, 3, &TForm2::DE7, "W_K", "0.36"},
      {2, 2, &TForm2::De8, "W_D", "0.65"},
      {3, 7, &TForm2::De9, "D_K", "0.95"},
      {4, 13, &TForm2::De10, "D_D", "0.6"},
  };
  for (const Case& c : cases) {
    Form2->openChooser(c.chooserCase, true);
    Form2->typeButtons[c.code]->click();
    // Closing with false does not take back what the mark has written; both values are checked
    // afterwards.
    Form2->closeChooser(false);
    EXPECT_EQ((Form2.get()->*c.box)->text(), c.text) << c.field;
    EXPECT_EQ(stored(c.field), c.code) << c.field;
  }
}

TEST_F(TypeChooserTest, NoStoredCodeMarksNothing) {
  Form2->Bt5Click();
  Form2->Bt1Click();
  Form2->openChooser(1, false);
  for (int code = 1; code <= 3; ++code) EXPECT_FALSE(Form2->typeButtons[code]->isChecked());
  Form2->typeButtons[1]->click();
  EXPECT_EQ(Form2->DE7->text(), "1.23");
  EXPECT_EQ(stored("W_K"), 1);
  Form2->closeChooser(false);
  // Case 2 uses the same window chooser, where button 1 was marked a moment ago for case 1.
  Form2->openChooser(2, false);
  EXPECT_FALSE(Form2->typeButtons[1]->isChecked()) << "a mark of another case is not this case's";
}

TEST_F(TypeChooserTest, EscapeAndXCloseWithoutApplyingAgain) {
  Form2->openChooser(1, true);
  Form2->DE7->setBoxText("0.5");  // typed by hand before: the chooser keeps it on Escape
  ui::test::pressKey(Form2->typeButtons[2], Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(shown(Form2->windowChooser));
  EXPECT_EQ(Form2->DE7->text(), "0.5");
  EXPECT_TRUE(Form2->editing()) << "Escape on the chooser does not cancel the edit";

  // W_K still holds 2, so opening puts that type's 0.65 back over the typed 0.5.
  Form2->openChooser(1, false);
  EXPECT_EQ(Form2->DE7->text(), "0.65") << "reopening marks the stored type, which chooses it";
  // Calling the signal emits it, which stands in for a mouse click on the label.
  Form2->windowChooser->closeLabel()->clicked();
  EXPECT_FALSE(shown(Form2->windowChooser));

  // Enter on a button applies its type once more.
  Form2->openChooser(1, false);
  Form2->DE7->setBoxText("0.5");
  // Button 2 is already marked, so no marked() is emitted here; the 0.65 has to come from
  // confirming.
  ui::test::pressKey(Form2->typeButtons[2], Qt::Key_Return, "\r");
  EXPECT_EQ(Form2->DE7->text(), "0.65");
}

TEST_F(TypeChooserTest, F5AndAidButtonsOpenTheirChooser) {
  ui::test::pressKey(Form2->De8, Qt::Key_F5);
  EXPECT_TRUE(shown(Form2->windowChooser));
  EXPECT_EQ(Form2->chooserCase, 2);
  // The key goes to a type button, where the focus would be while the chooser is open.
  ui::test::pressKey(Form2->typeButtons[1], Qt::Key_F2);
  EXPECT_TRUE(Form2->editing()) << "F2 does not save while a chooser is open";
  Form2->closeChooser(false);
  Form2->uValueAids[DOR_D]->click();
  EXPECT_TRUE(shown(Form2->doorChooser));
  EXPECT_EQ(Form2->chooserCase, 4);
}

}  // namespace
}  // namespace entry
