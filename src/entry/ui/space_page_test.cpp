// Page 3 over the demo folder: a new space's starting values, the duplicate test by
// name, the radiator models, the emitter panels, the guides and Escape's order.
#include "entry/ui/space_page.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>

#include "entry/space_entry.h"
#include "entry/ui/entry_ui_test_support.h"
#include "entry/ui/guide_table.h"
#include "entry/ui/temperature_guide.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "shell/page/page_buttons.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

class SpacePageTest : public EntryWindowsTest {
 protected:
  // Page 3 on the ground floor's unit 1 of project 1 (seven spaces), without a screen.
  void openSpaces(double floor = 0, double unit = 1) {
    // The unit must be current before Table4 opens, because the spaces are a detail of it. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    openPage();
    DM1->Table3.setIndexName("idxvh");
    DM1->Table3.open();
    ASSERT_TRUE(DM1->Table3.locate("Tabage;Shvahed", {floor, unit}));
    DM1->Table4.open();
    Form9->runOpenHooks();
  }

  bool press(int key) {
    // The key is handed straight to the page, so no focus or event loop is needed; the result
    // tells whether the page took it.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return Form9->previewKey(event);
  }
};

TEST_F(SpacePageTest, NewSpaceStartsWithTheProjectsTemperaturesAndTheUnitsHeight) {
  openSpaces();
  EXPECT_EQ(Form9->DBGrid1->shownRowCount(), 7);
  EXPECT_EQ(Form9->DBEdit2->text(), "0");
  EXPECT_TRUE(Form9->windowTitle().endsWith(QStringLiteral("صفحه 3")));
  Form9->Bt1Click();
  EXPECT_TRUE(Form9->editing());
  // The two 11s have different sources: DBEdit5 shows the project's outdoor temperature, DBEdit9
  // the unit's height.
  EXPECT_EQ(Form9->DBEdit6->text(), "72");
  EXPECT_EQ(Form9->DBEdit5->text(), "11");
  EXPECT_EQ(Form9->DBEdit9->text(), "11") << "the unit's floor height";
  EXPECT_EQ(Form9->e1->text(), "");
}

TEST_F(SpacePageTest, ASecondSpaceOfTheSameNameInTheUnitIsRefused) {
  openSpaces();
  Form9->Bt1Click();
  Form9->e1->setText(QStringLiteral("آشپزخانه"));
  Form9->Bt4Click();
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(kSpaceDuplicateMessage)});
  // A refusal leaves the entry open for correction. Cancelling then removes the appended row,
  // which brings the list back to seven.
  EXPECT_TRUE(Form9->editing());
  Form9->Bt5Click();
  EXPECT_EQ(Form9->DBGrid1->shownRowCount(), 7);

  // The same name in another unit saves.
  ASSERT_TRUE(DM1->Table3.locate("Tabage;Shvahed", {0.0, 2.0}));  // the lobby unit
  // Counted after the move to the other unit, because the list follows the current unit.
  const int before = Form9->DBGrid1->shownRowCount();
  Form9->Bt1Click();
  Form9->e1->setText(QStringLiteral("آشپزخانه"));
  Form9->Bt4Click();
  // Still the one message from the refusal above; the second save adds none.
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(Form9->DBGrid1->shownRowCount(), before + 1);
}

TEST_F(SpacePageTest, EditingShowsTheEmitterAndSavesTheVolumeOfADecimalHeight) {
  openSpaces();
  ASSERT_TRUE(DM1->Table4.locate("Faza", {std::string("آشپزخانه")}));
  Form9->Bt2Click();
  EXPECT_EQ(Form9->e1->text(), QStringLiteral("آشپزخانه"));
  EXPECT_EQ(Form9->ComboBox2->currentIndex(), 0);
  // Model and section value come from the stored row, loaded by Bt2Click.
  EXPECT_EQ(Form9->ComboBox3->currentText(), "500*150");
  EXPECT_EQ(Form9->ERad[0]->text(), "349");
  Form9->DBEdit9->setBoxText("9.5");
  Form9->DBEdit7->setBoxText("10.5");
  Form9->Bt4Click();
  EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join("|").toStdString();
  EXPECT_FALSE(Form9->editing());
  EXPECT_EQ(DM1->Table4.fieldByName("Ertefa").asFloat(), 9.5);
  // The volume is stored as a whole number, so 99.75 becomes 100.
  EXPECT_EQ(DM1->Table4.fieldByName("V_").asFloat(), 100) << "9.5 x 10.5 = 99.75";
  EXPECT_EQ(DM1->Table4.fieldByName("E_Rad").asInteger(), 1);
  EXPECT_EQ(DM1->Table4.fieldByName("Codefaza").asFloat(), 13) << "the name kept its code";
}

TEST_F(SpacePageTest, ListedModelsFillAndLockTheSectionBoxes) {
  openSpaces();
  Form9->Bt1Click();
  // setEditText emits currentTextChanged, so ComboBox3Change runs here without being called.
  Form9->ComboBox3->setEditText("300*200");
  const char* expected[] = {"315", "0.18", "45", "2.3", "0.206"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Form9->ERad[i]->text(), expected[i]);
    EXPECT_TRUE(Form9->ERad[i]->isReadOnly());
  }
  // An unlisted name, so the handler returns before it touches the boxes and the values of 300*200
  // remain. Only the empty text further down clears and unlocks them.
  Form9->ComboBox3->setEditText(QStringLiteral("پنلي"));
  EXPECT_EQ(Form9->ERad[0]->text(), "315") << "a typed name changes nothing else";
  Form9->ComboBox3->setEditText("");
  for (QLineEdit* box : Form9->ERad) {
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(box->isReadOnly());
  }
}

TEST_F(SpacePageTest, EscapeHidesTheGuidesThenThePanelsThenCancels) {
  openSpaces();
  Form9->Bt1Click();
  Form9->ComboBox2->setCurrentIndex(0);
  // Called directly because setCurrentIndex does not emit activated, the signal that the page
  // listens to.
  Form9->ComboBox2Change();
  Form9->showAirGuide();
  EXPECT_EQ(Form9->airGuide->cellText(0, 0), QStringLiteral("اطاق نشيمن و خواب"));
  EXPECT_EQ(Form9->airGuide->cellText(7, 3), QStringLiteral("2")) << "the library, left-hand group";
  // Four presses walk the whole order: the first closes the air change guide, the second the
  // radiator panel, the third cancels the entry, and the fourth, with nothing left open, asks to
  // confirm the exit.
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_TRUE(Form9->airGuide->isHidden());
  EXPECT_FALSE(Form9->PanelRad->isHidden());
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_TRUE(Form9->PanelRad->isHidden());
  EXPECT_TRUE(Form9->editing());
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_FALSE(Form9->editing());
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_EQ(exitConfirmations, 1);
}

TEST_F(SpacePageTest, ChoosingAnEmitterShowsItsPanel) {
  openSpaces();
  Form9->Bt1Click();
  Form9->ComboBox2->setCurrentIndex(1);
  // The signal is emitted by hand to stand for the user's choice, so this test covers the
  // connection made in wireKeys as well as the handler.
  emit Form9->ComboBox2->activated(1);
  EXPECT_FALSE(Form9->PanelUH->isHidden());
  EXPECT_TRUE(Form9->PanelRad->isHidden());
  Form9->ComboBox2->setCurrentIndex(0);
  emit Form9->ComboBox2->activated(0);
  EXPECT_TRUE(Form9->PanelUH->isHidden());
  EXPECT_FALSE(Form9->PanelRad->isHidden());
  Form9->showTemperatureGuide();
  // The radiator panel is still open at this point, but the temperature guide comes first in the
  // closing order.
  EXPECT_TRUE(press(Qt::Key_Escape));
  EXPECT_TRUE(Form9->temperatureGuide->isHidden());
}

}  // namespace
}  // namespace entry
