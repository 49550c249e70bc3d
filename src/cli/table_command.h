// garma-cli table: look into and change Paradox tables.
//
//   table info FILE [--password P]...                      header facts, fields, keys, indexes
//   table dump FILE [--password P]... [--format csv|json]  every row as UTF-8
//   table create FILE --schema SCHEMA.json [--rows ROWS.json] [--password P]
//   table insert FILE --rows ROWS.json [--password P]...
//
// Who: rows of the command table; output to OUT, failures thrown as exceptions
// (pdx::Error or std::runtime_error with a one-line message).
#pragma once

#include <ostream>

#include "cli/arguments.h"

namespace cli {

// Reading, in table_command.cpp.
int tableInfo(const Parsed& args, std::ostream& out);
int tableDump(const Parsed& args, std::ostream& out);
// Writing, beside the writer (table_write_command.cpp).
int tableCreate(const Parsed& args, std::ostream& out);
int tableInsert(const Parsed& args, std::ostream& out);

}  // namespace cli
