// The "بررسي" window on the demo project: its lines are the checks' findings, and Enter
// on a line (or the button) opens the preview at the page that prints that row; the
// booklet window's check box leaves the summary pages out.
#include "booklet/ui/check_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "booklet/ui/booklet_window.h"
#include "platform/db/session.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

class CheckWindowTest : public ::testing::Test {
 protected:
  CheckWindowTest() : dir("booklet-checks"), scoped(answers) {
    ui::test::application();
    store::testing::copyDemoFolder(dir.str());
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
  }

  std::unique_ptr<Job> job(int limit, bool summary = true) {
    Request r;
    r.project = 1;
    r.sectionLimit = limit;
    r.summary = summary;
    r.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
    store::BookletCursors cursors(*DM1);
    auto j = std::make_unique<Job>(*DM1, cursors, r);
    cursors.close();
    return j;
  }

  store::testing::TempFolder dir;
  ui::RecordingDialogs answers;
  ui::DialogsOverride scoped;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
};

TEST_F(CheckWindowTest, EnterOnALineShowsThePageThatPrintsItsRow) {
  const auto j = job(25);
  TCheckWindow w(*j);
  ASSERT_GT(j->findings().size(), 2u) << "the demo's large living rooms are over 25 sections";
  ASSERT_EQ(w.list->topLevelItemCount(), static_cast<int>(j->findings().size()));
  EXPECT_EQ(w.list->topLevelItem(0)->text(0).toStdString(), j->findings()[0].place);

  // The page of each finding holds the band that prints its space (or wall).
  for (int row = 0; row < w.list->topLevelItemCount(); ++row) {
    SCOPED_TRACE(row);
    const std::size_t band = bookletBandOf(j->report(), j->findings()[static_cast<std::size_t>(row)]);
    ASSERT_NE(band, kNoIndex);
    const int page = w.pageOf(row);
    ASSERT_GE(page, 0);
    const report::PageSpan& span = j->document().pages()[static_cast<std::size_t>(page)];
    EXPECT_TRUE(band >= span.first && band < span.end);
    const Entry& e = j->report().entries()[band];
    EXPECT_EQ(e.row, Row::kSpaceHeader);
    EXPECT_EQ(e.index, j->findings()[static_cast<std::size_t>(row)].space);
  }
  EXPECT_EQ(w.pageOf(-1), -1);
  EXPECT_EQ(w.pageOf(w.list->topLevelItemCount()), -1);

  // Keyboard: the second line current, Enter opens the preview at its page.
  const int last = w.list->topLevelItemCount() - 1;
  w.list->setCurrentItem(w.list->topLevelItem(last));
  int shown = -1;
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& p) { shown = p.page(); });
  w.show();
  w.list->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.list, &enter);
  EXPECT_EQ(shown, w.pageOf(last));
  EXPECT_GT(shown, 0);
  // And the button does the same for the current line.
  shown = -1;
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& p) { shown = p.page(); });
  w.showButton->click();
  EXPECT_EQ(shown, w.pageOf(last));
}

TEST_F(CheckWindowTest, AHigherLimitFindsFewerAndTheBookletAloneHasNoSummary) {
  const auto many = job(25);
  const auto fewer = job(35);
  EXPECT_LT(fewer->findings().size(), many->findings().size());
  const auto summaryLess = job(200, false);
  EXPECT_EQ(summaryLess->summary(), nullptr);
  EXPECT_LT(summaryLess->document().pageCount(), many->document().pageCount()) << "no summary pages";
  // The demo's spaces without walls are still questioned at any limit.
  EXPECT_FALSE(summaryLess->findings().empty());
}

TEST_F(CheckWindowTest, TheBookletWindowsBoxLeavesTheSummaryOut) {
  TForm13 window(*DM1);
  window.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
  window.runOpenHooks();
  EXPECT_TRUE(window.SummaryBox->isChecked()) << "on by default";
  EXPECT_EQ(window.SectionLimit->value(), 25);
  int with = 0, without = 0;
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& p) { with = p.document().pageCount(); });
  window.Bt2Click();
  window.SummaryBox->setChecked(false);
  answers.answerNextModal<report::PreviewWindow>([&](report::PreviewWindow& p) { without = p.document().pageCount(); });
  window.Bt2Click();
  EXPECT_EQ(with, without + 6) << "design (two pages), rooms, emitters, loads and checks";
  int lines = -1;
  window.SectionLimit->setValue(40);
  answers.answerNextModal<TCheckWindow>([&](TCheckWindow& w) { lines = w.list->topLevelItemCount(); });
  window.CheckClick();
  EXPECT_EQ(lines, 4) << "the four spaces without walls; no radiator is over 40 sections";
}

}  // namespace
}  // namespace booklet
