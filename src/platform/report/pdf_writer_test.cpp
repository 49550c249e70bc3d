// A long document's PDF, written in parallel parts and joined: every page once, in
// order, its text extractable and its fonts embedded with their Unicode maps.
#include "platform/report/pdf_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/report/report_test_support.h"

namespace report {
namespace {

// 200 bands of 100 mm, two to a page: 100 pages, each with a Persian label, a
// decimal number naming its band and a footer naming its page.
class LongReport : public BandSource {
 public:
  std::size_t count() const override { return 200; }
  BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 100, false, false}; }
  Band band(std::size_t i) const override {
    Band b{100, {}};
    Text label;
    label.rect = QRectF(0, 10, 190, 10);
    label.text = QStringLiteral("بار گرمايي فضا");
    label.font = QFont(QStringLiteral("Traffic"), 12);
    b.elements.push_back(label);
    Text number = label;
    number.rect = QRectF(0, 30, 80, 10);
    number.text = QStringLiteral("band %1.5").arg(i + 1);
    number.direction = Qt::LeftToRight;
    number.align = Qt::AlignLeft | Qt::AlignVCenter;
    b.elements.push_back(number);
    return b;
  }
  Band pageFooter(int page, int pages) const override {
    Band b{8, {}};
    Text t;
    t.rect = QRectF(0, 0, 100, 8);
    t.text = QStringLiteral("page %1 of %2").arg(page + 1).arg(pages);
    t.font = QFont(QStringLiteral("Traffic"), 10);
    t.direction = Qt::LeftToRight;
    t.align = Qt::AlignLeft | Qt::AlignVCenter;
    b.elements.push_back(t);
    return b;
  }
};

class PdfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::application(); }
};

TEST_F(PdfWriterTest, LongDocumentHoldsEveryPageInOrderWithEmbeddedFonts) {
  LongReport source;
  const Document doc(PageSetup{}, source);
  ASSERT_EQ(doc.pageCount(), 100);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.pdf"));
  int last = 0;
  EXPECT_EQ(writePdf(doc, path, {}, [&](int done, int total) {
              EXPECT_GT(done, last) << "progress only moves forward";
              EXPECT_EQ(total, 100);
              last = done;
              return true;
            }),
            QString());
  EXPECT_EQ(last, 100) << "the last report is of every page";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("long.pdf")}) << "no parts left behind";

  EXPECT_NE(testing::run("pdfinfo '" + path.toStdString() + "'").find("Pages:           100"), std::string::npos);
  const std::string text = testing::pdfText(path.toStdString());
  std::size_t at = 0;
  for (int page = 1; page <= 100; ++page) {
    // Each page's bands, then its footer, after the page before.
    for (int band : {2 * page - 1, 2 * page}) {
      const std::string number = "band " + std::to_string(band) + ".5";
      const std::size_t found = text.find(number, at);
      ASSERT_NE(found, std::string::npos) << number << " (decimal point kept) after page " << page - 1;
      at = found;
    }
    const std::string footer = "page " + std::to_string(page) + " of 100";
    const std::size_t found = text.find(footer, at);
    ASSERT_NE(found, std::string::npos) << footer;
    at = found;
  }
  EXPECT_EQ(testing::normalized(text).count(QStringLiteral("بار گرمايي فضا")), 200);
  const std::string fonts = testing::pdfFonts(path.toStdString());
  EXPECT_EQ(testing::fontsLackingEmbeddingOrUnicode(fonts), "") << fonts;
}

TEST_F(PdfWriterTest, StoppingALongDocumentRemovesTheFileAndItsParts) {
  LongReport source;
  const Document doc(PageSetup{}, source);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
  EXPECT_EQ(writePdf(doc, path, {}, [](int, int) { return false; }), QStringLiteral("stopped"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace report
