// Page 1 over a real data folder: the browse and editing states, saving with its checks
// and derived climate values, editing, the restart of the program, and the page's keys.
#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QToolButton>

#include "common/persian_text.h"
#include "entry/ui/entry_ui_test_support.h"
#include "entry/ui/temperature_guide.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/ui_test_support.h"
#include "shell/page/page_buttons.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

// Uses the fixture's default data folder, which starts with one project; EmptyProjectListTest
// below passes false to start with none.
class ProjectPageTest : public EntryWindowsTest {};

TEST_F(ProjectPageTest, OpensBrowsingTheProjects) {
  openPage();
  EXPECT_EQ(Form2->DBGrid1->shownRowCount(), 1);
  EXPECT_EQ(Form2->DBGrid1->cellText(0, 1), QStringLiteral("مجتمع مسكوني نمونه"));
  // Sections count from 0, so 17 is the last of the 18 columns, Ti1; a column added or removed in
  // buildGrid shifts it.
  EXPECT_EQ(Form2->DBGrid1->model()->headerData(17, Qt::Horizontal).toString(), QStringLiteral("دماي داخل"));
  EXPECT_FALSE(Form2->editing());
  // isHidden reads the panel's own hidden state, so the answer does not depend on the page being
  // on screen.
  EXPECT_TRUE(Form2->Panel2->isHidden());
  EXPECT_TRUE(Form2->DBGrid1->isEnabled());
  for (ui::LabelButton* b : {Form2->Bt1, Form2->Bt2, Form2->Bt7, Form2->Bt8}) EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(Form2->Bt4->isEnabled());
  EXPECT_FALSE(Form2->Bt5->isEnabled());
  EXPECT_TRUE(Form2->Bt6->isEnabled()) << "page 2 is linked";
  // A cursor of the test's own, so counting the cities does not move or close any cursor the page
  // works with.
  db::Table cities(DM1->Database1);
  cities.setTableName("shahrg.db");
  cities.open();
  ASSERT_EQ(Form2->de4->count(), static_cast<int>(cities.recordCount())) << "every city of shahrg.db";
  // In Persian alphabetical order, not the table's byte order (where پ, چ and گ come
  // before آ).
  EXPECT_EQ(Form2->de4->itemText(0), QStringLiteral("آبادان"));
  // Compares neighbours only, which is enough for the whole order. The check is that no name is
  // less than the one before it, so equal names would pass.
  for (int i = 1; i < Form2->de4->count(); ++i)
    EXPECT_FALSE(
        common::persian::less(Form2->de4->itemText(i).toStdString(), Form2->de4->itemText(i - 1).toStdString()))
        << i;
  // In each of the three pairs the second name begins with پ, چ or گ, and the first with a letter
  // that precedes it in the alphabet; sorting by bytes would turn the pairs round.
  EXPECT_LT(Form2->de4->findText(QStringLiteral("اصفهان")), Form2->de4->findText(QStringLiteral("پارس آباد")));
  EXPECT_LT(Form2->de4->findText(QStringLiteral("تبريز")), Form2->de4->findText(QStringLiteral("چابهار")));
  EXPECT_LT(Form2->de4->findText(QStringLiteral("كرج")), Form2->de4->findText(QStringLiteral("گرگان")));
  EXPECT_TRUE(DM1->Table7.active());
  EXPECT_TRUE(Form2->windowTitle().startsWith(QStringLiteral("مشخصات كلي ساختمان")));
  EXPECT_TRUE(Form2->windowTitle().endsWith(QStringLiteral("صفحه 1")));
}

TEST_F(ProjectPageTest, NewProjectIsSavedWithTheClimateOfItsCityAndFoundAfterARestart) {
  openPage();
  Form2->Bt1Click();
  EXPECT_TRUE(Form2->editing());
  EXPECT_FALSE(Form2->Panel2->isHidden());
  EXPECT_FALSE(Form2->DBGrid1->isEnabled());
  EXPECT_EQ(Form2->de1->text(), "0");
  EXPECT_FALSE(Form2->de1->isReadOnly());
  EXPECT_EQ(Form2->de4->currentText(), "0");
  EXPECT_EQ(Form2->Edit1->text(), "0");
  EXPECT_EQ(Form2->Edit2->text(), "0");
  EXPECT_EQ(Form2->De2->text(), "") << "the bound boxes show the empty new row";
  EXPECT_TRUE(Form2->Bt4->isEnabled());
  EXPECT_FALSE(Form2->Bt1->isEnabled());

  // Sarab: 5518 ft, -4 F.
  fillValidProject("2", QStringLiteral("سراب"));
  // Calls the handler directly, so the lookup runs without the window being active or the focus
  // moving.
  Form2->de4Exit();
  EXPECT_EQ(Form2->Edit1->text(), "5518");
  EXPECT_EQ(Form2->Edit2->text(), "4-") << "a negative temperature shows its minus at the end";
  Form2->Bt4Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
  EXPECT_FALSE(Form2->editing());
  EXPECT_TRUE(Form2->Panel2->isHidden());
  EXPECT_EQ(Form2->DBGrid1->shownRowCount(), 2);
  EXPECT_EQ(Form2->DBGrid1->cellText(Form2->DBGrid1->shownCurrentRow(), 0), "2") << "on the new row";
  // Moves to project 1 before editing, so that the row checked next, project 2, is not the one
  // being edited.
  DM1->Table1.first();
  Form2->Bt2Click();
  EXPECT_EQ(Form2->DBGrid1->cellText(1, 0), "2") << "the list shows the other rows while one is edited";
  // Ends the edit, so the restart begins with no pending change.
  Form2->Bt5Click();

  restartProgram();
  openPage();
  // findKey also places the cursor on the row that the stored values below are read from, so the
  // test stops here if the project is missing.
  ASSERT_TRUE(DM1->Table1.findKey({2.0})) << "the project is found again after a restart";
  EXPECT_EQ(storedText("NAME"), "پروژه آزمايشي");
  EXPECT_EQ(storedText("DATE1"), "1403/02/03");
  EXPECT_EQ(storedText("SHAHR"), "سراب");
  EXPECT_EQ(stored("Hi"), 5518);
  EXPECT_EQ(stored("To1"), -4) << "stored with its minus in front";
  // Interpolates between two steps 1000 ft apart: 5518 ft lies 518 ft above the step with 0.95,
  // towards 0.91, so the factor is 0.95 - 0.518 * 0.04 = 0.92928. The tolerance allows only for
  // rounding.
  EXPECT_NEAR(stored("Ga"), 0.95 + 518 * (0.91 - 0.95) / 1000, 1e-12);
  EXPECT_EQ(stored("Tg"), 53);
  EXPECT_EQ(stored("Ti1"), 72);
  EXPECT_EQ(storedText("Sf"), "15");
  EXPECT_EQ(stored("TAG1"), 180);
  EXPECT_EQ(stored("EDMr"), 20);
  EXPECT_EQ(stored("VAL_K"), 0.3);
  EXPECT_EQ(stored("Win_K"), 1.23);
  EXPECT_EQ(stored("Sakf_D"), 0.25);
}

// A Persian keyboard types ی (U+06CC) and ک (U+06A9); the data holds ي and ك.
TEST_F(ProjectPageTest, PersianKeyboardLettersAndWordBreaksFindTheStoredCity) {
  openPage();
  Form2->Bt1Click();
  // The city is left empty here because each case below types its own.
  fillValidProject("3", QString());
  // Counted before the lookups: a spelling that was not recognised could add a city, which the
  // comparison after the loop would show.
  const int citiesBefore = Form2->de4->count();
  struct Case {
    QString typed;
    QString found;
    const char* altitude;
  };
  // The first two cases cover one foreign letter each, U+06CC and U+06A9; the third leaves out the
  // space inside a two-word name.
  const Case cases[] = {
      {QStringLiteral("ش\u06CCراز"), QStringLiteral("شيراز"), "4882"},
      {QStringLiteral("\u06A9رج"), QStringLiteral("كرج"), "4304"},
      {QStringLiteral("بندرعباس"), QStringLiteral("بندر عباس"), "32"},
  };
  for (const Case& c : cases) {
    dialogs.clear();
    Form2->de4->setEditText(QString());
    // The keys go to the combo's inner line edit, where typed text arrives. The box is emptied
    // first, or the new name would be added to the previous one.
    ui::test::typeText(Form2->de4->lineEdit(), c.typed);
    Form2->de4Exit();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no new-city prompt for " << c.typed.toStdString();
    EXPECT_EQ(Form2->de4->currentText(), c.found) << "the stored spelling";
    EXPECT_EQ(Form2->Edit1->text(), c.altitude);
  }
  EXPECT_EQ(Form2->de4->count(), citiesBefore) << "no second Karaj beside the first";

  // A name typed on the Persian keyboard, and one pasted with its letters (which the
  // keyboard mapping never sees), both save and read back in the stored letters.
  Form2->De2->setBoxText(QString());
  ui::test::typeText(Form2->De2, QStringLiteral("مجتمع مس\u06A9ون\u06CC"));
  EXPECT_EQ(Form2->De2->text(), QStringLiteral("مجتمع مسكوني"));
  // The last case left بندر عباس in the city box, so that is the city saved here and found after
  // the restart.
  Form2->Bt4Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
  EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join("|").toStdString();
  // Relies on the save having left the cursor on the new project, so that this edits number 3.
  Form2->Bt2Click();
  // Set as a whole, without key events, and with the Persian digit U+06F2 added, so any conversion
  // has to happen while saving.
  Form2->De2->setBoxText(QStringLiteral("مجتمع مس\u06A9ون\u06CC ۲"));
  Form2->Bt4Click();
  EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join("|").toStdString();

  restartProgram();
  openPage();
  ASSERT_TRUE(DM1->Table1.findKey({3.0}));
  // Only the yeh and the digit come back changed; the pasted U+06A9 is expected back as it was,
  // unlike the typed one above, which was mapped in the box.
  EXPECT_EQ(storedText("NAME"), "مجتمع مس\u06A9وني 2") << "Persian yeh and digit written as their look-alikes";
  EXPECT_EQ(storedText("SHAHR"), "بندر عباس") << "the city's key as the city table holds it";
}

TEST_F(ProjectPageTest, SaveStopsAtTheFirstFailingCheckAndStaysEditing) {
  openPage();
  Form2->Bt1Click();
  Form2->Bt4Click();
  // Comparing with a list of one message also shows that the checks after the failing one did not
  // run: the new row breaks several of them at once.
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(kIndoorTempMessage)});
  EXPECT_TRUE(Form2->editing());
  EXPECT_EQ(Form2->De13->text(), "0") << "the fill-ins stay visible";
  EXPECT_EQ(Form2->De5->text(), "0");
  EXPECT_EQ(Form2->De3->text(), "0");
  EXPECT_EQ(Form2->De2->text(), "") << "the name is not filled in";
  EXPECT_EQ(Form2->De15->text(), "");

  // One wrong entry and the message it must bring. The steps build on each other: most first
  // repair the fault of the step before and then add their own, so their order has to follow the
  // order of the checks in the save.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* message;
  };
  const Step steps[] = {
      {"safety factor 101", [&] { Form2->De14->setBoxText("101"); }, kSafetyFactorMessage},
      {"U-value 2.01",
       [&] {
         // 100 is the highest safety factor the test expects to pass, just below the 101 that
         // failed, so the save now gets as far as the U-values.
         Form2->De14->setBoxText("100");
         Form2->De12->setBoxText("2.01");
       },
       kUValueMessage},
      {"unknown city",
       [&] {
         // Exactly 2 has to pass where 2.01 failed; only then can the save reach the city check.
         Form2->De12->setBoxText("2");
         Form2->de4->setEditText("x");
       },
       kCityMessage},
      {"project number 0",
       [&] {
         // A known city lets the save go on to the project number.
         Form2->de4->setEditText(QStringLiteral("تهران"));
         Form2->de1->setText("0");
       },
       kProjectNumberMessage},
      {"duplicate of project 1", [&] { Form2->de1->setText("1"); }, kDuplicateMessage},
  };
  // Repairs the indoor temperature, which stopped the first save, so that the first step reaches
  // the safety factor check.
  Form2->De13->setBoxText("110");
  for (const Step& step : steps) {
    // Without this the messages of earlier steps would add up and the comparison with a single
    // message would fail.
    dialogs.clear();
    step.change();
    Form2->Bt4Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(step.message)}) << step.what;
    EXPECT_TRUE(Form2->editing()) << step.what;
  }
  EXPECT_FALSE(DM1->Table9.active()) << "the duplicate test closes its cursor";
  Form2->Bt5Click();
  EXPECT_EQ(DM1->Table1.recordCount(), 1u) << "nothing was written";
  // After the cancel the cursor is put on the one remaining row, to see that project 1 is
  // unchanged despite the attempt to save under its number.
  DM1->Table1.first();
  EXPECT_EQ(storedText("NAME"), "مجتمع مسكوني نمونه");
}

TEST_F(ProjectPageTest, EditedProjectKeepsItsNumberAndSkipsTheDuplicateTest) {
  openPage();
  Form2->Bt2Click();
  // NewRecord is 0 for an edit and 1 for a new project; it is what tells the two kinds of saving
  // apart here.
  EXPECT_EQ(Form2->NewRecord, 0);
  EXPECT_EQ(Form2->de1->text(), "1");
  EXPECT_TRUE(Form2->de1->isReadOnly());
  EXPECT_EQ(Form2->de4->currentText(), QStringLiteral("تبريز"));
  EXPECT_EQ(Form2->Edit1->text(), "4465");
  EXPECT_EQ(Form2->Edit2->text(), "11");
  EXPECT_EQ(Form2->De13->text(), "72");
  EXPECT_EQ(Form2->DE7->text(), "0.65");
  EXPECT_EQ(Form2->shownNumber, 1);

  Form2->De13->setBoxText("68");
  // de4Exit is not called after this, so the altitude and temperature of Tehran in the stored row
  // show that saving looks the city up itself.
  Form2->de4->setEditText(QStringLiteral("تهران"));  // 3907 ft, 26 F
  Form2->Bt4Click();
  // Number 1 is already in the table, as the project's own row. No message means that the edit was
  // not taken for a duplicate.
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
  EXPECT_EQ(DM1->Table1.recordCount(), 1u);
  EXPECT_EQ(stored("SHPROJE"), 1);
  EXPECT_EQ(stored("Ti1"), 68);
  EXPECT_EQ(stored("Hi"), 3907);
  EXPECT_EQ(stored("To1"), 26);
  // Tg is a computed value, so the comparison allows for the last bits of rounding.
  EXPECT_DOUBLE_EQ(stored("Tg"), 68);
  EXPECT_EQ(storedText("EngN"), "مهندس سعيد كريمي") << "fields the page does not touch stay";
}

TEST_F(ProjectPageTest, CancelDropsTheNewRow) {
  openPage();
  Form2->Bt1Click();
  fillValidProject("5", QStringLiteral("تهران"));
  // The list counts the unsaved row as well, so it shows 2 although one project is stored; after
  // the cancel it is back to 1.
  EXPECT_EQ(Form2->DBGrid1->shownRowCount(), 2) << "the pending row shows in the list";
  Form2->Bt5Click();
  EXPECT_FALSE(Form2->editing());
  EXPECT_EQ(DM1->Table1.recordCount(), 1u);
  EXPECT_EQ(Form2->DBGrid1->shownRowCount(), 1);
}

TEST_F(ProjectPageTest, ValueThatIsNotANumberShowsTheConversionError) {
  openPage();
  Form2->Bt2Click();
  // Set directly, because the test needs a text that is no number whatever the key filter would do
  // with it.
  Form2->De6->setBoxText("1..2");
  ui::test::pressKey(Form2->De6, Qt::Key_F2);
  // The message quotes the text as typed and names the box by its caption, ديوار داخلي for VAL_D.
  // The technical detail is kept apart and carries a 0 in front of the typed text.
  EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("«1..2» در خانه «ديوار داخلي» عدد نيست؛ آن را درست كنيد.")});
  EXPECT_EQ(dialogs.errorDetails(), QStringList{"'01..2' is not a valid floating point value"});
  EXPECT_TRUE(Form2->editing());
  // The faulty text stays in the box and the page stays in editing, so the user can correct it;
  // the cancel then brings back the stored 0.39.
  EXPECT_EQ(Form2->De6->text(), "1..2");
  Form2->Bt5Click();
  EXPECT_EQ(stored("VAL_D"), 0.39);
}

// The same page over a data folder without any project.
class EmptyProjectListTest : public EntryWindowsTest {
 protected:
  EmptyProjectListTest() : EntryWindowsTest(false) {}
};

TEST_F(EmptyProjectListTest, EditOnAnEmptyListSavesNothingWithoutANumber) {
  openPage();
  // There is no row to edit, yet the page opens its boxes: the number shows 0 and is read-only, so
  // the user cannot supply one and the save has to end at the number check.
  Form2->Bt2Click();
  EXPECT_EQ(Form2->de1->text(), "0");
  EXPECT_TRUE(Form2->de1->isReadOnly());
  EXPECT_EQ(Form2->Edit1->text(), "0");
  // All entries except the number are valid, which leaves the number as the only reason for the
  // save to stop.
  fillValidProject("", QStringLiteral("تبريز"));
  Form2->Bt4Click();
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(kProjectNumberMessage)});
  EXPECT_EQ(DM1->Table1.recordCount(), 0u);
}

TEST_F(ProjectPageTest, CityLookupWhenTheCityBoxIsLeft) {
  openPage();
  Form2->Bt1Click();
  Form2->de4->setEditText(QStringLiteral("رشت"));  // -28 ft
  Form2->de4Exit();
  EXPECT_EQ(Form2->Edit1->text(), "28-");
  EXPECT_EQ(Form2->Edit2->text(), "31");

  // Choosing a city from the list looks it up.
  Form2->de4->setCurrentIndex(Form2->de4->findText(QStringLiteral("تبريز")));
  // Qt emits activated only when the user chooses an entry, not on setCurrentIndex, so the test
  // emits it by hand.
  emit Form2->de4->activated(Form2->de4->currentIndex());
  EXPECT_EQ(Form2->Edit1->text(), "4465");

  // F5 looks the city up without asking for a new one.
  Form2->de4->setEditText("0");
  // The same "0" that brings up the new-city window when the box is left must pass silently here.
  ui::test::pressKey(Form2->de4, Qt::Key_F5);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(dialogs.modals().isEmpty());

  // Leaving it with the "0" of a new project asks for the new city's data.
  Form2->de4Exit();
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("مختصات شهر جديد را وارد كنيد")});
  EXPECT_EQ(dialogs.modals(), QStringList{Form5->windowTitle()});
  // The text of the city box is carried over into the new-city window, here the "0".
  EXPECT_EQ(Form5->Edit1->text(), "0");

  dialogs.clear();
  Form2->de4->setEditText("");
  Form2->de4Exit();
  EXPECT_TRUE(dialogs.calls().empty()) << "an empty city box is not looked up";
  // The aid button is an explicit request, so with an empty box it asks for a name, where leaving
  // the box stays silent.
  Form2->cityAid->click();
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("نام شهر را وارد كنيد")});
  EXPECT_TRUE(dialogs.modals().isEmpty());
}

TEST_F(ProjectPageTest, OpeningTheCityListIsNotLeavingTheCityBox) {
  // On a screen: a new project, the focus in the date box, then a click on the city
  // combo's arrow. Only leaving the box with a text, or choosing a city, looks it up.
  openPage();
  Form2->show();
  Form2->activateWindow();
  QApplication::processEvents();
  // Focus events reach widgets only in an active window, so without one the test could prove
  // nothing and is skipped.
  if (!Form2->isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
  Form2->Bt1Click();
  Form2->De3->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(Form2->De3->hasFocus());
  // The arrow is on the left in a right-to-left combo and on the right otherwise; the point lies 6
  // pixels in from that edge, at half height.
  const QPoint arrow(Form2->de4->isRightToLeft() ? 6 : Form2->de4->width() - 6, Form2->de4->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, arrow, Form2->de4->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Form2->de4, &press);
  QApplication::processEvents();
  ASSERT_TRUE(Form2->de4->view()->isVisible()) << "the list is open";
  // Some window managers move the focus into the list for any reason but a popup's.
  for (Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
    Form2->de4->setFocus(reason);
    Form2->de4->view()->setFocus(reason);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, arrow, Form2->de4->mapToGlobal(arrow), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // While a popup is open it receives the mouse, so the release goes there; without a popup it
  // goes to the combo.
  QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Form2->de4, &release);
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.calls().empty()) << dialogs.messages().join("|").toStdString();
  // The list has to be closed before the second half, where the focus change must be a real
  // departure from the box.
  Form2->de4->hidePopup();
  QApplication::processEvents();

  // Leaving the box for another box of the page with a city in it does look it up.
  Form2->de4->setFocus(Qt::MouseFocusReason);
  Form2->de4->setEditText(QStringLiteral("رشت"));  // -28 ft
  // setFocus delivers the focus events at once in an active window, so the altitude can be checked
  // without processing events first.
  Form2->De2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Form2->Edit1->text(), "28-");
  EXPECT_TRUE(dialogs.calls().empty());
  Form2->hide();
}

TEST_F(ProjectPageTest, WindowKeys) {
  openPage();
  // The presses go to whichever control would have the focus, the grid while browsing and a box
  // while editing, to show that the window's keys work from both.
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_Insert);
  EXPECT_TRUE(Form2->editing()) << "Insert: new";
  EXPECT_EQ(Form2->NewRecord, 1);
  ui::test::pressKey(Form2->De3, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(Form2->editing()) << "Escape while editing: cancel";
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_Return, "\r");
  EXPECT_TRUE(Form2->editing()) << "Enter while browsing: edit";
  EXPECT_EQ(Form2->NewRecord, 0);

  ui::test::pressKey(Form2->De13, Qt::Key_F6);
  EXPECT_TRUE(Form2->guide->isVisibleTo(Form2.get()));
  // Escape has two meanings here: with the guide open it closes only the guide, and the editing
  // state checked next must survive it.
  ui::test::pressKey(Form2->De13, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(Form2->guide->isVisibleTo(Form2.get())) << "Escape hides the guide first";
  EXPECT_TRUE(Form2->editing());
  Form2->guideAid->click();
  EXPECT_TRUE(Form2->guide->isVisibleTo(Form2.get()));
  Form2->guide->closeLabel()->clicked();
  EXPECT_FALSE(Form2->guide->isVisibleTo(Form2.get()));

  // Nothing was changed in project 1, so its stored values pass the checks and the save ends the
  // editing.
  ui::test::pressKey(Form2->De5, Qt::Key_F2);
  EXPECT_FALSE(Form2->editing()) << "F2: save";
  emit Form2->DBGrid1->doubleClicked(Form2->DBGrid1->model()->index(0, 2));
  EXPECT_TRUE(Form2->editing()) << "a double click on a row: edit";
  Form2->Bt5Click();
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F1);
  EXPECT_EQ(helps, 1);
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F3);
  // Opening page 2 is recorded as a modal window by the test's dialogs; the list is cleared
  // afterwards so that F10 and F11 are judged alone.
  EXPECT_EQ(dialogs.modals().size(), 1) << "F3: page 2";
  dialogs.clear();
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F10);
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F11);
  EXPECT_TRUE(dialogs.calls().empty()) << "F10, F11 reach no window yet";
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(exitConfirmations, 1) << "Escape while browsing: the exit confirmation";
  // The exit button has to lead to the same confirmation as Escape, so the count goes from 1 to 2.
  Form2->Bt8->clicked();
  EXPECT_EQ(exitConfirmations, 2);
}

TEST_F(ProjectPageTest, F12RunsTheCalculatorProgramOfTheDataFolder) {
  openPage();
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F12);
  const QString program = QString::fromStdString(folder()) + "/Vidiv.exe";
  // The start is expected to fail, and the error text then reveals the full path that was tried:
  // the data folder followed by the program name.
  EXPECT_EQ(dialogs.errors(), QStringList{"Failed to excecute program" + program + ".Error cod 2"});
  EXPECT_FALSE(Form2->editing());
}

TEST_F(ProjectPageTest, KeyFiltersOfTheBoxes) {
  openPage();
  Form2->Bt1Click();
  // The filter drops only the offending key: the "a" brings one message and the text before it
  // stays.
  ui::test::typeText(Form2->De3, "1403/1a");
  EXPECT_EQ(Form2->De3->text(), "1403/1");
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" عدد و مميز معتبر است")});
  dialogs.clear();
  // A new project starts with "0" in the number box; without clearing it the result would be
  // "012".
  Form2->de1->clear();
  ui::test::typeText(Form2->de1, "1.2");
  EXPECT_EQ(Form2->de1->text(), "12");
  ui::test::typeText(Form2->De5, "0.5-");
  EXPECT_EQ(Form2->De5->text(), "0.5");
  // Two rejected keys, two messages: the "." in the project number and the "-" in the U-value.
  EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral(" عدد معتبر است"), QStringLiteral(" عدد معتبر است")}));
  dialogs.clear();
  ui::test::typeText(Form2->De2, QStringLiteral("نام-1"));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << "the name has no filter";
}

TEST_F(ProjectPageTest, EnterWalksTheEntryPanel) {
  openPage();
  Form2->show();
  Form2->activateWindow();
  QApplication::processEvents();
  Form2->Bt1Click();
  QApplication::processEvents();
  // The order in which Enter moves on, starting after the date box. The last entry is the date box
  // again, so the walk closes into a ring of 14 boxes; the two water temperature boxes are not
  // part of it.
  QWidget* expected[] = {Form2->de1, Form2->de4, Form2->De2, Form2->De13, Form2->De14, Form2->De5,  Form2->De6,
                         Form2->DE7, Form2->De8, Form2->De9, Form2->De10, Form2->De11, Form2->De12, Form2->De3};
  QWidget* at = Form2->De3;
  for (QWidget* next : expected) {
    ui::test::pressKey(at, Qt::Key_Return, "\r");
    // focusWidget gives the page's own focus child, which is set even when the window is not the
    // active one, so this test needs no skip.
    EXPECT_EQ(Form2->focusWidget(), next);
    at = next;
  }
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("مختصات شهر جديد را وارد كنيد")})
      << "leaving the city box with the \"0\" of a new project looks it up";
  EXPECT_EQ(dialogs.modals(), QStringList{Form5->windowTitle()});
  // Pressed from De15, Enter must neither save nor cancel.
  ui::test::pressKey(Form2->De15, Qt::Key_Return, "\r");
  EXPECT_TRUE(Form2->editing()) << "Enter in the water temperature boxes does nothing";
  Form2->Bt5Click();
  Form2->hide();
}

TEST_F(ProjectPageTest, ClosingCancelsAndClosesTheCursors) {
  openPage();
  Form2->Bt1Click();
  // While editing, the key must do nothing, since closing now would drop the pending row without a
  // cancel.
  ui::test::pressKey(Form2->De3, Qt::Key_F4);
  EXPECT_TRUE(Form2->editing()) << "F4 only when its button is enabled";
  Form2->Bt5Click();
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F4);
  EXPECT_FALSE(Form2->isOpen());
  EXPECT_FALSE(DM1->Table1.active());
  EXPECT_FALSE(DM1->Table7.active());

  openPage();
  Form2->Bt1Click();
  // Closes in the middle of an entry, a way out that does not pass through the button or its key;
  // the cursors must be closed here too.
  Form2->close();  // the title bar
  EXPECT_FALSE(DM1->Table1.active());
  // The close shut the table, so it is opened again just to count the stored rows.
  DM1->Table1.open();
  EXPECT_EQ(DM1->Table1.recordCount(), 1u) << "the pending row was dropped";
}

TEST_F(ProjectPageTest, NextPageFollowsTheSelectedProject) {
  int shown = 0;
  // Replaces the fixture's link to page 2 with a counter, so the test sees the call itself without
  // another window opening.
  Form2->setNextPage([&] { ++shown; });
  openPage();
  EXPECT_TRUE(Form2->Bt6->isEnabled());
  ui::test::pressKey(Form2->DBGrid1, Qt::Key_F3);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(DM1->Table3.active());
  EXPECT_EQ(DM1->Table3.indexName(), "idxvh");
  // The unit table is expected to show just the rows of the project selected in the list, which is
  // project 1 here.
  EXPECT_EQ(DM1->Table3.recordCount(), 6u) << "the units of project 1";
  Form2->Bt1Click();
  EXPECT_FALSE(Form2->Bt6->isEnabled()) << "not while editing";
}

}  // namespace
}  // namespace entry
