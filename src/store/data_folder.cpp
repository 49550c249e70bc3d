#include "store/data_folder.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/folder_files.h"
#include "store/table_sources.h"

namespace store {

namespace fs = std::filesystem;

namespace {

std::string stem(const std::string& fileName) { return fs::path(fileName).stem().string(); }

// The rows of FOLDER/<table>.csv; none when the file does not exist.
std::vector<pdx::Row> rowsOf(const TableSource& table, const fs::path& folder) {
  fs::path csvPath = folder / (stem(table.fileName) + ".csv");
  std::error_code ec;
  if (!fs::exists(csvPath, ec)) return {};
  const std::string where = csvPath.string();
  return tableRows(table, parseCsv(readTextFile(where), where), where);
}

bool tableFileExtension(std::string ext) {
  ext = db::lowerAscii(ext);
  if (ext == ".db" || ext == ".px" || ext == ".mb" || ext == ".val" || ext == ".tv") return true;
  return ext.size() == 4 && (ext[1] == 'x' || ext[1] == 'y');  // secondary index files
}

// Files that belong to the table BASE in FOLDER (its .DB, .PX, .MB, index files),
// whatever the case of their names.
std::vector<fs::path> filesOfTable(const fs::path& folder, const std::string& base) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return found;
  const std::string want = db::lowerAscii(base);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (db::lowerAscii(entry.path().stem().string()) == want && tableFileExtension(entry.path().extension().string()))
      found.push_back(entry.path());
  }
  return found;
}

MadeTable makeTable(const TableSource& table, const std::string& path, const std::vector<pdx::Row>& rows,
                    const DataFolderOptions& options, pdx::Env* env) {
  if (table.password && options.password.empty())
    throw std::runtime_error(table.fileName + " is protected and no session password was given");
  pdx::CreateOptions create;
  create.env = env;
  if (table.password) create.password = options.password;
  pdx::Table::create(path, table.schema, create);

  pdx::OpenOptions open;
  open.writable = true;
  open.env = env;
  open.lockWaitMs = pdx::kLockWaitMs;
  if (table.password) open.passwords = {options.password};
  auto engine = pdx::Table::open(path, open);
  pdx::Transaction transaction(env);
  transaction.join(*engine);
  for (const pdx::Row& row : rows) engine->insert(row);
  for (const pdx::IndexSpec& index : table.indexes) engine->createIndex(index);
  transaction.commit();
  return {path, rows.size()};
}

}  // namespace

std::vector<MadeTable> makeDataFolder(const DataFolderOptions& options, std::string* safetyFolder) {
  const fs::path sources(options.sources);
  const fs::path target(options.target);
  std::vector<TableSource> tables = readTableSources((sources / "schema").string());

  // Read every source before touching the target, so bad sources change nothing.
  struct Planned {
    const TableSource* table;
    std::vector<pdx::Row> rows;
  };
  std::vector<Planned> plan;
  const TableSource* marker = nullptr;
  for (const TableSource& t : tables) {
    if (db::sameName(stem(t.fileName), kProgramTable)) {
      marker = &t;
      continue;
    }
    Planned p{&t, rowsOf(t, sources / "tables")};
    if (options.demo) {
      std::vector<pdx::Row> demo = rowsOf(t, sources / "demo");
      p.rows.insert(p.rows.end(), demo.begin(), demo.end());
    }
    plan.push_back(std::move(p));
  }
  std::vector<pdx::Row> markerRows;
  if (!options.programDb.empty()) {
    if (!marker) throw std::runtime_error((sources / "schema").string() + ": no schema of the marker table program");
    markerRows = rowsOf(*marker, sources / "tables");
  }

  // Every new table is made in memory first, so a fault in the sources or the engine
  // changes nothing on disk; then its files go into the folder in one commit.
  pdx::MemoryEnv staging;
  const std::string stagingFolder = "/staging";
  std::vector<MadeTable> made;
  for (const Planned& p : plan) {
    MadeTable t = makeTable(*p.table, stagingFolder + "/" + p.table->fileName, p.rows, options, &staging);
    t.path = (target / p.table->fileName).string();
    made.push_back(std::move(t));
  }

  std::error_code ec;
  fs::create_directories(target, ec);
  if (!fs::is_directory(target)) throw std::runtime_error(target.string() + ": cannot make the folder");
  pdx::Env& files = options.env ? *options.env : pdx::Env::real();

  // The old files of the tables being made, each table held for writing until the end:
  // refused, with nothing changed, while another program writes one past the lock wait.
  std::vector<std::unique_ptr<pdx::FileLock>> held;
  std::vector<fs::path> old, foreign;
  for (const Planned& p : plan) {
    const std::vector<fs::path> tableFiles = filesOfTable(target, stem(p.table->fileName));
    if (tableFiles.empty()) continue;
    if (!options.replace)
      throw std::runtime_error(target.string() + " already holds " + tableFiles.front().filename().string() +
                               " (replace it with --replace)");
    try {
      held.push_back(pdx::lockTableForWriting(files, (target / p.table->fileName).string(), pdx::kLockWaitMs));
    } catch (const pdx::Error& e) {
      if (e.kind() != pdx::ErrorKind::Locked) throw;
      throw std::runtime_error("cannot replace " + p.table->fileName + " in " + target.string() +
                               ": another program is writing it (" + e.what() + "); nothing was changed");
    }
    for (const fs::path& f : tableFiles) {
      // Validity files are never the engine's to touch; they go after the commit.
      const std::string ext = db::lowerAscii(f.extension().string());
      (ext == ".val" || ext == ".tv" ? foreign : old).push_back(f);
    }
  }
  // Replacing keeps the folder's tables as they were in a dated copy beside it first.
  if (!old.empty()) {
    try {
      const std::string copy = makeSafetyCopy(target.string(), "replace", options.env);
      if (safetyFolder) *safetyFolder = copy;
    } catch (const FolderCopyError& e) {
      throw std::runtime_error(std::string(e.what()) + "; nothing was replaced");
    }
  }

  pdx::Transaction commit(options.env);
  std::set<std::string> written;
  for (const std::string& path : staging.paths()) {
    const std::string name = pdx::baseName(path);
    if (pdx::directoryOf(path) != stagingFolder || !pdx::journal::isStageableName(name)) continue;
    const std::string to = (target / name).string();
    if (options.replace)
      commit.stage(to, staging.readFile(path));
    else
      commit.stageNew(to, staging.readFile(path));
    written.insert(name);
  }
  for (const fs::path& f : old)
    if (!written.count(f.filename().string())) commit.stageRemove(f.string());
  try {
    commit.commit();
  } catch (const pdx::Error& e) {
    throw std::runtime_error("cannot write the new tables into " + target.string() + ": " + e.what() +
                             "; nothing was changed");
  }
  for (const fs::path& f : foreign) fs::remove(f, ec);
  held.clear();

  if (!options.programDb.empty()) {
    const fs::path path(options.programDb);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    for (const fs::path& stale :
         filesOfTable(path.parent_path().empty() ? "." : path.parent_path(), path.stem().string()))
      fs::remove(stale);  // the marker is always made afresh
    made.push_back(makeTable(*marker, path.string(), markerRows, options, options.env));
  }
  return made;
}

}  // namespace store
