// The booklet's rows by name, its pagination, its texts, and its PDF.
#include "booklet/report/booklet_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "booklet/report/booklet_pictures.h"
#include "booklet/report/booklet_report_job.h"
#include "booklet/result_json.h"
#include "common/json_reader.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_test_support.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

using calc::FloorInput;
using calc::ProjectInput;
using calc::SpaceInput;
using calc::UnitInput;

class BookletTest : public ::testing::Test {
 protected:
  void SetUp() override { report::testing::application(); }
};

calc::UnitRow unit(double tabage, double shvahed) {
  calc::UnitRow u;
  u.Shproje = u.Shsk = 1;
  u.Tabage = tabage;
  u.Shvahed = shvahed;
  return u;
}

calc::SpaceRow space(const calc::UnitRow& u, double code, const char* name) {
  calc::SpaceRow s;
  s.Shproje = s.Shsk = 1;
  s.Tabage = u.Tabage;
  s.Shvahed = u.Shvahed;
  s.Codefaza = code;
  s.Faza = name;
  s.Ti_ = 70;
  s.To_ = 20;
  s.V_ = 1000;
  s.Air_ = 1;
  return s;
}

calc::WallRow wall(const calc::SpaceRow& s, double area) {
  calc::WallRow w;
  w.Jedare = "ديوار";
  w.Id_njedar = 1;
  w.Masa1 = area;
  w.Z_1 = 0.3;
  w.To_ = 20;
  return w;
}

// The rows as letters: T title, H unit header, S space header, W wall, s space
// footer, U unit footer, F floor footer, Z summary.
std::string names(const TReport2& r) {
  std::string out;
  for (const Entry& e : r.entries()) out += "THSWsUFZ"[static_cast<int>(e.row)];
  return out;
}

std::vector<QString> texts(const report::Band& band) {
  std::vector<QString> out;
  for (const auto& e : band.elements)
    if (const auto* t = std::get_if<report::Text>(&e)) out.push_back(t->text);
  return out;
}

bool holds(const report::Band& band, const QString& text) {
  const auto all = texts(band);
  return std::find(all.begin(), all.end(), text) != all.end();
}

TEST_F(BookletTest, ThreeFloorsOfTwoUnitsGiveThreeFloorFootersAndSixUnitFootersInFloorOrder) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  for (double f : {-1.0, 0.0, 1.0}) in.floors.push_back({f, {{unit(f, 1), {}}, {unit(f, 2), {}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  EXPECT_EQ(names(r),
            "THUHUF"
            "HUHUF"
            "HUHUF"
            "Z");
  std::vector<std::uint32_t> floors;
  for (const Entry& e : r.entries())
    if (e.row == Row::kFloorFooter) floors.push_back(e.index);
  EXPECT_EQ(floors, (std::vector<std::uint32_t>{0, 1, 2}));
  // Floor -1 first, named as the floor names go.
  const report::Band first = r.band(1);
  EXPECT_TRUE(holds(first, QStringLiteral("منهاي يك"))) << "unit header of floor -1";
  EXPECT_TRUE(holds(r.band(5), QStringLiteral("منهاي يك"))) << "its floor footer";
  EXPECT_TRUE(holds(r.band(10), QStringLiteral("همكف")));
}

TEST_F(BookletTest, AUnitWithoutSpacesAndAFloorWithoutUnitsStillPrintTheirFooters) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  const calc::UnitRow u = unit(0, 1);
  in.floors.push_back({0, {{u, {}}}});
  in.floors.push_back({1, {}});
  const calc::SpaceRow bare = space(unit(2, 1), 1, "انبار");
  in.floors.push_back({2, {{unit(2, 1), {{bare, {}}}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  EXPECT_EQ(names(r),
            "T"
            "HUF"
            "F"
            "HSsUF"
            "Z")
      << "a space without walls prints its header and footer";
}

TEST_F(BookletTest, ASpaceFooterThatDoesNotFitGoesOverWithTheSpacesLastWall) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  const calc::UnitRow u = unit(0, 1);
  SpaceInput big{space(u, 1, "سالن"), {}};
  // Body 269 mm: the title (230), the unit header (10), the space header (17) and
  // two walls (11) fill page 1; page 2 starts with the space's heading again (17)
  // and takes 37 walls (203.5), since the footer (61) no longer fits after the
  // 40th: it goes to page 3 with that wall, under the heading once more.
  for (int i = 0; i < 40; ++i) big.walls.push_back(wall(big.row, 10 + i));
  in.floors.push_back({0, {{u, {big}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  const report::Document doc(TReport2::pageSetup(), r);
  auto pageOf = [&](std::size_t band) {
    for (int p = 0; p < doc.pageCount(); ++p)
      if (band >= doc.pages()[p].first && band < doc.pages()[p].end) return p;
    return -1;
  };
  const std::size_t footer = 1 + 1 + 1 + 40;  // title, unit header, space header, walls
  ASSERT_EQ(r.entries()[footer].row, Row::kSpaceFooter);
  EXPECT_EQ(pageOf(1), 0) << "the unit header follows the title";
  EXPECT_EQ(pageOf(footer), 2) << "the footer moved";
  EXPECT_EQ(pageOf(footer - 1), 2) << "with the last wall";
  EXPECT_EQ(pageOf(footer - 2), 1) << "the other walls stay";
  EXPECT_EQ(doc.pages()[2].first, footer - 1);
  // The continued pages start with the space's heading: its name "(ادامه)" and the column heads.
  EXPECT_TRUE(doc.pages()[0].repeated.empty());
  EXPECT_EQ(doc.pages()[1].repeated, std::vector<std::size_t>{2});
  EXPECT_EQ(doc.pages()[2].repeated, std::vector<std::size_t>{2});
  const report::Band again = r.continuedBand(2);
  EXPECT_TRUE(holds(again, QStringLiteral("سالن (ادامه)")));
  EXPECT_TRUE(holds(again, QStringLiteral("مساحت")));
  EXPECT_TRUE(holds(again, QStringLiteral("تلفات حرارتي")));
  EXPECT_FALSE(holds(r.band(2), QStringLiteral("سالن (ادامه)"))) << "the first heading is the plain one";
}

TEST_F(BookletTest, ASpaceHeadingNeverEndsAPageWithFewerThanTwoOfItsWalls) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  const calc::UnitRow u = unit(0, 1);
  // Page 1: title (230), unit header (10), space A's header (17) and one wall
  // (5.5) would fit in 269 mm, but not two: A's heading goes over with its walls.
  SpaceInput a{space(u, 1, "اطاق"), {}};
  for (int i = 0; i < 3; ++i) a.walls.push_back(wall(a.row, 10 + i));
  in.floors.push_back({0, {{u, {a}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  report::PageSetup setup = TReport2::pageSetup();
  // A body one wall short of the heading and two walls after the title and unit header.
  const double body = setup.bodyHeightMm();
  setup.footerHeightMm += body - (230 + 10 + 17 + 5.5 + 5.5) + 1;
  const report::Document doc(setup, r);
  ASSERT_EQ(doc.pageCount(), 2);
  // The unit header goes along: a header is never last on a page.
  EXPECT_EQ(doc.pages()[0].end, 1u) << "the title alone";
  EXPECT_EQ(doc.pages()[1].first, 1u) << "the headers with the walls";
  EXPECT_TRUE(doc.pages()[1].repeated.empty()) << "a heading that moved whole is not repeated";
  // With one millimetre more the heading and two walls stay on page 1.
  setup.footerHeightMm -= 1;
  const report::Document roomy(setup, r);
  EXPECT_EQ(roomy.pages()[0].end, 5u) << "title, unit header, heading and two walls";
  EXPECT_EQ(roomy.pages()[1].repeated, std::vector<std::size_t>{2}) << "the third wall under the heading again";
}

TEST_F(BookletTest, PageFootersCountThePagesAndTheOutlineNamesFloorsUnitsAndSpaces) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  const calc::UnitRow u1 = unit(0, 1), u2 = unit(0, 2), u3 = unit(1, 1);
  in.floors.push_back({0, {{u1, {{space(u1, 1, "اطاق"), {}}, {space(u1, 2, "راهرو"), {}}}}, {u2, {}}}});
  in.floors.push_back({1, {{u3, {{space(u3, 1, "سالن"), {}}}}}});
  in.floors.push_back({2, {}});  // a floor without units still has its entry
  const calc::ProjectResult result = calc::runProject(in);
  BookletTitleInput titleIn;
  titleIn.NAME = "مجتمع نور";
  titleIn.SHAHR = "تبريز";
  titleIn.EngN = "مهندس كريمي";
  const TReport2 r(result, makeBookletTitle(titleIn, 3, 0), {});
  const report::Document doc(TReport2::pageSetup(), r);

  std::vector<std::string> outline;
  for (const report::OutlineItem& item : doc.outline())
    outline.push_back(std::to_string(item.level) + " " + item.title.toStdString());
  EXPECT_EQ(outline, (std::vector<std::string>{"0 مشخصات و اطلاعات كلي پروژه", "0 طبقه همكف", "1 واحد 1", "2 اطاق",
                                               "2 راهرو", "1 واحد 2", "0 طبقه اول", "1 واحد 1", "2 سالن", "0 طبقه دوم",
                                               "0 نتايج مجموع محاسبات بار طبقات ساختمان"}));
  EXPECT_EQ(doc.outline().front().page, 0);
  EXPECT_EQ(doc.outline().back().page, doc.pageCount() - 1);

  const report::Band footer = r.pageFooter(1, 7);
  EXPECT_EQ(texts(footer), (std::vector<QString>{QStringLiteral("صفحه"), QStringLiteral("2"), QStringLiteral("از"),
                                                 QStringLiteral("7")}));
  const report::DocumentInfo info = r.info();
  EXPECT_EQ(info.title, QStringLiteral("دفترچه محاسبات بار ساختمان"));
  EXPECT_EQ(info.author, QStringLiteral("مهندس كريمي"));
  EXPECT_EQ(info.subject, QStringLiteral("مجتمع نور، تبريز"));
}

TEST_F(BookletTest, ASpaceWithoutAnEmitterSaysWhyInItsFrame) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  in.project.Ga = 1;
  in.project.Tg = 55;
  in.project.TAG1 = 200;
  in.project.To1 = 20;
  const calc::UnitRow u = unit(0, 1);
  calc::SpaceRow notAsked = space(u, 1, "انبار");  // E_Rad 0
  calc::SpaceRow sized = space(u, 2, "اطاق");
  sized.E_Rad = 1;
  sized.Rad1 = 393;
  calc::SpaceRow heaters = space(u, 3, "سالن");
  heaters.NMobadel = 1;
  heaters.Un1 = 0;
  in.floors.push_back({0, {{u, {{notAsked, {}}, {sized, {}}, {heaters, {}}}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  ASSERT_EQ(r.entries()[3].row, Row::kSpaceFooter);
  EXPECT_TRUE(holds(r.band(3), QStringLiteral("رادياتور انتخاب نشد: محاسبه پره براي اين فضا خواسته نشده است")));
  for (const QString& t : texts(r.band(5)))
    EXPECT_FALSE(t.contains(QStringLiteral("انتخاب نشد"))) << "sized: " << t.toStdString();
  EXPECT_TRUE(holds(r.band(7), QStringLiteral("يونيت هيتر انتخاب نشد: تعداد يونيت صفر است")));
}

// A company name as long as the command line lets it be stays in its boxes: the
// heading of the general data, at its right, is painted as without a company.
TEST_F(BookletTest, ALongCompanyNameDoesNotOverprintTheHeading) {
  ProjectInput none;
  const calc::ProjectResult result = calc::runProject(none);
  BookletTitle plain;
  BookletTitle longName;
  longName.company = std::string(8, ' ');
  for (int i = 0; i < 12; ++i) longName.company += "شركت مهندسين مشاور تأسيسات ";
  auto paint = [&](const BookletTitle& title, int page) {
    const TReport2 r(result, title, {});
    const report::Document doc(TReport2::pageSetup(), r);
    QImage image(794, 1123, QImage::Format_RGB32);  // A4 at 96 dots per inch
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    doc.paintPage(page, p);
    return image;
  };
  const QImage a = paint(plain, 0), b = paint(longName, 0);
  auto px = [](double mm) { return qRound(mm / 25.4 * 96); };
  // The heading's box (x 70 to 190 mm of the body, y 74 to 83 below the 10 mm margin).
  const QRect heading(px(10 + 70), px(10 + 74), px(120), px(9));
  EXPECT_EQ(a.copy(heading), b.copy(heading)) << "the heading is left as it is";
  // And the company's value box at the top right (x 95 to 159 mm) does not run
  // into the caption ": شركت" at its right.
  const QRect caption(px(10 + 160), px(10 + 40), px(30), px(7));
  EXPECT_EQ(a.copy(caption), b.copy(caption));
  EXPECT_NE(a.copy(QRect(px(10), px(10 + 74), px(68), px(9))), b.copy(QRect(px(10), px(10 + 74), px(68), px(9))))
      << "the company is printed in its own box";
  // The summary (page 2: no floor) signs at the left: the company's line stays right of "امضا:".
  const QImage sa = paint(plain, 1), sb = paint(longName, 1);
  const QRect signature(px(10), px(10 + 15), px(61), px(8));
  EXPECT_EQ(sa.copy(signature), sb.copy(signature));
}

TEST_F(BookletTest, AnEmitterBlockShowsOnlyItsOwnSpacesValues) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  in.project.To1 = 20;
  in.project.Ga = 1;
  in.project.Tg = 55;
  in.project.TAG1 = 200;
  const calc::UnitRow u = unit(0, 1);
  calc::SpaceRow withRadiator = space(u, 1, "اطاق");
  withRadiator.E_Rad = 1;
  withRadiator.Rad1 = 393;
  withRadiator.Rad2 = 0.23;
  withRadiator.Rad3 = 45;
  withRadiator.Rad4 = 2.2;
  withRadiator.Rad5 = 0.246;
  calc::SpaceRow without = space(u, 2, "راهرو");  // E_Rad 0: no sections
  in.floors.push_back({0, {{u, {{withRadiator, {}}, {without, {}}}}}});
  const calc::ProjectResult result = calc::runProject(in);
  const TReport2 r(result, {}, {});
  ASSERT_TRUE(result.spaces[0].emitter.radiator);
  const QString sections = QString::fromUtf8(result.spaces[0].emitter.radiator->sectionsText.view());
  const report::Band first = r.band(3), second = r.band(5);
  ASSERT_EQ(r.entries()[3].row, Row::kSpaceFooter);
  ASSERT_EQ(r.entries()[5].row, Row::kSpaceFooter);
  EXPECT_TRUE(holds(first, sections));
  EXPECT_TRUE(holds(first, QStringLiteral("600*150")));
  EXPECT_TRUE(holds(second, QStringLiteral(":تعداد پره ها"))) << "the captions stay";
  EXPECT_FALSE(holds(second, QStringLiteral("600*150"))) << "no other space's model";
  EXPECT_LT(texts(second).size(), texts(first).size()) << "empty value cells";
}

TEST_F(BookletTest, TitleTextsReachTheTitleBand) {
  BookletTitleInput in;
  in.SHPROJE = 12;
  in.NAME = "مجتمع نور";
  in.SHAHR = "تبريز";
  in.W_K = 2;
  in.Win_K = 0.65;
  in.VAL_K = 0.28;
  in.layers[0] = {"4", "", "", "", "", "1"};
  const BookletTitle title = makeBookletTitle(in, 3, 45);
  ProjectInput none;
  const calc::ProjectResult result = calc::runProject(none);
  const TReport2 r(result, title, {});
  const report::Band band = r.band(0);
  EXPECT_TRUE(holds(band, QString::fromUtf8(title.lines[kOutsideWindow])));
  EXPECT_TRUE(holds(band, QString::fromUtf8(title.lines[kOutsideWall])));
  EXPECT_TRUE(holds(band, QStringLiteral("سه")));
  EXPECT_TRUE(holds(band, QString::fromUtf8(title.rotationLine))) << "the rotation is shown";
  EXPECT_TRUE(holds(band, QStringLiteral("12")));
  EXPECT_TRUE(title.humidity.empty()) << "no city row: blanks";
}

TEST_F(BookletTest, PicturesThatCannotBeReadLeaveANoteAndTheBookletGoesOn) {
  QTemporaryDir empty;
  LoadedPictures p = loadPictures(QString(), empty.path());
  EXPECT_TRUE(p.pictures.logo.isNull());
  EXPECT_TRUE(p.note.contains(QStringLiteral("Ziv_Irav.jpg"))) << p.note.toStdString();
  EXPECT_FALSE(p.pictures.radiator.isNull()) << "built-in pictures";
  EXPECT_FALSE(p.pictures.unitHeater.isNull());

  QFile bad(empty.filePath(QStringLiteral("logo.png")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  p = loadPictures(bad.fileName(), empty.path());
  EXPECT_TRUE(p.pictures.logo.isNull());
  EXPECT_TRUE(p.note.contains(bad.fileName()));

  p = loadPictures(QString(), QStringLiteral(GARMA_BINARY_DIR "/bin"));
  EXPECT_FALSE(p.pictures.logo.isNull()) << "the default logo beside the executables";
  EXPECT_TRUE(p.note.isEmpty());
}

// The demo project's booklet as PDF: its text holds the building load and every
// space's load exactly as `garma-cli calc --json` prints them, and its fonts are
// embedded with their Unicode maps.
TEST_F(BookletTest, DemoPdfHoldsEveryLoadAsCalcJsonPrintsIt) {
  store::testing::TempFolder dir("booklet");
  store::testing::copyDemoFolder(dir.str());
  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(dir.str());
  DM1.registerSessionPassword(store::testing::kTestPassword);
  store::BookletCursors cursors(DM1);
  Request request;
  request.project = 1;
  request.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
  std::vector<int> gauge;
  const Job job(DM1, cursors, request, [&](int g) { gauge.push_back(g); });
  EXPECT_EQ(gauge.back(), 100);
  EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));

  // No page starts with bare rows: a page that begins inside a space's walls
  // (or at its footer) begins with the space's heading again.
  int continued = 0;
  for (const report::PageSpan& page : job.document().pages()) {
    const Row first = job.report().entries()[page.first].row;
    if (first != Row::kWall && first != Row::kSpaceFooter) continue;
    ++continued;
    ASSERT_EQ(page.repeated.size(), 1u) << "page from band " << page.first;
    EXPECT_EQ(job.report().entries()[page.repeated[0]].row, Row::kSpaceHeader);
  }
  EXPECT_GT(continued, 0) << "the demo has tables that run on to the next page";

  QTemporaryDir out;
  const std::string pdf = out.filePath(QStringLiteral("demo.pdf")).toStdString();
  ASSERT_EQ(report::writePdf(job.document(), QString::fromStdString(pdf)), QString());
  const std::string text = report::testing::pdfText(pdf);

  const common::JsonValue json = common::parseJson(resultJson(job.result()));
  const std::string building = json.find("load_text")->asString();
  EXPECT_NE(text.find(building), std::string::npos) << "building load " << building;
  int spaces = 0;
  for (const auto& floor : json.find("floors")->items())
    for (const auto& unit : floor.find("units")->items())
      for (const auto& space : unit.find("spaces")->items()) {
        ++spaces;
        const std::string load = space.find("qs_text")->asString();
        EXPECT_NE(text.find(load), std::string::npos) << space.find("faza")->asString() << " load " << load;
        const std::string loss = space.find("qh_text")->asString();
        EXPECT_NE(text.find(loss), std::string::npos) << space.find("faza")->asString() << " heat loss " << loss;
      }
  EXPECT_EQ(spaces, 37);
  const std::string airFactor = json.find("floors")
                                    ->items()[0]
                                    .find("units")
                                    ->items()[0]
                                    .find("spaces")
                                    ->items()[0]
                                    .find("air_factor_text")
                                    ->asString();
  ASSERT_NE(airFactor.find('.'), std::string::npos);
  EXPECT_NE(text.find(airFactor), std::string::npos) << "a decimal point survives the text layer: " << airFactor;
  EXPECT_EQ(report::testing::fontsLackingEmbeddingOrUnicode(report::testing::pdfFonts(pdf)), "");

  // The text layer says what is printed: every text the booklet paints, as the
  // program holds it (letters, not their joining forms; U+200C; brackets), and
  // every figure.
  const QString layer = report::testing::layoutText(pdf);
  EXPECT_EQ(report::testing::textsMissingFromLayer(job.document(), job.source(), layer), "");
  EXPECT_EQ(report::testing::presentationForms(layer), "");
  EXPECT_TRUE(layer.contains(QStringLiteral("بار گرمايي براي فضاي")));
  EXPECT_EQ(report::testing::run("pdfinfo '" + pdf + "' 2>&1 >/dev/null"), "") << "no complaint of the reader";
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Title"), "دفترچه محاسبات بار ساختمان");
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Author"), "مهندس سعيد كريمي");
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Subject"), "مجتمع مسكوني نمونه، تبريز");
  EXPECT_EQ(report::testing::pdfInfoField(pdf, "Creator"), "Garma");
  // The bookmarks: the title page, every floor, unit and space, the summary, then
  // the title of each of the five summary and check pages.
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("/Type /Outlines"));
  EXPECT_EQ(static_cast<std::size_t>(bytes.count("/Dest [")), job.document().outline().size());
  EXPECT_EQ(job.document().outline().size(),
            1 + job.result().floors.size() + job.result().units.size() + job.result().spaces.size() + 1 + 5);
  EXPECT_EQ(job.document().outline().back().title, QStringLiteral("موارد قابل بررسي"));
}

}  // namespace
}  // namespace booklet
