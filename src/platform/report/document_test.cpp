// The one paint path: a small report painted to an image and written as PDF.
#include "platform/report/document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"

namespace report {
namespace {

// Three bands of 100 mm: two pages of a body of 269 mm.
class ThreeBands : public BandSource {
 public:
  std::size_t count() const override { return 3; }
  BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 100, false, false}; }
  Band band(std::size_t i) const override {
    Band b{100, {}};
    Text t;
    t.rect = QRectF(0, 10, 190, 10);
    t.text = QStringLiteral("بار گرمايي فضا %1").arg(i + 1);
    t.font = QFont(QStringLiteral("Traffic"), 12);
    b.elements.push_back(t);
    Text n = t;
    n.rect = QRectF(0, 30, 60, 10);
    // Plain ASCII set left to right, so the painter hands over its glyphs without a beginText
    // call; the PDF test thus checks that the digits, the point and the trailing minus can be read
    // from the glyphs themselves.
    n.text = QStringLiteral("12.5 120-");
    n.direction = Qt::LeftToRight;
    n.align = Qt::AlignLeft | Qt::AlignVCenter;
    b.elements.push_back(n);
    b.elements.push_back(Box{QRectF(0, 50, 190, 20), QColor(200, 200, 200), 0.5});
    ++painted;
    return b;
  }
  Band pageFooter(int page, int pages) const override {
    Band b{8, {}};
    Text t;
    t.rect = QRectF(0, 0, 190, 8);
    t.text = QStringLiteral("صفحه %1 از %2").arg(page + 1).arg(pages);
    t.font = QFont(QStringLiteral("Traffic"), 10);
    b.elements.push_back(t);
    return b;
  }
  // Counts the calls of band(), which is const, hence mutable. It lets a test tell pagination,
  // which needs the specs, from painting, which builds the bands.
  mutable int painted = 0;
};

class DocumentTest : public ::testing::Test {
 protected:
  // Qt's fonts and text layout need an application object, so it is set up before a test body
  // creates a QFont or a document.
  void SetUp() override { testing::application(); }
};

TEST_F(DocumentTest, PaginatesAndPaintsOnlyThePageAskedFor) {
  ThreeBands source;
  PageSetup setup;
  const Document doc(setup, source);
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(source.painted, 0) << "pagination reads the specs only";
  QImage image(794, 1123, QImage::Format_RGB32);  // A4 at 96 dots per inch
  // 3780 dots per metre times 0.0254 is 96.01, which Qt rounds to 96 dots per inch. paintPage
  // scales millimetres by this figure, so without it the pixel sampled below could miss the box.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter p(&image);
  // Pages count from 0, so 1 asks for the second page.
  doc.paintPage(1, p);
  p.end();
  // The footer is painted as well but comes from pageFooter(), so it does not add to the count.
  EXPECT_EQ(source.painted, 1) << "page 2 holds the third band only";
  // The shaded box of the band lies 10 + 50 mm down, inside the left margin + 5 mm.
  const QColor box = image.pixelColor(qRound(15 / 25.4 * 96), qRound(70 / 25.4 * 96));
  // On the paper the box runs from 60 to 80 mm. The sample at 15 mm across and 70 mm down, pixel
  // (57, 265), is halfway down the box, well away from its black frame.
  EXPECT_EQ(box, QColor(200, 200, 200));
}

TEST_F(DocumentTest, TextsFlowRightToLeft) {
  const QFont f(QStringLiteral("Traffic"), 10);
  double left = 0;
  const auto parts = flowRightToLeft(
      {{QStringLiteral("بار"), f}, {QStringLiteral("1234"), f, Qt::LeftToRight}, {QStringLiteral("محاسبه شده است"), f}},
      190, 0, 6, 0.5, &left);
  ASSERT_EQ(parts.size(), 3u);
  // A part's rect is half a millimetre wider than its text on both sides, so the first one ends at
  // 190.5 although the text starts at 190.
  EXPECT_NEAR(parts[0].rect.right(), 190.5, 1e-9);
  // With a gap of 0.5 the second rect ends 0.5 mm to the right of the first one's left edge: the
  // air of the two rects adds up to 1.0, less the gap. The rects overlap while the measured texts
  // stay apart, so the bound allows 1.0.
  EXPECT_LT(parts[1].rect.right(), parts[0].rect.left() + 1.0 + 1e-9) << "each part left of the one before";
  EXPECT_LT(parts[2].rect.right(), parts[1].rect.left() + 1.0 + 1e-9);
  EXPECT_EQ(parts[1].direction, Qt::LeftToRight);
  // The left edge handed back is that of the text, without the air, so a caller can go on writing
  // from there.
  EXPECT_NEAR(left, parts[2].rect.left() + 0.5, 1e-9);
  EXPECT_GT(textWidthMm(QStringLiteral("محاسبه شده است"), f), textWidthMm(QStringLiteral("بار"), f));
}

TEST_F(DocumentTest, PdfHoldsSearchableTextWithEmbeddedFonts) {
  ThreeBands source;
  // Document copies the page setup, so a temporary will do, but it refers to the source, which
  // must be a named object that lives as long as doc.
  const Document doc(PageSetup{}, source);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  int calls = 0;
  // writePdf returns an empty string on success and a message otherwise; returning true from the
  // callback lets it go on.
  EXPECT_EQ(writePdf(doc, path, {},
                     [&](int done, int total) {
                       // The count is raised before comparing, so the calls must report 1 and then
                       // 2, without a call for 0 pages done.
                       EXPECT_EQ(done, ++calls);
                       EXPECT_EQ(total, 2);
                       return true;
                     }),
            QString());
  EXPECT_EQ(calls, 2);
  const std::string text = testing::pdfText(path.toStdString());
  EXPECT_NE(text.find("12.5 120-"), std::string::npos) << "decimal point and trailing minus as written:\n" << text;
  EXPECT_TRUE(QString::fromStdString(text).contains(QStringLiteral("صفحه"))) << text;
  const std::string fonts = testing::pdfFonts(path.toStdString());
  // The bands ask for a font called Traffic, yet this face is expected in the file, so the check
  // depends on what that name resolves to where the tests run.
  EXPECT_NE(fonts.find("NotoSansArabic"), std::string::npos) << fonts;
  EXPECT_EQ(testing::fontsLackingEmbeddingOrUnicode(fonts), "") << fonts;
}

// Texts a Persian report prints, each as a reader of the text layer must get it
// back: letters not their joining forms, Arabic and Persian yeh and kaf as
// written (one face may draw both with one glyph), the non-joiner, brackets
// around a unit, numbers beside words, a sentence of parts with a number between.
class PersianTexts : public BandSource {
 public:
  // Static and shared by band() and the test, so what is printed and what is looked for cannot
  // drift apart.
  static std::vector<QString> lines() {
    return {QStringLiteral("ي ی ك ک"),
            QStringLiteral("بيست‌ويكم"),
            QStringLiteral("ارتفاع ( ft )"),
            QStringLiteral(":(sq.m)سطح حرارتي"),
            QStringLiteral("(Btu/h) با احتساب ضرايب"),
            QStringLiteral("نام فضا (ادامه)"),
            QStringLiteral("اين جدول 12.5% تا 1403/09/20 است، ولي"),
            QStringLiteral("آجرمعمولي4اينچ,اندودسيمان1اينچ,")};
  }
  std::size_t count() const override { return 1; }
  // The eight lines take 80 mm and the sentence after them ends at 88, so the content stays inside
  // the 200 mm band. A longer list must keep within that height too.
  BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 200, false, false}; }
  Band band(std::size_t) const override {
    Band b{200, {}};
    const QFont f(QStringLiteral("Traffic"), 11);
    double top = 0;
    for (const QString& line : lines()) {
      Text t;
      // Rects 8 mm high at steps of 10 keep the lines apart, so an extractor that goes by position
      // does not merge neighbours.
      t.rect = QRectF(40, top, 150, 8);
      t.text = line;
      t.font = f;
      b.elements.push_back(t);
      top += 10;
    }
    // A sentence of parts: words, a number, words, as the booklet sets them.
    for (Text& t : flowRightToLeft({{QStringLiteral("واحد و"), f},
                                    {QStringLiteral("5"), f, Qt::LeftToRight},
                                    {QStringLiteral("(%) طبقه (Btu/h)"), f},
                                    {QStringLiteral("1234"), f, Qt::LeftToRight},
                                    {QStringLiteral("محاسبه شده است"), f}},
                                   190, top, 8, 1.0))
      b.elements.push_back(std::move(t));
    return b;
  }
  // An empty footer leaves the band's texts as the page's entire text.
  Band pageFooter(int, int) const override { return {}; }
};

TEST_F(DocumentTest, TheTextLayerGivesBackTheTextsAsWritten) {
  PersianTexts source;
  const Document doc(PageSetup{}, source);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("persian.pdf")).toStdString();
  // ASSERT rather than EXPECT, since the checks below read the file and mean nothing if it was not
  // written.
  ASSERT_EQ(writePdf(doc, QString::fromStdString(path)), QString());
  const QString layer = testing::layoutText(path);
  // Looks for the line as one piece, so swapped words or brackets fail even when the letters are
  // all there. The sentence built from parts is not in lines() and is not covered by this loop.
  for (const QString& line : PersianTexts::lines()) EXPECT_TRUE(layer.contains(line)) << line.toStdString();
  EXPECT_EQ(testing::textsMissingFromLayer(doc, source, layer), "") << layer.toStdString();
  EXPECT_EQ(testing::presentationForms(layer), "") << layer.toStdString();
}

TEST_F(DocumentTest, PdfFailuresAreReportedAndStoppingRemovesTheFile) {
  ThreeBands source;
  const Document doc(PageSetup{}, source);
  // The folder does not exist, so the file cannot be created, and the failure must come back as a
  // message.
  EXPECT_FALSE(writePdf(doc, QStringLiteral("/nonexistent-folder/x.pdf")).isEmpty());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
  // Returning false at the first call stops the writing, which counts as a failure with a message
  // of its own, not as a shorter report.
  EXPECT_FALSE(writePdf(doc, path, {}, [](int, int) { return false; }).isEmpty());
  // A stopped run must not leave a partial file that could be taken for the whole report.
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace report
