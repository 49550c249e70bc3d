// The booklet's rows by name, its pagination, its texts, and its PDF.
#include "booklet/report/booklet_report.h"

#include <gtest/gtest.h>

#include <QDir>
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
  // two walls (11) fill page 1; 38 walls (209) page 2, where the footer (61) no
  // longer fits: it goes to page 3 with the 40th wall.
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
}

}  // namespace
}  // namespace booklet
