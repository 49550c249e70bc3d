// The entry-page body on a page of three buttons and no tables: the keys by their
// roles, the end of a save, cancel and the next page's link.
#include "shell/page/entry_page.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <string>

#include "platform/db/session.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace shell {
namespace {

// A page of the kit's body alone: new/edit, save, cancel, next and exit.
class TwoButtonPage : public EntryPage {
 public:
  // The order matters: the buttons need the bar, the roles need the buttons, and setBrowseState
  // needs the list, the panel and the bar.
  explicit TwoButtonPage(store::TDM1& dm) : EntryPage(dm, nullptr) {
    setUpPage(*this, QStringLiteral("صفحه"), 400, 300);
    DBGrid1 = new ui::DBGrid(this);
    Panel2 = new QFrame(this);
    buildButtonBar(QRect(0, 256, 400, 44), 5);
    Bt1 = buttons->add(QStringLiteral("ويرايش"), PageButtons::Kind::Browse, [this] { Bt1Click(); });
    Bt2 = buttons->add(QStringLiteral("ثبت"), PageButtons::Kind::Edit, [this] { Bt2Click(); });
    Bt3 = buttons->add(QStringLiteral("صفحه بعد"), PageButtons::Kind::Browse, [this] { Bt3Click(); });
    // The roles are given in the order of their declaration: edit, cancel, save, next, previous.
    // nextLinked keeps its default of true, so Bt3 starts disabled, and F4 has no button to press.
    setRoles({[this] { Bt1Click(); }, [this] { Bt4Click(); }, Bt2, Bt3, nullptr});
    setBrowseState();
  }

  void Bt1Click() { setEditingState(); }
  void Bt2Click() {
    // The save template reads nothing of a check but its message, so this small struct is enough
    // to stand for a refusal or a pass.
    struct Check {
      std::string message;
    };
    save(Check{refusal}, [this] { ++writes; });
  }
  void Bt3Click() {
    nextPage([this] { ++prepared; });
  }
  void Bt4Click() {
    ++cancels;
    setBrowseState();
  }
  bool key(int k) { return pageKey(k); }

  std::string refusal;
  int writes = 0;
  int prepared = 0;
  int cancels = 0;
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
};

class EntryPageTest : public ::testing::Test {
 protected:
  // The comma expression creates the application before the page, because Qt needs one before the
  // first widget is built.
  EntryPageTest() : dm(session), page((ui::test::application(), dm)) {
    PageLinks links;
    links.exitConfirmation = [this] { ++exits; };
    page.setLinks(links);
  }

  // The members are built in this order and destroyed in reverse: the data module is given the
  // session and the page keeps a reference to the data module.
  db::Session session;
  store::TDM1 dm;
  TwoButtonPage page;
  int exits = 0;
};

TEST_F(EntryPageTest, EnterEditsEscapeCancelsAnEditOrAsksToLeave) {
  // The page starts in browsing, where Escape asks to leave. The same key further down cancels the
  // edit, and the exit count stays at 1.
  EXPECT_TRUE(page.key(Qt::Key_Escape));
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(page.key(Qt::Key_Return));
  EXPECT_TRUE(page.editing());
  EXPECT_FALSE(page.DBGrid1->isEnabled());
  EXPECT_FALSE(page.Panel2->isHidden());
  EXPECT_FALSE(page.key(Qt::Key_Return));  // the entry panel's own
  EXPECT_TRUE(page.key(Qt::Key_Escape));
  EXPECT_EQ(page.cancels, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(page.editing());
  EXPECT_TRUE(page.Panel2->isHidden());
}

TEST_F(EntryPageTest, ARefusedSaveSaysWhyAndKeepsTheEditAPassingOneWritesAndBrowses) {
  ui::RecordingDialogs answers;
  ui::DialogsOverride use(answers);
  // F2 presses an editing button, which is disabled while browsing, so the edit has to start
  // first.
  page.Bt1Click();
  page.refusal = "نام را وارد كنيد";
  // The key is taken although the save is refused; only the message, the write count and the state
  // tell the two outcomes apart.
  EXPECT_TRUE(page.key(Qt::Key_F2));
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("نام را وارد كنيد")});
  EXPECT_EQ(page.writes, 0);
  EXPECT_TRUE(page.editing());
  page.refusal.clear();
  page.key(Qt::Key_F2);
  EXPECT_EQ(page.writes, 1);
  EXPECT_FALSE(page.editing());
}

TEST_F(EntryPageTest, TheNextPageWaitsForItsLink) {
  EXPECT_FALSE(page.Bt3->isEnabled());
  // Bt3 is disabled, so the press stops before its handler and not even the preparation runs.
  page.key(Qt::Key_F3);
  EXPECT_EQ(page.prepared, 0);
  int shown = 0;
  // Linking a page enables the button at once, since the page is already browsing.
  page.setNextPage([&] { ++shown; });
  EXPECT_TRUE(page.Bt3->isEnabled());
  page.key(Qt::Key_F3);
  EXPECT_EQ(page.prepared, 1);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace shell
