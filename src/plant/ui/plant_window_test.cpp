// The plant window without a screen over the demo data folder: the kept inputs shown,
// the figures of the one plant run listed, refusals as Persian messages with nothing
// kept, Persian digits read, and the keys (Tab reaches every button, Enter and Space
// press it, Escape goes back).
#include "plant/ui/plant_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "plant/plant_store.h"
#include "plant/plant_texts.h"
#include "platform/db/session.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace plant {
namespace {

// Each test gets its own copy of the demo folder and a window over it, so a save in one test can't
// colour another. Dialog messages land in `answers` instead of on the screen, which lets a test
// count and read them.
class PlantWindowTest : public ::testing::Test {
 protected:
  // The application object must exist before a widget is built, and the data module needs its
  // folder and password before the window reads from it. `runOpenHooks` then does the work of
  // opening the window without showing it.
  PlantWindowTest() : dir("plant-ui"), scoped(answers) {
    ui::test::application();
    store::testing::copyDemoFolder(dir.str());
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    window = std::make_unique<PlantWindow>(*DM1);
    window->exitConfirmation = [this] { ++exits; };
    window->runOpenHooks();
  }
  ~PlantWindowTest() override {
    // The window holds a reference to the data module, so it must go first; the session and the
    // folder, declared earlier, outlive both.
    window.reset();
    DM1.reset();
  }

  // The list's row texts: label, imperial, SI.
  QStringList row(int r) const {
    // A cell without an item reads as an empty string, so a short row fails a comparison instead
    // of crashing the test.
    QStringList out;
    for (int c = 0; c < 3; ++c) out << (window->Results->item(r, c) ? window->Results->item(r, c)->text() : QString());
    return out;
  }
  bool listed(const QString& label, const QString& imperial) const {
    for (int r = 0; r < window->Results->rowCount(); ++r)
      if (row(r)[0] == label && row(r)[1] == imperial) return true;
    return false;
  }
  // Reads project 1 through a second session and data module, so the answer comes from the stored
  // tables and not from anything the window holds in memory.
  PlantInputs kept() {
    db::Session other;
    store::TDM1 again(other);
    again.setDataFolder(dir.str());
    return readPlantInputs(again, 1);
  }
  // Hands the press straight to the window's key preview, so no event loop or real keyboard focus
  // is needed.
  void key(int k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    window->previewKey(event);
  }

  store::testing::TempFolder dir;
  // `scoped` is built from `answers`, so it has to be declared after it, and is then destroyed
  // before it.
  ui::RecordingDialogs answers;
  ui::DialogsOverride scoped;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<PlantWindow> window;
  int exits = 0;
};

TEST_F(PlantWindowTest, ShowsTheKeptInputsAndListsTheOneRunsFigures) {
  ASSERT_GE(window->Projects->count(), 1);
  EXPECT_EQ(window->box(&PlantInputs::L_Sakht)->text(), QStringLiteral("260"));  // the demo's row
  EXPECT_EQ(window->Pools->currentIndex(), 1);                                   // its pool record 1
  window->CalcClick();
  EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join(QStringLiteral("\n")).toStdString();

  store::BookletCursors cursors(*DM1);
  PlantRun run;
  // No typed inputs are passed here, while the window sized from its boxes; equal figures show
  // that the boxes were filled faithfully from the kept row.
  runPlant(*DM1, cursors, 1, std::nullopt, run);  // what garma-cli plant prints
  for (const PlantLine& l : plantLines(run.plant)) {
    QString imperial = QString::fromStdString(l.unit.empty() ? l.value : l.value + " " + l.unit);
    if (!l.unit.empty()) imperial = QChar(0x202A) + imperial + QChar(0x202C);  // left to right in the list
    EXPECT_TRUE(listed(QString::fromStdString(l.persian), imperial)) << l.key;
  }
}

TEST_F(PlantWindowTest, RefusalsArePersianMessagesAndKeepNothing) {
  struct Case {
    double PlantInputs::*member;
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{&PlantInputs::P_Por, "40", "فشار پر كردن"}, Case{&PlantInputs::DT_Sakht, "0", "اختلاف دماي رفت و برگشت"},
        Case{&PlantInputs::L_Sakht, "12a", "«بلندترين مسير ساختمان (ft)» عدد معتبر نيست"}}) {
    SCOPED_TRACE(c.text);
    // Only one box may be wrong per case: without this refill the 40 typed into `P_Por` would
    // still be there in the second case and could cause its refusal.
    window->projectChosen();  // the kept inputs again
    answers.clear();
    window->box(c.member)->setText(QString::fromUtf8(c.text));
    window->SaveClick();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages().front().contains(QString::fromUtf8(c.message)))
        << answers.messages().front().toStdString();
    // A refused save also leaves the list empty, so no figures stand beside inputs they don't
    // belong to.
    EXPECT_EQ(window->Results->rowCount(), 0);
    EXPECT_DOUBLE_EQ(kept().L_Sakht, 260);
    EXPECT_DOUBLE_EQ(kept().P_Por, 12);
  }
  // A pool record of another city: chosen in the list, refused when sized.
  {
    // Written through the window's own database, but the window's list is filled on opening, hence
    // the close and reopen below.
    db::Table pools(DM1->Database1);
    pools.setTableName("Gozaresh1.DB");
    pools.open();
    pools.append();
    pools.fieldByName("SHPROJE").setFloat(2);
    pools.fieldByName("NAME").setString("استخر ديگر");
    pools.fieldByName("Shahr").setString("شيراز");
    pools.post();
  }
  window->close();  // shown again from the menu: the lists read afresh
  window->runOpenHooks();
  // Entry 0 is no pool, entry 1 the demo's record and entry 2 the one just added.
  ASSERT_EQ(window->Pools->count(), 3);
  window->Pools->setCurrentIndex(2);
  answers.clear();
  window->SaveClick();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages().front().contains(QStringLiteral("از شهر ديگري است")))
      << answers.messages().front().toStdString() << " " << window->Pools->currentText().toStdString();
  EXPECT_DOUBLE_EQ(kept().ShPool, 1);
}

TEST_F(PlantWindowTest, SaveKeepsWhatIsTypedPersianDigitsIncluded) {
  // Persian digits with an ordinary decimal point: the second text must be read as 45.5.
  window->box(&PlantInputs::L_Sakht)->setText(QStringLiteral("۳۲۰"));
  window->box(&PlantInputs::P_Ati)->setText(QStringLiteral("۴۵.۵"));
  window->Pipes->setCurrentIndex(1);
  window->Pools->setCurrentIndex(0);
  window->SaveClick();
  EXPECT_TRUE(answers.messages().isEmpty());
  EXPECT_GT(window->Results->rowCount(), 0);
  const PlantInputs k = kept();
  EXPECT_DOUBLE_EQ(k.L_Sakht, 320);
  EXPECT_DOUBLE_EQ(k.P_Ati, 45.5);
  EXPECT_EQ(k.Lole, 1);
  EXPECT_DOUBLE_EQ(k.ShPool, 0);
  EXPECT_FALSE(window->Status->text().isEmpty());
}

TEST_F(PlantWindowTest, TabReachesEveryButtonAndEnterOrSpacePressesIt) {
  // The focus chain from the first list runs through every box to every button.
  QList<QWidget*> seen;
  QWidget* w = window->Projects;
  // The focus chain is a ring, so the walk stops at the first widget met twice; 80 is only a
  // ceiling against a chain that never returns to one.
  for (int i = 0; i < 80 && !seen.contains(w); ++i) {
    seen << w;
    w = w->nextInFocusChain();
    while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
  }
  for (QWidget* b : {static_cast<QWidget*>(window->BtCalc), static_cast<QWidget*>(window->BtSave),
                     static_cast<QWidget*>(window->BtBack), static_cast<QWidget*>(window->BtExit),
                     static_cast<QWidget*>(window->Catalogue), static_cast<QWidget*>(window->Pipes)})
    EXPECT_TRUE(seen.contains(b)) << b->objectName().toStdString();
  EXPECT_LT(seen.indexOf(window->Catalogue), seen.indexOf(window->BtCalc));

  // The window must really be shown, or the last check would pass without Escape doing anything: a
  // window never shown isn't visible either.
  window->show();
  window->activateWindow();
  window->BtCalc->setFocus();
  ASSERT_EQ(window->focusWidget(), window->BtCalc);
  key(Qt::Key_Return);
  EXPECT_GT(window->Results->rowCount(), 0);
  window->BtExit->setFocus();
  key(Qt::Key_Space);
  EXPECT_EQ(exits, 1);
  key(Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace plant
