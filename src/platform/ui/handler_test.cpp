/*
 * Feeds ui::guard and ui::connectGuarded handlers that throw, and reads back what the user would
 * have been shown. The fixture swaps the program's dialogs for a recorder, so a failure becomes a
 * list entry instead of a box that waits for an answer. A handler's exception travels through
 * guard into that recorder, and the tests then look at its errors, details and messages. The
 * closing tests check the recorder itself, its scripted answers and the nesting of overrides,
 * because the other checks depend on it.
 */
#include "platform/ui/handler.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "common/number_parse.h"
#include "platform/pdx/error.h"
#include "platform/sys/launcher.h"
#include "platform/ui/label_button.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

class HandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::application(); }
  RecordingDialogs dialogs_;
  // Declared after dialogs_ because it refers to it: members are destroyed in reverse order, so
  // the override ends while the recorder still exists.
  DialogsOverride use_{dialogs_};
};

TEST_F(HandlerTest, EachKindOfFailureEndsTheHandlerWithItsTextInTheErrorBox) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    QString text;
  } cases[] = {
      {"table engine, in Persian", [] { throw pdx::Error(pdx::ErrorKind::DuplicateKey, "Key violation in Bank1.DB"); },
       QStringLiteral("رديفي با همين مشخصات هست؛ رديف تكراري ذخيره نشد.")},
      {"number conversion, in Persian", [] { common::readNumber("1..2"); },
       QStringLiteral("«1..2» عدد نيست؛ آن را درست كنيد.")},
      {"program launcher", [] { sys::launchProgram("/nonexistent/Vidiv.exe", true); },
       "Failed to excecute program/nonexistent/Vidiv.exe.Error cod 2"},
      {"any standard error", [] { throw std::out_of_range("index 9 out of range"); }, "index 9 out of range"},
      {"Persian text survives", [] { throw std::runtime_error("جدول باز نشد"); }, QStringLiteral("جدول باز نشد")},
      {"not a standard exception", [] { throw 42; }, QStringLiteral("كار انجام نشد: خطاي ناشناخته.")},
  };
  for (const Case& c : cases) {
    // The recorder is shared by the whole table; without this the exact list comparison below
    // would also see the boxes of earlier cases.
    dialogs_.clear();
    bool reachedEnd = false;
    const bool completed = guard([&] {
      c.fail();
      // Reached only if fail() returns, so a false flag proves that the exception, and not some
      // later step, ended the handler.
      reachedEnd = true;
    });
    EXPECT_FALSE(completed) << c.name;
    EXPECT_FALSE(reachedEnd) << c.name;
    // Comparing the whole list demands exactly one box: a missing or a doubled report fails as
    // well as a wrong text.
    EXPECT_EQ(dialogs_.errors(), QStringList{c.text}) << c.name;
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << c.name;
  }
}

TEST_F(HandlerTest, HandlerThatSucceedsShowsNothing) {
  int runs = 0;
  EXPECT_TRUE(guard([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(HandlerTest, FailingErrorBoxDoesNotEscape) {
  struct ThrowingDialogs : RecordingDialogs {
    void showError(const QString&, const QString&, QWidget*) override { throw std::runtime_error("box failed"); }
  } throwing;
  // Takes over from the fixture's override until the end of the test, so guard's own attempt to
  // report "x" throws in turn.
  DialogsOverride use(throwing);
  // The two macros check separate things: nothing leaves guard, and guard still returns false
  // although its box could not be shown.
  EXPECT_NO_THROW(EXPECT_FALSE(guard([] { throw std::runtime_error("x"); })));
}

TEST_F(HandlerTest, ConnectedHandlersRunGuardedWithTheSignalArguments) {
  LabelButton button;
  QObject context;
  int clicks = 0;
  connectGuarded(&button, &LabelButton::clicked, &context, [&] {
    // Counted before the throw, so the total shows that the handler was entered on the second
    // click too.
    ++clicks;
    throw pdx::Error(pdx::ErrorKind::Locked, "Bank1.DB is locked");
  });
  emit button.clicked();
  emit button.clicked();
  EXPECT_EQ(clicks, 2) << "a failed handler does not break the connection";
  const QString locked = QStringLiteral(
      "داده‌ها در دست برنامه ديگري است؛ كمي بعد دوباره امتحان كنيد.");
  EXPECT_EQ(dialogs_.errors(), (QStringList{locked, locked}));
  EXPECT_EQ(dialogs_.errorDetails(), (QStringList{"Bank1.DB is locked", "Bank1.DB is locked"}))
      << "the engine's words go with the box as its details";

  QString seen;
  // This signal carries the new name, so the check covers the path on which guarded() hands an
  // argument on; clicked() above carries none.
  connectGuarded(&button, &QObject::objectNameChanged, &context, [&](const QString& name) { seen = name; });
  button.setObjectName("Label19");
  EXPECT_EQ(seen, "Label19");
}

TEST_F(HandlerTest, ExceptionFromAnEventHandlerStopsAtTheApplication) {
  // The last guard: an exception thrown in an event handler that nobody
  // wrapped is shown and does not reach the event loop.
  struct Thrower : QObject {
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw std::runtime_error("unwrapped handler failed");
      return QObject::event(e);
    }
  } thrower;
  QEvent event(QEvent::User);
  // sendEvent delivers on the caller's stack, so an exception that the application let through
  // would arrive right here. No guard call stands in between.
  EXPECT_NO_THROW(QCoreApplication::sendEvent(&thrower, &event));
  EXPECT_EQ(dialogs_.errors(), QStringList{"unwrapped handler failed"});

  dialogs_.clear();
  QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("timer handler failed"); });
  // A zero timer fires only when events are processed, so this call runs the lambda and is where
  // its exception would surface.
  EXPECT_NO_THROW(QCoreApplication::processEvents());
  EXPECT_EQ(dialogs_.errors(), QStringList{"timer handler failed"});
}

TEST_F(HandlerTest, RecordingDialogsAnswerPickersFromTheScript) {
  EXPECT_EQ(dialogs().pickColor(Qt::black), std::nullopt) << "unscripted: cancelled";
  dialogs_.answerNextColor(QColor(255, 0, 0));
  dialogs_.answerNextFile(QStringLiteral("/tmp/Ziv_Irav.jpg"));
  dialogs_.answerNextFont(QFont(QStringLiteral("Titr")));
  EXPECT_EQ(dialogs().pickColor(Qt::black), QColor(255, 0, 0));
  EXPECT_EQ(dialogs().pickOpenFile(QStringLiteral("انتخاب آرم"), "*.jpg"), QStringLiteral("/tmp/Ziv_Irav.jpg"));
  EXPECT_EQ(dialogs().pickFont(QFont())->family(), QStringLiteral("Titr"));
  // The scripted font was used up by the call before, so a second request counts as cancelled.
  EXPECT_EQ(dialogs().pickFont(QFont()), std::nullopt);
  dialogs().showMessage(QStringLiteral("طبقه موجود است"));
  EXPECT_EQ(dialogs_.messages(), QStringList{QStringLiteral("طبقه موجود است")});
  // Two colour, one file and two font requests plus one message make six; cancelled requests are
  // recorded too. Index 2 is therefore the file request, whose title is kept as its text.
  EXPECT_EQ(dialogs_.calls().size(), 6u);
  EXPECT_EQ(dialogs_.calls()[2].text, QStringLiteral("انتخاب آرم"));
}

TEST_F(HandlerTest, OverridesNestAndRestore) {
  RecordingDialogs inner;
  {
    DialogsOverride use(inner);
    dialogs().showMessage("inner");
  }
  // The inner override has ended with its block, so this message must go to the fixture's recorder
  // again and leave the inner list as it was.
  dialogs().showMessage("outer");
  EXPECT_EQ(inner.messages(), QStringList{"inner"});
  EXPECT_EQ(dialogs_.messages(), QStringList{"outer"});
}

}  // namespace
}  // namespace ui
