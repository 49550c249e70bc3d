/*
 * Runs the confirmation window through modal showings, with scripted answers in place of a user. A
 * test queues a callback with answerNextModal, calls showModal, and then inspects Confirmed, Mode,
 * the tables and the main window's close count. The callback must be queued first, because it acts
 * while showModal is running. Each test gets its own fixture, so Mode and question text carry over
 * between showings within a test but not from one test to another.
 */
#include "shell/confirmation_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace shell {
namespace {

// A main window that records being closed.
class MainWindowStandIn : public ui::Form {
 public:
  // Goes up when exit mode's yes reaches closeMainWindow, which lets a test tell "program ended"
  // from "program goes on".
  int closes = 0;

 protected:
  void formClose() override { ++closes; }
};

class ConfirmationTest : public ::testing::Test {
 protected:
  // The application exists before the windows below are made.
  ConfirmationTest() : folder_((ui::test::application(), "confirmation")), dm(session) {
    // The copied files must be in place before the folder is set and the database opened on them.
    store::testing::copyDemoFolder(folder_.str());
    dm.setDataFolder(folder_.str());
    dm.Database1.open();
    main.runOpenHooks();
    form3.closeMainWindow = [this] { main.close(); };
  }

  // Declaration order matters. The initializer of folder_, the first member, calls
  // ui::test::application() through the comma operator, so the application exists before main and
  // form3, which are widgets. form3 comes after dm and main and is destroyed before them, as it
  // holds pointers to dm's tables and a callback into main.
  store::testing::TempFolder folder_;
  db::Session session;
  store::TDM1 dm;
  MainWindowStandIn main;
  TForm3 form3{store::exitCursors(dm)};
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
};

TEST_F(ConfirmationTest, DeleteModeAnswers) {
  struct Case {
    const char* name;
    void (TForm3::*press)();
    bool confirmed;
  };
  const Case cases[] = {{"yes", &TForm3::Button1Click, true}, {"no", &TForm3::Button2Click, false}};
  for (const Case& c : cases) {
    // Starts from the opposite of the expected answer, so a pass cannot come from the value left
    // beforehand.
    form3.Confirmed = !c.confirmed;
    form3.Mode = QStringLiteral("Delete");
    form3.Label2->setText(TForm3::kDeleteQuestion);
    QString shown;
    // The text is read inside the callback, after activation, which is when FormActivate could
    // have replaced it.
    answers.answerNextModal([&](QDialog&) {
      shown = form3.Label2->text();
      (form3.*c.press)();
    });
    form3.showModal();
    EXPECT_EQ(form3.Confirmed, c.confirmed) << c.name;
    EXPECT_EQ(shown, TForm3::kDeleteQuestion) << c.name;
    EXPECT_FALSE(form3.isOpen()) << c.name;
    EXPECT_EQ(main.closes, 0) << c.name << ": the program goes on";
  }
}

TEST_F(ConfirmationTest, ExitModeYesClosesTheTablesAndTheMainWindow) {
  // Opened here so that the inactive state checked below must come from the exit and not from
  // tables that were never open.
  dm.Table1.open();
  dm.Table7.open();
  dm.Table8.open();
  dm.Table18.open();  // not one of the cursors the exit closes
  form3.Mode = QString();
  answers.answerNextModal([&](QDialog&) { form3.Button1Click(); });
  form3.showModal();
  EXPECT_FALSE(dm.Table1.active());
  EXPECT_FALSE(dm.Table7.active());
  EXPECT_FALSE(dm.Table8.active());
  EXPECT_TRUE(dm.Table18.active());
  EXPECT_EQ(main.closes, 1);
  EXPECT_FALSE(form3.isOpen());
}

// Counterpart of the yes case: rejecting touches neither the cursors nor the main window, though
// the mode is an exit mode.
TEST_F(ConfirmationTest, ExitModeNoLeavesEverythingOpen) {
  dm.Table1.open();
  form3.Mode = QStringLiteral("Exit");
  answers.answerNextModal([&](QDialog&) { form3.Button2Click(); });
  form3.showModal();
  EXPECT_TRUE(dm.Table1.active());
  EXPECT_EQ(main.closes, 0);
  EXPECT_FALSE(form3.Confirmed);
}

TEST_F(ConfirmationTest, QuestionDependsOnTheModeLeftByTheLastCaller) {
  struct Case {
    QString mode;
    QString question;  // set by the caller before showing
    QString shown;
  };
  const QString own = QStringLiteral("آيا از صفحه خارج مي شويد؟");
  const Case cases[] = {
      {QString(), own, TForm3::kExitQuestion},  // empty mode: the standard question
      {QStringLiteral("Exit"), own, own},       // a caller's own question stays
      {QStringLiteral("Delete"), TForm3::kDeleteQuestion, TForm3::kDeleteQuestion},
  };
  // One window serves all rows, so each row must set both Mode and the question; otherwise it
  // would inherit them from the row before.
  for (const Case& c : cases) {
    form3.Mode = c.mode;
    form3.Label2->setText(c.question);
    QString shown;
    QStringList captions;
    answers.answerNextModal([&](QDialog&) {
      shown = form3.Label2->text();
      captions = {form3.Button1->text(), form3.Button2->text()};
      form3.Button2Click();
    });
    form3.showModal();
    EXPECT_EQ(shown, c.shown) << c.mode.toStdString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("بلي"), QStringLiteral("خير")}));
  }
  // Shown again without a caller setting anything: as the last one left it.
  QString again;
  // The last row left "Delete" and its question behind. Closing resets neither, and activation
  // restores the standard question only for an empty Mode.
  answers.answerNextModal([&](QDialog&) {
    again = form3.Label2->text();
    form3.Button2Click();
  });
  form3.showModal();
  EXPECT_EQ(again, TForm3::kDeleteQuestion);
  EXPECT_EQ(form3.Mode, QStringLiteral("Delete"));
}

TEST_F(ConfirmationTest, ActivationForgetsAnEarlierConsent) {
  form3.Mode = QStringLiteral("Delete");
  form3.Confirmed = true;
  // The callback presses neither button, so only activation can have cleared the flag set above.
  answers.answerNextModal([&](QDialog&) {});  // closed without an answer
  form3.showModal();
  EXPECT_FALSE(form3.Confirmed);
}

TEST_F(ConfirmationTest, EscapeDoesNotAnswer) {
  form3.Mode = QStringLiteral("Delete");
  bool stillOpen = false;
  answers.answerNextModal([&](QDialog&) {
    ui::test::pressKey(&form3, Qt::Key_Escape, QStringLiteral("\x1b"));
    stillOpen = form3.isOpen();
    // Answers yes after Escape was ignored, which ends the modal showing and shows that the window
    // still takes an answer.
    form3.Button1Click();
  });
  form3.showModal();
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(form3.Confirmed);
}

TEST_F(ConfirmationTest, NoHasTheFirstFocusAndEnterPressesTheFocusedButton) {
  struct Case {
    const char* name;
    bool moveToYes;  // the engineer moves the focus to "بلي" first
    bool confirmed;
  };
  const Case cases[] = {{"Enter at once", false, false}, {"Enter on yes", true, true}};
  for (const Case& c : cases) {
    form3.Mode = QStringLiteral("Delete");
    QWidget* first = nullptr;
    bool focusDrawn = false;
    answers.answerNextModal([&](QDialog&) {
      first = form3.focusWidget();
      focusDrawn = form3.testAttribute(Qt::WA_KeyboardFocusChange);
      // Without a move, the target is Button2 only if it really holds the focus; otherwise it is
      // null and the assertion below reports it, instead of Enter being sent to a button the user
      // would not have reached.
      QPushButton* target = c.moveToYes                            ? form3.Button1
                            : form3.focusWidget() == form3.Button2 ? form3.Button2
                                                                   : nullptr;
      // ASSERT_TRUE returns from this lambda only; the checks after showModal still run.
      ASSERT_TRUE(target);
      if (c.moveToYes) target->setFocus(Qt::TabFocusReason);
      ui::test::pressKey(target, Qt::Key_Return, QStringLiteral("\r"));
    });
    form3.showModal();
    EXPECT_EQ(first, form3.Button2) << c.name << ": \"خير\" first";
    EXPECT_TRUE(focusDrawn) << c.name;
    EXPECT_EQ(form3.Confirmed, c.confirmed) << c.name;
    EXPECT_FALSE(form3.isOpen()) << c.name << ": Enter answered";
  }
}

// The question stands in the middle of the window it is asked over, not at a corner of
// the screen.
TEST_F(ConfirmationTest, ItIsCentredOnTheWindowItAsksOver) {
  ui::Form page;
  page.setFixedClientSize(400, 300);
  page.showNonModal();
  // The page's centre is now near (260, 230), well away from (96, 35), the centre of a 192 by 70
  // window at the screen's origin.
  page.move(60, 80);
  QPoint centre;
  answers.answerNextModal([&](QDialog&) { centre = form3.frameGeometry().center(); });
  form3.showModal();
  // manhattanLength adds both offsets: 2 across and 2 down passes, 3 and 2 does not. The slack
  // allows for rounding when centring.
  EXPECT_LE((centre - page.frameGeometry().center()).manhattanLength(), 4)
      << centre.x() << "," << centre.y() << " over " << page.frameGeometry().center().x() << ","
      << page.frameGeometry().center().y();
  page.close();
}

TEST_F(ConfirmationTest, Layout) {
  EXPECT_EQ(form3.size(), QSize(192, 70));
  // Border::None has to reach Qt as the frameless flag; the window then shows no title bar.
  EXPECT_TRUE(form3.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form3.Label1->text(), QStringLiteral("!توجه"));
  EXPECT_GT(form3.Button1->x(), form3.Button2->x()) << "بلي on the right";
}

}  // namespace
}  // namespace shell
