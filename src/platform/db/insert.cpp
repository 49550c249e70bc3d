/*
 * Turns named parameters into one table row. The constructor makes a parameter for each column;
 * execute looks the table up again on every call. The row reaches the table only after each column
 * is found and converted, so an earlier error leaves it untouched.
 */
#include "platform/db/insert.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/shared_table.h"
#include "platform/db/values.h"

namespace db {

Insert::Insert(Database& database, std::string table, std::vector<std::string> columns)
    : database_(&database), table_(std::move(table)), columns_(std::move(columns)) {
  params_.rename(columns_);
}

void Insert::execute() {
  std::shared_ptr<SharedTable> table = database_->acquireTable(table_);
  const pdx::Table& t = table->engine();
  pdx::Row row(t.fields().size());
  for (const std::string& column : columns_) {
    int f = t.fieldIndex(column);
    if (f < 0) throw Error(ErrorKind::NotFound, "insert: column '" + column + "' not found in " + table->fileName());
    row[f] = toFieldType(t.fields()[f], params_.valueOf(column));
  }
  table->insert(row, nullptr);
}

}  // namespace db
