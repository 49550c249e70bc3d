// garma-cli table: look into and change Paradox tables.
//
//   table info FILE [--password P]...                  header facts, fields, keys, indexes
//   table dump FILE [--password P]... [--format csv|json]   every row as UTF-8
//
// Who: called by the command table; output to OUT, failures thrown as exceptions
// (pdx::Error or std::runtime_error with a one-line message).
#pragma once

#include <ostream>

#include "cli/commands.h"

namespace cli {

// Dispatches "info" and "dump" (and the writing subcommands where they exist).
int tableCommand(const Args& args, std::ostream& out);

// Writing subcommands, implemented beside the writer (table_write_command.cpp):
// "table create FILE ..." and "table insert FILE ...". ARGS start after the subcommand.
int tableCreate(const Args& args, std::ostream& out);
int tableInsert(const Args& args, std::ostream& out);

}  // namespace cli
