// garma-cli plant --data DIR --project N [--pool P] [--json] [--settings FILE]
//
// Sizes the plant of project N of the data folder DIR (doc/plant-methods.md): the
// heat-load calculation run once as the booklet runs it, the pool record the project's
// plant inputs name (--pool P serves record P instead, --pool 0 none) and the inputs
// kept in Motorkhane.DB (the defaults when none are kept). Prints every figure the plant
// window and the booklet's plant page print, imperial with SI beside: as JSON
// ({"project", "pool", "pipe", "results": {key: {"value", "unit", "si", "si_unit"}},
// "pipes": [...]}) with --json, else one line each under its section. Input the plant
// cannot be sized from is one English line on stderr, exit status 1.
#include <cstddef>
#include <ostream>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "common/json_writer.h"
#include "common/number_text.h"
#include "plant/plant_store.h"
#include "plant/plant_texts.h"
#include "store/project_reader.h"

namespace cli {

namespace {

std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text + " ";
}

void printText(std::ostream& out, const plant::PlantRun& run, const std::string& name) {
  out << "project:     " << common::generalText(run.result.SHPROJE).view() << " " << name << "\n"
      << "pool record: "
      << (run.pool ? common::generalText(run.pool->record).str() + " " + run.pool->name : std::string("none")) << "\n"
      << "pipe:        " << plant::pipeKindEnglish(run.inputs.Lole) << "\n";
  bool first = true;
  plant::Section section{};
  for (const plant::PlantLine& l : plant::plantLines(run.plant)) {
    if (first || l.section != section) out << "\n" << plant::sectionEnglish(l.section) << "\n";
    first = false;
    section = l.section;
    out << "  " << padded(l.english, 40) << l.value;
    if (!l.unit.empty()) out << " " << l.unit;
    if (!l.si.empty()) out << "  (" << l.si << " " << l.siUnit << ")";
    out << "\n";
  }
  out << "\n" << plant::sectionEnglish(plant::Section::kPipes) << "\n";
  for (const plant::PipeRow& p : plant::pipeRows(run.plant))
    out << "  " << padded(p.english, 16) << padded(p.load + " Btu/h", 16) << padded(p.gpm + " gpm", 12)
        << padded(p.size == "-" ? "no size within the limits" : p.size + " in " + p.dn, 16)
        << (p.size == "-" ? "" : p.velocity + " ft/s, " + p.friction + " ft/100 ft") << "\n";
}

void printJson(std::ostream& out, const plant::PlantRun& run) {
  common::JsonWriter j(out, true);
  j.beginObject();
  j.key("project");
  j.value(run.result.SHPROJE);
  j.key("pool");
  if (run.pool)
    j.value(run.pool->record);
  else
    j.null();
  j.key("pipe");
  j.value(plant::pipeKindEnglish(run.inputs.Lole));
  j.key("results");
  j.beginObject();
  for (const plant::PlantLine& l : plant::plantLines(run.plant)) {
    j.key(l.key);
    j.beginObject(true);
    j.key("value");
    j.value(l.value);
    j.key("unit");
    j.value(l.unit);
    j.key("si");
    j.value(l.si);
    j.key("si_unit");
    j.value(l.siUnit);
    j.endObject();
  }
  j.endObject();
  j.key("pipes");
  j.beginArray();
  for (const plant::PipeRow& p : plant::pipeRows(run.plant)) {
    j.beginObject(true);
    for (const auto& [key, text] : {std::pair<const char*, const std::string&>{"key", p.key},
                                    {"load_btuh", p.load},
                                    {"gpm", p.gpm},
                                    {"m3h", p.m3h},
                                    {"size_in", p.size},
                                    {"dn", p.dn},
                                    {"velocity_fts", p.velocity},
                                    {"friction_ft_per_100ft", p.friction}}) {
      j.key(key);
      j.value(text);
    }
    j.endObject();
  }
  j.endArray();
  j.endObject();
  out << "\n";
}

}  // namespace

int plantCommand(const Parsed& args, std::ostream& out) {
  const double project = wholeNumberOption(args, "--project");
  std::optional<double> poolRecord;
  if (args.values.count("--pool")) poolRecord = wholeNumberOption(args, "--pool");
  auto data = openDataFolder(args);
  store::BookletCursors cursors(*data->DM1);
  plant::PlantRun run;
  plant::runPlant(*data->DM1, cursors, project, poolRecord, run);  // PlantError: its English line
  if (flag(args, "--json"))
    printJson(out, run);
  else
    printText(out, run, data->DM1->Table1.fieldByName("NAME").asString());
  return 0;
}

}  // namespace cli
