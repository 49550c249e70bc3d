// garma-cli rebuild --data DIR [--settings FILE]
//
// Rebuilds the secondary indexes of the unit, layer-set, space and wall tables of the
// data folder DIR, as the menu's data rebuild does. Prints the tables and their indexes;
// a failure (a table held open by the program, a damaged file) is one line on stderr
// naming the table, with exit status 1.
#include "cli/commands.h"
#include "cli/data_access.h"
#include "store/index_rebuild.h"

namespace cli {

int rebuildCommand(const Parsed& args, std::ostream& out) {
  auto data = openDataFolder(args);
  store::bazsazidade(*data->DM1);
  for (const store::RebuildTable& t : store::rebuildIndexSet()) {
    out << t.table << ":";
    for (const pdx::IndexSpec& i : t.indexes) out << " " << i.name;
    out << "\n";
  }
  return 0;
}

}  // namespace cli
