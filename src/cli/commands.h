// Subcommands of garma-cli. Each takes its arguments (after the subcommand's own
// name), writes its output to `out`, and returns the process exit code. Failures throw
// std::exception; main prints the message as one line on stderr and exits with 1.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

struct Command {
  const char* name;     // "table", "calc", ...
  const char* summary;  // one line for --help
  int (*run)(const Args& args, std::ostream& out);
};

const std::vector<Command>& commands();
// Runs argv[1..] as garma-cli would; used by main and by tests.
int runCli(const Args& args, std::ostream& out, std::ostream& err);

// Small argument helpers shared by the subcommands.
// Value of "--name VALUE"; empty when absent. Throws when the value is missing.
std::string option(const Args& args, const std::string& name);
bool flag(const Args& args, const std::string& name);
// Arguments that are neither options nor option values (name -> takes a value).
std::vector<std::string> positionals(const Args& args, const std::vector<std::string>& valueOptions);

}  // namespace cli
