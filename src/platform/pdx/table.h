// A Paradox table (.DB with its .PX, .MB and secondary index files), opened whole.
//
// What: open reads the table into memory (records kept as their raw bytes, decoded on
// access); writes change the memory image and are written back as complete, valid
// Paradox files when the change is committed, either at once (each write is its own
// transaction) or as part of a Transaction spanning several tables.
//
// Who: one thread. Several Table objects may be open on different tables; the program
// must not open the same table twice for writing in one process (the db layer shares
// one Table per file). A writer holds the table's lock while the table is open
// (OpenOptions::holdLock) or only while it writes; another writer waits for, or fails
// on, the lock (OpenOptions::lockWaitMs). Readers take no table lock: every read of the
// files (open, refresh) happens under the folder's shared lock, so it sees whole
// commits only.
//
// A table or data folder that cannot be written (read-only media, no write permission)
// opens for reading even when writing was asked for; then writable() is false and
// every write throws Error(ReadOnly) saying why, changing nothing.
//
// Rows are named by RowId: a number that stays valid for the life of this object,
// whatever inserts, deletes and index changes happen around it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/value.h"

namespace pdx {

class Env;
class Transaction;

using RowId = std::uint64_t;

struct TableInfo {
  int fileVersionId = 0;  // header byte 0x39 (3 = 3.0 ... 12 = 7.x)
  int fileType = 0;       // 0 keyed, 2 unkeyed
  int blockSize = 0;      // bytes
  int recordSize = 0;
  int headerSize = 0;
  int codePage = 0;         // 0x6A (v4+), else derived from the sort-order byte
  int sortOrder = 0;        // byte 0x29
  std::string sortOrderId;  // e.g. "ANSIINTL", "BLWINAR0" (v4+)
  bool encrypted = false;
  std::int32_t autoIncrement = 0;  // last value handed out
};

struct IndexInfo {
  std::string name;         // as stored; single-field case-sensitive: the field name
  std::vector<int> fields;  // field numbers (0-based) in index order
  bool caseInsensitive = false;
  bool maintained = true;
  bool descending = false;
  bool unique = false;
  std::string fileName;  // e.g. "bankjd.XG0" (empty while not yet written)
};

struct IndexSpec {
  std::string name;
  std::vector<std::string> fields;  // field names in index order
  bool caseInsensitive = false;
  bool maintained = true;
};

struct TableSchema {
  std::vector<FieldDef> fields;
  int keyFields = 0;  // leading fields forming the primary key
};

struct CreateOptions {
  std::string password;  // empty = not encrypted
  int codePage = 1256;
  int blockSizeKiB = 2;
  Env* env = nullptr;  // nullptr = the real file system
};

struct OpenOptions {
  std::vector<std::string> passwords;  // tried in turn on an encrypted table
  bool writable = false;
  int lockWaitMs = kLockWaitMs;  // how long a writer waits for another's lock
  Env* env = nullptr;
  // A writer holds the table's lock from open to close (true), or takes it for each
  // write or transaction only (false): then several programs may keep the table open
  // and write it in turn, each first catching up with the others' commits (refresh).
  bool holdLock = true;
};

class Table {
 public:
  virtual ~Table() = default;

  // Opens FILE (the .DB). Throws Error: NotFound, Corrupt, Unsupported, Password, Locked.
  static std::unique_ptr<Table> open(const std::string& path, const OpenOptions& options = {});
  // Creates an empty table (and its .PX when keyed). Throws InvalidArgument on a bad
  // schema, IO when the file system refuses.
  static void create(const std::string& path, const TableSchema& schema, const CreateOptions& options = {});

  virtual const std::string& path() const = 0;
  virtual const TableInfo& info() const = 0;
  virtual const std::vector<FieldDef>& fields() const = 0;
  virtual int keyFieldCount() const = 0;
  // 0-based field number by name, compared without regard to case; -1 when absent.
  virtual int fieldIndex(const std::string& name) const = 0;
  virtual std::size_t size() const = 0;

  // Rows in primary order: key order for keyed tables, file order otherwise.
  virtual std::vector<RowId> scan() const = 0;
  virtual Row row(RowId id) const = 0;
  virtual Value value(RowId id, int field) const = 0;

  // Secondary indexes, by name compared without regard to case.
  virtual std::vector<IndexInfo> indexes() const = 0;
  // Rows ordered by the index (empty name = primary order).
  virtual std::vector<RowId> scan(const std::string& index) const = 0;
  // Rows whose leading index fields equal KEY (key.size() <= index fields), in index
  // order. Logarithmic in the table size plus the number of rows found.
  virtual std::vector<RowId> lookup(const std::string& index, const Row& key) const = 0;
  // Like lookup, over an ad-hoc list of field numbers (primary order for ties).
  virtual std::vector<RowId> lookupFields(const std::vector<int>& fields, const Row& key) const = 0;

  // Writes. Each throws Error (DuplicateKey, InvalidArgument, ...) and then leaves the
  // table exactly as it was. Without an active transaction each is committed at once.
  virtual RowId insert(const Row& row) = 0;  // an AutoInc field given as null is assigned
  virtual void update(RowId id, const Row& row) = 0;
  virtual void remove(RowId id) = 0;

  virtual void createIndex(const IndexSpec& spec) = 0;
  virtual void dropIndex(const std::string& name) = 0;

  // Joins T: writes from now on are committed with T (Transaction calls this). A table
  // that takes its lock per write takes it here (waiting up to lockWaitMs, then
  // Error(Locked)), and refreshes first; the lock is held until T ends.
  virtual void attach(Transaction* t) = 0;

  // False when opened for reading or when the table or its folder cannot be written.
  virtual bool writable() const = 0;
  // Throws what a write would throw for want of the right to write: Error(ReadOnly)
  // saying why (Error(InvalidArgument) for a table opened for reading).
  virtual void checkWritable() const = 0;
  // Reads the files again when another program committed a change to the table since
  // this object last read or wrote them; true when it did. A row still present keeps
  // its RowId (keyed tables: the row with the same primary key, with its other fields
  // as now stored); rows of an unkeyed table are all named anew. Throws as open, and
  // Unsupported when the table's fields changed; InvalidArgument inside a transaction.
  virtual bool refresh() = 0;
  // How many times the rows were read from the files (1 after open).
  virtual std::uint64_t loads() const = 0;
};

}  // namespace pdx
