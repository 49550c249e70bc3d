// garma-cli calc --data DIR --project N [--rotation 0|45|...|315] [--json] [--csv OUT]
//                [--settings FILE]
//
// Runs the heat-load calculation of project N of the data folder DIR, reading it as the
// booklet does (floors ascending, units by floor, spaces by unit, walls by kind, state
// and orientation), and prints the result tree as JSON (--json; texts exactly as the
// booklet prints them, absent values null) or as a readable summary: a header with the
// project's name, city and design temperatures, then every floor, unit and space with
// its figures, each with its unit, the rows of each space counted by kind, and its
// emitter. Lines begin with an English label, so a terminal keeps them left to right.
// --csv OUT also writes the room schedule: the spaces to OUT and the walls beside it
// (rooms.csv -> rooms_walls.csv), UTF-8 with a byte-order mark; "-" is refused, since
// the schedule is two files.
#include <filesystem>
#include <span>
#include <stdexcept>

#include "booklet/result_json.h"
#include "booklet/room_schedule.h"
#include "calc/heat_load_run.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/output.h"
#include "platform/db/values.h"
#include "store/project_reader.h"

namespace cli {

namespace {

// The walls file beside the spaces file: rooms.csv -> rooms_walls.csv.
std::string wallsPath(const std::string& spaces) {
  const std::filesystem::path p(spaces);
  return (p.parent_path() / (p.stem().string() + "_walls" + p.extension().string())).string();
}

// The project's own facts for the header, read from its Bank1.DB row.
struct Header {
  std::string name, city;
  std::string outdoor, indoor, ground, water;  // F, as numbers print; "" when empty
};

Header headerOf(db::Dataset& project) {
  auto number = [&](const char* field) {
    const db::Field& f = project.fieldByName(field);
    return f.isNull() ? std::string() : db::numberText(f.asFloat());
  };
  return {project.fieldByName("NAME").asString(),
          project.fieldByName("SHAHR").asString(),
          number("To1"),
          number("Ti1"),
          number("Tg"),
          number("TAG1")};
}

std::string degrees(const std::string& value) { return value.empty() ? "not given" : value + " F"; }

// "2 walls, 2 windows, 1 floor": the rows of a space counted by kind.
std::string kindCounts(std::span<const calc::WallResult> walls) {
  static const char* const kNames[][2] = {
      {"wall", "walls"}, {"window", "windows"}, {"door", "doors"}, {"roof", "roofs"}, {"floor", "floors"}};
  std::size_t counts[6] = {};
  for (const calc::WallResult& w : walls) {
    const int kind = calc::wholeCode(w.row->Id_jedar);
    ++counts[kind >= calc::kWall && kind <= calc::kFloor ? kind : 5];
  }
  std::string text;
  for (std::size_t k = 0; k < 6; ++k) {
    if (counts[k] == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(counts[k]) + " ";
    text += k < 5 ? kNames[k][counts[k] == 1 ? 0 : 1]
                  : (counts[k] == 1 ? "row of an unknown kind" : "rows of an unknown kind");
  }
  return text.empty() ? "no walls" : text;
}

void printEmitter(std::ostream& out, const calc::EmitterResult& e) {
  if (e.radiator)
    out << "radiator " << e.radiator->model << ": " << e.radiator->sectionsText.view() << " sections, "
        << e.radiator->surfaceText.view() << " sq.m, " << e.radiator->lengthText.view() << " mm long";
  else if (e.unitHeater && e.unitHeater->choice.model)
    out << "unit heaters: " << e.unitHeater->unitsText.view() << " x " << e.unitHeater->choice.model->model << " at "
        << e.unitHeater->choice.fan << " rpm";
  else if (e.unitHeater)
    out << "unit heaters: " << e.unitHeater->unitsText.view() << ", no catalogue model large enough";
  else
    out << "no emitter sized";
}

void printSummary(std::ostream& out, const Header& h, const calc::ProjectResult& r) {
  out << "project:         " << db::numberText(r.SHPROJE) << " " << h.name << "\n"
      << "city:            " << h.city << "\n"
      << "design outdoor:  " << degrees(h.outdoor) << "\n"
      << "design indoor:   " << degrees(h.indoor) << "\n"
      << "ground:          " << degrees(h.ground) << "\n"
      << "hot water:       " << degrees(h.water) << "\n"
      << "rotation:        " << r.rotationDegrees << " degrees\n"
      << "floors:          ";
  // The count alone: its words are the booklet's Persian ("سه"), and a project without
  // a unit has no floor at all, where the booklet's word for 0 would name the ground floor.
  if (r.floorCount == 0)
    out << "none (the project has no units yet)\n";
  else
    out << r.floorCount << "\n";
  for (const calc::FloorResult& f : r.floors) {
    out << "\nfloor " << db::numberText(f.Tabage) << " " << f.name << ": load " << f.total.loadText.view()
        << " Btu/h\n";
    for (const calc::UnitResult& u : r.unitsOf(f)) {
      out << "  unit " << db::numberText(u.Shvahed) << ": safety factor " << u.sfText.view() << " %, height factor "
          << u.zErtefaText.view() << " %, load " << u.total.loadText.view() << " Btu/h\n";
      for (const calc::SpaceResult& s : r.spacesOf(u)) {
        out << "    space " << db::numberText(s.Codefaza) << " " << s.Faza << ": " << kindCounts(r.wallsOf(s)) << "\n"
            << "      infiltration " << s.QiText.view() << " Btu/h, heat loss " << s.QhText.view() << " Btu/h, load "
            << s.QsText.view() << " Btu/h";
        if (s.appliance) out << " (after " << s.applianceText.view() << " Btu/h given off by appliances)";
        out << "\n      ";
        printEmitter(out, s.emitter);
        out << "\n";
      }
    }
  }
  out << "\nbuilding: load " << r.total.loadText.view() << " Btu/h\n";
}

}  // namespace

int calcCommand(const Parsed& args, std::ostream& out) {
  const double project = wholeNumberOption(args, "--project");
  const int step = rotationStepOf(args);
  const std::string csv = option(args, "--csv");
  if (csv == "-") throw UsageError("--csv -: the room schedule is two files (OUT and OUT_walls); name a file");
  auto data = openDataFolder(args);
  store::BookletCursors cursors(*data->DM1);
  const calc::ProjectInput input = store::readProject(*data->DM1, cursors, project);
  const calc::ProjectResult result = calc::runProject(input, step);
  if (!csv.empty()) {
    // Both files written before either is put in place.
    OutputFile spaces(csv), walls(wallsPath(csv));
    booklet::writeSpacesCsv(spaces.stream(), result);
    booklet::writeWallsCsv(walls.stream(), result);
    spaces.commit();
    walls.commit();
  }
  if (flag(args, "--json")) {
    booklet::writeResultJson(out, result, true);
    out << "\n";
  } else {
    printSummary(out, headerOf(data->DM1->Table1), result);
  }
  return 0;
}

}  // namespace cli
