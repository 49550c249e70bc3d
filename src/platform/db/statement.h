// A prepared INSERT of sql.h on a database: the statement executor of the floor copy.
// Every value is a typed :parameter, bound before each execute(); the text is parsed
// once. A parameter's value is brought to its column's type (a number into a whole-
// number field is rounded half to even, "" into a number field is null); columns not
// listed stay empty (an auto-increment column is numbered by the table).
//
// Errors: Error(Syntax) at construction; at execute, Error(NotFound) for an unknown
// column, Error(Argument) for a parameter without value, Error(Convert) for a value the
// column cannot take, and pdx::Error from the table (a duplicate key). A failed execute
// writes nothing.
//
// Who: one thread; the database must outlive the statement.
#pragma once

#include <string>

#include "platform/db/params.h"
#include "platform/db/sql.h"

namespace db {

class Database;

class Statement {
 public:
  Statement(Database& database, const std::string& sql);

  Params& params() { return params_; }
  Param& paramByName(const std::string& name) { return params_.byName(name); }
  const std::string& sql() const { return sql_; }

  // Inserts one row; every cursor on the table sees it at its next access.
  void execute();

 private:
  Database* database_;
  std::string sql_;
  SqlInsert insert_;
  Params params_;
};

}  // namespace db
