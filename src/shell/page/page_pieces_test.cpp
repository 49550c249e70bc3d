// The page kit's pieces on their own: the bar's states, the hooks of single boxes, the keys
// every page shares and the captions.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>
#include <string>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "shell/page/captions.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "shell/page/page_links.h"

namespace shell {
namespace {

using ui::test::pressKey;

// A button is enabled when its kind fits the bar's state and it is not marked unavailable. The
// third button is of the browse kind and carries the mark, so it stays off in both states until
// the mark is lifted.
TEST(PageButtons, EnablesExactlyTheButtonsOfTheState) {
  ui::test::application();
  QWidget bar;
  bar.resize(600, 40);
  PageButtons buttons(&bar, 5, [] { return QColor(Qt::black); });
  ui::LabelButton* add = buttons.add(QStringLiteral("جديد"), PageButtons::Kind::Browse, [] {});
  ui::LabelButton* save = buttons.add(QStringLiteral("ثبت"), PageButtons::Kind::Edit, [] {});
  ui::LabelButton* next = buttons.add(QStringLiteral("صفحه بعد"), PageButtons::Kind::Browse, [] {});
  buttons.setUnavailable(next, true);

  // Nothing has called setEditing yet: a new bar starts in the browse state.
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(next->isEnabled());
  buttons.setEditing(true);
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  EXPECT_FALSE(next->isEnabled());
  buttons.setEditing(false);
  // Lifting the mark takes effect at once, with no further change of state.
  buttons.setUnavailable(next, false);
  EXPECT_TRUE(next->isEnabled());
  // Right to left: the first button added stands right of the others.
  EXPECT_GT(add->x(), save->x());
  EXPECT_GT(save->x(), next->x());
}

TEST(PageButtons, PressRunsOnlyAnEnabledButtonAndAFailingHandlerEndsInTheErrorBox) {
  ui::test::application();
  ui::RecordingDialogs answers;
  ui::DialogsOverride use(answers);
  QWidget bar;
  bar.resize(400, 40);
  PageButtons buttons(&bar, 5, [] { return QColor(Qt::black); });
  int saves = 0;
  ui::LabelButton* save = buttons.add(QStringLiteral("ثبت"), PageButtons::Kind::Edit, [&] { ++saves; });
  ui::LabelButton* fails =
      buttons.add(QStringLiteral("جديد"), PageButtons::Kind::Browse, [] { throw std::runtime_error("broken"); });

  // The save button is of the edit kind, so in the browse state press answers false and leaves the
  // handler uncalled.
  EXPECT_FALSE(buttons.press(save));
  EXPECT_EQ(saves, 0);
  buttons.setEditing(true);
  EXPECT_TRUE(buttons.press(save));
  EXPECT_EQ(saves, 1);

  buttons.setEditing(false);
  // The handler was run, so the answer is true although it threw; the exception stops inside press
  // and is recorded as one error.
  EXPECT_TRUE(buttons.press(fails));
  EXPECT_EQ(answers.errors().size(), 1);
}

TEST(PageKeys, EnterCycleComesBackToTheFirstBoxAndEnterChainStopsAtTheLast) {
  ui::test::application();
  QWidget window;
  auto* a = new QLineEdit(&window);
  auto* b = new QLineEdit(&window);
  auto* c = new QLineEdit(&window);
  auto* d = new QLineEdit(&window);
  // Two separate groups in one window: a and b lead to each other, c leads to d and d leads
  // nowhere.
  enterCycle({a, b});
  enterChain({c, d});
  window.show();
  window.activateWindow();
  a->setFocus();
  pressKey(a, Qt::Key_Return);
  // The window is asked for the child that last took its focus, so the check does not depend on
  // the desktop making the window active.
  EXPECT_EQ(window.focusWidget(), b);
  pressKey(b, Qt::Key_Enter);
  EXPECT_EQ(window.focusWidget(), a);
  c->setFocus();
  pressKey(c, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), d);
  pressKey(d, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), d);
}

TEST(PageKeys, CommonKeysReachTheirLinksAndF12StartsTheDataFoldersCalculator) {
  PageLinks links;
  int helps = 0;
  QString launched;
  links.help = [&] { ++helps; };
  links.launch = [&](const QString& program) { launched = program; };
  // The result tells whether the key was taken; F2 at the end is not a shared key and gives false.
  EXPECT_TRUE(commonPageKey(Qt::Key_F1, links, QStringLiteral("/data")));
  EXPECT_EQ(helps, 1);
  // A window that does not exist yet still takes its key.
  EXPECT_TRUE(commonPageKey(Qt::Key_F10, links, QStringLiteral("/data")));
  EXPECT_TRUE(commonPageKey(Qt::Key_F12, links, QStringLiteral("/data")));
  EXPECT_EQ(launched, QStringLiteral("/data/Vidiv.exe"));
  EXPECT_FALSE(commonPageKey(Qt::Key_F2, links, QStringLiteral("/data")));
}

TEST(Captions, AColonFirstCaptionIsShownWithTheColonAfterTheWords) {
  ui::test::application();
  QWidget parent;
  QLabel* colon = caption(QStringLiteral(":شهر"), &parent);
  // U+200E is the left-to-right mark. As the first strong character it has the line laid out from
  // the left, so the colon stands at the left end, which is after the word for a right-to-left
  // reader.
  EXPECT_EQ(colon->text(), QChar(0x200E) + QStringLiteral(":شهر"));
  EXPECT_EQ(caption(QStringLiteral("شهر"), &parent)->text(), QStringLiteral("شهر"));
}

}  // namespace
}  // namespace shell
