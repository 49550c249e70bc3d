// The font theme in the booklet: the print-title font reaches the eight headings (the
// title's four, the unit header's words, floor name and unit number), the print font
// every other text, and the PDF embeds the faces the theme names.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "booklet/report/booklet_report.h"
#include "booklet/report/booklet_report_job.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

class BookletFacesTest : public ::testing::Test {
 protected:
  void SetUp() override { report::testing::application(); }
};

// Text -> the family it is set in, for every text of BAND.
std::map<QString, QString> familiesOf(const report::Band& band) {
  std::map<QString, QString> out;
  for (const auto& e : band.elements)
    if (const auto* t = std::get_if<report::Text>(&e)) out[t->text] = t->font.family();
  return out;
}

TEST_F(BookletFacesTest, TitleFontReachesTheHeadingsAndPrintFontEverythingElse) {
  calc::ProjectInput in;
  in.project.SHPROJE = 1;
  calc::UnitRow unit;
  unit.Shproje = unit.Shsk = 1;
  unit.Shvahed = 3;
  in.floors.push_back({0, {{unit, {}}}});
  const calc::ProjectResult result = calc::runProject(in);
  BookletTitle title;
  title.company = "شركت نمونه";

  const struct {
    style::Faces faces;
    QString print, title;
  } cases[] = {
      {{}, QStringLiteral("Traffic"), QStringLiteral("Titr")},  // as designed
      {{QStringLiteral("Zar"), QStringLiteral("mitra")}, QStringLiteral("Zar"), QStringLiteral("mitra")},
      {{QString(), QStringLiteral("Nazli")}, QStringLiteral("Traffic"), QStringLiteral("Nazli")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.print.toStdString() + " / " + c.title.toStdString());
    const TReport2 r(result, title, {}, c.faces);
    ASSERT_EQ(r.entries()[1].row, Row::kUnitHeader);
    const auto titleBand = familiesOf(r.band(0));
    for (const char* heading :
         {"بسمه تعالي", "محاسبات تأسيسات مكانيكي ساختمان", "بار گرمايش", "مشخصات و اطلاعات كلي پروژه ونتايج محاسبات"})
      EXPECT_EQ(titleBand.at(QString::fromUtf8(heading)), c.title) << heading;
    EXPECT_EQ(titleBand.at(QStringLiteral(": شركت")), c.print);
    EXPECT_EQ(titleBand.at(QStringLiteral("شركت نمونه")), c.print);
    EXPECT_EQ(titleBand.at(QStringLiteral("www.garma.example")), c.print);
    // The unit header is a heading throughout: its words, the floor name, the number.
    const auto header = familiesOf(r.band(1));
    ASSERT_FALSE(header.empty());
    for (const auto& [text, family] : header) EXPECT_EQ(family, c.title) << text.toStdString();
    for (const auto& [text, family] : familiesOf(r.band(2))) EXPECT_EQ(family, c.print) << text.toStdString();
    for (const auto& [text, family] : familiesOf(r.pageFooter(0, 1))) EXPECT_EQ(family, c.print) << text.toStdString();
  }
}

// The fonts pdffonts lists for the demo booklet made with FACES.
std::string embeddedFonts(const style::Faces& faces) {
  store::testing::TempFolder dir("booklet-faces");
  store::testing::copyDemoFolder(dir.str());
  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(dir.str());
  DM1.registerSessionPassword(store::testing::kTestPassword);
  store::BookletCursors cursors(DM1);
  Request request;
  request.project = 1;
  request.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
  request.faces = faces;
  const Job job(DM1, cursors, request);
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("booklet.pdf"));
  EXPECT_EQ(report::writePdf(job.document(), pdf), QString());
  return report::testing::pdfFonts(pdf.toStdString());
}

TEST_F(BookletFacesTest, ThePdfEmbedsTheFacesTheThemeNames) {
  if (report::testing::run("command -v pdffonts").empty()) GTEST_SKIP() << "poppler-utils not installed";
  // The font table draws "Traffic" with Noto Sans Arabic, "Titr" with Titr, "Zar" with
  // Noto Naskh Arabic and "mitra" with Nazli.
  const std::string designed = embeddedFonts({});
  EXPECT_NE(designed.find("Titr"), std::string::npos) << designed;
  EXPECT_NE(designed.find("NotoSansArabic"), std::string::npos) << designed;
  EXPECT_EQ(designed.find("Nazli"), std::string::npos) << designed;

  const std::string themed = embeddedFonts({QStringLiteral("Zar"), QStringLiteral("mitra")});
  EXPECT_NE(themed.find("NotoNaskhArabic"), std::string::npos) << "print font: " << themed;
  EXPECT_NE(themed.find("Nazli"), std::string::npos) << "title font: " << themed;
  EXPECT_EQ(themed.find("Titr"), std::string::npos) << "no heading keeps the designed face: " << themed;
  EXPECT_EQ(report::testing::fontsLackingEmbeddingOrUnicode(themed), "");
}

}  // namespace
}  // namespace booklet
