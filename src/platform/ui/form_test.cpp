/*
 * Drives the window base through a probe form that logs its hooks, so a test can compare the order
 * in which showing, activation, keys and closing reach the handlers. The fixture puts a recording
 * double in place of the real dialogs: a test queues a callback, showModal runs it in place of a
 * person, and errors and modal titles are read back afterwards. Placement and frame flags are
 * plain functions and are tested without the fixture. Tests that depend on real focus or
 * activation skip themselves where the platform gives none.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

// A window that logs its hooks and swallows what it is told to.
class ProbeForm : public Form {
 public:
  ProbeForm() {
    edit = new QLineEdit(this);
    edit->setGeometry(10, 10, 100, 24);
  }
  QLineEdit* edit;
  QStringList log;
  // Zero matches none of the keys pressed here, so until a test sets it formKeyDown lets them
  // through.
  int swallowKey = 0;
  bool throwOnActivate = false;
  // Runs inside formActivate, before the optional throw. It may stay empty: formActivate checks it
  // first, since calling an empty std::function throws.
  std::function<void()> onActivate;

 protected:
  void formShow() override { log << "show"; }
  void formActivate() override {
    log << "activate";
    if (onActivate) onActivate();
    if (throwOnActivate) throw std::runtime_error("activation failed");
  }
  void formClose() override { log << "close"; }
  bool formKeyDown(QKeyEvent& e) override {
    // Key codes are logged in hexadecimal: F2 is 1000031 and the digit 7 is 37. Logging comes
    // before the throw and the return, so failed and swallowed keys leave a trace too.
    log << "down " + QString::number(e.key(), 16);
    if (e.key() == Qt::Key_F9) throw std::runtime_error("F9 handler failed");
    return e.key() == swallowKey;
  }
  bool formKeyPress(QKeyEvent& e) override {
    log << "press " + e.text();
    return false;
  }
  bool formKeyUp(QKeyEvent& e) override {
    log << "up " + QString::number(e.key(), 16);
    return false;
  }
};

// The recorder is declared before the override that refers to it, so it is built first and
// destroyed last. Each test gets its own pair, so queued answers and recorded errors do not carry
// over.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { test::application(); }
  RecordingDialogs dialogs_;
  DialogsOverride use_{dialogs_};
};

TEST_F(FormTest, PreviewSeesKeysBeforeTheControl) {
  ProbeForm form;
  form.setKeyPreview(true);
  // F2 carries no text, so typesCharacter is false and only down and up are logged. The 7 is
  // printable, so formKeyPress runs between them, and as nothing swallows it the edit receives it.
  test::pressKey(form.edit, Qt::Key_F2);
  test::pressKey(form.edit, Qt::Key_7, "7");
  EXPECT_EQ(form.log, (QStringList{"down 1000031", "up 1000031", "down 37", "press 7", "up 37"}));
  EXPECT_EQ(form.edit->text(), QStringLiteral("7"));
}

TEST_F(FormTest, SwallowedKeyNeverReachesTheControl) {
  ProbeForm form;
  form.setKeyPreview(true);
  // formKeyDown returns true for the 5, which makes dispatchKey skip formKeyPress and keeps the
  // key from the edit. The 6 passes both hooks and is typed.
  form.swallowKey = Qt::Key_5;
  test::pressKey(form.edit, Qt::Key_5, "5");
  test::pressKey(form.edit, Qt::Key_6, "6");
  EXPECT_EQ(form.edit->text(), QStringLiteral("6"));
  EXPECT_FALSE(form.log.contains("press 5")) << "a swallowed key is not pressed";
}

TEST_F(FormTest, WithoutPreviewTheWindowSeesOnlyItsOwnKeys) {
  ProbeForm form;
  // The edit is the key's target, so ownKey is false even if the key travels up to the window. F3
  // below is sent to the form itself and is therefore handled.
  test::pressKey(form.edit, Qt::Key_F2);
  EXPECT_TRUE(form.log.isEmpty());
  test::pressKey(&form, Qt::Key_F3);
  EXPECT_EQ(form.log, (QStringList{"down 1000032", "up 1000032"}));
}

TEST_F(FormTest, KeyIgnoredByTheControlIsNotSeenTwice) {
  ProbeForm form;
  form.setKeyPreview(true);
  // The edit ignores F4, so Qt passes it on to the window itself.
  test::pressKey(form.edit, Qt::Key_F4);
  // The preview logged the key once. When it then arrives at keyPressEvent, ownKey returns false
  // because preview is on; without that check the count would be 2.
  EXPECT_EQ(form.log.count("down 1000033"), 1);
}

TEST_F(FormTest, FailingKeyHandlerShowsTheErrorAndSwallowsTheKey) {
  ProbeForm form;
  form.setKeyPreview(true);
  // The exception leaves formKeyDown before any result is stored. guard reports it and returns
  // false, and dispatchKey counts that as swallowed.
  test::pressKey(form.edit, Qt::Key_F9);
  EXPECT_EQ(dialogs_.errors(), QStringList{"F9 handler failed"});
}

TEST_F(FormTest, EscapeAndEnterDoNotCloseOrPressButtons) {
  ProbeForm form;
  auto* button = new QPushButton(QStringLiteral("بلي"), &form);
  // QDialog's own key handling would press a default button on Enter and reject on Escape.
  // Form::keyPressEvent calls QWidget's version instead, so neither happens.
  button->setDefault(true);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  form.show();
  test::pressKey(form.edit, Qt::Key_Escape, "\x1b");
  test::pressKey(form.edit, Qt::Key_Return, "\r");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(pressed, 0);
  form.close();
  EXPECT_FALSE(form.isVisible());
}

// At the program's end every window goes, and a handler still running on the way out
// (the code after a modal run that the end cut short) shows nothing and waits on nothing.
TEST_F(FormTest, AtTheEndEveryWindowGoesAndNothingIsShownAnyMore) {
  ProbeForm shown;
  ProbeForm later;
  shown.show();
  // A failure here leaves the test before the process-wide ending flag is set.
  ASSERT_TRUE(shown.isVisible());
  endEveryWindow();
  // Results are kept in locals so that the flag can be reset before they are checked. Left set, it
  // would make showModal and showNonModal return at once in later tests.
  const bool wasEnding = programEnding();
  const bool stillShown = shown.isVisible();
  const int result = later.showModal();
  later.showNonModal();
  const bool laterShown = later.isVisible();
  resetProgramEnding();
  EXPECT_TRUE(wasEnding);
  EXPECT_FALSE(stillShown);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(laterShown);
  EXPECT_TRUE(dialogs_.modals().isEmpty()) << "no modal run after the end";
  EXPECT_FALSE(later.log.contains("show"));
}

// Enter and Space on a focused label button or push button press it, though the
// window's key preview gives Enter a meaning of its own elsewhere.
TEST_F(FormTest, EnterAndSpacePressTheFocusedButtonPastThePreview) {
  ProbeForm form;
  form.setKeyPreview(true);
  // The window would swallow Return if it were asked, so a press counted below proves that
  // previewKey let the key go past formKeyDown.
  form.swallowKey = Qt::Key_Return;
  auto* label = new LabelButton(QStringLiteral("ثبت"), &form);
  auto* push = new QPushButton(QStringLiteral("بلي"), &form);
  int labelPresses = 0;
  int pushPresses = 0;
  QObject::connect(label, &LabelButton::clicked, [&] { ++labelPresses; });
  QObject::connect(push, &QPushButton::clicked, [&] { ++pushPresses; });
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  label->setFocus(Qt::TabFocusReason);
  // previewKey looks at the application's focus widget, not at the widget the key was sent to, so
  // the test means nothing without real focus.
  if (QApplication::focusWidget() != label) GTEST_SKIP() << "this platform gives no focus";
  test::pressKey(label, Qt::Key_Return, "\r");
  test::pressKey(label, Qt::Key_Space, " ");
  EXPECT_EQ(labelPresses, 2);
  push->setFocus(Qt::TabFocusReason);
  test::pressKey(push, Qt::Key_Return, "\r");
  test::pressKey(push, Qt::Key_Space, " ");
  EXPECT_EQ(pushPresses, 2);
  // Elsewhere the window still has Enter first.
  form.edit->setFocus();
  // With the focus in the edit, previewKey passes Return to formKeyDown, which logs and swallows
  // it; the press total stays at 2 + 2 = 4.
  test::pressKey(form.edit, Qt::Key_Return, "\r");
  EXPECT_EQ(labelPresses + pushPresses, 4);
  EXPECT_TRUE(form.log.contains("down 1000004"));
  label->setEnabled(false);
  test::pressKey(label, Qt::Key_Return, "\r");
  EXPECT_EQ(labelPresses, 2) << "a disabled one is not pressed";
}

TEST_F(FormTest, ShowingAndClosingRunTheHooks) {
  ProbeForm form;
  form.show();
  EXPECT_TRUE(form.isOpen());
  // Only the first entry is compared, because whether an activation follows depends on the
  // platform.
  EXPECT_EQ(form.log.value(0), "show");
  form.close();
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(form.log.last(), "close");
  // done clears the open flag before it calls formClose, so a further close request cannot run the
  // hook again.
  EXPECT_EQ(form.log.count("close"), 1);
}

TEST_F(FormTest, ModalRunGoesThroughTheSeam) {
  ProbeForm form;
  form.setWindowTitle(QStringLiteral("پنجره تغيير قلم"));
  dialogs_.answerNextModal([](QDialog& window) {
    auto& probe = static_cast<ProbeForm&>(window);
    probe.log << "answer";
    probe.done(QDialog::Accepted);
  });
  EXPECT_EQ(form.showModal(), QDialog::Accepted);
  // The double runs the open hooks before the answer, and done runs formClose before the modal run
  // returns.
  EXPECT_EQ(form.log, (QStringList{"show", "activate", "answer", "close"}));
  EXPECT_EQ(dialogs_.modals(), QStringList{QStringLiteral("پنجره تغيير قلم")});

  form.log.clear();
  EXPECT_EQ(form.showModal(), QDialog::Rejected) << "unanswered: cancelled";
  // The queued answer served one run only. Activation is logged again because done forgot this
  // window as the last activated one.
  EXPECT_EQ(form.log, (QStringList{"show", "activate", "close"}));
}

TEST_F(FormTest, CloseDuringAModalRunWithoutScreenEndsIt) {
  ProbeForm form;
  // The window is open but not visible, so Form::event turns the close request into
  // done(Rejected).
  dialogs_.answerNextModal([](QDialog& window) { window.close(); });
  EXPECT_EQ(form.showModal(), QDialog::Rejected);
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(form.log.count("close"), 1);
}

TEST_F(FormTest, FailingActivationShowsTheErrorAndTheWindowStaysUsable) {
  ProbeForm form;
  form.throwOnActivate = true;
  dialogs_.answerNextModal([](QDialog& window) { static_cast<ProbeForm&>(window).log << "answer"; });
  form.showModal();
  EXPECT_EQ(dialogs_.errors(), QStringList{"activation failed"});
  // guard keeps the exception inside activated, so the modal run goes on to its answer.
  EXPECT_TRUE(form.log.contains("answer"));
}

TEST_F(FormTest, ActivationRunsWhenTheActiveProgramWindowChanges) {
  ProbeForm main;
  ProbeForm other;
  main.runOpenHooks();
  EXPECT_EQ(main.log.count("activate"), 1);
  main.runOpenHooks();
  EXPECT_EQ(main.log.count("activate"), 1) << "already the active window";
  other.runOpenHooks();
  // Closing the other window clears the last activated one, so the main window's next showing
  // counts as a change.
  other.done(QDialog::Accepted);
  main.runOpenHooks();
  EXPECT_EQ(main.log.count("activate"), 2) << "back from another window";
}

TEST_F(FormTest, ActivationDuringItsOwnHandlerRunsOnceMoreAfterIt) {
  ProbeForm main;
  ProbeForm modal;
  int rounds = 0;
  // The main window's handler shows a modal window; when it closes the main
  // window is active again while its first handler is still running.
  main.onActivate = [&] {
    // Rounds 1 and 2 each reactivate the main window while its handler runs, which only sets the
    // pending flag; the loop in activated then starts the next round. Round 3 returns early,
    // nothing is pending and the loop ends. Without this limit it would never end.
    if (++rounds > 2) return;
    modal.runOpenHooks();
    modal.done(QDialog::Rejected);
    main.runOpenHooks();
    EXPECT_EQ(main.log.count("activate"), rounds) << "not re-entered";
  };
  main.runOpenHooks();
  EXPECT_EQ(rounds, 3);
}

TEST_F(FormTest, FixedSizeAndPlace) {
  ProbeForm form;
  form.setBorder(Form::Border::ToolWindow);
  form.setFixedClientSize(637, 644);
  form.placeAt(157, -1);
  EXPECT_EQ(form.minimumSize(), QSize(637, 644));
  EXPECT_EQ(form.maximumSize(), QSize(637, 644));
  const QRect area = form.screen()->availableGeometry();
  EXPECT_EQ(form.pos().y(), area.top()) << "the caption stays on the screen";
  // QRect::right() is the last pixel inside, hence the + 1. On an area 800 wide starting at 0 the
  // limit is 799 + 1 - 637 = 163, so 157 stays; at 700 wide it is 63 and the window moves left.
  EXPECT_EQ(form.pos().x(), std::max(area.left(), std::min(157, area.right() + 1 - 637)));
  EXPECT_TRUE(form.isRightToLeft()) << "right to left comes from the application";
}

TEST(FormPlaceTest, WindowsGoInsideTheAvailableArea) {
  // The area ends at x = 1000 and y = 730. A frame 300 wide can start at 700 at most, and one 200
  // high at 530. For a height of 900 the limit is 730 - 900 = -170, which the final clamp to the
  // area's top raises to 30.
  const QRect area(0, 30, 1000, 700);  // a panel takes the top 30 pixels
  struct Case {
    const char* what;
    QRect frame;
    QPoint place;
  };
  const Case cases[] = {
      {"inside stays", QRect(100, 100, 300, 200), QPoint(100, 100)},
      {"caption above the area", QRect(157, -1, 300, 200), QPoint(157, 30)},
      {"off the left", QRect(-20, 100, 300, 200), QPoint(0, 100)},
      {"off the right", QRect(900, 100, 300, 200), QPoint(700, 100)},
      {"off the bottom", QRect(100, 600, 300, 200), QPoint(100, 530)},
      {"taller than the area: top-left wins", QRect(100, 50, 300, 900), QPoint(100, 30)},
      {"wider than the area: top-left wins", QRect(50, 100, 1200, 200), QPoint(0, 100)},
  };
  for (const Case& c : cases) EXPECT_EQ(insideArea(c.frame, area), c.place) << c.what;
}

TEST(FormFlagsTest, ModalWindowsHaveNoMinimiseButton) {
  const Qt::WindowFlags cases[] = {
      Qt::Dialog,
      Qt::Window,
      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
      Qt::Window | Qt::WindowMinMaxButtonsHint,
  };
  for (Qt::WindowFlags flags : cases) {
    const Qt::WindowFlags modal = modalFlags(flags);
    EXPECT_FALSE(modal & Qt::WindowMinimizeButtonHint) << flags;
    EXPECT_TRUE(modal & Qt::CustomizeWindowHint) << flags;
    EXPECT_TRUE(modal & Qt::WindowCloseButtonHint) << flags;
    // The window type shares the flags value with the hints, so adding and removing hints must
    // leave those bits alone.
    EXPECT_EQ(modal & Qt::WindowType_Mask, flags & Qt::WindowType_Mask) << flags;
  }
  // Frameless flags come back untouched, since the caption hints would give the window a frame.
  EXPECT_EQ(modalFlags(Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
}

TEST_F(FormTest, ModalWindowsAreTransientForTheirOwner) {
  ProbeForm main;
  ProbeForm page;
  ProbeForm aid;
  main.showNonModal();
  QWindow* pageOwner = nullptr;
  QWindow* aidOwner = nullptr;
  bool minimisable = true;
  dialogs_.answerNextModal([&](QDialog&) {
    pageOwner = page.windowHandle()->transientParent();
    minimisable = page.windowFlags() & Qt::WindowMinimizeButtonHint;
    // Queued from inside the page's answer, so it serves the nested run. The page is open but not
    // shown, and prepareModal finds it as owner because it tests isOpen, not isVisible.
    dialogs_.answerNextModal([&](QDialog&) { aidOwner = aid.windowHandle()->transientParent(); });
    aid.showModal();
  });
  page.showModal();
  EXPECT_EQ(pageOwner, main.windowHandle()) << "the page over the main window";
  EXPECT_EQ(aidOwner, page.windowHandle()) << "a second modal over the page, not over the main window";
  EXPECT_FALSE(minimisable);
  main.close();
}

// Page 4's "صفحه اصلي" closes pages 3 to 1 behind it and then itself: the keyboard goes
// back to the main window, not nowhere; a window closing over a page still shown gives
// it back to that page.
TEST_F(FormTest, TheWindowComeBackToIsTheActiveOneAfterAModalRun) {
  ProbeForm main;
  ProbeForm page1;
  ProbeForm page2;
  ProbeForm aid;
  main.showNonModal();
  QApplication::setActiveWindow(&main);
  if (!main.isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
  QWidget* activeAfterAid = nullptr;
  dialogs_.answerNextModal([&](QDialog&) {
    // The windows are really shown here because activateWindowBelow considers visible ones only.
    page1.show();
    QApplication::setActiveWindow(&page1);
    dialogs_.answerNextModal([&](QDialog&) {
      aid.show();
      QApplication::setActiveWindow(&aid);
      aid.hide();
    });
    aid.showModal();
    QCoreApplication::processEvents();
    activeAfterAid = QApplication::activeWindow();
    dialogs_.answerNextModal([&](QDialog&) {
      page2.show();
      QApplication::setActiveWindow(&page2);
      // With page1 hidden, no modal window is left to return to, so activateWindowBelow falls back
      // to the main window, the last one shown non-modally.
      page1.hide();  // closed behind it
      page2.hide();
    });
    page2.showModal();
  });
  page1.showModal();
  QCoreApplication::processEvents();
  EXPECT_EQ(activeAfterAid, &page1);
  EXPECT_EQ(QApplication::activeWindow(), &main);
  main.close();
}

TEST_F(FormTest, CaptionsAreShownWithoutTheProgramName) {
  // Qt falls back to the application name when no display name was set, so an unset one is not
  // enough to make this empty.
  EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty())
      << "the window system appends a display name to every caption";
}

TEST_F(FormTest, RealWindowActivationRunsTheHook) {
  ProbeForm first;
  ProbeForm second;
  first.showNonModal();
  QCoreApplication::processEvents();
  if (!first.isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
  EXPECT_EQ(first.log.count("activate"), 1);
  second.showNonModal();
  QCoreApplication::processEvents();
  // Closing the second window goes through done, which clears the last activated window; the first
  // one's activation then counts as new and its log reaches 2.
  second.close();
  first.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(first.log.count("activate"), 2);
}

}  // namespace
}  // namespace ui
