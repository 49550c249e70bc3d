// The subcommands of garma-cli, declared in one table (commands.cpp). A row names the
// command, says in one line what it does, declares its positional words and its
// options, and points to the function that runs it; the parser (arguments.h) checks
// every call against the row before the function sees it, and the help is printed
// from the rows. To add a subcommand: write `int xCommand(const Parsed&, std::ostream&)`
// in its own x_command.cpp, declare it in commands.cpp and add its row there.
//
// The function writes its output to `out` and returns 0. A wrong command line found
// inside it (a value out of range) throws UsageError; any other failure throws an
// std::exception whose message is printed as one line on stderr.
// Exit status: 0 done, 1 failure, 2 wrong command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace cli {

struct Command {
  std::string name;     // "calc"; a group's member is "group member", e.g. "table dump"
  std::string summary;  // one line for the list of commands
  std::vector<Positional> positionals;
  std::vector<Option> options;
  int (*run)(const Parsed& args, std::ostream& out);
  std::string details;  // more lines for COMMAND --help; may be empty
};

const std::vector<Command>& commands();

// Runs argv[1..] as garma-cli would; used by main and by tests. Returns the exit status.
int runCli(const Args& args, std::ostream& out, std::ostream& err);

// The options most data-folder commands share.
Option dataOption();
Option settingsOption();

}  // namespace cli
