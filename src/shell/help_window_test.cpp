/*
 * Tests the help pages' data first and then the window that shows them. The data tests compare
 * helpPages, helpText and markdownSection with fixed titles, with the help texts in the source
 * tree and with a small sample text. The window tests share a fixture that gives each test a new
 * TFormHelp and records the dialogs it opens. They set a page and a scroll position, send a key
 * and read the position back. A test that needs the window open registers its modal answer before
 * showModal, since the answer runs while that call is still in progress.
 */
#include "shell/help_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "shell/help_pages.h"
#include "shell/scroll_rules.h"

namespace shell {
namespace {

TEST(HelpPages, EveryTopicInItsPlaceWithText) {
  ui::test::application();
  const QStringList topics = {"تنظيم سيستم",
                              "صفحه اول ايجاد يا ويرايش داده ها",
                              "چاپ دفترچه محاسبات",
                              "تهيه كپي:",
                              "حذف داده ها:",
                              "تهيه  پشتيبان:",
                              "بازيابي داده ها",
                              "تغيير مسير پرونده ها",
                              "تغيير رنگ",
                              "تغيير قلم",
                              "فرهنگ لغات و اصطلاحات تاسيساتي",
                              "كليدهاي ميانبر",
                              "تغيير رنگ",
                              "بازسازي",
                              "نصب برنامه",
                              "جدول تبديل آحاد"};
  // Titles are compared by position, because the same title may stand twice: "تغيير رنگ" is
  // expected at index 8 and again at index 12.
  const QList<HelpPage>& pages = helpPages();
  // Pages beyond the listed topics are allowed. Fewer must stop the test here, or the loop below
  // would index past the end of the list.
  ASSERT_GE(pages.size(), topics.size());
  for (int i = 0; i < topics.size(); ++i) EXPECT_EQ(pages[i].title, topics[i]) << i;
  // Every part names a help text and a section the text has.
  for (int i = 0; i < pages.size(); ++i) {
    for (const HelpPart& part : pages[i].parts) {
      const QString text = helpText(part.file);
      ASSERT_FALSE(text.isEmpty()) << part.file.toStdString();
      EXPECT_FALSE(markdownSection(text, part.section).isEmpty())
          << "page " << i << ": " << part.file.toStdString() << " " << part.section.toStdString();
    }
  }
}

TEST(HelpPages, EveryHelpTextIsShownOnSomePage) {
  // The folder is read from the source tree, so a new .md file there fails this test until some
  // page has a part that names it.
  const QDir source(QStringLiteral(GARMA_SOURCE_DIR "/data/help"));
  for (const QString& file : source.entryList({QStringLiteral("*.md")})) {
    bool used = false;
    for (const HelpPage& page : helpPages()) {
      for (const HelpPart& part : page.parts) used = used || part.file == file;
    }
    EXPECT_TRUE(used) << file.toStdString();
  }
}

TEST(HelpPages, SectionsAreCutAtTheNextHeading) {
  // The sample has a title, text before the first section, and two sections, so each way of
  // cutting has something to leave out.
  const QString text = QStringLiteral("# T\n\nintro\n\n## A\n\none\n- two\n\n## B\n\nthree\n");
  // The heading itself and the blank lines around the section are dropped, while the line break
  // inside it stays.
  EXPECT_EQ(markdownSection(text, QStringLiteral("A")), QStringLiteral("one\n- two"));
  EXPECT_EQ(markdownSection(text, QStringLiteral("B")), QStringLiteral("three"));
  // A heading that is not in the text gives an empty string, which is what the topics test above
  // relies on to notice a wrong section name.
  EXPECT_EQ(markdownSection(text, QStringLiteral("C")), QString());
  // An empty section name means everything after the title line, with the later headings kept in
  // the text.
  EXPECT_EQ(markdownSection(text, QString()), QStringLiteral("intro\n\n## A\n\none\n- two\n\n## B\n\nthree"));
}

class HelpWindowTest : public ::testing::Test {
 protected:
  HelpWindowTest() { ui::test::application(); }
  TFormHelp help;
  ui::RecordingDialogs answers;
  // Declared after answers so that it is destroyed first: the override ends while the recorder it
  // refers to still exists.
  ui::DialogsOverride use{answers};
};

TEST_F(HelpWindowTest, OpenedTheWayTheDataEntryPagesOpenIt) {
  help.setActivePage(11);
  // Page 1 is scrolled while page 11 is the active one, so the later return to 0 has a position to
  // undo.
  help.setScrollPosition(1, 200);
  help.setActivePage(1);
  help.setWindowTitle(TFormHelp::kEntryCaption);
  help.setScrollPosition(1, 0);
  // Neither value can come from the window, so a modal answer that never ran would fail the checks
  // below.
  int page = -1;
  int position = -1;
  answers.answerNextModal([&](QDialog&) {
    page = help.activePage();
    position = help.scrollPosition(1);
  });
  help.showModal();
  EXPECT_EQ(page, 1);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(answers.modals(), QStringList{QStringLiteral("     راهنماي كاربران - ايجاد و ويرايش")});
  EXPECT_EQ(help.size(), QSize(751, 394));
}

TEST_F(HelpWindowTest, LongPagesScrollByTheirKeys) {
  struct Case {
    int page;
    int key;
    int from;
  };
  // The starting positions lie both at the top and further down, so that moves up and moves down
  // each have room. Only pages that have a scroll rule may be listed, because the rule is
  // dereferenced below without a check.
  const Case cases[] = {
      {0, Qt::Key_PageDown, 0},   {0, Qt::Key_PageUp, 150}, {0, Qt::Key_Down, 0}, {0, Qt::Key_End, 0},
      {1, Qt::Key_PageDown, 100}, {1, Qt::Key_PageDown, 0}, {1, Qt::Key_Up, 50},  {1, Qt::Key_Home, 300},
      {11, Qt::Key_PageDown, 0},  {11, Qt::Key_Down, 20},   {11, Qt::Key_End, 0},
  };
  for (const Case& c : cases) {
    help.setActivePage(c.page);
    const int maximum = help.scrollMaximum(c.page);
    // On a page that fits the window each position would be 0, and the comparison below would
    // prove nothing.
    ASSERT_GT(maximum, 0) << "page " << c.page << " is longer than the window";
    help.setScrollPosition(c.page, c.from);
    ui::test::pressKey(&help, c.key);
    // Home is the fallback of this chain. A new key in the table needs a branch of its own here,
    // or its result is compared with that of Home.
    const ScrollKey key = c.key == Qt::Key_PageDown ? ScrollKey::PageDown
                          : c.key == Qt::Key_PageUp ? ScrollKey::PageUp
                          : c.key == Qt::Key_Down   ? ScrollKey::Down
                          : c.key == Qt::Key_Up     ? ScrollKey::Up
                          : c.key == Qt::Key_End    ? ScrollKey::End
                                                    : ScrollKey::Home;
    // The expected value comes from the window's own rule functions, so this test checks that the
    // window applies them to the right page, key and position, not how large a step is. The clamp
    // is needed because a target may lie outside the range from 0 to the maximum.
    const int expected = std::clamp(*helpScrollTarget(*helpScrollRule(c.page), maximum, key, c.from), 0, maximum);
    EXPECT_EQ(help.scrollPosition(c.page), expected) << "page " << c.page << " key " << c.key;
  }
}

// Compares with the scroll maximum directly instead of asking helpScrollTarget, so a rule whose
// End stops short of the last line is caught here although the test above would accept it.
TEST_F(HelpWindowTest, EndReachesTheLastLineOfEveryLongPage) {
  for (int page : {0, 1, 11}) {
    help.setActivePage(page);
    help.setScrollPosition(page, 0);
    ui::test::pressKey(&help, Qt::Key_End);
    EXPECT_EQ(help.scrollPosition(page), help.scrollMaximum(page)) << page;
  }
}

TEST_F(HelpWindowTest, OtherPagesDoNotScrollByKeyboard) {
  help.setActivePage(2);
  // The page must have room to scroll, otherwise staying at 0 would not show that the keys were
  // ignored.
  ASSERT_GT(help.scrollMaximum(2), 0);
  help.setScrollPosition(2, 0);
  ui::test::pressKey(&help, Qt::Key_PageDown);
  ui::test::pressKey(&help, Qt::Key_End);
  EXPECT_EQ(help.scrollPosition(2), 0);
}

TEST_F(HelpWindowTest, EscapeCloses) {
  bool closed = false;
  // The state is read inside the answer, right after the key, so it shows that Escape closed the
  // window and not the end of the modal call.
  answers.answerNextModal([&](QDialog&) {
    ui::test::pressKey(&help, Qt::Key_Escape, QStringLiteral("\x1b"));
    closed = !help.isOpen();
  });
  help.showModal();
  EXPECT_TRUE(closed);
}

TEST_F(HelpWindowTest, PagesReadRightToLeft) {
  QTextBrowser* page = help.page(1);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->toPlainText().startsWith(QStringLiteral("صفحه اول ايجاد يا ويرايش داده ها")));
  // The direction is a property of each text block, so one paragraph can be wrong while the rest
  // are right; the walk ends at the first invalid block, which follows the last one.
  for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
    EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::RightToLeft) << block.text().toStdString();
  }
}

}  // namespace
}  // namespace shell
