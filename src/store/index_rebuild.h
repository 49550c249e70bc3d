// The index rebuild (`bazsazidade`): drops every secondary index of the unit, layer-set,
// space and wall tables and creates the program's own set again, the repair after
// damaged or missing index files. No row changes; primary keys stay; the other tables
// of the folder are not touched.
//
// Sequence: the given cursors (the booklet's) and the data module's connection are
// closed (it stays closed: the main window re-opens it when it is activated again); all
// four tables must be free (no other writer holds one), else nothing is changed; then
// table by table, in the order bankvh.DB, TypMas.DB, bankfz.DB, bankjd.DB, the old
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

}  // namespace store
