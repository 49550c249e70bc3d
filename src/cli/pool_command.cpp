// garma-cli pool --data DIR --project N [--json] [--pdf OUT [--company T] [--engineer T]
//                [--logo FILE]] [--settings FILE]
//
// Runs the pool calculation of the pool record N (Gozaresh1.DB) of the data folder DIR
// and prints every echoed input and result as the pool report prints it: as JSON
// {"inputs": {field: text, ...}, "results": {key: text, ...}} with --json, else one
// line each, "label  value unit". A record the calculation refuses is one line naming why.
// With --pdf it also writes the pool report, the pages the preview shows (company and
// engineer default to the record's, the logo to Ziv_Irav.jpg beside the executable).
//
// The text form labels each line in English and puts the unit after the value, spelt
// one way (Btu/h, gph, gpm, lb, sq.ft): the report's Persian captions carry their
// units in parentheses laid out for a right-to-left label, which a terminal shows
// with the parentheses turned around.
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/pool_pdf.h"
#include "common/json_writer.h"
#include "platform/db/values.h"
#include "pool/pool_calculation.h"
#include "pool/pool_reader.h"
#include "pool/pool_texts.h"

namespace cli {

namespace {

struct PoolLabel {
  const char* key;
  const char* label;
  const char* unit;  // "" for a count or a text
};

// Every input field and result key of the pool report, with its label and unit.
const std::vector<PoolLabel>& poolLabels() {
  static const std::vector<PoolLabel> labels = {
      {"SHPROJE", "pool record", ""},
      {"NAME", "project", ""},
      {"Shahr", "city", ""},
      {"DATE1", "date", ""},
      {"SMPool", "pool area", "sq.ft"},
      {"HajmPool", "pool volume", "gal"},
      {"MojazColor", "chlorine dose", "ppm"},
      {"MojazZaj", "alum dose", "ppm"},
      {"Pmptasfye", "pumps to pool", "ft"},
      {"TiPool", "pool water", "F"},
      {"VaznShena", "swimmer's weight", "lb"},
      {"TiMohit", "pool hall", "F"},
      {"Tiwater1", "make-up water", "F"},
      {"Tiwater4", "pool return water", "F"},
      {"Tiwater2", "hot water into the exchanger", "F"},
      {"Tiwater3", "hot water out of the exchanger", "F"},
      {"MGardesh", "turnover time", "h"},
      {"NoPool", "warm-up time", "h"},
      {"NoFilter", "filter", ""},
      {"CoN", "company", ""},
      {"EngN", "engineer", ""},
      {"bathers_now", "bathers at one time", "persons"},
      {"bathers_day", "bathers a day", "persons"},
      {"makeup_water_gph", "make-up water for the swimmers", "gph"},
      {"chlorine_lb", "chlorine needed", "lb"},
      {"alum_lb", "alum needed", "lb"},
      {"warmup_btuh", "warm-up load", "Btu/h"},
      {"surface_btuh", "surface load", "Btu/h"},
      {"total_btuh", "pool load", "Btu/h"},
      {"lmtd_f", "exchanger LMTD", "F"},
      {"exchanger_area_sqft", "exchanger surface", "sq.ft"},
      {"hot_water_gpm", "exchanger hot-water flow", "gpm"},
      {"filtration_gph", "filtration flow", "gph"},
      {"pump_head_ft", "pump head", "ft"},
      {"filter_area_sqft", "filter area needed", "sq.ft"},
      {"outlet_pipe_in", "outlet pipe", "in"},
      {"inlet_pipe_in", "inlet pipe", "in"},
      {"inlets", "inlets", ""},
      {"outlets", "outlet grilles", ""},
      {"safety_factor", "safety factor", "%"},
  };
  return labels;
}

const PoolLabel* poolLabel(const std::string& key) {
  for (const PoolLabel& l : poolLabels())
    if (key == l.key) return &l;
  return nullptr;
}

void writeObject(common::JsonWriter& j, const pool::KeyTexts& pairs) {
  j.beginObject();
  for (const auto& [key, text] : pairs) {
    j.key(key);
    j.value(text);
  }
  j.endObject();
}

// "  pool load                        1046710 Btu/h": label, value and unit. A value
// that is no number (a name, "out of the table") gets no unit.
void printLines(std::ostream& out, const std::vector<pool::ReportText>& texts) {
  for (const pool::ReportText& t : texts) {
    const PoolLabel* label = poolLabel(t.key);
    const std::string name = label ? label->label : t.key;
    out << "  " << name << std::string(name.size() < 32 ? 32 - name.size() : 1, ' ') << t.text;
    const bool number = !t.text.empty() && t.text.find_first_not_of("0123456789.-") == std::string::npos;
    if (label && number && *label->unit) out << " " << label->unit;
    out << "\n";
  }
}

}  // namespace

int poolCommand(const Parsed& args, std::ostream& out) {
  const double project = numberOption(args, "--project");
  auto data = openDataFolder(args);
  db::Table& table = data->DM1->Table2;
  table.open();
  if (!table.findKey({project}))
    throw std::runtime_error("pool record " + db::numberText(project) + " is not in Gozaresh1.DB");
  pool::PoolRecord record = store::poolRecord(table);
  const pool::PoolResult result = pool::calculate(record);  // CalculationError: one line
  if (args.values.count("--pdf")) {
    if (args.values.count("--company")) record.CoN = option(args, "--company");
    if (args.values.count("--engineer")) record.EngN = option(args, "--engineer");
    writePoolPdf(record, option(args, "--pdf"), option(args, "--logo"));
  }
  if (flag(args, "--json")) {
    common::JsonWriter j(out, true);
    j.beginObject();
    j.key("inputs");
    writeObject(j, pool::inputPairs(record));
    j.key("results");
    writeObject(j, pool::resultPairs(result));
    j.endObject();
    out << "\n";
  } else {
    out << "inputs\n";
    printLines(out, pool::inputTexts(record));
    out << "results\n";
    printLines(out, pool::resultTexts(result));
    if (result.hallWarmerThanWater) out << "note: surface load taken as 0: the pool hall is warmer than the water\n";
  }
  return 0;
}

}  // namespace cli
