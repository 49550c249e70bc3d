// The pool calculation window over a copy of the demo folder: choosing a record, the
// preview of its report (typed company included), the calculation's refusals, and the
// ways back.
#include "pool/ui/pool_calc_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <memory>

#include "platform/db/session.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "pool/pool_texts.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace pool {
namespace {

// Drives the window's handlers directly over a temporary copy of the demo data. Recorded dialogs
// stand in for real ones, so no test waits for a user.
class PoolCalcWindowTest : public ::testing::Test {
 protected:
  PoolCalcWindowTest() : dir_("pool-calc-ui") {
    // Comes first because Qt widgets need an application object before they are constructed.
    ui::test::application();
    store::testing::copyDemoFolder(dir_.str());
    startProgram();
  }

  void startProgram() {
    // The old window holds a reference to the old data module, so it must go before DM1 is
    // replaced.
    Form6.reset();
    DM1 = std::make_unique<store::TDM1>(session);
    // Folder and password are set before the open hooks run, since those lead to the table being
    // opened.
    DM1->setDataFolder(dir_.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    Form6 = std::make_unique<TForm6>(*DM1);
    Form6->programFolder = QString::fromStdString(dir_.str());  // holds no default logo
    Form6->exitConfirmation = [this] { ++exitConfirmations; };
    Form6->runOpenHooks();
  }

  // Builds a new data module and window over the same folder. The demo data is not copied again,
  // so what was posted before is still there afterwards.
  void restartProgram() {
    Form6->done(QDialog::Rejected);
    startProgram();
  }

  // Changes a field of pool record 1 as another window would have saved it.
  void storeField(const char* field, double value) {
    // This is the very table the window edits, so call it only while browsing. A failed
    // ASSERT_TRUE leaves this helper but not the test that called it.
    db::Table& t = DM1->Table2;
    ASSERT_TRUE(t.findKey({1.0}));
    t.edit();
    t.fieldByName(field).setFloat(value);
    t.post();
  }

  // Goes through ui::guard so that an error ends up in dialogs.errors(), where the tests look for
  // it. It calls the handler itself, so a disabled button would not stop it; the tests check
  // isEnabled separately.
  void press(void (TForm6::*handler)()) {
    ui::guard([&] { (Form6.get()->*handler)(); }, Form6.get());
  }

  // Reads the table's current record. After a restart the tests call findKey first to be on record
  // 1.
  std::string stored(const char* field) { return DM1->Table2.fieldByName(field).asString(); }

  // Members are destroyed from the bottom up, so this order matters: the window goes before its
  // data module, that before the session, and the folder last. useDialogs refers to dialogs and
  // therefore follows it.
  store::testing::TempFolder dir_;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<TForm6> Form6;
  ui::RecordingDialogs dialogs;
  ui::DialogsOverride useDialogs{dialogs};
  int exitConfirmations = 0;
};

TEST_F(PoolCalcWindowTest, ChoosingARecordShowsItsDetailsAndThePreviewShowsItsReport) {
  EXPECT_FALSE(Form6->chosen());
  EXPECT_TRUE(Form6->Bt1->isEnabled());
  for (ui::LabelButton* b : {Form6->Bt2, Form6->Bt3, Form6->Bt4}) EXPECT_FALSE(b->isEnabled());
  ASSERT_EQ(Form6->DBGrid1->shownRowCount(), 1);

  press(&TForm6::Bt1Click);
  ASSERT_TRUE(Form6->chosen());
  EXPECT_FALSE(Form6->Bt1->isEnabled());
  for (ui::LabelButton* b : {Form6->Bt2, Form6->Bt3, Form6->Bt4, Form6->Bt5, Form6->Bt6}) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(Form6->De5->text(), "1");
  EXPECT_EQ(Form6->DE1->text(), QStringLiteral("شركت تأسيسات گرما"));

  QString note;
  int pages = 0;
  // Has to be registered before the press, because Bt2Click does not return until its modal
  // preview ends. The values are copied out since the preview is a local of that handler.
  dialogs.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& preview) {
    note = preview.note();
    pages = preview.document().pageCount();
  });
  press(&TForm6::Bt2Click);
  EXPECT_EQ(dialogs.errors(), QStringList{});
  EXPECT_EQ(dialogs.modals().size(), 1);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(note.contains(QStringLiteral("Ziv_Irav.jpg"))) << "the missing default logo is named, not fatal";
  // Bt2Click itself sets only 10; the rest came through the job's progress callback. The value
  // stays readable after the panel is hidden.
  EXPECT_EQ(Form6->gauge(), 100);
  EXPECT_TRUE(Form6->Panel1->isHidden());
  EXPECT_TRUE(Form6->chosen()) << "several previews may follow one another";
}

TEST_F(PoolCalcWindowTest, RefusedRecordsShowTheCalculationsReasonAndNoPreview) {
  struct Case {
    const char* field;
    double value;
    QString message;
  };
  // The order of the cases matters. The 190 stored by the first is still in the record when the
  // second runs, so the second also shows that feed water warmer than the pool (95 against 80) is
  // reported ahead of the exchanger temperatures.
  const Case cases[] = {
      {"Tiwater3", 190, QStringLiteral("دماي آبگرم ورودي به مبدل بايد بيشتر از دماي آبگرم خروجي از مبدل باشد")},
      {"Tiwater1", 95, QStringLiteral("دماي آب تغذيه نبايد بيشتر از دماي آب استخر باشد")},
  };
  for (const Case& c : cases) {
    restartProgram();
    storeField(c.field, c.value);
    // Drops the previous case's message, so the comparison below sees this case's alone.
    dialogs.clear();
    press(&TForm6::Bt1Click);
    press(&TForm6::Bt2Click);
    EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.field;
    EXPECT_TRUE(dialogs.modals().isEmpty()) << c.field << ": no preview";
    EXPECT_TRUE(Form6->Panel1->isHidden()) << c.field;
    // Takes the record out of edit before the next round replaces the window.
    press(&TForm6::Bt4Click);
  }
}

// Three edits in a row: one dropped by cancel, one dropped by back, one saved. The final reads
// come after a restart, so they check stored data and not what a box still shows.
TEST_F(PoolCalcWindowTest, SaveStoresTheTypedCompanyAndTheWaysBackDropIt) {
  press(&TForm6::Bt1Click);
  Form6->DE1->setBoxText(QStringLiteral("شركت نو"));
  Form6->Edit2->setText(QStringLiteral("/nowhere/logo.png"));
  press(&TForm6::Bt4Click);  // "انصراف"
  EXPECT_EQ(stored("CoN"), "شركت تأسيسات گرما");
  EXPECT_TRUE(Form6->Edit2->text().isEmpty()) << "cancel clears the logo";

  press(&TForm6::Bt1Click);
  Form6->De2->setBoxText(QStringLiteral("مهندس ديگر"));
  Form6->Edit2->setText(QStringLiteral("/nowhere/logo.png"));
  press(&TForm6::Bt5Click);  // "بازگشت"
  EXPECT_FALSE(DM1->Table2.active()) << "back closes the table";
  EXPECT_EQ(Form6->Edit2->text(), QStringLiteral("/nowhere/logo.png")) << "back keeps the logo";

  // Back closed the table and the window; the hooks put the form through its opening again.
  Form6->runOpenHooks();
  press(&TForm6::Bt1Click);
  Form6->DE1->setBoxText(QStringLiteral("شركت نو"));
  press(&TForm6::Bt3Click);  // "ثبت"
  restartProgram();
  ASSERT_TRUE(DM1->Table2.findKey({1.0}));
  EXPECT_EQ(stored("CoN"), "شركت نو");
  EXPECT_EQ(stored("EngN"), "مهندس سعيد كريمي") << "the edit dropped by back was not stored";

  press(&TForm6::Bt6Click);
  EXPECT_EQ(exitConfirmations, 1);
}

TEST_F(PoolCalcWindowTest, SaveKeepsTheRecordChosenForTheNextPreviewOrSave) {
  press(&TForm6::Bt1Click);
  Form6->DE1->setBoxText(QStringLiteral("شركت نو"));
  press(&TForm6::Bt3Click);  // "ثبت"
  EXPECT_EQ(dialogs.errors(), QStringList{});
  EXPECT_TRUE(Form6->chosen());
  EXPECT_FALSE(Form6->Bt1->isEnabled()) << "no need to choose again";
  for (ui::LabelButton* b : {Form6->Bt2, Form6->Bt3, Form6->Bt4, Form6->Bt5, Form6->Bt6}) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(DM1->Table2.state(), db::DatasetState::Edit) << "the record is in edit again";
  EXPECT_EQ(Form6->DE1->text(), QStringLiteral("شركت نو"));

  // A second save straight away, then a preview, with no "انتخاب" between.
  Form6->De2->setBoxText(QStringLiteral("مهندس ديگر"));
  // Works only because the first save put the record back into edit.
  press(&TForm6::Bt3Click);
  // The empty answer inspects nothing; it only lets the modal preview end.
  dialogs.answerNextModal<report::PreviewWindow>([](report::PreviewWindow&) {});
  press(&TForm6::Bt2Click);
  EXPECT_EQ(dialogs.errors(), QStringList{});
  EXPECT_EQ(dialogs.modals().size(), 1);
  EXPECT_TRUE(Form6->chosen());

  // "انصراف" still goes back to browsing, and what was saved stays saved.
  press(&TForm6::Bt4Click);
  EXPECT_FALSE(Form6->chosen());
  EXPECT_TRUE(Form6->Bt1->isEnabled());
  restartProgram();
  ASSERT_TRUE(DM1->Table2.findKey({1.0}));
  EXPECT_EQ(stored("CoN"), "شركت نو");
  EXPECT_EQ(stored("EngN"), "مهندس ديگر");
}

TEST_F(PoolCalcWindowTest, AHallWarmerThanItsWaterIsExplainedInTheDetails) {
  press(&TForm6::Bt1Click);
  EXPECT_EQ(Form6->Label15->text(), QString()) << "the demo hall is cooler than its water";
  // The record must be out of edit before storeField edits and posts it through the same table.
  press(&TForm6::Bt4Click);

  // 83 against 80 makes the hall 3 degrees warmer, enough for the note to appear.
  storeField("TiMohit", 83);  // the water is 80 F
  press(&TForm6::Bt1Click);
  // Here the note comes from choosing the record, before any report exists. The same check after
  // the preview covers the text taken from the job's result.
  EXPECT_EQ(Form6->Label15->text(), QString::fromUtf8(kWarmHallNote));
  dialogs.answerNextModal<report::PreviewWindow>([](report::PreviewWindow&) {});
  press(&TForm6::Bt2Click);
  EXPECT_EQ(dialogs.modals().size(), 1) << "the report is made all the same";
  EXPECT_EQ(Form6->Label15->text(), QString::fromUtf8(kWarmHallNote));
  press(&TForm6::Bt4Click);
  EXPECT_EQ(Form6->Label15->text(), QString());
}

}  // namespace
}  // namespace pool
