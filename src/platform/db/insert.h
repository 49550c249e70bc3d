// A prepared insert of one row into one table of a database, as a typed call:
//   Insert(database, T, {A, B})  does  insert into T (A, B) values (:A, :B)
// Every value is a typed parameter named by its column, bound before each execute(); it
// never becomes statement text, so a name holding quotes is stored as it is. A value is
// brought to its column's type (a number into a whole-number field is rounded half to
// even, "" into a number field is null); columns not listed stay empty (an
// auto-increment column is numbered by the table).
//
// Errors: at execute, Error(NotFound) for an unknown column, Error(Argument) for a
// parameter without value, Error(Convert) for a value the column cannot take, and
// pdx::Error from the table (a duplicate key). A failed execute writes nothing.
//
// Who: one thread; the database must outlive the insert.
#pragma once

#include <string>
#include <vector>

#include "platform/db/params.h"

namespace db {

class Database;

class Insert {
 public:
  Insert(Database& database, std::string table, std::vector<std::string> columns);

  Params& params() { return params_; }
  Param& paramByName(const std::string& name) { return params_.byName(name); }
  const std::vector<std::string>& columns() const { return columns_; }

  // Inserts one row; every cursor on the table sees it at its next access.
  void execute();

 private:
  Database* database_;
  std::string table_;
  std::vector<std::string> columns_;
  Params params_;
};

}  // namespace db
