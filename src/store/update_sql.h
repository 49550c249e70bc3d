// The statement executor of the floor copy (`UpdateSQL1` of the data module): one
// prepared insert per building table ("insert into bankvh (Shsk, Tabage, Shproje, ...)
// values (:Shsk, :Tabage, :Shproje, ...)" and the same for bankfz and bankjd), every
// value a typed parameter named by its field, never statement text.
//
// The copy of a row takes every field the floor copy carries from the source row of
// the same table, as the source holds it (an empty number as 0, an empty text as ""),
// with `Shsk` and `Tabage` given anew; `No` is numbered by the table.
//
// Errors: db::Error (a missing column, a value the column cannot take) and pdx::Error
// (the table) from execute; a failed insert writes nothing.
// Who: one thread; the database must outlive it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/insert.h"

namespace db {
class Database;
class Dataset;
}  // namespace db

namespace store {

class UpdateSQL {
 public:
  explicit UpdateSQL(db::Database& database);

  // The fields each insert carries, in statement order (parameters have the same names).
  static const std::vector<std::string>& unitFields();
  static const std::vector<std::string>& spaceFields();
  static const std::vector<std::string>& wallFields();

  db::Insert& unitInsert() { return unit_; }
  db::Insert& spaceInsert() { return space_; }
  db::Insert& wallInsert() { return wall_; }

  // Inserts a copy of SOURCE's current row (a unit, space or wall cursor) into the same
  // table with SHSK and TABAGE in place of its own.
  void copyUnit(db::Dataset& source, double shsk, double tabage);
  void copySpace(db::Dataset& source, double shsk, double tabage);
  void copyWall(db::Dataset& source, double shsk, double tabage);

 private:
  db::Insert unit_, space_, wall_;
};

}  // namespace store
