// Page 2 over the demo folder: browsing the units of project 1, a new unit with the
// project's safety factor, the checks and the duplicate test, floors typed with their
// minus at either end, editing, the guide, and the page's keys.
#include "entry/ui/unit_page.h"

#include <QFrame>
#include <QKeyEvent>

#include "entry/ui/entry_ui_test_support.h"
#include "entry/ui/guide_table.h"
#include "entry/unit_entry.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "shell/page/page_buttons.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

class UnitPageTest : public EntryWindowsTest {
 protected:
  // Page 2 as page 1's "صفحه بعد" opens it on project 1, without a screen.
  void openUnits() {
    // The index is chosen and Table3 opened before the hooks run, as the page expects to find the
    // cursor already on idxvh.
    openPage();
    DM1->Table3.setIndexName("idxvh");
    DM1->Table3.open();
    Form8->runOpenHooks();
  }

  // Height 10 and factor 0 pass the checks, so the outcome depends on the floor and number given.
  // The safety factor is left as the page filled it.
  void fillUnit(const char* floor, const char* number) {
    Form8->Edit1->setText(floor);
    Form8->DE2->setText(number);
    Form8->De6->setBoxText("10");
    Form8->De7->setBoxText("0");
  }

  // The key goes straight to the page's preview, and the result tells whether the page took it.
  bool press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return Form8->previewKey(event);
  }

  // A successful locate also moves Table3 to the unit, so the field reads and Bt2Click that follow
  // act on that row.
  bool unitStored(double floor, double number) { return DM1->Table3.locate("Tabage;Shvahed", {floor, number}); }
};

TEST_F(UnitPageTest, OpensBrowsingTheUnitsOfTheProject) {
  openUnits();
  EXPECT_EQ(Form8->DBGrid1->shownRowCount(), 6);
  EXPECT_EQ(Form8->DBGrid1->cellText(0, 0), QStringLiteral("همكف")) << "the floor's name";
  EXPECT_EQ(Form8->DBEdit2->text(), "1");
  EXPECT_EQ(Form8->DBEdit4->text(), QStringLiteral("تبريز"));
  EXPECT_TRUE(Form8->Panel2->isHidden());
  for (ui::LabelButton* b : {Form8->Bt1, Form8->Bt2, Form8->Bt6, Form8->Bt7, Form8->Bt8}) EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(Form8->Bt3->isEnabled());
  EXPECT_FALSE(Form8->Bt4->isEnabled());
  EXPECT_TRUE(Form8->windowTitle().startsWith(QStringLiteral("مشخصات واحد")));
  EXPECT_TRUE(Form8->windowTitle().endsWith(QStringLiteral("صفحه 2")));
}

TEST_F(UnitPageTest, NewUnitStartsWithTheProjectsSafetyFactorAndIsFoundAfterARestart) {
  openUnits();
  Form8->Bt1Click();
  EXPECT_TRUE(Form8->editing());
  EXPECT_FALSE(Form8->Panel2->isHidden());
  EXPECT_FALSE(Form8->DBGrid1->isEnabled());
  EXPECT_EQ(Form8->De4->text(), "10") << "project 1's safety factor";
  EXPECT_EQ(Form8->Edit1->text(), "");
  fillUnit("-2", "4");
  Form8->Bt3Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
  EXPECT_FALSE(Form8->editing());
  EXPECT_EQ(Form8->Edit1->text(), "2-") << "the floor shown with its minus at the end";

  // After the restart the unit can only come from the stored tables, not from anything the page
  // still held.
  restartProgram();
  openUnits();
  ASSERT_TRUE(unitStored(-2, 4));
  EXPECT_EQ(DM1->Table3.fieldByName("Shsk").asFloat(), 1) << "the building number is the project's";
  EXPECT_EQ(DM1->Table3.fieldByName("Sf").asFloat(), 10);
  EXPECT_EQ(DM1->Table3.fieldByName("Ertefa").asFloat(), 10);
  // The list shows the name that belongs to floor -2, so the save must have filled NameT as well
  // as the number.
  EXPECT_EQ(Form8->DBGrid1->cellText(Form8->DBGrid1->shownCurrentRow(), 0), QStringLiteral("منهاي دو"));
}

TEST_F(UnitPageTest, SaveStopsAtTheFirstFailingCheckAndStaysEditing) {
  // Each row breaks one rule and keeps the others. Empty and 0 both fail as unit numbers, and 101
  // fails as either percentage. The last row uses 100 twice, which is still allowed, so the save
  // gets as far as the duplicate test.
  const struct {
    const char* floor;
    const char* number;
    const char* safety;
    const char* factor;
    const char* message;
  } cases[] = {
      {"3", "", "10", "0", kUnitNumberMessage},     {"3", "0", "10", "0", kUnitNumberMessage},
      {"3", "1", "101", "0", kSafetyFactorMessage}, {"3", "1", "10", "101", kHeightFactorMessage},
      {"0", "1", "100", "100", kDuplicateMessage},  // the demo's ground floor unit 1
  };
  openUnits();
  for (const auto& c : cases) {
    Form8->Bt1Click();
    fillUnit(c.floor, c.number);
    Form8->De4->setBoxText(c.safety);
    Form8->De7->setBoxText(c.factor);
    dialogs.clear();
    Form8->Bt3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)}) << c.number << " " << c.safety;
    EXPECT_TRUE(Form8->editing());
    // A refused save leaves the page editing, so the case is cancelled to let the next one start
    // from browsing.
    Form8->Bt4Click();
  }
  EXPECT_EQ(Form8->DBGrid1->shownRowCount(), 6) << "nothing written";
  Form8->Bt1Click();
  fillUnit("3", "1");
  Form8->De4->setBoxText("1-");
  // The button is pressed here instead of calling Bt3Click, because the handler then runs under
  // the guard that turns a thrown error into an error dialog.
  Form8->buttons->press(Form8->Bt3);
  EXPECT_EQ(dialogs.errors().size(), 1) << "a safety factor that is not a number";
  EXPECT_TRUE(Form8->editing());
}

TEST_F(UnitPageTest, EditingKeepsOrChangesTheKeys) {
  openUnits();
  ASSERT_TRUE(unitStored(1, 2));
  Form8->Bt2Click();
  EXPECT_EQ(Form8->Edit1->text(), "1");
  // locate left the list on floor 1, unit 2, and the edit takes both keys from that row.
  EXPECT_EQ(Form8->DE2->text(), "2");
  Form8->De6->setBoxText("12");
  Form8->Bt3Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << "its own keys are no duplicate";
  // The unit is looked up again so that the height is read from the stored row.
  ASSERT_TRUE(unitStored(1, 2));
  EXPECT_EQ(DM1->Table3.fieldByName("Ertefa").asFloat(), 12);

  Form8->Bt2Click();
  Form8->DE2->setText("1");
  // Only the number changed, from 2 to 1, which collides with the existing floor 1, unit 1.
  Form8->Bt3Click();
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(kDuplicateMessage)}) << "floor 1 has a unit 1";
  Form8->Edit1->setText("-1");
  // The page is still editing after the refusal, so correcting the floor to -1 is enough to make
  // the pair free.
  Form8->Bt3Click();
  // The messages were not cleared, so a count of one means the second save added none.
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(unitStored(-1, 1));
}

TEST_F(UnitPageTest, GuideAndKeys) {
  openUnits();
  EXPECT_TRUE(press(Qt::Key_Insert));
  EXPECT_TRUE(Form8->editing());
  Form8->showGuide();
  // isHidden looks at the guide's own state, which holds without a screen, where isVisible would
  // be false.
  EXPECT_FALSE(Form8->guide->isHidden());
  EXPECT_EQ(Form8->guide->cellText(5, 0), QStringLiteral("50    وبالاتر"));
  // The same key does three things in turn, depending on the state: it hides the guide, then
  // cancels the edit, then asks to leave.
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_TRUE(Form8->guide->isHidden()) << "Escape hides the guide first";
  EXPECT_TRUE(Form8->editing());
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_FALSE(Form8->editing()) << "then cancels";
  EXPECT_EQ(exitConfirmations, 0);
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_EQ(exitConfirmations, 1) << "and while browsing asks to leave";
  EXPECT_TRUE(press(Qt::Key_Return));
  EXPECT_TRUE(Form8->editing()) << "Enter edits";
  // The unit is saved unchanged, which passes since its own keys do not count as taken.
  EXPECT_TRUE(press(Qt::Key_F2));
  EXPECT_FALSE(Form8->editing()) << "F2 saves";
  EXPECT_TRUE(press(Qt::Key_F1));
  EXPECT_EQ(helps, 1);
}

}  // namespace
}  // namespace entry
