// Page 4 over the demo folder: the entry rules as the lists change (U-value defaults,
// the boxes each kind shows, the temperature box), the duplicate test, the type
// choosers and the calculator of F5, and the Enter walk.
#include "entry/ui/wall_page.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "entry/ui/entry_ui_test_support.h"
#include "entry/ui/type_chooser.h"
#include "entry/wall_entry.h"
#include "platform/ui/db_grid.h"
#include "shell/page/page_buttons.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

// The fixture opens page 4 on a known space and imitates a user's choice in a list. The tests then
// call the page's handlers directly and read its controls.
class WallPageTest : public EntryWindowsTest {
 protected:
  // Page 4 on the demo's bedroom 1 (code 5) of the ground floor's unit 1.
  void openWalls() {
    // The order follows the data: the unit is found first, then the space in it, and only then do
    // the page's open hooks run, so that the list shows that space's walls. The function returns
    // void because ASSERT_TRUE needs that.
    openPage();
    DM1->Table3.setIndexName("idxvh");
    DM1->Table3.open();
    ASSERT_TRUE(DM1->Table3.locate("Tabage;Shvahed", {0.0, 1.0}));
    DM1->Table4.open();
    ASSERT_TRUE(DM1->Table4.locate("Codefaza", {5.0}));
    Form10->runOpenHooks();
  }

  // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the signal is
  // sent by hand to make the page react.
  static void choose(QComboBox* list, int item) {
    list->setCurrentIndex(item);
    emit list->activated(item);
  }
};

// The expected numbers are the demo project's own: 0.39 and 0.301 are VAL_D and VAL_K, 0.246 and
// 0.173 are Sakf_D and Sakf_K. The steps build on each other, since a choice made for one kind is
// still in the lists when the next kind is chosen.
TEST_F(WallPageTest, NewWallsTakeTheProjectsUValuesByKindAndState) {
  openWalls();
  Form10->Bt1Click();
  EXPECT_EQ(Form10->de2->text(), "11") << "the space's outdoor temperature";
  choose(Form10->ComboBox1, 0);
  // The state was still -1 when the rules picked the temperature field, and -1 is not internal, so
  // To_ stays until the rules run again with state 0.
  EXPECT_EQ(Form10->ComboBox2->currentIndex(), 0) << "a state not chosen is internal";
  EXPECT_EQ(Form10->de3->text(), "0.39");
  EXPECT_EQ(Form10->de2->dataField(), "To_") << "decided before the state was filled in";
  choose(Form10->ComboBox2, 1);
  EXPECT_EQ(Form10->de3->text(), "0.301");
  choose(Form10->ComboBox2, 0);
  EXPECT_EQ(Form10->de3->text(), "0.39");
  EXPECT_EQ(Form10->de2->dataField(), "Ti_");
  EXPECT_EQ(Form10->de2->text(), "72") << "an internal wall shows the room's temperature";
  // U+200E is the invisible left-to-right mark, taken out so that only the visible caption is
  // compared.
  EXPECT_EQ(Form10->Label3->text().remove(QChar(0x200E)), QStringLiteral("جهت جدار"));

  choose(Form10->ComboBox1, 3);
  choose(Form10->ComboBox2, 1);
  choose(Form10->ComboBox4, 1);
  // isHidden reads the widget's own flag, so it can be tested without the page being on screen.
  EXPECT_FALSE(Form10->falseCeilingRows->isHidden());
  EXPECT_EQ(Form10->de3->text(), "0.246");
  EXPECT_EQ(Form10->de6->text(), "0.173");
  EXPECT_FALSE(Form10->ComboBox4->isHidden());
  EXPECT_TRUE(Form10->ComboBox3->isHidden());

  choose(Form10->ComboBox1, 4);
  // Floor state 1, off the ground, is filled in because none was chosen; it takes Sakf_K, the same
  // 0.173 as the false ceiling above.
  EXPECT_EQ(Form10->ComboBox5->currentIndex(), 1);
  EXPECT_EQ(Form10->de3->text(), "0.173");
  EXPECT_TRUE(Form10->falseCeilingRows->isHidden());
  EXPECT_TRUE(Form10->ComboBox2->isHidden());
  choose(Form10->ComboBox5, 0);
  EXPECT_TRUE(Form10->uValueRow->isHidden());
  EXPECT_FALSE(Form10->perimeterRow->isHidden());
  EXPECT_EQ(Form10->Label3->text(), "");
}

TEST_F(WallPageTest, AnEditedWallKeepsItsUValueWhenItsStateChanges) {
  openWalls();
  ASSERT_GT(Form10->DBGrid1->shownRowCount(), 0);
  DM1->Table5.first();
  const double u = DM1->Table5.fieldByName("Z_1").asFloat();
  Form10->Bt2Click();
  EXPECT_EQ(Form10->ComboBox1->currentIndex(), static_cast<int>(DM1->Table5.fieldByName("Id_jedar").asInteger()));
  // Flips between internal and external: 0 becomes 1 and 1 becomes 0. On a new row this would
  // bring another default, but for an edited one the rules return no U-values.
  choose(Form10->ComboBox2, 1 - Form10->ComboBox2->currentIndex());
  EXPECT_EQ(Form10->de3->text().toDouble(), u);
}

TEST_F(WallPageTest, ASecondWallOfTheSameKindStateAndOrientationIsRefused) {
  openWalls();
  const int rows = Form10->DBGrid1->shownRowCount();
  // The first pass saves kind 0, state 1, orientation 7; the second finds those codes taken. Hence
  // one message, a page still editing, and one row more after the cancel.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Form10->Bt1Click();
    choose(Form10->ComboBox1, 0);
    choose(Form10->ComboBox2, 1);
    choose(Form10->ComboBox3, 7);
    Form10->DE1->setBoxText("50");
    Form10->Bt3Click();
  }
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(kWallDuplicateMessage)});
  EXPECT_TRUE(Form10->editing());
  Form10->Bt4Click();
  EXPECT_EQ(Form10->DBGrid1->shownRowCount(), rows + 1);
}

TEST_F(WallPageTest, F5OpensTheChooserOnTheTypeOfTheUValueOrNothingForAFloorOnTheGround) {
  openWalls();
  Form10->Bt1Click();
  choose(Form10->ComboBox1, 2);
  Form10->de3->setBoxText("1.2");
  Form10->de3F5();
  ASSERT_EQ(Form10->openChooserWidget(), Form10->doorChooser);
  // The start type is found by comparing the box's text with the type's U-value text, and "1.2"
  // belongs to code 8.
  EXPECT_EQ(Form10->doorChooser->markedCode(), 8) << "درب تمام فلزي";
  EXPECT_FALSE(Form10->Panel2->isEnabled());
  Form10->doorChooser->mark(11);
  EXPECT_EQ(Form10->de3->text(), "0.3") << "marking chooses";
  emit Form10->doorChooser->dismissed();
  EXPECT_EQ(Form10->openChooserWidget(), nullptr);
  EXPECT_TRUE(Form10->Panel2->isEnabled());
  EXPECT_EQ(Form10->de3->text(), "0.3");

  choose(Form10->ComboBox1, 4);
  choose(Form10->ComboBox5, 0);
  Form10->de3F5();
  EXPECT_EQ(Form10->openChooserWidget(), nullptr);
  EXPECT_TRUE(dialogs.modals().isEmpty()) << "no calculator either";

  choose(Form10->ComboBox5, 1);
  // The answer is registered before F5, because the dialog runs inside that call.
  dialogs.answerNextModal<TForm4>([](TForm4& calculator) {
    EXPECT_EQ(calculator.request().calculatorCase, 5);
    EXPECT_EQ(calculator.Label23->text(), QStringLiteral("كف منفصل از زمين"));
    calculator.cancel();
  });
  Form10->de3F5();
  EXPECT_EQ(dialogs.modals().size(), 1);
}

TEST_F(WallPageTest, EnterWalksTheBoxesTheKindNeeds) {
  openWalls();
  Form10->Bt1Click();
  choose(Form10->ComboBox1, 3);
  choose(Form10->ComboBox2, 0);  // an internal roof: its type list is disabled
  // sendEvent delivers the key before it returns, so the focus can be read at once. The page's
  // focusWidget names the child that last received setFocus, even when the window is not the
  // active one.
  auto next = [&](QWidget* from) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(from, &enter);
    return Form10->focusWidget();
  };
  Form10->show();
  Form10->ComboBox1->setFocus();
  EXPECT_EQ(next(Form10->ComboBox1), Form10->ComboBox2);
  EXPECT_EQ(next(Form10->ComboBox2), Form10->DE1) << "past the disabled roof type";
  EXPECT_EQ(next(Form10->DE1), Form10->de2);
  EXPECT_EQ(next(Form10->de2), Form10->de3);
  // The last box leads back to the first list, so the walk is a ring.
  EXPECT_EQ(next(Form10->de3), Form10->ComboBox1);
  Form10->hide();
}

TEST_F(WallPageTest, MainPageClosesEveryPageAndPreviousPageOnlyThisOne) {
  openWalls();
  Form8->runOpenHooks();
  Form9->runOpenHooks();
  Form10->Bt7Click();
  EXPECT_FALSE(Form10->isOpen());
  EXPECT_TRUE(Form9->isOpen()) << "back on page 3";
  Form10->runOpenHooks();
  Form10->Bt1Click();
  // F3 presses the next-page role, which on this page is Bt5.
  QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  Form10->previewKey(f3);
  EXPECT_TRUE(Form10->isOpen()) << "not while editing";
  Form10->Bt4Click();
  Form10->previewKey(f3);
  // The element type is spelled out because the pages are of different classes and the compiler
  // could not deduce a common one.
  for (ui::Form* page : std::initializer_list<ui::Form*>{Form10.get(), Form9.get(), Form8.get(), Form2.get()})
    EXPECT_FALSE(page->isOpen()) << page->objectName().toStdString();
  EXPECT_FALSE(DM1->Table5.active());
  EXPECT_FALSE(DM1->Table4.active());
  EXPECT_FALSE(DM1->Table3.active());
}

}  // namespace
}  // namespace entry
