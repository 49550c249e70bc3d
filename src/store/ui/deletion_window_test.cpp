// The deletion window without a screen: the level decides the grids and the grid whose
// click enables "حذف"; nothing happens without confirmation or with an empty cursor;
// "بلي" deletes the item in one step; a failure says nothing was deleted; "بازگشت"
// rebuilds the indexes and puts the confirmation back into exit mode.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/db/session.h"
#include "platform/pdx/transaction.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/ui_test_support.h"
#include "store/plan_delete.h"
#include "store/ui/store_ui_test_support.h"

namespace store {
namespace {

using Deletion = testing::StoreWindowsTest;

TEST_F(Deletion, TheLevelEnablesTheGridsDownToItsOwn) {
  const std::pair<int, std::array<bool, 4>> levels[] = {
      {1, {true, false, false, false}}, {2, {true, true, false, false}}, {3, {true, true, false, false}},
      {4, {true, true, true, false}},   {5, {true, true, true, true}},
  };
  for (const auto& [level, enabled] : levels) {
    Form16->setDeleteLevel(level);
    const ui::DBGrid* grids[] = {Form16->DBGrid1, Form16->DBGrid2, Form16->DBGrid3, Form16->DBGrid4};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(grids[n]->isEnabled(), enabled[n]) << "level " << level << " grid " << n + 1;
  }
  // Only a click in the level's own grid enables "حذف", and it stays enabled.
  Form16->setDeleteLevel(3);
  Form16->GridCellClick(1);
  EXPECT_FALSE(Form16->Label4->isEnabled());
  Form16->GridCellClick(2);
  EXPECT_TRUE(Form16->Label4->isEnabled());
  Form16->setDeleteLevel(1);
  EXPECT_TRUE(Form16->Label4->isEnabled());
}

TEST_F(Deletion, NoMeansNothingIsDeletedAndYesDeletesTheFloor) {
  Form16->setDeleteLevel(2);
  Form16->runOpenHooks();
  ASSERT_TRUE(DM1->Table3.findKey({1.0, 1.0, 1.0, 2.0}));  // a unit in the middle of floor 1
  answerConfirmation(false);
  Form16->Label4Click();
  EXPECT_EQ(Form3->Mode, "Delete");
  EXPECT_EQ(rows("bankvh.DB"), 6u);
  answerConfirmation(true);
  Form16->Label4Click();
  EXPECT_EQ(rows("bankvh.DB"), 4u);
  EXPECT_EQ(DM1->Table3.recordCount(), 4u);  // the grid shows what remains
  EXPECT_TRUE(answers.messages().isEmpty());
  EXPECT_TRUE(Form16->Working->isHidden()) << "the sign of work goes when the work is done";
}

// From the keyboard: Enter on a row of the level's grid chooses it as a click does.
TEST_F(Deletion, EnterOnARowOfTheLevelsGridChoosesIt) {
  Form16->setDeleteLevel(2);
  Form16->runOpenHooks();
  ASSERT_FALSE(Form16->Label4->isEnabled());
  Form16->DBGrid2->setCurrentIndex(Form16->DBGrid2->model()->index(0, 0));
  ui::test::pressKey(Form16->DBGrid2, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(Form16->Label4->isEnabled());
}

TEST_F(Deletion, AnEmptyLevelCursorDoesNothingWithoutAsking) {
  Form16->setDeleteLevel(5);
  Form16->runOpenHooks();
  DM1->Table1.append();
  DM1->Table1.fieldByName("SHPROJE").setFloat(4);
  DM1->Table1.post();  // a project without units: no wall to stand on
  Form16->Label4Click();
  EXPECT_TRUE(answers.modals().isEmpty());
}

TEST_F(Deletion, AFailureSaysNothingWasDeleted) {
  Form16->setDeleteLevel(1);
  Form16->runOpenHooks();
  auto held = pdx::lockTableForWriting(pdx::Env::real(), dir + "/TypMas.DB", 0);
  answerConfirmation(true);
  Form16->Label4Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].startsWith(
      QStringLiteral("حذف انجام نشد و هيچ داده‌اي پاك نشد")))
      << answers.messages()[0].toStdString();
  EXPECT_EQ(rows("bankvh.DB"), 6u);
  EXPECT_EQ(rows("Bank1.DB"), 1u);
}

// Another program deletes a floor while the window shows the units: the user's choice,
// made from what the grids showed, deletes nothing; the grids show the folder as it is
// now, and the same choice made again goes ahead.
TEST_F(Deletion, AChoiceFromRowsAnotherProgramChangedDeletesNothing) {
  Form16->setDeleteLevel(2);
  Form16->runOpenHooks();
  ASSERT_TRUE(DM1->Table3.findKey({1.0, 1.0, 1.0, 2.0}));
  {
    db::Session other;
    TDM1 elsewhere(other);
    elsewhere.setDataFolder(dir);
    elsewhere.registerSessionPassword(testing::kTestPassword);
    deletePlan(elsewhere.Database1, DeleteLevel::Floor, {1, 0});
  }
  const std::size_t walls = rows("bankjd.DB");
  answerConfirmation(true);
  Form16->Label4Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].startsWith(
      QStringLiteral("حذف انجام نشد و هيچ داده‌اي پاك نشد")))
      << answers.messages()[0].toStdString();
  EXPECT_TRUE(answers.messages()[0].contains(QStringLiteral("برنامه ديگري"))) << answers.messages()[0].toStdString();
  EXPECT_EQ(rows("bankjd.DB"), walls);
  EXPECT_EQ(DM1->Table3.recordCount(), rows("bankvh.DB"));  // the grid shows what is stored now

  ASSERT_TRUE(DM1->Table3.findKey({1.0, 1.0, 1.0, 2.0}));
  answerConfirmation(true);
  Form16->Label4Click();
  EXPECT_EQ(answers.messages().size(), 1);
  EXPECT_LT(rows("bankjd.DB"), walls);
}

TEST_F(Deletion, ReturnRebuildsAndLeavesTheConfirmationInExitMode) {
  Form16->setDeleteLevel(4);
  Form16->runOpenHooks();
  Form3->Mode = QStringLiteral("Delete");
  Form16->Label6Click();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(Form3->Mode.isEmpty());
  EXPECT_EQ(Form3->Label2->text(), shell::TForm3::kExitQuestion);
  EXPECT_FALSE(DM1->Table1.active());
  EXPECT_FALSE(DM1->Table3.active());
  // Escape asks the exit question; going on leaves the confirmation in delete mode.
  answerConfirmation(false);
  Form16->EscapeKey();
  EXPECT_EQ(Form3->Mode, "Delete");
  EXPECT_EQ(Form3->Label2->text(), shell::TForm3::kDeleteQuestion);
}

}  // namespace
}  // namespace store
