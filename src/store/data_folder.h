// Making a data folder from its sources: every table of the schema folder with its
// fields, key, secondary indexes and protection, filled with the shipped rows (and,
// on request, the demo project), and the start-up marker table for the executables'
// folder.
//
// Sources folder layout: schema/<Table>.json, tables/<Table>.csv (shipped rows),
// demo/<Table>.csv (demo rows, added after the shipped ones). The marker table
// (schema/program.json, tables/program.csv) is made only where PROGRAM_DB says.
//
// Errors: std::runtime_error naming the file and the fault (unreadable or inconsistent
// sources, a target that already holds a table, a protected table without a password);
// pdx::Error from the table engine. Each table is written in one transaction, so a
// failure leaves whole tables only: the ones made before it and none half-filled.
//
// Who: one thread; nothing else may use the target folder meanwhile.
#pragma once

#include <string>
#include <vector>

namespace pdx {
class Env;
}

namespace store {

struct DataFolderOptions {
  std::string sources;    // folder with schema/, tables/, demo/
  std::string target;     // the data folder; created when missing
  bool demo = false;      // add the rows of demo/
  bool replace = false;   // remove the files of the tables to make first (only those)
  std::string password;   // session password for the protected tables
  std::string programDb;  // path of the marker table to make; empty = not made
  pdx::Env* env = nullptr;
};

struct MadeTable {
  std::string path;
  std::size_t rows = 0;
};

// Makes the folder; returns the tables made, in the order made.
std::vector<MadeTable> makeDataFolder(const DataFolderOptions& options);

// The name of the marker table's schema and rows ("program").
inline constexpr const char* kProgramTable = "program";

}  // namespace store
