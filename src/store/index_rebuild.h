// The index rebuild (`bazsazidade`): drops every secondary index of each table the
// program opens by an index (those whose shipped schema, store/table_sources.h, names
// secondary indexes: the unit, layer-set, space and wall tables, the equipment table,
// the space names and the dictionary) and creates the schema's set again, the repair
// after damaged or missing index files. No row changes; primary keys stay; the tables
// without secondary indexes are not touched.
//
// Sequence: the given cursors (the booklet's) and the data module's connection are
// closed (it stays closed: the main window re-opens it when it is activated again); all
// the tables must be free (no other writer holds one), else nothing is changed; then
// table by table, bankvh.DB, TypMas.DB, bankfz.DB, bankjd.DB first, then the others, the old
// indexes are dropped and the set created in one commit, so a table has either its old
// indexes or the whole new set, also after a crash. An index that is not in the set
// (one added by hand) is dropped and not recreated; running it twice leaves what
// running it once leaves.
//
// Errors: IndexRebuildError naming the table it stopped at, the tables already rebuilt
// (they keep their new set) and the cause (a table held open elsewhere, a damaged or
// missing file).
//
// Who: one thread, with no cursor of the data module in use.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pdx/table.h"

namespace db {
class Dataset;
}

namespace store {

class TDM1;

struct RebuildTable {
  std::string table;                    // "bankvh.DB"
  std::vector<pdx::IndexSpec> indexes;  // in creation order
};

// The index set, in the order the tables are rebuilt.
const std::vector<RebuildTable>& rebuildIndexSet();

class IndexRebuildError : public std::runtime_error {
 public:
  IndexRebuildError(const std::string& message, std::string table, std::vector<std::string> rebuilt)
      : std::runtime_error(message), table_(std::move(table)), rebuilt_(std::move(rebuilt)) {}
  const std::string& table() const { return table_; }
  const std::vector<std::string>& rebuilt() const { return rebuilt_; }

 private:
  std::string table_;
  std::vector<std::string> rebuilt_;
};

// Rebuilds the indexes of DM1's data folder; OTHER_CURSORS are closed first.
void bazsazidade(TDM1& DM1, std::span<db::Dataset* const> otherCursors = {});

// The same for the tables of the data folder FOLDER, with no connection open on it:
// all of rebuildIndexSet(), or only those named in ONLY (as the set names them). Waits
// up to pdx::kLockWaitMs for another writer of each table.
void rebuildIndexes(const std::string& folder, const std::vector<std::string>& passwords, pdx::Env* env = nullptr,
                    const std::vector<std::string>& only = {});

}  // namespace store
