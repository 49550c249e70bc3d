#include "cli/commands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace cli {

int tableCommand(const Args&, std::ostream&);
int mkdataCommand(const Args&, std::ostream&);
int rebuildCommand(const Args&, std::ostream&);
int calcCommand(const Args&, std::ostream&);
int poolCommand(const Args&, std::ostream&);
int deleteCommand(const Args&, std::ostream&);
int copyFloorCommand(const Args&, std::ostream&);
int backupCommand(const Args&, std::ostream&);
int restoreCommand(const Args&, std::ostream&);

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      // {name, summary, function}: one row per subcommand.
      {"table", "info|dump|create|insert FILE ...: read and write one Paradox table", tableCommand},
      {"mkdata", "DIR [--demo]: make a data folder from the table sources", mkdataCommand},
      {"rebuild", "--data DIR: rebuild the secondary indexes of the building tables", rebuildCommand},
      {"calc", "--data DIR --project N [--rotation DEG] [--json]: heat loads of a project", calcCommand},
      {"pool", "--data DIR --project N [--json]: pool calculation of a pool record", poolCommand},
      {"delete", "--data DIR --project P [--floor F [--unit U [--space CODE [--wall NO]]]]: delete a plan item",
       deleteCommand},
      {"copy-floor", "--data DIR --project P --from F --to LIST: copy a floor to floors 2-9 or 2,4,7", copyFloorCommand},
      {"backup", "--data DIR --to FOLDER: copy the data folder into FOLDER/BackubData", backupCommand},
      {"restore", "--data DIR --from FOLDER: restore the data folder, keeping a dated safety copy", restoreCommand},
  };
  return table;
}

std::string option(const Args& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return {};
  if (std::next(it) == args.end()) throw std::runtime_error("option " + name + " needs a value");
  return *std::next(it);
}

bool flag(const Args& args, const std::string& name) {
  return std::find(args.begin(), args.end(), name) != args.end();
}

std::vector<std::string> positionals(const Args& args, const std::vector<std::string>& valueOptions) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) == 0) {
      if (std::find(valueOptions.begin(), valueOptions.end(), a) != valueOptions.end()) ++i;
      continue;
    }
    result.push_back(a);
  }
  return result;
}

static void printHelp(std::ostream& out) {
  out << "usage: garma-cli COMMAND ...\n";
  for (const Command& c : commands()) out << "  " << c.name << "  " << c.summary << "\n";
}

int runCli(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    printHelp(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  for (const Command& c : commands()) {
    if (args[0] != c.name) continue;
    try {
      return c.run(Args(args.begin() + 1, args.end()), out);
    } catch (const std::exception& e) {
      err << "garma-cli " << c.name << ": " << e.what() << "\n";
      return 1;
    }
  }
  err << "garma-cli: unknown command '" << args[0] << "' (try --help)\n";
  return 2;
}

}  // namespace cli
