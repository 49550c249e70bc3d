// The city window on page 1's city: a new city added to the table and to page 1's list,
// an existing one edited, the trailing-minus display and stored form, the checks, and
// the keys.
#include <QApplication>
#include <QPushButton>
#include <utility>

#include "common/persian_text.h"
#include "entry/ui/entry_ui_test_support.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

// Each test drives the real window from page 1 and then checks three places: the table, page 1's
// boxes and its city list.
class CityWindowTest : public EntryWindowsTest {
 protected:
  void SetUp() override {
    openPage();
    Form2->Bt1Click();
  }
  // Runs the city window for NAME (in page 1's box) with ANSWER as the engineer.
  void runFor(const QString& name, std::function<void(TForm5&)> answer) {
    Form2->de4->setEditText(name);
    // The answer has to be in place before the click, because it runs inside the modal window that
    // the click opens.
    dialogs.answerNextModal<TForm5>(std::move(answer));
    Form2->cityAid->click();
  }
  std::optional<std::vector<double>> city(const std::string& name) {
    // A separate table object reads the posted rows and leaves the cursor of DM1->Table7 alone. No
    // row gives nullopt; otherwise the values come in the same order as the arguments of fill().
    db::Table cities(DM1->Database1);
    cities.setTableName("shahrg.db");
    cities.open();
    if (!cities.findKey({name})) return std::nullopt;
    std::vector<double> out;
    for (const char* f : {"ArzGografi", "Ertefa", "Dama_kd", "DarsadRotobat", "MoadelYakbandan"})
      out.push_back(cities.fieldByName(f).asFloat());
    return out;
  }
  // setText() goes past the key filter and fires no exit handler, so a test can enter "--20", and
  // "-20" keeps its minus in front.
  static void fill(TForm5& w, const char* lat, const char* hi, const char* to, const char* hum, const char* frost) {
    w.ArzGog->setText(lat);
    w.Hi_->setText(hi);
    w.To_->setText(to);
    w.DarsadRoto->setText(hum);
    w.MoadelYakh->setText(frost);
  }
};

TEST_F(CityWindowTest, NewCityIsAddedToTheTableAndToPage1sList) {
  const int cities = Form2->de4->count();
  QStringList shown;
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    shown << w.Edit1->text() << w.ArzGog->text() << w.Hi_->text() << w.To_->text() << w.DarsadRoto->text()
          << w.MoadelYakh->text();
    EXPECT_TRUE(w.Edit1->isReadOnly());
    // One minus in front and one at the end: both forms have to be stored as negative numbers, -20
    // and -5.
    fill(w, "36.5", "-20", "5-", "60", "40");
    w.Button1Click();
  });
  EXPECT_EQ(shown, (QStringList{QStringLiteral("شهر نو"), "", "", "", "", ""}));
  EXPECT_EQ(city("شهر نو"), (std::vector<double>{36.5, -20, -5, 60, 40}));
  ASSERT_EQ(Form2->de4->count(), cities + 1);
  const int at = Form2->de4->findText(QStringLiteral("شهر نو"));
  // With a neighbour on both sides, itemText(at - 1) and itemText(at + 1) below are real entries.
  // The list now has cities + 1 items, so the last index is cities.
  ASSERT_GT(at, 0);
  ASSERT_LT(at, cities);
  EXPECT_TRUE(common::persian::less(Form2->de4->itemText(at - 1).toStdString(), "شهر نو"))
      << "in its place of the Persian alphabetical order";
  EXPECT_TRUE(common::persian::less("شهر نو", Form2->de4->itemText(at + 1).toStdString()));
  EXPECT_EQ(Form2->Edit1->text(), "-20") << "plain text until page 1 looks the city up again";
  EXPECT_EQ(Form2->Edit2->text(), "-5");
  EXPECT_FALSE(Form5->isOpen());

  // The next opening shows the stored values, negatives with their minus at the end; and
  // the project can now be saved with the new city.
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    // The same value has three texts in this test: "-20" typed, -20 in the table and "20-" when
    // shown again.
    EXPECT_EQ(w.Hi_->text(), "20-");
    EXPECT_EQ(w.To_->text(), "5-");
    EXPECT_EQ(w.ArzGog->text(), "36.5");
    w.Button2Click();
  });
  fillValidProject("2", QStringLiteral("شهر نو"));
  Form2->Bt4Click();
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(stored("Hi"), -20);
  EXPECT_EQ(stored("To1"), -5);
  EXPECT_DOUBLE_EQ(stored("Ga"), 1.1) << "below sea level counts as sea level";
}

TEST_F(CityWindowTest, ExistingCityIsOverwrittenAndNotListedAgain) {
  const int cities = Form2->de4->count();
  runFor(QStringLiteral("تبريز"), [&](TForm5& w) {
    EXPECT_EQ(w.Hi_->text(), "4465");
    EXPECT_EQ(w.To_->text(), "11");
    EXPECT_EQ(w.ArzGog->text(), "38.12");
    EXPECT_EQ(w.DarsadRoto->text(), "68");
    EXPECT_EQ(w.MoadelYakh->text(), "87");
    // Only the temperature changes, yet the save rewrites all fields from the boxes. The other
    // four coming back equal shows that loading and saving lose nothing.
    w.To_->setText("-2");
    w.Button1Click();
  });
  EXPECT_EQ(city("تبريز"), (std::vector<double>{38.12, 4465, -2, 68, 87}));
  // The lookup found the row, so isNew was false and the list insert was skipped.
  EXPECT_EQ(Form2->de4->count(), cities);
  EXPECT_EQ(Form2->Edit2->text(), "-2");
}

TEST_F(CityWindowTest, EmptyBoxStopsTheSave) {
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    // Only the temperature is empty; one missing value is enough to stop the save before the table
    // is opened for writing.
    fill(w, "36.5", "100", "", "60", "40");
    w.Button1Click();
    EXPECT_TRUE(w.isOpen());
  });
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("داده هاي مربوط به شهر مورد نظر را كامل وارد كنيد")});
  EXPECT_FALSE(city("شهر نو"));
}

TEST_F(CityWindowTest, TextTheTableRefusesLeavesItAsItWas) {
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    // The altitude is the second field written, so the appended row already holds the name when
    // the text is refused. Only cancel() keeps that row out of the table.
    fill(w, "36.5", "--20", "5", "60", "40");
    w.Button1Click();
    EXPECT_TRUE(w.isOpen());
  });
  EXPECT_EQ(dialogs.errors().size(), 1);
  EXPECT_FALSE(city("شهر نو"));
  EXPECT_EQ(DM1->Table7.state(), db::DatasetState::Browse) << "no half-written row left pending";
  // The city cursor still serves page 1.
  Form2->de4->setEditText(QStringLiteral("تبريز"));
  // Looking up another city moves the cursor of the same Table7, and such a move would post a row
  // still pending.
  Form2->de4Exit();
  EXPECT_EQ(Form2->Edit1->text(), "4465");
  EXPECT_FALSE(city("شهر نو")) << "nothing was posted by the move";
}

TEST_F(CityWindowTest, TrailingMinusDisplayAndStoredForm) {
  // The conversions are static and need no window. A minus already in front and a number without
  // one come back unchanged.
  EXPECT_EQ(TForm5::Convert_Hi("5-"), "-5");
  EXPECT_EQ(TForm5::Convert_To("-5"), "-5");
  EXPECT_EQ(TForm5::Convert_To("12"), "12");
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    w.Hi_->setText("-20");
    // Called directly because setText() does not count as leaving the box.
    w.Hi_Exit();
    EXPECT_EQ(w.Hi_->text(), "20-");
    w.To_->setText("7");
    w.To_Exit();
    EXPECT_EQ(w.To_->text(), "7");
    w.close();
  });
}

TEST_F(CityWindowTest, KeysAndFilters) {
  runFor(QStringLiteral("شهر نو"), [&](TForm5& w) {
    // The letter is dropped here and the minus in the latitude below, one message each, which
    // makes the two messages expected afterwards.
    ui::test::typeText(w.Hi_, "-1a");
    EXPECT_EQ(w.Hi_->text(), "-1");
    ui::test::typeText(w.ArzGog, "3-");
    EXPECT_EQ(w.ArzGog->text(), "3");
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral(" عدد معتبر است"), QStringLiteral(" عدد معتبر است")}));

    // Focus changes take effect only in a shown, active window, and processEvents() lets the
    // activation arrive before the keys are sent.
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    const std::vector<QLineEdit*> order = {w.Edit1, w.ArzGog, w.Hi_, w.To_, w.DarsadRoto, w.MoadelYakh};
    w.Edit1->setFocus();
    // Five presses cover the six boxes, each sent to the box that should have the focus by then.
    for (std::size_t i = 1; i < order.size(); ++i) {
      ui::test::pressKey(order[i - 1], Qt::Key_Down);
      EXPECT_EQ(w.focusWidget(), order[i]) << i;
    }
    ui::test::pressKey(w.DarsadRoto, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.To_);
    ui::test::pressKey(w.To_, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.Hi_);
    // The box held "-1" from the typing above; the exit handler turned it round when the focus
    // moved on.
    EXPECT_EQ(w.Hi_->text(), "1-") << "leaving the altitude shows its minus at the end";
    ui::test::pressKey(w.Hi_, Qt::Key_Up);
    ui::test::pressKey(w.ArzGog, Qt::Key_Up);
    EXPECT_EQ(w.focusWidget(), w.Edit1) << "up from the latitude to the name";
    w.MoadelYakh->setFocus();
    ui::test::pressKey(w.MoadelYakh, Qt::Key_Up);
    ui::test::pressKey(w.MoadelYakh, Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), w.MoadelYakh) << "the frost days box has no arrows";

    // All boxes are filled so that a save would get past the empty check; the missing row at the
    // end then shows that Escape did not save.
    fill(w, "1", "2", "3", "4", "5");
    ui::test::pressKey(w.ArzGog, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_FALSE(Form5->isOpen());
  EXPECT_FALSE(city("شهر نو")) << "Escape writes nothing";
}

}  // namespace
}  // namespace entry
