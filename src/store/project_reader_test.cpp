// Reading a project through the booklet's cursors: every row in booklet order, values
// as stored; the same result as a run over the rows taken straight from the sources.
#include "store/project_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <thread>
#include <tuple>

#include "booklet/result_json.h"
#include "calc/heat_load_run.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "store/data_module.h"
#include "store/index_rebuild.h"
#include "store/plan_delete.h"
#include "store/store_test_support.h"
#include "store/table_sources.h"

namespace store {
namespace {

using testing::TempFolder;

class ProjectReaderTest : public ::testing::Test {
 protected:
  // The demo folder is copied afresh for each test, so a test may change, drop or delete its
  // tables without touching the others.
  ProjectReaderTest() : dir("reader"), DM1(session), cursors(DM1) {
    testing::copyDemoFolder(dir.str());
    DM1.setDataFolder(dir.str());
  }

  // The order of these members matters: they are destroyed from last to first, so the cursors go
  // before the data module they refer to, and the folder goes last.
  TempFolder dir;
  db::Session session;
  TDM1 DM1;
  BookletCursors cursors;
};

// Every unit, space and wall of a tree.
struct Counts {
  std::size_t floors = 0, units = 0, spaces = 0, walls = 0;
};
// Units and spaces are counted as the walk enters them and walls a whole space at a time, so a row
// counts only where it hangs in the tree.
Counts count(const calc::ProjectInput& in) {
  Counts c;
  c.floors = in.floors.size();
  for (const auto& f : in.floors)
    for (const auto& u : f.units) {
      ++c.units;
      for (const auto& s : u.spaces) {
        ++c.spaces;
        c.walls += s.walls.size();
      }
    }
  return c;
}

// The demo project's rows read from the CSV sources and nested by hand, without any
// cursor: floors ascending, units and spaces in table order under their parent's keys,
// walls of a space stably by kind, state and orientation.
calc::ProjectInput fromSources() {
  const std::string root = testing::dataSources();
  auto sources = readTableSources(root + "/schema");
  // Turns a table's CSV into one map per row, from field name to typed value. The values come in
  // schema order, so position i takes the name of schema field i.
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
  // A number may be held as a double or as an integer; an empty or text value reads as 0. Looking
  // up a name the table lacks also gives 0 instead of an error, so the spelling must match the
  // schema exactly.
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
  // Only some project fields are filled. A field the calculation comes to use must be added here
  // too, or this tree would run with its default value.
  calc::ProjectInput in;
  auto p = rows("Bank1")[0];
  in.project.SHPROJE = n(p, "SHPROJE");
  in.project.To1 = n(p, "To1");
  in.project.Ga = n(p, "Ga");
  in.project.Tg = n(p, "Tg");
  in.project.TAG1 = n(p, "TAG1");
  // Rows of every project are gathered here and sorted out later by their keys. Each UnitRow is
  // filled by position, so the values must stay in the order of its members.
  std::vector<calc::UnitRow> units;
  for (auto& u : rows("bankvh"))
    units.push_back({n(u, "Shproje"), n(u, "Shsk"), n(u, "Tabage"), n(u, "Shvahed"), n(u, "Sf"), n(u, "Z_ertefa")});
  std::vector<calc::SpaceRow> spaces;
  for (auto& r : rows("bankfz")) {
    calc::SpaceRow x;
    x.Shproje = n(r, "Shproje"), x.Shsk = n(r, "Shsk"), x.Tabage = n(r, "Tabage"), x.Shvahed = n(r, "Shvahed");
    x.Codefaza = n(r, "Codefaza"), x.Faza = s(r, "Faza"), x.Ti_ = n(r, "Ti_"), x.To_ = n(r, "To_");
    x.A_ = n(r, "A_"), x.V_ = n(r, "V_"), x.Air_ = n(r, "Air_"), x.V_varm = n(r, "V_varm");
    x.NMobadel = static_cast<int>(n(r, "NMobadel")), x.E_Rad = static_cast<int>(n(r, "E_Rad"));
    x.NRad = static_cast<int>(n(r, "NRad")), x.MRad = s(r, "MRad");
    x.Rad1 = n(r, "Rad1"), x.Rad2 = n(r, "Rad2"), x.Rad3 = n(r, "Rad3"), x.Rad4 = n(r, "Rad4");
    x.Rad5 = n(r, "Rad5"), x.DorFan = n(r, "DorFan"), x.Un1 = n(r, "Un1");
    spaces.push_back(x);
  }
  std::vector<calc::WallRow> walls;
  for (auto& r : rows("bankjd")) {
    calc::WallRow w;
    w.Shproje = n(r, "Shproje"), w.Shsk = n(r, "Shsk"), w.Tabage = n(r, "Tabage"), w.Shvahed = n(r, "Shvahed");
    // The wall table spells this field CodeFaza, the space table Codefaza. The map tells them
    // apart, and the wrong one would read as 0 and leave the wall without a space.
    w.Codefaza = n(r, "CodeFaza"), w.Jedare = s(r, "Jedare"), w.Id_jedar = n(r, "Id_jedar");
    w.Id_njedar = static_cast<int>(n(r, "Id_njedar")), w.Id_gjedar = static_cast<int>(n(r, "Id_gjedar"));
    w.Masa1 = n(r, "Masa1"), w.Masa2 = n(r, "Masa2"), w.Ti_ = n(r, "Ti_"), w.To_ = n(r, "To_");
    w.Z_1 = n(r, "Z_1"), w.Z_2 = n(r, "Z_2");
    walls.push_back(w);
  }
  // Sorted once for the whole table; picking out one space's walls later keeps this order. State
  // is compared before orientation, so (1, 2, 5) comes before (1, 3, 0), and walls with equal keys
  // stay in table order.
  std::stable_sort(walls.begin(), walls.end(), [](const calc::WallRow& a, const calc::WallRow& b) {
    return std::tie(a.Id_jedar, a.Id_njedar, a.Id_gjedar) < std::tie(b.Id_jedar, b.Id_njedar, b.Id_gjedar);
  });
  // The set gives each floor once and in ascending order: units on floors 1, 0, 1 and 2 give 0, 1,
  // 2. A floor exists only through its units.
  std::set<double> floors;
  for (const auto& u : units)
    if (u.Shproje == in.project.SHPROJE) floors.insert(u.Tabage);
  for (double f : floors) {
    calc::FloorInput& floor = in.floors.emplace_back();
    floor.Tabage = f;
    for (const auto& u : units) {
      if (u.Shproje != in.project.SHPROJE || u.Tabage != f) continue;
      calc::UnitInput& unit = floor.units.emplace_back();
      unit.row = u;
      for (const auto& sp : spaces) {
        // All four keys must agree, as in the link between the unit and space cursors; the unit
        // number alone repeats from floor to floor.
        if (std::tie(sp.Shproje, sp.Shsk, sp.Tabage, sp.Shvahed) != std::tie(u.Shproje, u.Shsk, u.Tabage, u.Shvahed))
          continue;
        calc::SpaceInput& space = unit.spaces.emplace_back();
        space.row = sp;
        // A wall whose five keys match no space is never picked, just as the cursors never reach
        // it.
        for (const auto& w : walls)
          if (std::tie(w.Shproje, w.Shsk, w.Tabage, w.Shvahed, w.Codefaza) ==
              std::tie(sp.Shproje, sp.Shsk, sp.Tabage, sp.Shvahed, sp.Codefaza))
            space.walls.push_back(w);
      }
    }
  }
  return in;
}

TEST_F(ProjectReaderTest, ReadsEveryRowInBookletOrder) {
  calc::ProjectInput in = readProject(DM1, cursors, 1);
  EXPECT_EQ(in.project.SHPROJE, 1);
  EXPECT_EQ(in.project.TAG1, 180);
  const Counts c = count(in);
  // The exact totals catch rows lost or read twice, which the order and parent checks below would
  // let through.
  EXPECT_EQ(c.units, 6u);
  EXPECT_EQ(c.spaces, 37u);
  EXPECT_EQ(c.walls, 91u);
  for (std::size_t i = 1; i < in.floors.size(); ++i)
    EXPECT_LT(in.floors[i - 1].Tabage, in.floors[i].Tabage) << "floors ascending, each once";
  for (const auto& f : in.floors)
    for (const auto& u : f.units) {
      EXPECT_EQ(u.row.Tabage, f.Tabage) << "a unit under its own floor";
      for (const auto& sp : u.spaces) {
        EXPECT_EQ(sp.row.Shvahed, u.row.Shvahed) << "a space under its own unit";
        // The parent check comes before the test for i == 0, so the first wall is checked too
        // although it has no neighbour to compare with.
        for (std::size_t i = 0; i < sp.walls.size(); ++i) {
          EXPECT_EQ(sp.walls[i].Codefaza, sp.row.Codefaza) << "a wall under its own space";
          if (i == 0) continue;
          const calc::WallRow& a = sp.walls[i - 1];
          const calc::WallRow& b = sp.walls[i];
          // Equal keys are allowed, since two walls of a space may share kind, state and
          // orientation.
          EXPECT_LE(std::make_tuple(a.Id_jedar, a.Id_njedar, a.Id_gjedar),
                    std::make_tuple(b.Id_jedar, b.Id_njedar, b.Id_gjedar))
              << "walls by kind, state and orientation";
        }
      }
    }
  EXPECT_FALSE(cursors.units.active()) << "the booklet closes its unit, space and wall cursors";
  EXPECT_TRUE(cursors.floors.active()) << "and keeps the floors query";
}

TEST_F(ProjectReaderTest, RowsOfOtherProjectsAndRowsWithoutParentAreNotRead) {
  {
    // The rows are written straight to the table files; the block ends before the read, so these
    // writable handles are gone by then.
    pdx::OpenOptions o;
    o.writable = true;
    auto units = pdx::Table::open(dir.str() + "/bankvh.DB", o);
    auto walls = pdx::Table::open(dir.str() + "/bankjd.DB", o);
    pdx::Row unit(units->fields().size());
    // Project 1 has no floor 7, so reading this unit by mistake would give 4 floors instead of 3
    // and 7 units instead of 6.
    for (const char* f : {"Shproje", "Shsk"}) unit[units->fieldIndex(f)] = 2.0;  // another project
    unit[units->fieldIndex("Tabage")] = 7.0;
    unit[units->fieldIndex("Shvahed")] = 1.0;
    units->insert(unit);
    pdx::Row wall(walls->fields().size());
    for (const char* f : {"Shproje", "Shsk"}) wall[walls->fieldIndex(f)] = 1.0;
    wall[walls->fieldIndex("Tabage")] = 0.0;
    wall[walls->fieldIndex("Shvahed")] = 1.0;
    // The other keys name unit 1 on floor 0, which exists, so only the space code keeps this wall
    // out; read by mistake, it would make 92 walls.
    wall[walls->fieldIndex("CodeFaza")] = 999.0;  // no such space
    wall[walls->fieldIndex("Jedare")] = std::string("ديوار");
    wall[walls->fieldIndex("Masa1")] = 1000.0;
    walls->insert(wall);
  }
  const Counts c = count(readProject(DM1, cursors, 1));
  EXPECT_EQ(c.floors, 3u);
  EXPECT_EQ(c.units, 6u);
  EXPECT_EQ(c.walls, 91u);
}

TEST_F(ProjectReaderTest, SameResultAsTheRowsOfTheSources) {
  calc::ProjectInput read = readProject(DM1, cursors, 1);
  calc::ProjectInput direct = fromSources();
  // The trees are compared through the results they give, so a difference in a field counts only
  // if it reaches the result. Both trees run at each step, unrotated and rotated.
  for (int step : {0, 3}) {
    EXPECT_EQ(booklet::resultJson(calc::runProject(read, step)), booklet::resultJson(calc::runProject(direct, step)))
        << "rotation step " << step;
  }
}

TEST_F(ProjectReaderTest, ABasementFloorComesFirst) {
  DM1.Table3.open();
  DM1.Table3.first();
  // The first unit's row goes to floor -1 of project 1, which makes 6 + 1 = 7 units and a fourth
  // floor ahead of floor 0.
  DM1.UpdateSQL1.copyUnit(DM1.Table3, 1, -1);
  DM1.Table3.close();
  calc::ProjectInput in = readProject(DM1, cursors, 1);
  EXPECT_EQ(count(in).units, 7u);
  ASSERT_FALSE(in.floors.empty());
  EXPECT_EQ(in.floors[0].Tabage, -1);
  calc::ProjectResult r = calc::runProject(in);
  ASSERT_EQ(r.floors.size(), 4u);
  // The result gives both in words: the floor's name reads minus one, and the count reads four,
  // for three demo floors and the basement.
  EXPECT_EQ(r.floors[0].name, "منهاي يك");
  EXPECT_EQ(r.floorCountWords, "چهار");
}

TEST_F(ProjectReaderTest, MissingProjectTableOrIndex) {
  EXPECT_THROW(readProject(DM1, cursors, 99), ProjectNotFound);
  // The failed read left DM1.Table1 open, so the database is closed before an index is dropped
  // from its files.
  DM1.Database1.close();
  DM1.Database1.dropIndex("bankjd.DB", "IDXJD1");
  EXPECT_ANY_THROW(readProject(DM1, cursors, 1)) << "a missing index is an error, not a wrong order";
  // The read that failed never reached its own close, so cursors of the chain may still be open;
  // the rebuild is given all four.
  std::vector<db::Dataset*> open = cursors.cursors();
  bazsazidade(DM1, open);
  EXPECT_EQ(count(readProject(DM1, cursors, 1)).walls, 91u) << "the rebuild repairs it";
  DM1.Database1.close();
  // This time the table itself is gone, and the error must be a pdx::Error passed through
  // unchanged.
  std::filesystem::remove(dir.path() / "bankfz.DB");
  EXPECT_THROW(readProject(DM1, cursors, 1), pdx::Error);
}

}  // namespace
}  // namespace store

namespace store {
namespace {

// Another program deletes a floor while the tree is being read: the reader sees the
// project as it was before the deletion or after it, never units and spaces of one and
// walls of the other.
TEST(ProjectReaderRace, ADeletionWhileTheTreeIsReadIsSeenWholeOrNotAtAll) {
  TempFolder dir("reader-race");
  testing::copyDemoFolder(dir.str());
  Counts before, after;
  double floor = 0;
  {
    // A first read with nothing interfering gives the counts to compare with. Its session ends
    // with the block, before the race begins.
    db::Session s;
    TDM1 dm(s);
    dm.setDataFolder(dir.str());
    BookletCursors c(dm);
    const calc::ProjectInput in = readProject(dm, c, 1);
    ASSERT_GE(in.floors.size(), 2u);
    before = count(in);
    floor = in.floors[1].Tabage;
    calc::ProjectInput without = in;
    // The state after the deletion is worked out by taking the floor out of the tree, not by
    // running the deletion, so the expected counts do not depend on deletePlan.
    without.floors.erase(without.floors.begin() + 1);
    after = count(without);
  }

  // Between reading the spaces (bankfz.DB) and taking the next lock (for the walls).
  testing::HookedEnv env;
  bool spacesRead = false;
  std::function<void()> hook;
  // Once set, the flag stays set, whichever files are read afterwards.
  env.afterRead = [&](const std::string& path) { spacesRead = spacesRead || testing::endsWith(path, "bankfz.DB"); };
  env.beforeLock = [&](const std::string&, bool) {
    // The hook is emptied before it is called, so it runs once, however many locks the reader
    // takes later.
    if (spacesRead && hook) std::exchange(hook, nullptr)();
  };
  db::Session session;
  TDM1 reader(session);
  reader.Database1.setEnv(&env);
  reader.setDataFolder(dir.str());
  BookletCursors cursors(reader);

  std::thread deleter;
  std::future<DeletedRows> deleted;
  // Runs on the reading thread, in the middle of its read. The wait is bounded because the
  // deletion may itself be waiting for this read to end; waiting for its result here could hang
  // both.
  hook = [&] {
    // An exception in the deletion is kept for the future and comes out at get(), where thrown
    // straight from a thread it would end the program.
    std::packaged_task<DeletedRows()> task([&] {
      // A session and data module of its own make this a separate user of the folder, and its
      // locks do not pass through the reader's hooks.
      db::Session s;
      TDM1 other(s);
      other.setDataFolder(dir.str());
      PlanItem item;
      item.project = 1;
      item.floor = floor;
      return deletePlan(other.Database1, DeleteLevel::Floor, item);
    });
    // The future must be taken before the task is moved into the thread.
    deleted = task.get_future();
    deleter = std::thread(std::move(task));
    // Give the deletion every chance to land between the two reads.
    deleted.wait_for(std::chrono::milliseconds(500));
  };
  const calc::ProjectInput in = readProject(reader, cursors, 1);
  // Without this the test could pass with no deletion at all, since an undisturbed read matches
  // the earlier counts.
  ASSERT_TRUE(deleter.joinable()) << "the hook never ran";
  deleter.join();
  EXPECT_GT(deleted.get().walls, 0u) << "the deletion went ahead once the read was done";

  const Counts seen = count(in);
  // All four counts must match the same state: units and spaces from before with walls from after
  // match neither, and that mixture is what the test looks for.
  const bool whole = (seen.floors == before.floors && seen.units == before.units && seen.spaces == before.spaces &&
                      seen.walls == before.walls) ||
                     (seen.floors == after.floors && seen.units == after.units && seen.spaces == after.spaces &&
                      seen.walls == after.walls);
  EXPECT_TRUE(whole) << "read " << seen.floors << " floors, " << seen.units << " units, " << seen.spaces << " spaces, "
                     << seen.walls << " walls; before the deletion " << before.walls << " walls, after it "
                     << after.walls;
}

}  // namespace
}  // namespace store
