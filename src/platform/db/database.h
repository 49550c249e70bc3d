// A database: a named connection (the program uses "Rof") to a directory of Paradox
// tables, on a session that supplies the passwords.
//
// What: the directory and a parameter list; open and close (closing closes every cursor
// and query built on it, discarding their pending edits, and rolls back a running
// transaction); one shared pdx::Table per file, so every cursor on a file sees the
// others' writes; table names matched without regard to case ("bankvh" and "Bankvh.db"
// name the same file); index maintenance on a table no cursor has open; transactions
// spanning every table written between startTransaction() and commit().
//
// Opening a cursor on a closed database opens the database. The directory cannot change
// while the database is open.
//
// Sharing the folder: tables are opened without a lock; a write takes the table's lock
// (waiting up to lockWaitMs, kWriteLockWaitMs unless set, then pdx::Error(Locked)),
// first catches up with what other programs committed, and holds the lock until the
// write, or the running transaction, ends. So two copies of the program (or the
// program and garma-cli) can have one folder open; each sees the other's committed
// rows when a cursor is opened again or refreshed. A folder or table that cannot be
// written opens for reading: every write fails with pdx::Error(ReadOnly).
//
// Errors: db::Error (NotOpen: no directory; State: directory change while open, nested
// transaction; InUse: index change on a table a cursor has open); pdx::Error passes
// through (a missing or damaged table, a wrong password, a lock held elsewhere).
//
// Who: one thread. The session must outlive the database; cursors may outlive it (they
// are closed and can no longer be opened).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace pdx {
class Env;
class FileLock;
class Transaction;
}  // namespace pdx

namespace db {

class Dataset;
class Session;
class SharedTable;

class Database {
 public:
  explicit Database(Session& session, std::string databaseName = "Rof");
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& databaseName() const { return name_; }
  Session& session() const { return *session_; }

  // The folder of the tables. Error(State) while open.
  void setDirectory(const std::string& directory);
  // The directory set, else the value of the last "PATH=" parameter, else "".
  std::string directory() const;
  std::vector<std::string>& params() { return params_; }
  const std::vector<std::string>& params() const { return params_; }

  // File-system seam handed to the table engine (nullptr = the real file system).
  void setEnv(pdx::Env* env) { env_ = env; }
  pdx::Env* env() const { return env_; }
  // How long a write waits for another program writing the same table.
  static constexpr int kWriteLockWaitMs = pdx::kLockWaitMs;
  void setLockWaitMs(int ms) { lockWaitMs_ = ms; }
  // True when the folder of the tables cannot be written (read-only media, no write
  // permission): everything can be read, nothing written.
  bool readOnly() const;

  void open();
  void close();
  bool isOpen() const { return open_; }

  // The path of TABLE_NAME in the directory (".DB" added when it has no extension; an
  // existing file whose name differs only in case is preferred). A name that is already
  // a path is kept as it is.
  std::string tablePath(const std::string& tableName) const;
  // The shared table of TABLE_NAME, opened when no cursor has it (the database is opened
  // first when closed).
  std::shared_ptr<SharedTable> acquireTable(const std::string& tableName);

  // Index maintenance on a table that no cursor or query of this database has open.
  std::vector<pdx::IndexInfo> indexes(const std::string& tableName);
  void dropIndex(const std::string& tableName, const std::string& indexName);
  void createIndex(const std::string& tableName, const pdx::IndexSpec& spec);

  // Every write through this database from startTransaction() to commit() is made durable
  // together, or (rollback(), a failed commit, close()) not at all; cursors then see the
  // tables as they were.
  void startTransaction();
  void commit();
  void rollback();
  bool inTransaction() const { return static_cast<bool>(transaction_); }
  // Takes TABLE_NAME into the running transaction before its first write: its lock is
  // taken now (waiting as a write does) and held to the end of the transaction, and the
  // table first catches up with other programs' commits (its cursors fetch again). What
  // the transaction then reads of it stays true until it commits: a check made here
  // ("the floor is still empty") cannot be overtaken by another program's save.
  // Error(State) without a running transaction.
  void holdInTransaction(const std::string& tableName);

  // The cursors and queries built on this database.
  const std::vector<Dataset*>& datasets() const { return datasets_; }

 private:
  friend class Dataset;
  friend class SharedTable;
  friend class ConsistentRead;
  friend class SeenState;
  // Catches every table a cursor has open up with what other programs committed.
  void refreshOpenTables();
  void registerDataset(Dataset* d);
  void unregisterDataset(Dataset* d);
  void joinTransaction(SharedTable& table);
  bool joined(const SharedTable& table) const;
  void endTransaction(bool committed);
  template <class Fn>
  auto withIdleTable(const std::string& tableName, Fn fn);

  Session* session_;
  std::string name_;
  std::string directory_;
  std::vector<std::string> params_;
  pdx::Env* env_ = nullptr;
  int lockWaitMs_ = kWriteLockWaitMs;
  bool open_ = false;
  std::vector<Dataset*> datasets_;
  std::map<std::string, std::weak_ptr<SharedTable>> tables_;  // by lower-case path
  std::unique_ptr<pdx::Transaction> transaction_;
  std::vector<std::shared_ptr<SharedTable>> joined_;  // tables in the transaction
};

// Held while several tables of a database are read as one committed state (a
// project's tree, a booklet, a report): no other program's commit lands between two of
// the reads, so a reader never sees half of another program's save. Taking it first
// brings every table the database has open up to that state (their cursors fetch again).
// Hold it for the reads only, never across a wait for the user, and write nothing
// while it is held (a commit needs the folder this holds). Nests.
// Throws pdx::Error (Locked) when another program keeps the folder busy past
// pdx::kLockWaitMs.
class ConsistentRead {
 public:
  explicit ConsistentRead(Database& database);
  ~ConsistentRead();
  ConsistentRead(const ConsistentRead&) = delete;
  ConsistentRead& operator=(const ConsistentRead&) = delete;

 private:
  std::unique_ptr<pdx::FileLock> lock_;
};

// What the tables a database has open held at one moment (when the user chose from a
// window's grids). A write that must rest on what the user saw checks it before its
// commit: when one of those tables has since caught up with another program's commit
// (a restore, a deletion elsewhere), the choice was made from rows no longer stored.
class SeenState {
 public:
  explicit SeenState(const Database& database);
  // Throws Error(Changed) when a table open at construction has been read again since.
  void requireCurrent() const;

 private:
  std::vector<std::pair<std::weak_ptr<SharedTable>, std::uint64_t>> loads_;
};

// Opens the table at PATH for a cursor outside any database (the program's own marker
// table beside the executable), with these passwords.
std::shared_ptr<SharedTable> openTableFile(const std::string& path, const std::vector<std::string>& passwords = {},
                                           pdx::Env* env = nullptr);

// Runs WRITE inside one transaction of DATABASE: committed when it returns, rolled back
// when it (or the commit) throws. Returns what WRITE returns. With SEEN, the transaction
// is rolled back with Error(Changed) when the tables changed under the user's choice
// (checked after WRITE, while every table written is held).
template <class Fn>
auto inOneTransaction(Database& database, Fn write, const SeenState* seen = nullptr) {
  database.startTransaction();
  try {
    auto result = write();
    if (seen) seen->requireCurrent();
    database.commit();
    return result;
  } catch (...) {
    if (database.inTransaction()) database.rollback();
    throw;
  }
}

}  // namespace db
