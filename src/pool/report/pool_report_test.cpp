// The pool report of a record: the texts it prints are the pool core's, the PDF holds
// them as text with its fonts embedded, and the report refuses what the core refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"
#include "pool/report/pool_report_job.h"

namespace pool {
namespace {

// The demo pool record (data/demo/Gozaresh1.csv).
PoolRecord demoRecord() {
  // Several expectations below depend on these figures. For example, hot water going from 180 to
  // 160 against pool water going from 78 to 80 leaves end differences of 100 and 82, whose log
  // mean 18 / ln(100 / 82) is the 90.7 looked for in the PDF.
  PoolRecord r;
  r.SHPROJE = 1;
  r.NAME = "استخر مجموعه ورزشي";
  r.DATE1 = "1403/09/20";
  r.Shahr = "تبريز";
  r.SMPool = 2150;
  r.HajmPool = 74000;
  r.MojazColor = 1.5;
  r.MojazZaj = 1;
  r.Pmptasfye = 60;
  r.TiPool = 80;
  r.TiMohit = 72;
  r.Tiwater1 = 50;
  r.Tiwater2 = 180;
  r.Tiwater3 = 160;
  r.Tiwater4 = 78;
  r.MGardesh = 6;
  r.NoPool = 24;
  r.VaznShena = 150;
  r.ZET = 10;
  r.NoFilter = 0;
  r.CoN = "شركت تأسيسات گرما";
  r.EngN = "مهندس سعيد كريمي";
  return r;
}

// Gives each test a Qt application, needed before fonts are used, and a temporary folder of its
// own. The folder serves both as the program folder, where no logo is found, and as the place for
// written files; it is removed with the fixture.
class PoolReportTest : public ::testing::Test {
 protected:
  PoolReportTest() { report::testing::application(); }
  QTemporaryDir dir;
};

TEST_F(PoolReportTest, PdfHoldsEveryResultAndInputNumberAsTextWithEmbeddedFonts) {
  // An empty answer means the shell found neither tool, and the test is skipped rather than
  // failed.
  if (report::testing::run("command -v pdftotext pdffonts").empty()) GTEST_SKIP() << "poppler-utils not installed";
  std::vector<int> steps;
  const PoolReportJob job(demoRecord(), QString(), dir.path(), [&](int step) { steps.push_back(step); });
  EXPECT_EQ(job.document().pageCount(), 2) << "inputs and results, then the check list";
  // The steps come from the job's member initialisers, which run in the order the members are
  // declared: result, logo, report, document. Reordering those members would change this sequence
  // and let the report be built before the result it reads.
  EXPECT_EQ(steps, (std::vector<int>{30, 40, 50, 100}));
  const std::string pdf = dir.filePath("pool.pdf").toStdString();
  // writePdf reports success with an empty string. The checks below read the file, so there is no
  // use going on without it.
  ASSERT_EQ(report::writePdf(job.document(), QString::fromStdString(pdf)), QString());

  const QString text = report::testing::normalized(report::testing::pdfText(pdf));
  // Looks for values anywhere in the text, not for their place; the grid test further down checks
  // which caption a value belongs to.
  for (const ReportText& t : resultTexts(job.result()))
    EXPECT_TRUE(text.contains(QString::fromStdString(t.text))) << t.key << " " << t.text;
  // Decimal points survive (a face that turns "." into a blank would lose them).
  for (const char* decimal : {"3.7", "2.47", "90.7", "88.53", "47.4", "51.39", "1403/09/20"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(decimal))) << decimal;
  // PDF text may hold Arabic letters as presentation forms. NFKC folds these to the plain letters,
  // so the expected words are put in that form before the search.
  for (const char* words : {"شركت تأسيسات گرما", "مهندس سعيد كريمي", "تبريز", "شني"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(words).normalized(QString::NormalizationForm_KC))) << words;
  EXPECT_EQ(report::testing::fontsLackingEmbeddingOrUnicode(report::testing::pdfFonts(pdf)), "");

  // The text layer holds every text of both pages as the program holds it.
  const QString layer = report::testing::layoutText(pdf);
  EXPECT_EQ(report::testing::textsMissingFromLayer(job.document(), job.report(), layer), "");
  EXPECT_EQ(report::testing::presentationForms(layer), "");
  // The order of the redirections matters: errors are first sent to the captured output, then the
  // normal output is dropped, so what remains is just the complaints.
  EXPECT_EQ(report::testing::run("pdfinfo '" + pdf + "' 2>&1 >/dev/null"), "") << "no complaint of the reader";
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Author"), "مهندس سعيد كريمي");
  // The project's name and city joined by a Persian comma; the report leaves out whichever is
  // empty.
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Subject"), "استخر مجموعه ورزشي، تبريز");
}

TEST_F(PoolReportTest, EveryPageCarriesItsNumberAndTheCountAndABookmark) {
  const PoolReportJob job(demoRecord(), QString(), dir.path());
  const report::Document& doc = job.document();
  ASSERT_EQ(doc.pageCount(), 2);
  // Pages count from 0 in the code and from 1 in print, hence page + 1 in the expected text. The
  // words are listed in reading order, from the right.
  for (int page = 0; page < 2; ++page) {
    std::vector<QString> shown;
    for (const auto& e : job.report().pageFooter(page, 2).elements)
      if (const auto* t = std::get_if<report::Text>(&e)) shown.push_back(t->text);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("صفحه"), QString::number(page + 1), QStringLiteral("از"),
                                           QStringLiteral("2")}));
  }
  // The footer has its own room below the page's texts.
  const report::PageSetup setup = TPoolReport::pageSetup();
  EXPECT_GT(setup.footerHeightMm, 0);
  // bodyHeightMm leaves the footer out, so a text ending below it would run into the page number.
  // The 1e-9 absorbs floating-point error for a text that ends exactly at the limit.
  for (std::size_t band = 0; band < 2; ++band)
    for (const auto& e : job.report().band(band).elements) {
      if (const auto* t = std::get_if<report::Text>(&e)) {
        EXPECT_LE(t->rect.bottom(), setup.bodyHeightMm() + 1e-9) << t->text.toStdString();
      }
    }
  ASSERT_EQ(doc.outline().size(), 2u);
  EXPECT_EQ(doc.outline()[0].page, 0);
  EXPECT_EQ(doc.outline()[1].page, 1);
  EXPECT_EQ(doc.outline()[1].title, QString::fromUtf8(kCheckListTitle));
}

TEST_F(PoolReportTest, LabelsShowTheCoreTextsAndTheCompanyAsGiven) {
  PoolRecord record = demoRecord();
  // A company other than the demo one shows that the name comes from the record handed in, not
  // from a fixed text.
  record.CoN = "شركت ديگر";
  const PoolReportJob job(record, QString(), dir.path());
  EXPECT_EQ(job.report().labelText(ReportLabel::QRL19), "شركت ديگر");
  EXPECT_EQ(job.report().labelText(ReportLabel::QRLabel48), "مهندس سعيد كريمي") << "the engineer again in the footer";
  // Calculates a second time, apart from the job, and looks up each text by label, so a text filed
  // under the wrong label is caught as well.
  for (const ReportText& t : resultTexts(calculate(record)))
    EXPECT_EQ(job.report().labelText(t.label), t.text) << t.key;
}

// The texts of page 1 as printed: where each stands and what it reads.
std::vector<report::Text> pageOneTexts(const TPoolReport& r) {
  std::vector<report::Text> texts;
  // band builds the page anew and returns it by value; it lives just as long as this loop, so the
  // texts are copied out.
  for (const report::Element& e : r.band(0).elements)
    if (const auto* t = std::get_if<report::Text>(&e)) texts.push_back(*t);
  return texts;
}

TEST_F(PoolReportTest, ResultGridReadsRowByRowRightToLeftEachCaptionOverItsOwnValue) {
  const PoolReportJob job(demoRecord(), QString(), dir.path());
  const std::vector<ReportText> results = resultTexts(job.result());
  // Keyed by caption, which works because no two results share one.
  std::map<QString, std::string> valueOf;  // caption -> the text its label shows
  for (const ReportText& t : results) valueOf[QString::fromStdString(t.caption)] = t.text;

  // Captions of the grid, grouped into rows by their top, each row read from the right.
  std::map<int, std::vector<report::Text>> rows;
  const std::vector<report::Text> texts = pageOneTexts(job.report());
  // The limit of 150 mm leaves out the safety factor, which is a result too but is printed at 139
  // among the inputs. The grid starts at 163, so its captions have their tops at 164, 183, 202,
  // 221 and 240, and the map keeps these rows from top to bottom.
  for (const report::Text& t : texts)
    if (valueOf.count(t.text) && t.rect.top() > 150) rows[qRound(t.rect.top())].push_back(t);
  std::vector<std::vector<std::string>> read;
  for (auto& [top, row] : rows) {
    // The larger right edge comes first, which is the Persian reading order.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.rect.right() > b.rect.right(); });
    std::vector<std::string> captions;
    for (const report::Text& c : row) {
      captions.push_back(c.text.toStdString());
      // The text printed in the same cell, just under the caption.
      const auto under = std::find_if(texts.begin(), texts.end(), [&](const report::Text& v) {
        // A value begins exactly where its caption ends, 9 mm below the top of the cell, so the
        // lower bound allows 0.01 for rounding. The matching centre keeps out values of
        // neighbouring cells.
        return v.rect.top() > c.rect.bottom() - 0.01 && v.rect.top() < c.rect.bottom() + 3 &&
               std::abs(v.rect.center().x() - c.rect.center().x()) < 1;
      });
      // Must stop here when nothing is found, because the next line dereferences the iterator.
      ASSERT_NE(under, texts.end()) << c.text.toStdString();
      EXPECT_EQ(under->text.toStdString(), valueOf[c.text]) << c.text.toStdString();
    }
    read.push_back(captions);
  }
  // Eighteen captions, the 19 results less the safety factor. In the last row each diameter is
  // followed by its own count, which differs from the order of resultTexts.
  const std::vector<std::vector<std::string>> expected = {
      {"(بار استحمامي در هر لحظه (نفر", "(ظرفيت استحمامي در شبانه روز (نفر", "(Gph) مقدار آب جبراني شناگران"},
      {"(BTU/h)بار گرمايي راه اندازي", "(BTU/h)بار گرمايي سطحي", "(BTU/h)کل بار گرمايي استخر"},
      {"(F)مبدل (LMTD)", "(Sq.ft)سطح حرارتي مبدل", "(gpm)جريان آبگرم مبدل", "(gph)دبي تصفيه", "(ft)هد پمپ"},
      {"(lb)حد اقل کلر مورد نياز", "(lb)حد اقل زاج مورد نياز ", "(Sq.ft)سطح مورد نياز فيلتراسيون"},
      {"(in)قطر لوله ورودي", "تعداد ورودي ها", "(in)قطر لوله خروجي", "تعداد دريچه هاي خروجي"},
  };
  EXPECT_EQ(read, expected);
}

TEST_F(PoolReportTest, AHallWarmerThanItsWaterIsExplainedUnderTheResults) {
  auto notes = [](const TPoolReport& r) {
    int n = 0;
    // Counts rather than searches, so a note printed twice would fail too.
    for (const report::Text& t : pageOneTexts(r)) n += t.text == QString::fromUtf8(kWarmHallNote) ? 1 : 0;
    return n;
  };
  const PoolReportJob usual(demoRecord(), QString(), dir.path());
  EXPECT_EQ(notes(usual.report()), 0);
  PoolRecord warmHall = demoRecord();
  warmHall.TiMohit = 83;  // the water is 80 F
  const PoolReportJob warm(warmHall, QString(), dir.path());
  // QRLabel15 is the surface load; the note explains this 0 and does not replace it.
  EXPECT_EQ(warm.report().labelText(ReportLabel::QRLabel15), "0");
  EXPECT_EQ(notes(warm.report()), 1);
  EXPECT_EQ(warm.report().note(), kWarmHallNote);
}

TEST_F(PoolReportTest, RefusedRecordsMakeNoReport) {
  PoolRecord hotOutAboveIn = demoRecord();
  // Above the 180 of Tiwater2. The calculation initialises the job's first member, so the
  // exception leaves before a logo is read or a page is made.
  hotOutAboveIn.Tiwater3 = 190;  // leaves the exchanger hotter than it came in
  EXPECT_THROW(PoolReportJob(hotOutAboveIn, QString(), dir.path()), CalculationError);
  PoolRecord feedWarmer = demoRecord();
  // Above the pool's 80, so there would be no make-up water to heat.
  feedWarmer.Tiwater1 = 90;  // make-up water warmer than the pool
  EXPECT_THROW(PoolReportJob(feedWarmer, QString(), dir.path()), CalculationError);
}

TEST_F(PoolReportTest, AnUnreadableLogoLeavesANoteAndTheReportAllTheSame) {
  // An empty logo path makes the loader fall back on the default picture in the program folder,
  // which is empty here.
  const PoolReportJob missingDefault(demoRecord(), QString(), dir.path());
  EXPECT_TRUE(missingDefault.note().contains(QStringLiteral("Ziv_Irav.jpg"))) << "no default logo in an empty folder";
  const QString notAPicture = dir.filePath("logo.png");
  QFile file(notAPicture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file exists but does not decode as a picture, a different failure from the missing one
  // above. It is closed before the job is made so that the bytes are on disk when the loader reads
  // them.
  file.write("not a picture");
  file.close();
  const PoolReportJob chosen(demoRecord(), notAPicture, dir.path());
  EXPECT_TRUE(chosen.note().contains(notAPicture));
  // A logo problem is reported through note() alone; both pages are still made.
  EXPECT_EQ(chosen.document().pageCount(), 2);
}

}  // namespace
}  // namespace pool
