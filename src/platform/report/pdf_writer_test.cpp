// A long document's PDF: every page once, in order, its text extractable and its
// fonts embedded with their Unicode maps; pictures stored once.
#include "platform/report/pdf_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <set>
#include <sstream>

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
    // A picture made afresh for every band, as a report that loads its logo does.
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30, 128));
    b.elements.push_back(Picture{QRectF(0, 50, 40, 20), logo});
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
  EXPECT_EQ(writePdf(doc, path, {},
                     [&](int done, int total) {
                       EXPECT_GT(done, last) << "progress only moves forward";
                       EXPECT_EQ(total, 100);
                       last = done;
                       return true;
                     }),
            QString());
  EXPECT_EQ(last, 100) << "the last report is of every page";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("long.pdf")})
      << "nothing left beside it";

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

  // Every band shows the picture, and the file holds it once (with its transparency).
  std::istringstream images(testing::run("pdfimages -list '" + path.toStdString() + "'"));
  std::string line;
  std::set<std::string> objects;
  int shown = 0, masks = 0;
  while (std::getline(images, line)) {
    std::istringstream row(line);
    std::string page, num, type, width, height, color, comp, bpc, enc, interp, object;
    if (!(row >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >> object)) continue;
    if (type == "image") {
      ++shown;
      objects.insert(object);
      EXPECT_EQ(width + "x" + height, "40x20");
    }
    masks += type == "smask";
  }
  EXPECT_EQ(shown, 200);
  EXPECT_EQ(masks, 200);
  EXPECT_EQ(objects.size(), 1u) << "one picture object for every band";
}

TEST_F(PdfWriterTest, StoppingALongDocumentLeavesNoFile) {
  LongReport source;
  const Document doc(PageSetup{}, source);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
  EXPECT_EQ(writePdf(doc, path, {}, [](int, int) { return false; }), QStringLiteral("stopped"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace report

namespace report {
namespace {

TEST(PdfWriterFailure, AFullDeviceFailsAndIsNotRemoved) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  LongReport source;
  const Document doc(PageSetup{}, source);
  const QString failure = writePdf(doc, QStringLiteral("/dev/full"));
  EXPECT_TRUE(failure.startsWith(QStringLiteral("cannot write /dev/full: "))) << failure.toStdString();
  // The writer removes a partial file, never the device it was pointed at.
  EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

}  // namespace
}  // namespace report
