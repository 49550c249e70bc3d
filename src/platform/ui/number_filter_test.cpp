/*
 * Checks the number filter on two levels: judgeTyped() alone, through a table of texts and rules,
 * and the installed filter, through key presses and pastes sent to a real QLineEdit. The table
 * settles what is accepted; the box tests settle what the user ends up with, meaning the text, the
 * cursor and the messages shown. A recorder stands in for the dialogs, so a refusal is read from a
 * list, and an empty list proves that a box was silent.
 */
#include "platform/ui/number_filter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

const QString kNumber = QStringLiteral(" عدد معتبر است");
const QString kDate = QStringLiteral(" عدد و مميز معتبر است");

// Compares the number message byte by byte in UTF-8, so a look-alike letter or a lost leading
// blank fails the test even where the two texts look the same on screen.
TEST(RefusalTextTest, ExactTextsWithLeadingBlank) {
  EXPECT_EQ(
      refusalText(RefusalMessage::Number).toUtf8(),
      QByteArray(
          "\x20\xd8\xb9\xd8\xaf\xd8\xaf\x20\xd9\x85\xd8\xb9\xd8\xaa\xd8\xa8\xd8\xb1\x20\xd8\xa7\xd8\xb3\xd8\xaa"));
  EXPECT_EQ(refusalText(RefusalMessage::Date), kDate);
  EXPECT_TRUE(refusalText(RefusalMessage::None).isEmpty());
}

// One text judged under one rule. Only the field that belongs to the outcome is compared, so the
// other may stay empty.
struct JudgeCase {
  const char* name;
  NumberKeys rule;
  QString typed;
  bool pass;
  QString received;  // when passing
  QString message;   // when refused
};

TEST(JudgeTypedTest, Table) {
  const NumberKeys digits = digitsOnly();
  const NumberKeys decimal = decimalKeys();
  const NumberKeys signedDecimal{QStringLiteral(".-"), true, RefusalMessage::Number};
  const NumberKeys date = dateKeys();
  // The strictest rule in the table: Escape may not pass, and refusals have no message.
  const NumberKeys sections{QStringLiteral("."), false, RefusalMessage::None};
  // The empty text passes because no character is there to refuse; a paste from an empty clipboard
  // ends in the same verdict.
  const JudgeCase cases[] = {
      {"digit", digits, "7", true, "7", {}},
      {"every ASCII digit", digits, "0123456789", true, "0123456789", {}},
      {"Persian digits become ASCII", digits, QStringLiteral("۱۲۳"), true, "123", {}},
      {"Arabic-Indic digits become ASCII", digits, QStringLiteral("٤٥"), true, "45", {}},
      {"Backspace", digits, "\b", true, "\b", {}},
      {"Enter", digits, "\r", true, "\r", {}},
      {"Escape", digits, "\x1b", true, "\x1b", {}},
      {"dot refused in a digits box", digits, ".", false, {}, kNumber},
      {"minus refused in a digits box", digits, "-", false, {}, kNumber},
      {"letter refused", digits, "a", false, {}, kNumber},
      {"Persian letter refused", digits, QStringLiteral("ب"), false, {}, kNumber},
      {"blank refused", digits, " ", false, {}, kNumber},
      {"Persian decimal separator refused", decimal, QStringLiteral("٫"), false, {}, kNumber},
      {"dot in a decimal box", decimal, ".", true, ".", {}},
      {"minus refused in a decimal box", decimal, "-", false, {}, kNumber},
      {"minus where allowed", signedDecimal, "-", true, "-", {}},
      {"slash in a date box", date, "/", true, "/", {}},
      {"dot refused in a date box, date message", date, ".", false, {}, kDate},
      {"Escape refused silently where it may not pass", sections, "\x1b", false, {}, {}},
      {"letter refused silently", sections, "x", false, {}, {}},
      {"dot passes in the silent box", sections, ".", true, ".", {}},
      {"mixed paste refused as a whole", decimal, "12a", false, {}, kNumber},
      {"empty text passes", digits, "", true, "", {}},
  };
  for (const JudgeCase& c : cases) {
    const KeyVerdict v = judgeTyped(c.typed, c.rule);
    EXPECT_EQ(v.pass, c.pass) << c.name;
    if (c.pass) {
      EXPECT_EQ(v.text, c.received) << c.name;
    } else {
      EXPECT_EQ(v.message, c.message) << c.name;
    }
  }
}

class NumberBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { test::application(); }
  RecordingDialogs dialogs_;
  DialogsOverride use_{dialogs_};
};

// One key press on a fresh box, with everything it may change: the text, the cursor and the
// messages.
struct KeyCase {
  const char* name;
  int key;
  QString text;
  Qt::KeyboardModifiers modifiers;
  int cursor;  // box starts as "12" with the cursor here
  QString boxAfter;
  int cursorAfter;
  QStringList messages;
};

TEST_F(NumberBoxTest, KeysOnADecimalBox) {
  // The cursor column tells typing from appending: a Persian five typed at position 1 of "12" must
  // give "152" with the cursor at 2, so the converted digit goes in where the original would have.
  const KeyCase cases[] = {
      {"digit typed", Qt::Key_5, "5", Qt::NoModifier, 2, "125", 3, {}},
      {"dot typed", Qt::Key_Period, ".", Qt::NoModifier, 2, "12.", 3, {}},
      {"Persian digit typed as ASCII", 0x06F5, QStringLiteral("۵"), Qt::NoModifier, 1, "152", 2, {}},
      {"letter discarded with message", Qt::Key_A, "a", Qt::NoModifier, 2, "12", 2, {kNumber}},
      {"minus discarded with message", Qt::Key_Minus, "-", Qt::NoModifier, 0, "12", 0, {kNumber}},
      {"Backspace deletes", Qt::Key_Backspace, "\b", Qt::NoModifier, 2, "1", 1, {}},
      {"arrow moves", Qt::Key_Left, "", Qt::NoModifier, 2, "12", 1, {}},
      {"Delete deletes", Qt::Key_Delete, "\x7f", Qt::NoModifier, 0, "2", 0, {}},
      {"Home moves", Qt::Key_Home, "", Qt::NoModifier, 2, "12", 0, {}},
      {"Ctrl+A is a command, not a typed key", Qt::Key_A, "\x01", Qt::ControlModifier, 2, "12", 2, {}},
  };
  for (const KeyCase& c : cases) {
    // A new box for each case, because filters add up on a box and an earlier key would change the
    // starting text.
    QLineEdit box(QStringLiteral("12"));
    box.setCursorPosition(c.cursor);
    filterNumberKeys(&box, decimalKeys());
    dialogs_.clear();
    // Ctrl+A arrives with the text "\x01", which the rule would refuse; an empty message list
    // shows that the filter let it go as a shortcut before judging it.
    test::pressKey(&box, c.key, c.text, c.modifiers);
    EXPECT_EQ(box.text(), c.boxAfter) << c.name;
    EXPECT_EQ(box.cursorPosition(), c.cursorAfter) << c.name;
    EXPECT_EQ(dialogs_.messages(), c.messages) << c.name;
  }
}

TEST_F(NumberBoxTest, DateBoxUsesItsOwnMessage) {
  QLineEdit box;
  filterNumberKeys(&box, dateKeys());
  test::typeText(&box, QStringLiteral("1403/7/1"));
  EXPECT_EQ(box.text(), QStringLiteral("1403/7/1"));
  test::typeText(&box, QStringLiteral("-"));
  // The minus is refused on its own, so what was typed before it stays.
  EXPECT_EQ(box.text(), QStringLiteral("1403/7/1"));
  EXPECT_EQ(dialogs_.messages(), QStringList{kDate});
}

TEST_F(NumberBoxTest, SilentBoxDiscardsWithoutMessage) {
  QLineEdit box;
  filterNumberKeys(&box, NumberKeys{QStringLiteral("."), false, RefusalMessage::None});
  // The result "2.5" requires each character to come as its own key press: judged as one text,
  // "2x.5" would be refused whole.
  test::typeText(&box, QStringLiteral("2x.5"));
  test::pressKey(&box, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(box.text(), QStringLiteral("2.5"));
  // calls() covers every kind of dialog, so this is stricter than looking at the messages alone.
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(NumberBoxTest, PasteIsJudgedLikeTyping) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  QLineEdit box;
  filterNumberKeys(&box, decimalKeys());

  clipboard->setText(QStringLiteral("3.5kg"));
  test::pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
  // The "k" refuses the whole clipboard text; the valid start "3.5" is not pasted either.
  EXPECT_EQ(box.text(), QString());
  EXPECT_EQ(dialogs_.messages(), QStringList{kNumber});

  // Needs conversion, so the filter inserts the text itself and eats the key press.
  clipboard->setText(QStringLiteral("۲.۵"));
  test::pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(box.text(), QStringLiteral("2.5"));

  // A paste goes in at the cursor, so the "2.5" from before must go first.
  box.clear();
  // Nothing to convert here, so the filter steps aside and the box does its own paste.
  clipboard->setText(QStringLiteral("42"));
  test::pressKey(&box, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(box.text(), QStringLiteral("42"));
  // Still the one message from "3.5kg": neither accepted paste added another.
  EXPECT_EQ(dialogs_.messages().size(), 1);
}

TEST_F(NumberBoxTest, ReadOnlyBoxStillRefusesWithMessage) {
  QLineEdit box(QStringLiteral("7"));
  box.setReadOnly(true);
  filterNumberKeys(&box, digitsOnly());
  // The filter judges the key before the box can ignore it, so the message appears although
  // nothing could have been typed.
  test::pressKey(&box, Qt::Key_B, "b");
  // This digit passes the rule and takes the conversion path, where only the filter's own
  // read-only check keeps it out of the box.
  test::pressKey(&box, 0x06F1, QStringLiteral("۱"));
  EXPECT_EQ(box.text(), QStringLiteral("7"));
  // One entry, from the "b"; the digit was dropped without a message.
  EXPECT_EQ(dialogs_.messages(), QStringList{kNumber});
}

}  // namespace
}  // namespace ui
