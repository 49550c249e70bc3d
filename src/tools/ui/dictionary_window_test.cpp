/*
 * Drives the dictionary window against a temporary copy of the demo data, with the dialogs
 * replaced by a recorder so that messages can be read back. Each test gets its own folder, data
 * module and window, so saved terms do not leak into other tests. Boxes are filled either by
 * simulated keys, which start the live search, or by setText, which does not and is followed by a
 * direct call of the handler.
 */
#include "tools/ui/dictionary_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>

#include "platform/db/session.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace tools {
namespace {

// The application exists before any window of a fixture is made.
struct ApplicationFirst {
  // As the fixture's first member this runs before the window member is built; Qt allows no widget
  // without an application.
  ApplicationFirst() { ui::test::application(); }
};

class DictionaryWindow : public ::testing::Test {
 protected:
  ApplicationFirst app;
  // The members, the window among them, already exist when this body runs. The window's
  // constructor therefore cannot read terms; runOpenHooks does, and has to come after the database
  // is open.
  DictionaryWindow() {
    store::testing::copyDemoFolder(folder.str());
    DM1.setDataFolder(folder.str());
    DM1.Database1.open();
    window.runOpenHooks();
  }
  QSize client() const { return window.size(); }

  // The order of these members matters: the session comes before the data module that uses it, and
  // the window comes last, so it is destroyed first, while all it refers to is still alive.
  store::testing::TempFolder folder{"dictionary-window"};
  db::Session session;
  store::TDM1 DM1{session};
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
  TForm15 window{DM1};
};

TEST_F(DictionaryWindow, ListsEveryTermOnActivationAndTogglesTheList) {
  EXPECT_GE(window.listed().size(), 485);
  // isVisibleTo asks whether the grid would show if the window did, so the check does not depend
  // on the window being on screen.
  EXPECT_FALSE(window.DBGrid1->isVisibleTo(&window));
  EXPECT_EQ(client(), QSize(354, 195));
  window.CheckBox1->click();
  EXPECT_TRUE(window.DBGrid1->isVisibleTo(&window));
  EXPECT_EQ(client(), QSize(531, 314));
  window.CheckBox1->click();
  EXPECT_EQ(client(), QSize(354, 195));
}

// Typing in either box lists the matches best first and leaves the other boxes alone.
TEST_F(DictionaryWindow, TypingListsMatchesBothWays) {
  // The last case types a space and Persian letter forms, while the stored term, seen in the next
  // test, has a zero-width non-joiner and Arabic ones; the search has to match across both.
  const struct {
    bool english;
    const char* typed;
    const char* first;
  } cases[] = {
      {true, "boiler", "Boiler"}, {true, "FAN C", "Fan coil unit"}, {true, "u-val", "U-value"},
      {false, "بویلر", "Boiler"}, {false, "شوفاژ", "Radiator"},     {false, "فن کویل", "Fan coil unit"},
  };
  for (const auto& c : cases) {
    window.E1->setText("kept");
    window.E2->setText("kept");
    QLineEdit* box = c.english ? window.E1 : window.E2;
    // clear and setText do not count as typing, so the list changes only with the keys sent next.
    box->clear();
    ui::test::typeText(box, QString::fromUtf8(c.typed));
    ASSERT_FALSE(window.listed().isEmpty()) << c.typed;
    EXPECT_EQ(window.listed().first(), QString::fromUtf8(c.first)) << c.typed;
    EXPECT_EQ((c.english ? window.E2 : window.E1)->text(), "kept");
    EXPECT_TRUE(window.CheckBox1->isChecked()) << "typing shows the list";
  }
}

TEST_F(DictionaryWindow, SearchButtonsFillTheBoxesOrSayNotFound) {
  window.E1->setText("fan coil");
  window.Button1Click();
  EXPECT_EQ(window.E1->text(), "Fan coil unit");
  EXPECT_EQ(window.E2->text(), "فن‌كويل");
  EXPECT_FALSE(window.RE1->toPlainText().isEmpty());

  window.E2->setText("كندانسور");
  window.Button2Click();
  EXPECT_EQ(window.E1->text(), "Condenser");

  window.E1->setText("no such term");
  window.Button1Click();
  // The whole list is compared, which also proves that the two successful searches above gave no
  // message.
  EXPECT_EQ(answers.messages(), QStringList{"لغت مورد نظر موجود نيست"});
  EXPECT_TRUE(window.E2->text().isEmpty());
  EXPECT_TRUE(window.RE1->toPlainText().isEmpty());
  EXPECT_EQ(window.E1->text(), "no such term");
}

TEST_F(DictionaryWindow, ClickingARowFillsTheBoxes) {
  window.E1->setText("Condenser");
  // setText starts no search, so the handler is called by hand to bring the term to row 0.
  window.E1Change();
  window.DBGrid1CellClick(0);
  EXPECT_EQ(window.E1->text(), "Condenser");
  EXPECT_EQ(window.E2->text(), "كندانسور");
  EXPECT_TRUE(window.RE1->toPlainText().startsWith("مبدلي"));
}

TEST_F(DictionaryWindow, F2SavesAnEditOrANewTermAndRefusesAnEmptyOne) {
  // Found by meaning, then F2: the term found by its English text is corrected.
  window.E2->setText("كندانسور");
  window.Button2Click();
  const QString description = window.RE1->toPlainText();
  window.E2->setText("کندانسور هوایی");
  ui::test::pressKey(window.E2, Qt::Key_F2);
  EXPECT_EQ(answers.messages().last(), "لغت يا معني ويرايش شده ثبت شد");
  window.E1->setText("Condenser");
  window.Button1Click();
  // Typed with Persian kaf and yeh, the translation comes back with the Arabic forms that the
  // table holds.
  EXPECT_EQ(window.E2->text(), "كندانسور هوايي");
  // Saving an edit must leave the description alone, as the window offers it read-only.
  EXPECT_EQ(window.RE1->toPlainText(), description);

  window.E1->setText("Thermal wheel");
  window.E2->setText("چرخ حرارتی");
  window.SaveTerm();
  EXPECT_EQ(answers.messages().last(), "لغت جديد ثبت شد");
  // The new term heads the list because SaveTerm searches for E1's text after saving.
  EXPECT_EQ(window.listed().first(), "Thermal wheel");

  answers.clear();
  window.E1->clear();
  window.SaveTerm();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_EQ(answers.messages().first(), "لغت انگليسي را بنويسيد");

  // The next activation reads the saved terms back from the table.
  window.runOpenHooks();
  window.E2->setText("چرخ حرارتي");
  window.Button2Click();
  EXPECT_EQ(window.E1->text(), "Thermal wheel");
}

TEST_F(DictionaryWindow, TakesGroupRColours) {
  ColorTheme theme = defaultColors();
  theme.at(ThemeGroup::R, ThemeRole::Win) = storedColor(10, 20, 30);
  theme.at(ThemeGroup::R, ThemeRole::Bktext) = storedColor(200, 210, 220);
  // A different colour in group V would show up below if the window took the wrong group.
  theme.at(ThemeGroup::V, ThemeRole::Win) = storedColor(1, 1, 1);
  window.applyColors(theme);
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(window.E1->palette().color(QPalette::Base), QColor(200, 210, 220));
}

TEST_F(DictionaryWindow, EscapeCloses) {
  // The key goes to a box, not to the window, to prove that the form sees it first.
  ui::test::pressKey(window.E1, Qt::Key_Escape);
  EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace tools
