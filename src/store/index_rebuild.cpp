#include "store/index_rebuild.h"

#include "platform/db/dataset.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/transaction.h"
#include "store/data_module.h"

namespace store {

namespace {

// A table another writer holds is reported at once, as the data module's cursors do.
constexpr int kLockWaitMs = 0;

pdx::IndexSpec index(const char* name, std::vector<std::string> fields) {
  return pdx::IndexSpec{name, std::move(fields), /*caseInsensitive=*/true, /*maintained=*/true};
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

void rebuildTable(const std::string& path, const RebuildTable& set, const std::vector<std::string>& passwords,
                  pdx::Env* env) {
  pdx::OpenOptions options;
  options.writable = true;
  options.passwords = passwords;
  options.lockWaitMs = kLockWaitMs;
  options.env = env;
  std::unique_ptr<pdx::Table> table = pdx::Table::open(path, options);
  pdx::Transaction transaction(env);
  transaction.join(*table);
  for (const pdx::IndexInfo& old : table->indexes()) table->dropIndex(old.name);
  for (const pdx::IndexSpec& spec : set.indexes) table->createIndex(spec);
  transaction.commit();
}

}  // namespace

const std::vector<RebuildTable>& rebuildIndexSet() {
  static const std::vector<RebuildTable> set = {
      {"bankvh.DB",
       {index("IDXVH", {"shproje", "shsk", "shvahed"}), index("IPSTV", {"shproje", "shsk", "Tabage", "shvahed"}),
        index("IPT", {"shproje", "Tabage"}), index("ISHS", {"shproje", "shsk"}), index("ISHP", {"shproje"})}},
      {"TypMas.DB", {index("IST", {"Shproje", "Type"})}},
      {"bankfz.DB",
       {index("IDXFZ", {"shproje", "shsk", "shvahed", "Codefaza"}), index("IDXFZ1", {"shproje", "shsk", "shvahed"}),
        index("IPSTV", {"shproje", "shsk", "Tabage", "shvahed"}),
        index("IPSTVF", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza"}), index("IFz", {"faza"})}},
      {"bankjd.DB",
       {index("IDXJD1", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza", "Id_jedar", "Id_njedar", "Id_gjedar"}),
        index("IDXJEDAR", {"shproje", "shsk", "shvahed", "Codefaza"}),
        index("IPSTVF", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza"})}},
  };
  return set;
}

void bazsazidade(TDM1& DM1, std::span<db::Dataset* const> otherCursors) {
  for (db::Dataset* d : otherCursors)
    if (d) d->close();
  for (db::Table* t : {&DM1.Table1, &DM1.Table9, &DM1.Table3, &DM1.Table6, &DM1.Table4, &DM1.Table11, &DM1.Table5,
                       &DM1.Table10, &DM1.Table14})
    t->close();
  DM1.Database1.close();

  pdx::Env* env = DM1.Database1.env();
  pdx::Env& files = env ? *env : pdx::Env::real();
  const std::vector<std::string>& passwords = DM1.Session.passwords();
  const auto& set = rebuildIndexSet();
  std::vector<std::string> rebuilt;

  // Every table must be free before the first is changed: a table held by another
  // writer stops the rebuild with nothing changed.
  for (const RebuildTable& t : set) {
    const std::string path = DM1.Database1.tablePath(t.table);
    try {
      if (!files.exists(path)) throw pdx::Error(pdx::ErrorKind::NotFound, path + ": no such table");
      pdx::lockTableForWriting(files, path, kLockWaitMs);
    } catch (const std::exception& e) {
      throw IndexRebuildError("index rebuild stopped before it began, at " + t.table + ": " + e.what() +
                                  " (no index was changed)",
                              t.table, rebuilt);
    }
  }
  for (const RebuildTable& t : set) {
    try {
      rebuildTable(DM1.Database1.tablePath(t.table), t, passwords, env);
    } catch (const std::exception& e) {
      throw IndexRebuildError("index rebuild stopped at " + t.table + ": " + e.what() +
                                  " (tables rebuilt before it: " + joined(rebuilt) + ")",
                              t.table, rebuilt);
    }
    rebuilt.push_back(t.table);
  }
}

}  // namespace store
