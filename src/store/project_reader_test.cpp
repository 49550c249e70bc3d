// Reading a project through the booklet's cursors: every row in booklet order, values
// as stored; the same result as a run over the rows taken straight from the sources.
#include "store/project_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calc/heat_load_run.h"
#include "calc/result_json.h"
#include "platform/pdx/error.h"
#include "store/data_module.h"
#include "store/index_rebuild.h"
#include "store/store_test_support.h"
#include "store/table_sources.h"

namespace store {
namespace {

using testing::TempFolder;

class ProjectReaderTest : public ::testing::Test {
 protected:
  ProjectReaderTest() : dir("reader"), DM1(session), cursors(DM1) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
  }

  TempFolder dir;
  db::Session session;
  TDM1 DM1;
  BookletCursors cursors;
};

// The demo project's rows read from the CSV sources, by hand, without any cursor.
calc::ProjectInput fromSources() {
  const std::string root = testing::dataSources();
  auto sources = readTableSources(root + "/schema");
  auto rows = [&](const char* table) {
    const std::string path = root + "/demo/" + table + ".csv";
    const TableSource* t = findTableSource(sources, table);
    std::vector<std::map<std::string, pdx::Value>> out;
    for (const pdx::Row& r : tableRows(*t, parseCsv(readTextFile(path), path), path)) {
      std::map<std::string, pdx::Value> m;
      for (std::size_t i = 0; i < r.size(); ++i) m[t->schema.fields[i].name] = r[i];
      out.push_back(m);
    }
    return out;
  };
  auto n = [](std::map<std::string, pdx::Value>& m, const char* f) {
    const pdx::Value& v = m[f];
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return 0.0;
  };
  auto s = [](std::map<std::string, pdx::Value>& m, const char* f) {
    auto t = std::get_if<std::string>(&m[f]);
    return t ? *t : std::string();
  };
  calc::ProjectInput in;
  auto p = rows("Bank1")[0];
  in.project = {n(p, "SHPROJE"), n(p, "Ga"), n(p, "Tg"), n(p, "TAG1"), n(p, "To1")};
  for (auto& u : rows("bankvh"))
    in.units.push_back({n(u, "Shproje"), n(u, "Shsk"), n(u, "Tabage"), n(u, "Shvahed"), n(u, "Sf"), n(u, "Z_ertefa")});
  for (auto& r : rows("bankfz")) {
    calc::SpaceRow x;
    x.Shproje = n(r, "Shproje"), x.Shsk = n(r, "Shsk"), x.Tabage = n(r, "Tabage"), x.Shvahed = n(r, "Shvahed");
    x.Codefaza = n(r, "Codefaza"), x.Faza = s(r, "Faza"), x.Ti_ = n(r, "Ti_"), x.To_ = n(r, "To_");
    x.A_ = n(r, "A_"), x.V_ = n(r, "V_"), x.Air_ = n(r, "Air_"), x.V_varm = n(r, "V_varm");
    x.NMobadel = static_cast<int>(n(r, "NMobadel")), x.E_Rad = static_cast<int>(n(r, "E_Rad"));
    x.NRad = static_cast<int>(n(r, "NRad")), x.MRad = s(r, "MRad");
    x.Rad1 = n(r, "Rad1"), x.Rad2 = n(r, "Rad2"), x.Rad3 = n(r, "Rad3"), x.Rad4 = n(r, "Rad4");
    x.Rad5 = n(r, "Rad5"), x.DorFan = n(r, "DorFan"), x.Un1 = n(r, "Un1");
    in.spaces.push_back(x);
  }
  for (auto& r : rows("bankjd")) {
    calc::WallRow w;
    w.Shproje = n(r, "Shproje"), w.Shsk = n(r, "Shsk"), w.Tabage = n(r, "Tabage"), w.Shvahed = n(r, "Shvahed");
    w.Codefaza = n(r, "CodeFaza"), w.Jedare = s(r, "Jedare"), w.Id_jedar = n(r, "Id_jedar");
    w.Id_njedar = static_cast<int>(n(r, "Id_njedar")), w.Id_gjedar = static_cast<int>(n(r, "Id_gjedar"));
    w.Masa1 = n(r, "Masa1"), w.Masa2 = n(r, "Masa2"), w.Ti_ = n(r, "Ti_"), w.To_ = n(r, "To_");
    w.Z_1 = n(r, "Z_1"), w.Z_2 = n(r, "Z_2");
    in.walls.push_back(w);
  }
  return in;
}

TEST_F(ProjectReaderTest, ReadsEveryRowInBookletOrder) {
  calc::ProjectInput in = readProject(DM1, cursors, 1);
  EXPECT_EQ(in.project.SHPROJE, 1);
  EXPECT_EQ(in.project.TAG1, 180);
  ASSERT_EQ(in.units.size(), 6u);
  EXPECT_EQ(in.spaces.size(), 37u);
  EXPECT_EQ(in.walls.size(), 91u);
  for (std::size_t i = 1; i < in.units.size(); ++i)
    EXPECT_LE(in.units[i - 1].Tabage, in.units[i].Tabage) << "floors ascending";
  for (std::size_t i = 1; i < in.walls.size(); ++i) {
    const calc::WallRow& a = in.walls[i - 1];
    const calc::WallRow& b = in.walls[i];
    if (a.Tabage == b.Tabage && a.Shvahed == b.Shvahed && a.Codefaza == b.Codefaza)
      EXPECT_LE(std::make_tuple(a.Id_jedar, a.Id_njedar, a.Id_gjedar), std::make_tuple(b.Id_jedar, b.Id_njedar, b.Id_gjedar))
          << "walls by kind, state and orientation";
  }
  EXPECT_FALSE(cursors.units.active()) << "the booklet closes its unit, space and wall cursors";
  EXPECT_TRUE(cursors.floors.active()) << "and keeps the floors query";
}

TEST_F(ProjectReaderTest, SameResultAsTheRowsOfTheSources) {
  calc::ProjectInput read = readProject(DM1, cursors, 1);
  calc::ProjectInput direct = fromSources();
  for (int step : {0, 3}) {
    EXPECT_EQ(calc::resultJson(calc::runProject(read, step)), calc::resultJson(calc::runProject(direct, step)))
        << "rotation step " << step;
  }
}

TEST_F(ProjectReaderTest, ABasementFloorComesFirst) {
  DM1.Table3.open();
  DM1.Table3.first();
  DM1.UpdateSQL1.copyUnit(DM1.Table3, 1, -1);
  DM1.Table3.close();
  calc::ProjectInput in = readProject(DM1, cursors, 1);
  ASSERT_EQ(in.units.size(), 7u);
  EXPECT_EQ(in.units[0].Tabage, -1);
  calc::ProjectResult r = calc::runProject(in);
  ASSERT_EQ(r.floors.size(), 4u);
  EXPECT_EQ(r.floors[0].name, "منهاي يك");
  EXPECT_EQ(r.floorCountWords, "چهار");
}

TEST_F(ProjectReaderTest, MissingProjectTableOrIndex) {
  EXPECT_THROW(readProject(DM1, cursors, 99), ProjectNotFound);
  DM1.Database1.close();
  DM1.Database1.dropIndex("bankjd.DB", "IDXJD1");
  EXPECT_ANY_THROW(readProject(DM1, cursors, 1)) << "a missing index is an error, not a wrong order";
  std::vector<db::Dataset*> open = cursors.cursors();
  bazsazidade(DM1, open);
  EXPECT_EQ(readProject(DM1, cursors, 1).walls.size(), 91u) << "the rebuild repairs it";
  DM1.Database1.close();
  std::filesystem::remove(dir.path() / "bankfz.DB");
  EXPECT_THROW(readProject(DM1, cursors, 1), pdx::Error);
}

}  // namespace
}  // namespace store
