// garma-cli calc --data DIR --project N [--rotation 0|45|...|315] [--json] [--settings FILE]
//
// Runs the heat-load calculation of project N of the data folder DIR, reading it as the
// booklet does (floors ascending, units by floor, spaces by unit, walls by kind, state
// and orientation), and prints the result tree as JSON (--json; texts exactly as the
// booklet prints them, absent values null) or as a readable summary.
#include <stdexcept>

#include "calc/heat_load_run.h"
#include "calc/result_json.h"
#include "calc/wall_codes.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "common/number_parse.h"
#include "platform/db/values.h"
#include "store/project_reader.h"

namespace cli {

namespace {

int rotationOf(const Parsed& args) {
  const std::string text = option(args, "--rotation");
  if (text.empty()) return 0;
  std::optional<int> step;
  try {
    step = calc::rotationStep(common::toInteger(text));
  } catch (const common::ConversionError&) {
  }
  if (!step) throw UsageError("--rotation: '" + text + "' is not one of 0, 45, 90, 135, 180, 225, 270, 315");
  return *step;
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
  const int step = rotationOf(args);
  auto data = openDataFolder(args);
  store::BookletCursors cursors(*data->DM1);
  const calc::ProjectInput input = store::readProject(*data->DM1, cursors, project);
  const calc::ProjectResult result = calc::runProject(input, step);
  if (flag(args, "--json")) {
    calc::writeResultJson(out, result, true);
    out << "\n";
  } else {
    printSummary(out, result);
  }
  return 0;
}

}  // namespace cli
