// garma-cli calc --data DIR --project N [--rotation 0|45|...|315] [--json] [--csv OUT]
//                [--settings FILE]
//
// Runs the heat-load calculation of project N of the data folder DIR, reading it as the
// booklet does (floors ascending, units by floor, spaces by unit, walls by kind, state
// and orientation), and prints the result tree as JSON (--json; texts exactly as the
// booklet prints them, absent values null) or as a readable summary. --csv OUT also
// writes the room schedule: the spaces to OUT and the walls beside it (rooms.csv ->
// rooms_walls.csv), UTF-8 with a byte-order mark.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "calc/heat_load_run.h"
#include "calc/result_json.h"
#include "calc/room_schedule.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "platform/db/values.h"
#include "store/project_reader.h"

namespace cli {

namespace {

// The walls file beside the spaces file: rooms.csv -> rooms_walls.csv.
std::string wallsPath(const std::string& spaces) {
  const std::filesystem::path p(spaces);
  return (p.parent_path() / (p.stem().string() + "_walls" + p.extension().string())).string();
}

void writeCsv(const std::string& path, const calc::ProjectResult& result,
              void (*write)(std::ostream&, const calc::ProjectResult&)) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write " + path);
  write(file, result);
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
}

void printSummary(std::ostream& out, const calc::ProjectResult& r) {
  out << "project " << db::numberText(r.SHPROJE) << ", rotation " << r.rotationDegrees << ", " << r.floorCount
      << (r.floorCount == 1 ? " floor" : " floors") << " (" << r.floorCountWords << ")\n";
  for (const calc::FloorResult& f : r.floors) {
    out << "floor " << db::numberText(f.Tabage) << " " << f.name << ": " << f.total.loadText.view() << " Btu/h\n";
    for (const calc::UnitResult& u : r.unitsOf(f)) {
      out << "  unit " << db::numberText(u.Shvahed) << " (Sf " << u.sfText.view() << "%, Z_ertefa "
          << u.zErtefaText.view() << "%): " << u.total.loadText.view() << " Btu/h\n";
      for (const calc::SpaceResult& s : r.spacesOf(u)) {
        out << "    " << s.Faza << ": " << s.wallCount << " walls, infiltration " << s.QiText.view()
            << ", heat loss " << s.QhText.view() << ", load " << s.QsText.view() << " Btu/h";
        const calc::EmitterResult& e = s.emitter;
        if (e.radiator)
          out << "; radiator " << e.radiator->model << ", " << e.radiator->sectionsText.view() << " sections";
        else if (e.unitHeater && e.unitHeater->choice.model)
          out << "; " << e.unitHeater->unitsText.view() << " unit heater(s) " << e.unitHeater->choice.model->model
              << " at " << e.unitHeater->choice.fan << " rpm";
        else if (e.unitHeater)
          out << "; " << e.unitHeater->unitsText.view() << " unit heater(s), no catalogue model large enough";
        else
          out << "; no emitter sized";
        out << "\n";
      }
    }
  }
  out << "building: " << r.total.loadText.view() << " Btu/h\n";
}

}  // namespace

int calcCommand(const Parsed& args, std::ostream& out) {
  const double project = numberOption(args, "--project");
  const int step = rotationStepOf(args);
  auto data = openDataFolder(args);
  store::BookletCursors cursors(*data->DM1);
  const calc::ProjectInput input = store::readProject(*data->DM1, cursors, project);
  const calc::ProjectResult result = calc::runProject(input, step);
  if (const std::string csv = option(args, "--csv"); !csv.empty()) {
    writeCsv(csv, result, calc::writeSpacesCsv);
    writeCsv(wallsPath(csv), result, calc::writeWallsCsv);
  }
  if (flag(args, "--json")) {
    calc::writeResultJson(out, result, true);
    out << "\n";
  } else {
    printSummary(out, result);
  }
  return 0;
}

}  // namespace cli
