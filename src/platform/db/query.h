// A query: the read-only result of a SELECT of sql.h over one table of a database, with
// :parameters. The floors of a project ("select shproje,Tabage from bankvh where
// shproje=:P group by shproje,Tabage order by shproje,Tabage") and every unit of every
// project ("select * from bankvh") with looked-up project texts are its uses.
//
// What: the dataset of dataset.h (navigation, bookmarks, derived fields, data sources; it
// can be the master of a table cursor). The text may be built line by line while the
// query is closed; it is parsed and run at open(). The result follows the table: rows
// written through any cursor of the database are seen at the next access, with the
// current row kept (a grouped result keeps its position). Without ORDER BY the rows come
// in the table's primary order, grouped rows in the order of their group.
//
// Errors: Error(Syntax) at open for a text outside the subset, Error(Argument) for a
// parameter without value or an INSERT opened as a query, Error(NotFound) for unknown
// columns, Error(ReadOnly) for any write.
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
#include "platform/db/sql.h"

namespace db {

class Query : public Dataset, private TableUser {
 public:
  explicit Query(Database& database, std::string name = {});
  ~Query() override;

  // Error(State) while open.
  void setSql(const std::string& text);
  void clearSql() { setSql({}); }
  void addSqlLine(const std::string& line);
  const std::string& sql() const { return sql_; }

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
  bool test(const SqlCondition& c, const pdx::Row& row) const;
  pdx::Value operandValue(const SqlOperand& o, const pdx::Row& row) const;
  int tableField(const std::string& column) const;  // Error(NotFound)

  std::string sql_;
  Params params_;
  std::unique_ptr<SqlSelect> select_;
  std::shared_ptr<SharedTable> shared_;
  std::vector<int> columns_;  // table field of each result column
  std::unordered_map<RecordId, pdx::Row> rows_;
  mutable std::unordered_map<std::string, int> fieldOf_;  // column name as written -> field
};

}  // namespace db
