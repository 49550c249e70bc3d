#include "store/index_rebuild.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/db/dataset.h"
#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/transaction.h"
#include "store/data_module.h"
#include "store/table_sources.h"

namespace store {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// ".XG1", ".X06", ".YG0", ".Y06": an extension of the secondary index family.
bool isIndexExtension(const std::string& ext) {
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (ext.size() != 4 || ext[0] != '.' || (ext[1] != 'X' && ext[1] != 'Y')) return false;
  return (ext[2] == 'G' && std::isalnum(static_cast<unsigned char>(ext[3])) != 0) || (hex(ext[2]) && hex(ext[3]));
}

// An index file of the table at PATH that the table could not read (a damaged one) is
// none of its indexes: it goes, so the new set takes its name rather than a name beside
// it (a damaged .XG1 kept and the new index written as .XG2). The table's readable
// indexes (LIVE) stay for the transaction to replace; a file that was unreadable was
// ignored by every reader already, so removing it first loses nothing after a crash.
void removeUnreadableIndexFiles(const std::string& path, const std::vector<pdx::IndexInfo>& live, pdx::Env& env) {
  const std::string directory = pdx::directoryOf(path);
  const std::string name = pdx::baseName(path);
  const std::string stem = pdx::upperAscii(name.substr(0, name.find_last_of('.')));
  std::vector<std::string> kept;
  for (const pdx::IndexInfo& index : live) {
    const std::string x = pdx::upperAscii(index.fileName);
    kept.push_back(x);
    const std::size_t dot = x.find_last_of('.');
    if (dot != std::string::npos && dot + 1 < x.size()) {
      std::string y = x;
      y[dot + 1] = 'Y';
      kept.push_back(y);
    }
  }
  for (const std::string& file : env.list(directory)) {
    const std::string f = pdx::upperAscii(file);
    const std::size_t dot = f.find_last_of('.');
    if (dot == std::string::npos || f.substr(0, dot) != stem || !isIndexExtension(f.substr(dot))) continue;
    if (std::find(kept.begin(), kept.end(), f) != kept.end()) continue;
    env.remove(directory + "/" + file);
  }
}

void rebuildTable(const std::string& path, const RebuildTable& set, const std::vector<std::string>& passwords,
                  pdx::Env* env) {
  pdx::OpenOptions options;
  options.writable = true;
  options.passwords = passwords;
  options.lockWaitMs = pdx::kLockWaitMs;
  options.env = env;
  std::unique_ptr<pdx::Table> table = pdx::Table::open(path, options);
  removeUnreadableIndexFiles(path, table->indexes(), env ? *env : pdx::Env::real());
  pdx::Transaction transaction(env);
  transaction.join(*table);
  for (const pdx::IndexInfo& old : table->indexes()) table->dropIndex(old.name);
  for (const pdx::IndexSpec& spec : set.indexes) table->createIndex(spec);
  transaction.commit();
}

// Every table of SET must be free before the first is changed: a table held by another
// writer past the lock wait stops the rebuild with nothing changed.
void rebuildAll(const std::vector<const RebuildTable*>& set,
                const std::function<std::string(const std::string&)>& pathOf, const std::vector<std::string>& passwords,
                pdx::Env* env) {
  pdx::Env& files = env ? *env : pdx::Env::real();
  std::vector<std::string> rebuilt;
  for (const RebuildTable* t : set) {
    const std::string path = pathOf(t->table);
    try {
      if (!files.exists(path)) throw pdx::Error(pdx::ErrorKind::NotFound, path + ": no such table");
      pdx::lockTableForWriting(files, path, pdx::kLockWaitMs);
    } catch (const std::exception& e) {
      throw IndexRebuildError(
          "index rebuild stopped before it began, at " + t->table + ": " + e.what() + " (no index was changed)",
          t->table, rebuilt);
    }
  }
  for (const RebuildTable* t : set) {
    try {
      rebuildTable(pathOf(t->table), *t, passwords, env);
    } catch (const std::exception& e) {
      throw IndexRebuildError("index rebuild stopped at " + t->table + ": " + e.what() +
                                  " (tables rebuilt before it: " + joined(rebuilt) + ")",
                              t->table, rebuilt);
    }
    rebuilt.push_back(t->table);
  }
}

}  // namespace

const std::vector<RebuildTable>& rebuildIndexSet() {
  // The building tables first (the data the program can least do without), then the
  // others, each with the secondary indexes of its shipped schema, all maintained.
  static const std::vector<RebuildTable> set = [] {
    std::vector<RebuildTable> out;
    auto add = [&out](const TableSource& t) {
      if (t.indexes.empty()) return;
      for (const RebuildTable& r : out)
        if (db::sameName(r.table, t.fileName)) return;
      RebuildTable r{t.fileName, t.indexes};
      for (pdx::IndexSpec& spec : r.indexes) spec.maintained = true;
      out.push_back(std::move(r));
    };
    const std::vector<TableSource>& tables = dataFolderTables();
    for (const char* first : {"bankvh", "TypMas", "bankfz", "bankjd"})
      if (const TableSource* t = findTableSource(tables, first)) add(*t);
    for (const TableSource& t : tables) add(t);
    return out;
  }();
  return set;
}

void rebuildIndexes(const std::string& folder, const std::vector<std::string>& passwords, pdx::Env* env,
                    const std::vector<std::string>& only) {
  std::vector<const RebuildTable*> set;
  for (const RebuildTable& t : rebuildIndexSet()) {
    bool wanted = only.empty();
    for (const std::string& name : only) wanted = wanted || db::sameName(name, t.table);
    if (wanted) set.push_back(&t);
  }
  rebuildAll(
      set,
      [&folder, env](const std::string& table) {
        // The file as the folder spells it, as the data module finds it.
        const std::string found = pdx::findFileNoCase(env ? *env : pdx::Env::real(), folder, table);
        return (!folder.empty() && folder.back() == '/' ? folder : folder + "/") + (found.empty() ? table : found);
      },
      passwords, env);
}

void bazsazidade(TDM1& DM1, std::span<db::Dataset* const> otherCursors) {
  for (db::Dataset* d : otherCursors)
    if (d) d->close();
  for (db::Table* t : {&DM1.Table1, &DM1.Table9, &DM1.Table3, &DM1.Table6, &DM1.Table4, &DM1.Table11, &DM1.Table5,
                       &DM1.Table10, &DM1.Table14})
    t->close();
  DM1.Database1.close();
  std::vector<const RebuildTable*> set;
  for (const RebuildTable& t : rebuildIndexSet()) set.push_back(&t);
  rebuildAll(
      set, [&DM1](const std::string& table) { return DM1.Database1.tablePath(table); }, DM1.Session.passwords(),
      DM1.Database1.env());
}

}  // namespace store
