// Every text box of the program takes the Persian keyboard's yeh and kaf as the Arabic
// letters the data holds; digits and other letters are typed as they are.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

class KeyboardLettersTest : public ::testing::Test {
 protected:
  void SetUp() override { test::application(); }
};

TEST_F(KeyboardLettersTest, EveryKindOfTextBoxGetsTheStoredLetters) {
  struct Case {
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("ش\u06CCراز"), QStringLiteral("شيراز")},
      {QStringLiteral("\u06A9رج"), QStringLiteral("كرج")},
      {QStringLiteral("مصطف\u0649"), QStringLiteral("مصطفي")},
      {QStringLiteral("پ\u200Cچ ژ گ 12 ab"), QStringLiteral("پ\u200Cچ ژ گ 12 ab")},
  };
  QLineEdit line;
  QComboBox combo;
  combo.setEditable(true);
  QTextEdit memo;
  for (const Case& c : cases) {
    line.clear();
    combo.setEditText(QString());
    memo.clear();
    test::typeText(&line, c.typed);
    test::typeText(combo.lineEdit(), c.typed);
    test::typeText(&memo, c.typed);
    EXPECT_EQ(line.text(), c.shown);
    EXPECT_EQ(combo.currentText(), c.shown);
    EXPECT_EQ(memo.toPlainText(), c.shown);
  }
}

TEST_F(KeyboardLettersTest, AnInputMethodsCommittedTextIsMappedToo) {
  QLineEdit line;
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ک\u06CC"));
  QCoreApplication::sendEvent(&line, &commit);
  EXPECT_EQ(line.text(), QStringLiteral("كي"));
}

}  // namespace
}  // namespace ui
