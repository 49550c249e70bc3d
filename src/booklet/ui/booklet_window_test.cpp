// The booklet window without a screen: its two states, the preview of the demo project
// (the gauge, the typed texts, the note of a missing logo), saving and cancelling,
// the keys, and the CSV schedule.
#include "booklet/ui/booklet_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/db/session.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

// Each test gets its own copy of the demo folder and a window already opened on it.
// RecordingDialogs stands in for the real dialogs, so modal windows and messages are recorded and
// nothing waits for a user.
class BookletWindowTest : public ::testing::Test {
 protected:
  BookletWindowTest() : dir("booklet-ui"), answers(), scoped(answers) {
    ui::test::application();
    store::testing::copyDemoFolder(dir.str());
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    window = std::make_unique<TForm13>(*DM1);
    window->programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
    window->exitConfirmation = [this] { ++exits; };
    // Comes last: opening the window needs the data folder and the password to be set already.
    window->runOpenHooks();
  }
  // The window holds a reference to *DM1, so it has to go first; the session, a plain member
  // declared earlier, outlives both.
  ~BookletWindowTest() override {
    window.reset();
    DM1.reset();
  }

  // Hands the key straight to the form's key preview, so no shown window or real keyboard focus is
  // needed.
  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    window->previewKey(event);
  }

  store::testing::TempFolder dir;
  ui::RecordingDialogs answers;
  ui::DialogsOverride scoped;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<TForm13> window;
  int exits = 0;
};

TEST_F(BookletWindowTest, ListAndDetailsStates) {
  EXPECT_FALSE(window->detailsShown());
  EXPECT_TRUE(window->Bt1->isEnabled());
  EXPECT_FALSE(window->Bt3->isEnabled());
  EXPECT_TRUE(window->Bt2->isEnabled()) << "the preview works from the list too";
  window->Bt1Click();
  EXPECT_TRUE(window->detailsShown());
  EXPECT_FALSE(window->Bt1->isEnabled());
  EXPECT_TRUE(window->Bt3->isEnabled());
  EXPECT_TRUE(window->Bt4->isEnabled());
  EXPECT_FALSE(window->Bt5->isEnabled());
  EXPECT_EQ(window->De5->text(), QStringLiteral("1"));
  press(Qt::Key_Escape);
  EXPECT_FALSE(window->detailsShown()) << "Escape cancels the details";
  EXPECT_EQ(exits, 0);
  // The same key now takes the other branch: the first Escape returned to the list, so this one
  // reaches exitConfirmation, which the fixture counts in exits.
  press(Qt::Key_Escape);
  EXPECT_EQ(exits, 1) << "and in the list asks to leave";
}

TEST_F(BookletWindowTest, PreviewShowsTypedTextsWithoutStoringThem) {
  // Read before anything is typed, to compare with the row once the run has cancelled its edit.
  const QString stored = QString::fromStdString(DM1->Table1.fieldByName("EngN").asString());
  window->Bt1Click();
  window->De2->setBoxText(QStringLiteral("مهندس تازه"));
  window->RadioButtons[2]->setChecked(true);  // 90 degrees
  int pages = 0;
  QString note;
  // Has to be registered before Bt2Click, because the modal preview opens and ends inside that
  // call. The preview is gone afterwards, so its page count and note are copied out here.
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& preview) {
    pages = preview.document().pageCount();
    note = preview.note();
    EXPECT_FALSE(preview.renderedPage().isNull());
  });
  window->Bt2Click();
  EXPECT_GT(pages, 10);
  EXPECT_TRUE(note.isEmpty()) << note.toStdString();
  // Hiding the progress panel does not reset the bar, so its last value can still be read after
  // the run.
  EXPECT_EQ(window->gauge(), 100) << "the gauge ran to the end";
  EXPECT_FALSE(window->Panel1->isVisible());
  EXPECT_TRUE(window->Bt2->isEnabled());
  EXPECT_FALSE(window->detailsShown()) << "back to the list";
  EXPECT_EQ(QString::fromStdString(DM1->Table1.fieldByName("EngN").asString()), stored) << "not stored";
}

TEST_F(BookletWindowTest, SavingStoresTheTypedTexts) {
  window->Bt1Click();
  window->DE1->setBoxText(QStringLiteral("شركت ديگر"));
  window->Bt3Click();
  // Posting leaves the same row current, so the field can be read back without searching for the
  // project.
  EXPECT_EQ(QString::fromStdString(DM1->Table1.fieldByName("CoN").asString()), QStringLiteral("شركت ديگر"));
}

// A logo that cannot be read does not stop the run: the preview still opens, and its note names
// the path that failed.
TEST_F(BookletWindowTest, AnUnreadableLogoStillOpensThePreviewWithANote) {
  window->Bt1Click();
  window->Edit2->setText(QStringLiteral("/nonexistent/logo.png"));
  QString note;
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& preview) { note = preview.note(); });
  window->Bt2Click();
  EXPECT_TRUE(note.contains(QStringLiteral("/nonexistent/logo.png"))) << note.toStdString();
}

TEST_F(BookletWindowTest, CsvScheduleOfTheCurrentProject) {
  QTemporaryDir out;
  QString path = out.filePath(QStringLiteral("rooms.csv"));
  window->askCsvPath = [&](QWidget*) { return path; };
  window->CsvClick();
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("rooms_walls.csv"))));
  // The folder "no/such" does not exist, so the first of the two files cannot be opened. The
  // export stops there without trying the walls file, hence exactly one message; the count also
  // shows that the successful export before it gave none.
  window->askCsvPath = [&](QWidget*) { return out.filePath(QStringLiteral("no/such/folder.csv")); };
  window->CsvClick();
  EXPECT_EQ(answers.messages().size(), 1) << "a file that cannot be written is said so";
}

}  // namespace
}  // namespace booklet
