// Table passwords of the table commands, given without showing them to other users:
// --password P stands in the command line (seen in `ps`), --password-file FILE holds one
// password on its first line, GARMA_PASSWORD in the environment one more. No message
// ever prints a password.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"

namespace cli {

inline constexpr const char* kPasswordVariable = "GARMA_PASSWORD";

Option passwordFileOption();

// Every password given, to try in turn on a protected table: each --password, the
// first line of --password-file, then GARMA_PASSWORD. Throws when the file cannot be
// read or is empty.
std::vector<std::string> givenPasswords(const Parsed& args);

// The one password a new table is protected with: --password or --password-file (not
// both), else GARMA_PASSWORD, else none (""). Throws UsageError when both are given.
std::string newTablePassword(const Parsed& args);

}  // namespace cli
