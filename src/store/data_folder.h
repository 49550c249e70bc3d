// Making a data folder from its sources: every table of the schema folder with its
// fields, key, secondary indexes and protection, filled with the shipped rows (and,
// on request, the demo project), and the start-up marker table for the executables'
// folder.
//
// Sources folder layout: schema/<Table>.json, tables/<Table>.csv (shipped rows),
// demo/<Table>.csv (demo rows, added after the shipped ones). The marker table
// (schema/program.json, tables/program.csv) is made only where PROGRAM_DB says.
//
// All or nothing: the tables are made in memory, then written into the folder in one
// commit, which also removes the old files of the tables it replaces; a failure or a
// crash at any moment leaves the folder's tables all as they were or all new. Before
// replacing, the folder's tables are copied into a dated safety folder beside it
// ("DataBase-before-replace-20261218-101500", made whole under a temporary name first,
// as restore's is), and each table replaced is held for writing, waiting up to
// pdx::kLockWaitMs for another writer.
//
// Errors: std::runtime_error naming the file and the fault (unreadable or inconsistent
// sources, a target that already holds a table, a protected table without a password,
// a table another program writes, a failed safety copy or commit), each with nothing
// changed; pdx::Error from the table engine.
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
  bool replace = false;   // replace the files of the tables made (only those)
  std::string password;   // session password for the protected tables
  std::string programDb;  // path of the marker table to make; empty = not made
  pdx::Env* env = nullptr;
};

struct MadeTable {
  std::string path;
  std::size_t rows = 0;
};

// Makes the folder; returns the tables made, in the order made. SAFETY_FOLDER, when
// given, receives the safety copy's path ("" when nothing was replaced).
std::vector<MadeTable> makeDataFolder(const DataFolderOptions& options, std::string* safetyFolder = nullptr);

// The name of the marker table's schema and rows ("program").
inline constexpr const char* kProgramTable = "program";

}  // namespace store
