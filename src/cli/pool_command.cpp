// garma-cli pool --data DIR --project N [--json] [--settings FILE]
//
// Runs the pool calculation of the pool record N (Gozaresh1.DB) of the data folder DIR
// and prints every echoed input and result as the pool report prints it: as JSON
// {"inputs": {field: text, ...}, "results": {key: text, ...}} with --json, else as
// caption and text lines. A record the calculation refuses is one line naming why.
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "common/json_writer.h"
#include "platform/db/values.h"
#include "pool/pool_calculation.h"
#include "pool/pool_texts.h"
#include "store/pool_reader.h"

namespace cli {

namespace {

void writeObject(common::JsonWriter& j, const pool::KeyTexts& pairs) {
  j.beginObject();
  for (const auto& [key, text] : pairs) {
    j.key(key);
    j.value(text);
  }
  j.endObject();
}

void printLines(std::ostream& out, const std::vector<pool::ReportText>& texts) {
  for (const pool::ReportText& t : texts) out << "  " << t.key << "  " << t.caption << "  " << t.text << "\n";
}

}  // namespace

int poolCommand(const Parsed& args, std::ostream& out) {
  const double project = numberOption(args, "--project");
  auto data = openDataFolder(args);
  db::Table& table = data->DM1->Table2;
  table.open();
  if (!table.findKey({project}))
    throw std::runtime_error("pool record " + db::numberText(project) + " is not in Gozaresh1.DB");
  const pool::PoolRecord record = store::poolRecord(table);
  const pool::PoolResult result = pool::calculate(record);  // CalculationError: one line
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
  }
  return 0;
}

}  // namespace cli
