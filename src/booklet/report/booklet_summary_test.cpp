// The summary and check pages after the demo booklet: the booklet's own pages are
// unchanged, every summary page starts with its title or its table's heads, and the
// printed figures are the run's (in Btu/h, W and kW).
#include "booklet/report/booklet_summary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "booklet/report/booklet_report_job.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

// Each test gets its own temporary copy of the demo folder, with a data module opened on it and
// the test password registered. The members' order matters: DM1 is declared last so that it is
// destroyed first, before the session it was built on and the folder it reads.
class SummaryPagesTest : public ::testing::Test {
 protected:
  SummaryPagesTest() : dir("booklet-summary") {
    report::testing::application();
    store::testing::copyDemoFolder(dir.str());
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
  }
  // Runs project 1, with or without the summary pages. The cursors serve only the Job's
  // construction and are closed before it is returned, so whatever a test asks of the Job later
  // must not need them.
  std::unique_ptr<Job> job(bool summary, int limit = kDefaultSectionLimit) {
    store::BookletCursors cursors(*DM1);
    Request r;
    r.project = 1;
    r.summary = summary;
    r.sectionLimit = limit;
    r.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
    auto j = std::make_unique<Job>(*DM1, cursors, r);
    cursors.close();
    return j;
  }
  store::testing::TempFolder dir;
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
};

TEST_F(SummaryPagesTest, TheBookletsPagesStayAndEverySummaryPageOpensWithATitleOrHeads) {
  const auto alone = job(false);
  const auto with = job(true);
  ASSERT_NE(with->summary(), nullptr);
  const auto& bookletPages = alone->document().pages();
  const auto& pages = with->document().pages();
  ASSERT_GT(pages.size(), bookletPages.size());
  // A page is a span of band indices, and the summary's bands are numbered after the booklet's, so
  // equal spans mean that the booklet's pages break exactly where they did without a summary.
  for (std::size_t p = 0; p < bookletPages.size(); ++p) EXPECT_EQ(pages[p], bookletPages[p]) << "page " << p;

  // Bands are numbered through the whole document, entries only within the summary. The booklet's
  // band count is the offset between them: with 100 booklet bands, band 103 would be entry 3.
  const std::size_t first = with->report().count();
  EXPECT_EQ(pages[bookletPages.size()].first, first) << "the summary starts a page";
  const auto& entries = with->summary()->entries();
  int titles = 0;
  for (std::size_t p = bookletPages.size(); p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    const SummaryPages::Entry& top = entries[pages[p].first - first];
    EXPECT_TRUE(top.kind == SummaryPages::Kind::kTitle || top.kind == SummaryPages::Kind::kHead ||
                top.kind == SummaryPages::Kind::kSection);
    // Starts one band after the page's first, where a title is allowed. A title found further down
    // would mean that its entry did not start a page.
    for (std::size_t b = pages[p].first + 1; b < pages[p].end; ++b)
      EXPECT_NE(entries[b - first].kind, SummaryPages::Kind::kTitle) << "a title is first on its page";
    titles += top.kind == SummaryPages::Kind::kTitle;
  }
  // Only titles at the top of a page are counted, but the loop above has ruled out titles anywhere
  // else, so this is the number of all titles.
  EXPECT_EQ(titles, 5) << "design, rooms, emitters, loads, checks";

  // A table over several pages repeats its heads: a long room schedule on a short page.
  SummaryData data{makeDesignConditions({}, {}, with->result()),
                   makeRoomSchedule(with->result()),
                   makeEmitterSchedule(with->result()),
                   makeLoadBreakdown(with->result()),
                   {}};
  // The data is moved in, but the result is held by reference, so `with` has to outlive `small`.
  const SummaryPages small(with->result(), std::move(data), 60);
  std::vector<report::BandSpec> all;
  for (std::size_t i = 0; i < small.count(); ++i) all.push_back(small.spec(i));
  int roomPages = 0;
  // The height must be the 60 given to the constructor, because the heads were placed for pages of
  // that height while the entries were listed. With another height here the breaks would fall
  // between other rows.
  for (const report::PageSpan& span : report::paginate(all, 60)) {
    const SummaryPages::Entry& top = small.entries()[span.first];
    bool rooms = false;
    for (std::size_t b = span.first; b < span.end; ++b) rooms |= small.entries()[b].kind == SummaryPages::Kind::kRoom;
    if (!rooms) continue;
    ++roomPages;
    // The title is accepted too, since the first page of rooms has the page's title above the
    // table's heads.
    EXPECT_TRUE(top.kind == SummaryPages::Kind::kHead || top.kind == SummaryPages::Kind::kTitle);
  }
  // 60 - 9 leaves 51 mm, which holds 12 rows of 4.2 mm (50.4 mm). 46 rows then fill three pages
  // and put 10 on a fourth; the title on the first page can only add to that.
  EXPECT_GE(roomPages, 4) << "46 lines of 4.2 mm under 9 mm of heads, 60 mm a page";
}

TEST_F(SummaryPagesTest, PrintedFiguresAreTheRunsInBtuWattsAndKilowatts) {
  const auto j = job(true);
  QTemporaryDir out;
  const std::string pdf = out.filePath(QStringLiteral("s.pdf")).toStdString();
  ASSERT_EQ(report::writePdf(j->document(), QString::fromStdString(pdf)), QString());
  // pdftotext counts pages from 1, so after a booklet of 12 pages the summary is read from page
  // 13. Leaving the booklet out keeps its own figures from satisfying the searches below.
  const int from = static_cast<int>(job(false)->document().pageCount()) + 1;
  const std::string text =
      report::testing::run("pdftotext -layout -enc UTF-8 -f " + std::to_string(from) + " '" + pdf + "' -");
  auto has = [&](const std::string& s) { return text.find(s) != std::string::npos; };
  const calc::ProjectResult& r = j->result();
  for (const calc::SpaceResult& s : r.spaces) {
    SCOPED_TRACE(s.Faza);
    EXPECT_TRUE(has(common::wholeTextTrailingMinus(s.Qh).str()));
    // One watt is 3.412142 Btu/h. The unrounded loss is converted and then rounded, not the
    // printed Btu/h figure.
    EXPECT_TRUE(has(common::wholeTextTrailingMinus(s.Qh / 3.412142).str())) << "heat loss in W";
    EXPECT_TRUE(has(common::wholeTextTrailingMinus(s.Qs / 3.412142).str())) << "load in W";
  }
  EXPECT_TRUE(has(r.total.loadText.str()));
  EXPECT_TRUE(has(common::generalText(common::RoundX(r.total.load / 3412.142)).str() + " kW"));
  for (const calc::UnitResult& u : r.units) EXPECT_TRUE(has(u.total.loadText.str()));
  // The loads page: the six parts add up to the spaces' heat losses.
  double heatLoss = 0;
  // The full-precision losses are summed and rounded once, so the figure looked for may differ
  // slightly from the sum of the printed rows.
  for (const calc::SpaceResult& s : r.spaces) heatLoss += s.Qh;
  EXPECT_TRUE(has(common::wholeTextTrailingMinus(heatLoss).str()));
  // The checks page names what the run found.
  ASSERT_FALSE(j->findings().empty());
  const QString normal = report::testing::normalized(text);
  EXPECT_TRUE(normal.contains(QStringLiteral("موارد قابل بررسي")));
  EXPECT_TRUE(normal.contains(QStringLiteral("فضا هيچ جداري ندارد")));
}

}  // namespace
}  // namespace booklet
