// The Table implementation (table.cpp, table_write.cpp, table_index.cpp).
//
// State and invariants:
//  1. meta_ is the table's image without records (meta_.records stays empty); records
//     live in store_, named by RowId = slot. meta_.blobs holds every blob value any row
//     (live, or dead but not yet committed) refers to outside its leader.
//  2. primary_ holds exactly the live rows: by primary key (keyed) or by RowId, which is
//     file order (unkeyed: rows are appended, and RowIds grow with file order).
//  3. indexes_[i] belongs to meta_.indexes[i]; when built, it holds exactly the live rows
//     in the index's order. An index is built on first use and then kept up to date.
//  4. Outside a transaction every write commits before it returns; inside one (txn_ set)
//     undo_ records how to return to the state at attach(), and nothing reaches disk
//     until the transaction stages and commits.
//  5. Blobs of rows removed or replaced since the last commit stay in meta_.blobs and in
//     blobSpace_ (pendingFree_) until the commit; blobs added since then are in newBlobs_.
//  6. stamp_ is the .DB's stamp (Env::status) of the files the memory image equals: taken
//     under the folder's shared lock with the read, or after our own commit while
//     holding the table's lock. A writer that takes its lock per write (holdLock_ false)
//     refreshes when the stamp differs before it changes anything, so it never writes
//     back a state older than another program's commit.
//  7. writable_ is false when reading was asked for or readOnlyWhy_ is set (the table
//     or folder cannot be written); then nothing is ever staged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdx/env.h"
#include "platform/pdx/image.h"
#include "platform/pdx/table.h"
#include "platform/pdx/table_blobs.h"
#include "platform/pdx/table_order.h"
#include "platform/pdx/transaction.h"

namespace pdx {

class TableImpl final : public Table, public Participant {
 public:
  // How the table was opened, beyond its image.
  struct Access {
    bool writable = false;
    std::string readOnlyWhy;  // set: writing was asked for but cannot be done
    bool holdLock = true;
    int lockWaitMs = 0;
    std::vector<std::string> passwords;
    std::string stamp;
  };
  TableImpl(Env& env, TableImage image, Access access, std::unique_ptr<FileLock> lock);
  ~TableImpl() override;

  const std::string& path() const override { return meta_.path; }
  const TableInfo& info() const override { return meta_.info; }
  const std::vector<FieldDef>& fields() const override { return meta_.fields; }
  int keyFieldCount() const override { return meta_.keyFields; }
  int fieldIndex(const std::string& name) const override;
  std::size_t size() const override { return primary_.size(); }

  std::vector<RowId> scan() const override { return primary_.all(); }
  Row row(RowId id) const override;
  Value value(RowId id, int field) const override;

  std::vector<IndexInfo> indexes() const override;
  std::vector<RowId> scan(const std::string& index) const override;
  std::vector<RowId> lookup(const std::string& index, const Row& key) const override;
  std::vector<RowId> lookupFields(const std::vector<int>& fields, const Row& key) const override;

  RowId insert(const Row& row) override;
  void update(RowId id, const Row& row) override;
  void remove(RowId id) override;
  void createIndex(const IndexSpec& spec) override;
  void dropIndex(const std::string& name) override;
  void attach(Transaction* t) override;

  bool writable() const override { return writable_; }
  void checkWritable() const override { requireWritable(); }
  bool refresh() override;
  std::uint64_t loads() const override { return loads_; }

  void stageFiles(Transaction& t) override;
  void finish(bool committed) override;

 private:
  struct IndexState {
    mutable std::optional<OrderedRows> rows;  // built on first use (invariant 3)
  };
  // An undo step: how to reverse one change.
  using Undo = std::function<void()>;

  // --- table.cpp
  void requireWritable() const;
  void requireLive(RowId id) const;
  // Runs CHANGE as a write: inside the transaction, or as its own one-table commit.
  void write(const std::function<void()>& change);
  Value decodeField(const char* record, int field) const;
  const std::string& tableName() const { return name_; }  // the .DB file name, for messages
  std::vector<std::uint32_t> positionsInPrimaryOrder(std::vector<std::string_view>& records) const;
  // Stages the .DB's header and the blocks of changedRows_ only (commits in place of a
  // change of values in no key or index, the file in our own layout). False when that
  // does not apply; then nothing was staged.
  bool stageChangedBlocks(Transaction& t);
  // Takes IMAGE as the table's state (open, refresh); KEEP maps image.records[i] to the
  // RowId it keeps (nullopt: a new row).
  void adopt(TableImage image, const std::vector<std::optional<RowId>>& keep);
  std::vector<std::optional<RowId>> matchRows(const TableImage& image) const;

  // --- table_write.cpp
  struct Encoded {
    std::string record;
    std::vector<std::pair<int, std::string>> mbValues;  // field -> .MB value still to place
    std::optional<std::int32_t> autoIncrement;          // the header value after the write
  };
  Encoded encodeRow(const Row& row, const char* old) const;
  void placeBlobs(Encoded& e);
  void checkUnique(const char* record, RowId self) const;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> blobLocators(const char* record) const;  // locator, length
  void linkRow(RowId id);
  // True when records OLD and NEW differ in a key field or a field of an index.
  bool changesLayout(const char* old, const char* now) const;
  void unlinkRow(RowId id);
  std::string describeKey(const char* record) const;

  // --- table_index.cpp
  int findIndex(const std::string& name) const;  // -1 when absent
  const OrderedRows& built(std::size_t index) const;
  void buildIndex(std::size_t index) const;
  // A record holding KEY at FIELDS (other bytes zero); nullopt when a key value cannot
  // be stored in its field (then no row can match).
  std::optional<std::string> probe(const std::vector<int>& fields, const Row& key) const;
  std::vector<RowId> inPrimaryOrder(std::vector<RowId> ids) const;

  Env& env_;
  TableImage meta_;
  bool writable_;
  Access access_;
  std::unique_ptr<FileLock> lock_;
  std::string stamp_;
  std::uint64_t loads_ = 1;
  std::string name_;
  int codePage_;
  std::vector<int> offsets_;  // field offsets in a record, then the record size
  RecordStore store_;
  OrderedRows primary_;
  std::vector<IndexState> indexes_;
  BlobSpace blobSpace_;
  std::uint16_t blobModification_ = 1;

  Transaction* txn_ = nullptr;
  std::vector<Undo> undo_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pendingFree_;  // locator, length
  std::vector<std::pair<std::uint32_t, std::uint32_t>> newBlobs_;
  std::vector<std::string> droppedFiles_;  // index files to remove at the next commit
  bool dataChanged_ = false;
  bool blobsChanged_ = false;
  bool indexesChanged_ = false;
  // Rows added or removed, or a key, indexed or auto-increment value changed, since the
  // last commit: the .PX and index files change with the .DB. While false, a commit
  // writes the .DB (and .MB) only and keeps the change count the index files name.
  bool layoutChanged_ = false;
  // Rows whose values changed in place since the last commit (with layoutChanged_ false).
  std::vector<RowId> changedRows_;
  // The .DB on disk is laid out as this engine writes it (blocks full, chained in
  // order): true after our own commit wrote it whole or in blocks, false after a read,
  // which may find a layout of another program's.
  bool ownLayout_ = false;
  // Headers written by the commit under way; taken over when it succeeds.
  std::string stagedHeader_;
  std::vector<std::string> stagedIndexHeaders_;
};

}  // namespace pdx
