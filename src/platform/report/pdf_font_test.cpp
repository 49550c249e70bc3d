// Embedding a face in a PDF: the subset is a font that still draws every glyph
// used (the parts of composite glyphs included) and nothing else, and a face
// whose licence forbids embedding is drawn as outlines rather than embedded.
#include "platform/report/pdf_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>

#include "platform/report/document.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"

namespace report {
namespace {

const QString kMono = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");  // fonts-dejavu-core

QByteArray fontFile() {
  QFile f(kMono);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 glyphOf(const QRawFont& font, QChar c) {
  quint32 g = 0;
  int n = 1;
  font.glyphIndexesForChars(&c, 1, &g, &n);
  return g;
}

class PdfFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::application();
    data = fontFile();
    if (data.isEmpty()) GTEST_SKIP() << kMono.toStdString() << " is not installed (fonts-dejavu-core)";
  }
  QByteArray data;
};

TEST_F(PdfFontTest, TheSubsetDrawsTheGlyphsUsedWithTheirPartsAndDropsTheRest) {
  const QRawFont font(data, 100);
  ASSERT_TRUE(font.isValid());
  auto face = pdf::EmbeddedFace::make(font);
  ASSERT_TRUE(face);
  // "é" is a composite glyph in this face: its parts must come along.
  const quint32 used[] = {glyphOf(font, QLatin1Char('A')), glyphOf(font, QChar(0xE9))};
  const quint32 unused = glyphOf(font, QLatin1Char('Z'));
  for (quint32 g : used) face->use(g);
  const QRawFont subset(face->subset(), 100);
  ASSERT_TRUE(subset.isValid()) << "the subset is a font of its own";
  for (quint32 g : used) {
    EXPECT_FALSE(font.pathForGlyph(g).isEmpty());
    EXPECT_EQ(subset.pathForGlyph(g), font.pathForGlyph(g)) << "glyph " << g;
  }
  EXPECT_TRUE(subset.pathForGlyph(unused).isEmpty()) << "a glyph not used is left out";
  EXPECT_NEAR(face->advance(used[0]), 1233 * 1000 / 2048.0, 1e-9) << "DejaVu Sans Mono: 1233 of 2048 units";
  const QByteArray map = face->toUnicode();
  EXPECT_TRUE(map.contains("> <0041>")) << map.constData();
  EXPECT_TRUE(map.contains("> <00E9>")) << map.constData();
  EXPECT_FALSE(map.contains("> <005A>")) << "only glyphs used are mapped";
}

TEST_F(PdfFontTest, AFaceThatMayNotBeEmbeddedIsDrawnAsOutlines) {
  // The same face, renamed, with its licence flags set to "restricted".
  QByteArray restricted = data;
  const QByteArray from = "DejaVu Sans Mono", to = "GarmaRestricted";  // same length, padded below
  ASSERT_EQ(from.size(), to.size() + 1);
  QByteArray from16, to16;
  for (char c : from) from16.append('\0').append(c);
  for (char c : to + ' ') to16.append('\0').append(c);
  restricted.replace(from, to + ' ');
  restricted.replace(from16, to16);
  const QRawFont probe(restricted, 10);
  const QByteArray os2 = probe.fontTable("OS/2");
  const int at = restricted.indexOf(os2);
  ASSERT_GT(at, 0);
  restricted[at + 8] = 0;
  restricted[at + 9] = 2;
  EXPECT_FALSE(pdf::EmbeddedFace::make(QRawFont(restricted, 10))) << "the licence is read";
  ASSERT_GE(QFontDatabase::addApplicationFontFromData(restricted), 0);

  class OneText : public BandSource {
   public:
    std::size_t count() const override { return 1; }
    BandSpec spec(std::size_t) const override { return {BandKind::kDetail, 0, 40, false, false}; }
    Band band(std::size_t) const override {
      Text t;
      t.rect = QRectF(0, 0, 190, 40);
      t.text = QStringLiteral("MMMMMMMM");
      t.font = QFont(QStringLiteral("GarmaRestricted "), 48);
      t.direction = Qt::LeftToRight;
      t.align = Qt::AlignLeft | Qt::AlignTop;
      return Band{40, {t}};
    }
    Band pageFooter(int, int) const override { return {}; }
  } source;
  const Document doc(PageSetup{}, source);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("outlines.pdf"));
  ASSERT_EQ(writePdf(doc, path), QString());
  const std::string fonts = testing::pdfFonts(path.toStdString());
  EXPECT_EQ(fonts.find("Garma"), std::string::npos) << "not embedded:\n" << fonts;
  // Yet the letters are on the page: the top of it is far from white.
  const std::string png = dir.filePath(QStringLiteral("page")).toStdString();
  testing::run("pdftoppm -r 20 -png -singlefile '" + path.toStdString() + "' '" + png + "'");
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height() / 5; ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << "eight capitals of 48 points drawn as outlines";
}

}  // namespace
}  // namespace report
