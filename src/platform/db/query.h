// A query: a read-only view of one table of a database, in one of the two shapes the
// program asks for, each a typed call rather than a statement text:
//   selectAll(T)                      select * from T
//   selectDistinct(T, {A, B}, A)      select A,B from T where A=:A group by A,B order by A,B
// The floors of a project (Query2) and every unit of every project with looked-up project
// texts (Query1) are its uses.
//
// What: the dataset of dataset.h (navigation, bookmarks, derived fields, data sources; it
// can be the master of a table cursor). The shape may be set while the query is closed;
// the table and its columns are found at open(). The result follows the table: rows
// written through any cursor of the database are seen at the next access, with the
// current row kept (a distinct result keeps its position). selectAll's rows come in the
// table's primary order; selectDistinct's one per distinct value, ascending by its
// columns in order. The match value is the parameter named by its column, read as that
// column's type; an empty value matches nothing.
//
// Errors: Error(Argument) at open for a query with no shape or a parameter without value,
// Error(NotFound) for unknown columns, Error(ReadOnly) for any write, Error(State) for a
// shape changed while open.
//
// Who: one thread.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/db/shared_table.h"

namespace db {

class Query : public Dataset, private TableUser {
 public:
  explicit Query(Database& database, std::string name = {});
  ~Query() override;

  // Error(State) while open.
  void selectAll(std::string table);
  void selectDistinct(std::string table, std::vector<std::string> columns, std::string matchColumn);

  Params& params() { return params_; }
  Param& paramByName(const std::string& name) { return params_.byName(name); }

 protected:
  std::vector<pdx::FieldDef> openSource() override;
  void closeSource() override;
  std::vector<RecordId> fetchRecords() override;
  pdx::Row readRecord(RecordId id) override;

 private:
  void tableChanged() override { markStale(false); }
  std::string label() const override;
  void reshape(std::string table, std::vector<std::string> columns, std::string matchColumn);
  int tableField(const std::string& column) const;  // Error(NotFound)

  std::string table_;
  std::vector<std::string> columnNames_;  // empty: every column (selectAll)
  std::string matchColumn_;               // empty: every row
  Params params_;
  std::shared_ptr<SharedTable> shared_;
  std::vector<int> columns_;  // table field of each result column
  int matchField_ = -1;
  std::unordered_map<RecordId, pdx::Row> rows_;
};

}  // namespace db
