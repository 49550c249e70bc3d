// The plant page at the end of the booklet: on a page of its own, after every row of
// the booklet, its figures the texts of the one plant calculation (the booklet's own
// result), pipe rows past the page carried over; refused plants make no booklet.
#include "booklet/report/booklet_plant_page.h"

#include <gtest/gtest.h>

#include <QSet>

#include "booklet/report/booklet_report_job.h"
#include "plant/plant_store.h"
#include "plant/plant_texts.h"
#include "platform/db/table.h"
#include "platform/report/chained_source.h"
#include "platform/report/report_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

class PlantPageTest : public ::testing::Test {
 protected:
  PlantPageTest() : dir("plant-page"), DM1(session), cursors(DM1) {
    report::testing::application();
    store::testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
    DM1.registerSessionPassword(store::testing::kTestPassword);
    request.project = 1;
    request.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
  }

  // Every text the band at INDEX prints.
  static QSet<QString> texts(const report::BandSource& source, std::size_t index) {
    QSet<QString> out;
    for (const report::Element& e : source.band(index).elements)
      if (const auto* t = std::get_if<report::Text>(&e)) out.insert(t->text);
    return out;
  }

  store::testing::TempFolder dir;
  db::Session session;
  store::TDM1 DM1;
  store::BookletCursors cursors;
  Request request;
};

TEST_F(PlantPageTest, EndsTheBookletOnAPageOfItsOwnWithTheOneRunsFigures) {
  const Job without(DM1, cursors, request);
  request.plant = true;
  const Job with(DM1, cursors, request);
  ASSERT_NE(with.plant(), nullptr);
  EXPECT_EQ(without.plant(), nullptr);
  EXPECT_EQ(with.document().pageCount(), without.document().pageCount() + 1);
  // The pages before it are unchanged (the booklet's, then its summary pages); the plant
  // page starts the last one.
  ASSERT_NE(with.plantPages(), nullptr);
  const std::size_t firstPlantBand = with.source().count() - with.plantPages()->count();
  EXPECT_EQ(firstPlantBand, without.source().count());
  EXPECT_EQ(with.document().pages().back().first, firstPlantBand);

  // The same figures garma-cli plant and the window print (rotation 0: the same result).
  store::BookletCursors other(DM1);
  plant::PlantRun run;
  plant::runPlant(DM1, other, 1, std::nullopt, run);
  const PlantPages page(TReport2::pageSetup(), *with.plant(), {});
  const QSet<QString> printed = texts(page, 0);
  for (const plant::PlantLine& l : plant::plantLines(run.plant)) {
    SCOPED_TRACE(l.key);
    EXPECT_TRUE(printed.contains(QString::fromStdString(l.persian)));
    EXPECT_TRUE(printed.contains(QString::fromStdString(l.value)));
    if (!l.si.empty()) {
      EXPECT_TRUE(printed.contains(QString::fromStdString(l.si)));
    }
  }
  for (const plant::PipeRow& p : plant::pipeRows(run.plant)) {
    EXPECT_TRUE(printed.contains(QString::fromStdString(p.persian))) << p.key;
    EXPECT_TRUE(printed.contains(QString::fromStdString(p.gpm))) << p.key;
  }
}

// A booklet of nothing, to lay the plant page out alone.
class NoBands : public report::BandSource {
 public:
  std::size_t count() const override { return 1; }
  report::BandSpec spec(std::size_t) const override { return {report::BandKind::kTitle, 0, 40, false, false}; }
  report::Band band(std::size_t) const override { return {40, {}}; }
  report::Band pageFooter(int, int) const override { return {8, {}}; }
};

TEST_F(PlantPageTest, PipeRowsPastThePageFollowOnTheNext) {
  plant::PlantResult result;
  result.risers.resize(80);
  for (std::size_t i = 0; i < result.risers.size(); ++i) {
    result.risers[i].Tabage = static_cast<double>(i);
    result.risers[i].name = "طبقه " + std::to_string(i);
  }
  const NoBands booklet;
  const PlantPages plantPages(TReport2::pageSetup(), result, {});
  const report::ChainedSource page({&booklet, &plantPages});
  ASSERT_GT(page.count(), 2u);  // the booklet's band, the page, and rows carried over
  const report::Document doc(TReport2::pageSetup(), page);
  ASSERT_GE(doc.pageCount(), 3);
  EXPECT_EQ(doc.pages()[1].first, 1u);  // the page starts a page of its own
  EXPECT_EQ(doc.pages()[1].end, 2u);    // and fills it
  EXPECT_EQ(doc.pages().back().end, page.count());
  // Every floor is printed once: on the page or on a row of its own.
  int seen = 0;
  for (std::size_t i = 1; i < page.count(); ++i)
    for (const QString& t : texts(page, i))
      if (t.startsWith(QStringLiteral("طبقه طبقه"))) ++seen;
  EXPECT_EQ(seen, 80);
}

TEST_F(PlantPageTest, APlantThatCannotBeSizedMakesNoBooklet) {
  db::Table pools(DM1.Database1);
  pools.setTableName("Gozaresh1.DB");
  pools.open();
  ASSERT_TRUE(pools.findKey({1.0}));
  pools.edit();
  pools.fieldByName("Shahr").setString("شيراز");  // the demo plant serves pool 1
  pools.post();
  pools.close();
  request.plant = true;
  try {
    const Job job(DM1, cursors, request);
    ADD_FAILURE() << "not refused";
  } catch (const plant::PlantError& e) {
    EXPECT_NE(e.persian().find("از شهر ديگري است"), std::string::npos);
  }
  request.plant = false;  // without the page the booklet is made as ever
  EXPECT_NO_THROW(Job(DM1, cursors, request));
}

}  // namespace
}  // namespace booklet
