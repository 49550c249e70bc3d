// One open table file shared by every cursor and query of a database that reads it, so
// that a row written through one cursor is seen by the others.
//
// What: owns the pdx::Table; writes go through here, which joins the database's running
// transaction first (when there is one) and afterwards tells every other user that the
// table changed (they fetch their sets again at their next access).
//
// Other programs may write the same file meanwhile: the engine takes the table's lock
// for each write only, catching up with their commits first; refresh() catches up
// without writing. Either way, when rows changed underneath, every user is told.
//
// Who: one thread. Held by shared_ptr: the database keeps only a weak reference, so the
// file is closed when its last cursor closes (a running transaction keeps it open until
// it ends).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pdx/table.h"

namespace db {

class Database;

// A reader of a shared table that wants to hear about writes made by others.
class TableUser {
 public:
  virtual ~TableUser() = default;
  virtual void tableChanged() = 0;
};

class SharedTable : public std::enable_shared_from_this<SharedTable> {
 public:
  // DATABASE may be null (a table opened by path, outside any database).
  SharedTable(Database* database, std::string path, std::unique_ptr<pdx::Table> table);
  SharedTable(const SharedTable&) = delete;
  SharedTable& operator=(const SharedTable&) = delete;

  const std::string& path() const { return path_; }
  pdx::Table& engine() const { return *table_; }
  // The file name as stored on disk ("bankvh.DB").
  std::string fileName() const;

  void addUser(TableUser* user);
  void removeUser(TableUser* user);
  bool inUse() const { return !users_.empty(); }

  // Writes; SOURCE (may be null) is not told about its own write.
  pdx::RowId insert(const pdx::Row& row, const TableUser* source);
  void update(pdx::RowId id, const pdx::Row& row, const TableUser* source);
  void remove(pdx::RowId id, const TableUser* source);
  // Tells every user that the rows changed behind their backs (after a rollback).
  void changedOutside() { tellUsers(nullptr); }
  // Reads the file again when another program committed to it since (not while the
  // table takes part in a running transaction); users are told. True when it changed.
  bool refresh();
  // Joins the database's running transaction now (Database::holdInTransaction); users
  // are told when joining caught up with other programs' commits.
  void holdForTransaction();
  void databaseGone() { database_ = nullptr; }

 private:
  void beforeWrite();
  // After a write by SOURCE: when the write first caught up with other programs'
  // commits, every user (SOURCE too) must fetch again.
  void afterWrite(const TableUser* source, std::uint64_t loadsBefore);
  template <class Fn>
  auto written(const TableUser* source, Fn fn);
  void tellUsers(const TableUser* source);

  Database* database_;
  std::string path_;
  std::unique_ptr<pdx::Table> table_;
  std::vector<TableUser*> users_;
};

}  // namespace db
