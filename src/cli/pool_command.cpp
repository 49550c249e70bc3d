// garma-cli pool --data DIR --project N [--json] [--pdf OUT [--company T] [--engineer T]
//                [--logo FILE]] [--settings FILE]
//
// Runs the pool calculation of the pool record N (Gozaresh1.DB) of the data folder DIR
// and prints every echoed input and result as the pool report prints it: as JSON
// {"inputs": {field: text, ...}, "results": {key: text, ...}} with --json, else one
// line each, "label  value unit". A record the calculation refuses is one line naming why.
// With --pdf it also writes the pool report, the pages the preview shows (company and
// engineer default to the record's, the logo to Ziv_Irav.jpg beside the executable);
// --pdf - puts the report alone on standard output. A record the calculation refuses is
// one line naming the fields to correct.
//
// The text form labels each line in English and puts the unit after the value, spelt
// one way (Btu/h, gph, gpm, lb, sq.ft): the report's Persian captions carry their
// units in parentheses laid out for a right-to-left label, which a terminal shows
// with the parentheses turned around.
#include <optional>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/pool_pdf.h"
#include "common/json_writer.h"
#include "platform/db/values.h"
#include "pool/pool_calculation.h"
#include "pool/pool_reader.h"
#include "pool/pool_texts.h"
#include "store/table_sources.h"

namespace cli {

namespace {

struct PoolLabel {
  std::string key;
  std::string label;
  std::string unit;  // "" for a count or a text
};

// Every result key of the pool report, with its label and unit. (The inputs are the
// record's fields, labelled by the pool table's schema.)
const std::vector<PoolLabel>& poolLabels() {
  static const std::vector<PoolLabel> labels = {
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

std::optional<PoolLabel> poolLabel(const std::string& key) {
  if (const store::FieldNote* note = store::shippedFieldNote("Gozaresh1.DB", key); note && !note->label.empty())
    return PoolLabel{key, note->label, note->unit};
  for (const PoolLabel& l : poolLabels())
    if (key == l.key) return l;
  return std::nullopt;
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
    const std::optional<PoolLabel> label = poolLabel(t.key);
    const std::string name = label ? label->label : t.key;
    out << "  " << name << std::string(name.size() < 32 ? 32 - name.size() : 1, ' ') << t.text;
    const bool number = !t.text.empty() && t.text.find_first_not_of("0123456789.-") == std::string::npos;
    if (label && number && !label->unit.empty()) out << " " << label->unit;
    out << "\n";
  }
}

}  // namespace

int poolCommand(const Parsed& args, std::ostream& out) {
  const double project = wholeNumberOption(args, "--project");
  const bool pdf = args.values.count("--pdf") != 0;
  for (const char* name : {"--company", "--engineer", "--logo"})
    if (!pdf && args.values.count(name)) throw UsageError(std::string(name) + " is for the report: give --pdf OUT too");
  const std::string pdfPath = option(args, "--pdf");
  if (pdfPath == "-" && flag(args, "--json"))
    throw UsageError("--pdf - puts the report on standard output; --json cannot go there too");
  auto data = openDataFolder(args);
  db::Table& table = data->DM1->Table2;
  table.open();
  if (!table.findKey({project}))
    throw std::runtime_error("pool record " + db::numberText(project) + " is not in Gozaresh1.DB");
  pool::PoolRecord record = store::poolRecord(table);
  pool::PoolResult result;
  try {
    result = pool::calculate(record);
  } catch (const pool::CalculationError& e) {
    // The Persian reason is the window's; the command line names the fields in English.
    std::string fields;
    for (const std::string& f : e.fields()) fields += (fields.empty() ? "" : ", ") + f;
    throw std::runtime_error("pool record " + db::numberText(project) + " cannot be calculated: " + e.english() + " (" +
                             fields + ")");
  }
  if (pdf) {
    if (args.values.count("--company")) record.CoN = option(args, "--company");
    if (args.values.count("--engineer")) record.EngN = option(args, "--engineer");
    writePoolPdf(record, pdfPath, option(args, "--logo"), out);
    if (pdfPath == "-") return 0;  // the PDF is the whole of standard output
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
