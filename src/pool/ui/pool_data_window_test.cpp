// The pool data window over a copy of the demo folder (pool record 1): browsing, a new
// record saved and found after a restart, edits, and the refusals of the save.
#include "pool/ui/pool_data_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "platform/db/session.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace pool {
namespace {

// Each test gets its own copy of the demo folder, with a data module and a window opened over it.
// The order of the members matters, because they are destroyed in reverse: the window goes before
// the data module it refers to, and both go before the session and the folder. The dialog recorder
// is a member too, so it is in place before the constructor body opens the window.
class PoolDataWindowTest : public ::testing::Test {
 protected:
  PoolDataWindowTest() : dir_("pool-ui") {
    ui::test::application();
    store::testing::copyDemoFolder(dir_.str());
    startProgram();
  }

  // Stands for one start of the program and also serves to restart it. The old window is dropped
  // first because it refers to the data module that the next line replaces. The links only count
  // their calls, so a test can check that a key or button arrived without opening another window.
  void startProgram() {
    FPool.reset();
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir_.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    FPool = std::make_unique<TFPool>(*DM1);
    shell::PageLinks links;
    links.exitConfirmation = [this] { ++exitConfirmations; };
    links.dictionary = [this] { ++dictionaries; };
    links.unitsTable = [this] { ++unitsTables; };
    FPool->setLinks(links);
    FPool->runOpenHooks();
  }

  // Closes the window and rebuilds it with a new data module over the same folder, so that later
  // checks read the record from a reopened table and not from the state of the old window or
  // cursor.
  void restartProgram() {
    FPool->done(QDialog::Rejected);
    startProgram();
  }

  // The boxes of a record that saves (a 40 x 25 ft pool).
  void typeValidRecord(const QString& number) {
    // The number box is read-only while an existing record is edited, so the number argument takes
    // effect only for a new record.
    if (!FPool->de1->isReadOnly()) FPool->de1->setText(number);
    FPool->De2->setBoxText(QStringLiteral("استخر مدرسه"));
    FPool->De3->setBoxText(QStringLiteral("1403/10/01"));
    FPool->De4->setBoxText(QStringLiteral("شيراز"));
    const std::pair<ui::DBEdit*, const char*> numbers[] = {
        {FPool->De15, "1000"},  {FPool->De16, "45000"},  {FPool->DBEdit2, "1.5"}, {FPool->DBEdit12, "0.5"},
        {FPool->DBEdit3, "40"}, {FPool->DBEdit1, "150"}, {FPool->DBEdit4, "80"},  {FPool->DBEdit5, "83"},
        {FPool->DBEdit6, "55"}, {FPool->DBEdit10, "78"}, {FPool->DBEdit7, "180"}, {FPool->DBEdit8, "160"},
        {FPool->DBEdit9, "6"},  {FPool->DBEdit11, "48"}, {FPool->DBEdit13, "10"}};
    for (const auto& [box, text] : numbers) box->setBoxText(QString::fromLatin1(text));
    FPool->ComboBox2->setCurrentIndex(1);
  }

  // Reads the record on which Table2 currently stands, so a test that has just restarted moves
  // there with findKey first.
  double stored(const char* field) { return DM1->Table2.fieldByName(field).asFloat(); }
  std::string storedText(const char* field) { return DM1->Table2.fieldByName(field).asString(); }

  // Hands the key straight to the window's preview step, so the test depends on neither keyboard
  // focus nor a running event loop.
  void pressKey(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    FPool->previewKey(event);
  }

  store::testing::TempFolder dir_;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<TFPool> FPool;
  ui::RecordingDialogs dialogs;
  // Declared after the recorder it is built from, so it is destroyed first and never outlasts it.
  ui::DialogsOverride useDialogs{dialogs};
  int exitConfirmations = 0, dictionaries = 0, unitsTables = 0;
};

TEST_F(PoolDataWindowTest, OpensBrowsingThePoolRecords) {
  EXPECT_TRUE(DM1->Table2.active());
  ASSERT_EQ(FPool->DBGrid1->shownRowCount(), 1);
  EXPECT_EQ(FPool->DBGrid1->cellText(0, 1), QStringLiteral("استخر مجموعه ورزشي"));
  EXPECT_EQ(FPool->DBGrid1->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("حجم استخر"));
  EXPECT_FALSE(FPool->editing());
  for (ui::LabelButton* b : {FPool->Bt1, FPool->Bt2, FPool->Bt5, FPool->Bt6}) EXPECT_TRUE(b->isEnabled());
  for (ui::LabelButton* b : {FPool->Bt3, FPool->Bt4}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(FPool->windowTitle().trimmed() == QStringLiteral("مشخصات استخر"));
}

TEST_F(PoolDataWindowTest, NewRecordIsSavedWholeAndFoundAfterARestart) {
  FPool->Bt1Click();
  EXPECT_TRUE(FPool->editing());
  EXPECT_FALSE(FPool->de1->isReadOnly());
  for (ui::LabelButton* b : {FPool->Bt3, FPool->Bt4, FPool->Bt6}) EXPECT_TRUE(b->isEnabled());
  for (ui::LabelButton* b : {FPool->Bt1, FPool->Bt2, FPool->Bt5}) EXPECT_FALSE(b->isEnabled());
  typeValidRecord(QStringLiteral("5"));
  FPool->Bt3Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
  EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join("|").toStdString();
  EXPECT_FALSE(FPool->editing());
  EXPECT_EQ(FPool->DBGrid1->shownRowCount(), 2);
  // The demo record has number 1, so the new number 5 belongs in the second row, index 1.
  EXPECT_EQ(FPool->DBGrid1->cellText(1, 0), "5") << "in project-number order";

  restartProgram();
  ASSERT_TRUE(DM1->Table2.findKey({5.0}));
  EXPECT_EQ(storedText("NAME"), "استخر مدرسه");
  EXPECT_EQ(storedText("Shahr"), "شيراز");
  EXPECT_EQ(storedText("DATE1"), "1403/10/01");
  EXPECT_EQ(stored("SMPool"), 1000);
  EXPECT_DOUBLE_EQ(stored("MojazColor"), 1.5);
  EXPECT_DOUBLE_EQ(stored("MojazZaj"), 0.5);
  EXPECT_EQ(stored("Tiwater3"), 160);
  EXPECT_EQ(stored("NoPool"), 48);
  EXPECT_EQ(stored("NoFilter"), 1) << "the filter's item index";
  EXPECT_EQ(stored("ZET"), 10);
}

// Each case starts from a record that would save and spoils one thing, so the refusal can only
// come from that change. For the existing number the spoiling is the typed 1 itself, which is why
// its change does nothing.
TEST_F(PoolDataWindowTest, RefusedSavesWriteNothingAndKeepTheRecordOpen) {
  struct Case {
    const char* what;
    QString number;
    void (*change)(TFPool&);
    QString message;  // empty: the conversion error box
  };
  const Case cases[] = {
      {"zero area", "5", [](TFPool& w) { w.De15->setBoxText("0"); }, QStringLiteral("!داده ها کامل نيست")},
      {"no filter", "5", [](TFPool& w) { w.ComboBox2->setCurrentIndex(-1); }, QStringLiteral("!داده ها کامل نيست")},
      {"existing number", "1", [](TFPool&) {}, QStringLiteral("ركورد تكراري است")},
      {"decimal area", "5", [](TFPool& w) { w.De15->setBoxText("12.5"); }, QString()},
  };
  for (const Case& c : cases) {
    // The recorder is shared by the cases; without clearing it, the second case would also see the
    // message of the first.
    dialogs.clear();
    FPool->Bt1Click();
    typeValidRecord(c.number);
    c.change(*FPool);
    ui::guard([&] { FPool->Bt3Click(); }, FPool.get());  // as the button runs it
    if (c.message.isEmpty()) {
      EXPECT_EQ(dialogs.errors().size(), 1) << c.what;
    } else {
      // Comparing the whole list also proves that a refusal shows exactly one message, not several
      // in a row.
      EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.what;
    }
    EXPECT_TRUE(FPool->editing()) << c.what;
    // A refused save leaves the window in its editing state, so the case is cancelled here to let
    // the next one begin from browsing.
    FPool->Bt4Click();
    EXPECT_FALSE(FPool->editing());
  }
  restartProgram();
  EXPECT_EQ(DM1->Table2.recordCount(), 1u) << "no refused record was written";
  ASSERT_TRUE(DM1->Table2.findKey({1.0}));
  EXPECT_EQ(storedText("NAME"), "استخر مجموعه ورزشي") << "the duplicate did not overwrite record 1";
}

// Changes one bound box and the unbound filter list, since the two reach the record by different
// ways, then checks both after a restart.
TEST_F(PoolDataWindowTest, EditShowsTheStoredChoicesAndKeepsTheNumber) {
  FPool->Bt2Click();
  EXPECT_TRUE(FPool->de1->isReadOnly()) << "an edited record keeps its number";
  EXPECT_EQ(FPool->de1->text(), "1");
  EXPECT_EQ(FPool->DBEdit11->text(), "24");
  EXPECT_EQ(FPool->ComboBox2->currentIndex(), 0) << "sand";
  FPool->DBEdit13->setBoxText(QStringLiteral("15"));
  FPool->ComboBox2->setCurrentIndex(1);
  FPool->Bt3Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << "an edit never meets the duplicate test";
  restartProgram();
  ASSERT_TRUE(DM1->Table2.findKey({1.0}));
  EXPECT_EQ(stored("ZET"), 15);
  EXPECT_EQ(stored("NoFilter"), 1);
  // This window has no boxes for CoN and EngN, so a save must carry their stored values through
  // unchanged instead of blanking them.
  EXPECT_EQ(storedText("CoN"), "شركت تأسيسات گرما") << "company and engineer belong to the other window";
}

TEST_F(PoolDataWindowTest, CancelDropsTheEditAndKeysReachTheToolsAndTheExit) {
  FPool->Bt2Click();
  FPool->De2->setBoxText(QStringLiteral("نام ديگر"));
  FPool->Bt4Click();
  // No findKey is needed here: the cursor still stands on the record whose edit was cancelled.
  EXPECT_EQ(storedText("NAME"), "استخر مجموعه ورزشي");

  pressKey(Qt::Key_F10);
  pressKey(Qt::Key_F11);
  EXPECT_EQ(dictionaries, 1);
  EXPECT_EQ(unitsTables, 1);
  FPool->Bt6Click();
  EXPECT_EQ(exitConfirmations, 1);
}

}  // namespace
}  // namespace pool
