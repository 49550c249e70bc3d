/*
 * Parses one INSERT when constructed, then at each execute builds a full row from the bound
 * parameters and inserts it into the table it acquires from the database.
 */
#include "platform/db/statement.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/shared_table.h"
#include "platform/db/values.h"

namespace db {

Statement::Statement(Database& database, const std::string& sql) : database_(&database), sql_(sql) {
  SqlStatement parsed = parseSql(sql);
  if (!std::holds_alternative<SqlInsert>(parsed))
    throw Error(ErrorKind::Argument, "statement: only an INSERT can be executed; a SELECT is opened as a query");
  insert_ = std::get<SqlInsert>(std::move(parsed));
  params_.rename(insert_.params);
}

void Statement::execute() {
  std::shared_ptr<SharedTable> table = database_->acquireTable(insert_.table);
  const pdx::Table& t = table->engine();
  pdx::Row row(t.fields().size());
  for (std::size_t i = 0; i < insert_.columns.size(); ++i) {
    int f = t.fieldIndex(insert_.columns[i]);
    if (f < 0)
      throw Error(ErrorKind::NotFound,
                  "statement: column '" + insert_.columns[i] + "' not found in " + table->fileName());
    row[f] = toFieldType(t.fields()[f], params_.valueOf(insert_.params[i]));
  }
  // Reached only when every column was found and every value converted, so an earlier throw leaves
  // the table untouched. Null stands where a Table cursor would pass itself.
  table->insert(row, nullptr);
}

}  // namespace db
