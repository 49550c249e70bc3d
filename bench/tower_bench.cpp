// A 50-floor tower through the data module: generates a data folder (8 units a floor,
// 10 spaces a unit, 8 walls a space: 400 units, 4000 spaces, 32000 walls), opens the
// data module on it and walks the whole project tree through the linked cursors, twice:
// the booklet's chain (floors query -> units on IPT -> spaces on IPSTV -> walls on
// IDXJD1, every row read into the calculation's input rows) and the pages' chain
// (Table1 -> Table3 -> Table4 -> Table5 with their derived fields). Then the heat-load
// run over what was read. Prints the times and the peak memory of the process.
//
//   tower_bench [--sources DIR] [--keep DIR]
//   (DIR of schema/ and tables/, by default the project's data/; --keep makes the
//    folder there and leaves it, else a temporary folder is removed at the end)
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/heat_load_run.h"
#include "store/data_folder.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "tower_data.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using namespace tower;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

long peakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sources = (fs::path(__FILE__).parent_path().parent_path() / "data").string();
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--sources")
      sources = argv[i + 1];
    else if (a == "--keep")
      keep = argv[i + 1];
  }
  const fs::path folder =
      keep.empty() ? fs::temp_directory_path() / ("garma-tower-" + std::to_string(getpid())) : fs::path(keep);
  fs::remove_all(folder);

  // The password only protects the theme tables of this throw-away folder.
  auto start = Clock::now();
  store::DataFolderOptions options;
  options.sources = sources;
  options.target = folder.string();
  options.password = "bench";
  store::makeDataFolder(options);
  fill(folder.string());
  std::printf("generate  %d floors x %d units x %d spaces x %d walls = %d walls: %.2f s\n", kFloors, kUnits, kSpaces,
              kWalls, kFloors * kUnits * kSpaces * kWalls, seconds(start));
  const long afterGenerate = peakKiB();

  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(folder.string());

  // The booklet's chain, reading every row into input rows.
  store::BookletCursors cursors(DM1);
  start = Clock::now();
  calc::ProjectInput input = store::readProject(DM1, cursors, kProject);
  const double bookletWalk = seconds(start);
  std::size_t readUnits = 0, readSpaces = 0, readWalls = 0;
  for (const auto& f : input.floors)
    for (const auto& u : f.units) {
      ++readUnits;
      readSpaces += u.spaces.size();
      for (const auto& s : u.spaces) readWalls += s.walls.size();
    }
  std::printf(
      "walk (booklet cursors: floors query, units, spaces, walls): %zu units, %zu spaces, %zu walls in %.3f s\n",
      readUnits, readSpaces, readWalls, bookletWalk);

  // The pages' chain with its derived fields.
  start = Clock::now();
  std::size_t units = 0, spaces = 0, walls = 0;
  double shownArea = 0;
  DM1.Table1.open();
  DM1.Table3.open();
  DM1.Table4.open();
  DM1.Table5.open();
  DM1.Table1.findKey({kProject});
  for (DM1.Table3.first(); !DM1.Table3.eof(); DM1.Table3.next(), ++units) {
    (void)DM1.Table3.fieldByName("NameT").asString();
    for (DM1.Table4.first(); !DM1.Table4.eof(); DM1.Table4.next(), ++spaces)
      for (DM1.Table5.first(); !DM1.Table5.eof(); DM1.Table5.next(), ++walls)
        shownArea += DM1.Table5.fieldByName("Mmasa").asFloat();
  }
  const double pagesWalk = seconds(start);
  std::printf(
      "walk (data module cursors Table1 > Table3 > Table4 > Table5, derived fields): %zu units, %zu spaces, "
      "%zu walls in %.3f s (shown area %.0f)\n",
      units, spaces, walls, pagesWalk, shownArea);

  start = Clock::now();
  calc::ProjectResult result = calc::runProject(input);
  std::printf("heat-load run over the rows read: %.3f s, building load %s Btu/h\n", seconds(start),
              std::string(result.total.loadText.view()).c_str());
  std::printf("peak memory: %.1f MB (after generating: %.1f MB)\n", peakKiB() / 1024.0, afterGenerate / 1024.0);
  const bool ok = bookletWalk < 0.5 && pagesWalk < 0.5 && peakKiB() < 150 * 1024;
  std::printf("goal (walk < 0.5 s, < 150 MB): %s\n", ok ? "met" : "NOT met");

  DM1.Database1.close();
  if (keep.empty()) fs::remove_all(folder);
  return 0;
}
