// A dataset: an ordered set of rows with a current row, read through named fields. The
// common part of table cursors (db::Table) and queries (db::Query).
//
// What: open/close; navigation (first, next, prior, last, moveTo, bof, eof, record count);
// bookmarks; the state machine browse -> edit / insert -> post or cancel, and delete
// (see dataset.cpp for the diagram and invariants); derived fields recomputed for every
// row fetched (calculated fields by callbacks, looked-up fields by a key into another
// dataset or table); data sources that tell views and detail cursors about every change.
//
// Rows written through any cursor of the same database are seen by every other cursor on
// that table at its next access; its current row stays where it was (or, when that row
// is gone, the row that took its place). While a dataset edits or inserts, changes made
// elsewhere wait until it posts or cancels.
//
// Errors: db::Error (NotOpen, NotFound, State, ReadOnly, Empty, Convert); pdx::Error from
// the table engine passes through. A failed call leaves position, state and pending
// values as they were.
//
// Who: one thread. Datasets of a database are closed when the database closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/pdx/value.h"

namespace db {

class Database;
class SharedTable;

enum class DatasetState { Inactive, Browse, Edit, Insert, SetKey };

using RecordId = std::uint64_t;

// A remembered row; valid while that row exists in the dataset's table or result.
struct Bookmark {
  RecordId record = 0;
  bool valid = false;
};

// A looked-up field: KEY_FIELDS of this dataset matched against LOOKUP_KEY_FIELDS of a
// lookup dataset (a cursor, which must be open: a closed one gives null) or of a table
// of the same database (read directly, whatever cursors are open); the field shows
// RESULT_FIELD of the first row found, or null.
struct LookupSpec {
  std::string keyFields;        // "Shproje" or "Shproje;Tabage"
  Dataset* dataset = nullptr;   // either this ...
  std::string table;            // ... or this ("Bank1.DB")
  std::string lookupKeyFields;  // "SHPROJE"
  std::string resultField;      // "NAME"
};

class Dataset {
 public:
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  // A name for messages ("Table3"); defaults to what the dataset reads.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Database* database() const { return database_; }

  // ---- life cycle
  void open();   // Error(NotOpen) without a database, pdx::Error when the table fails
  void close();  // discards a pending edit or insert
  void setActive(bool active) { active ? open() : close(); }
  bool active() const { return state_ != DatasetState::Inactive; }
  DatasetState state() const { return state_; }

  // ---- navigation. A pending edit or insert is ended first: posted when a field was
  // set, else cancelled (a failing post throws and nothing moves).
  void first();
  void last();
  void next();
  void prior();
  void moveTo(std::size_t position);  // 0-based; clamped to the set
  bool bof() const;                   // true after first(), a prior() at the first row, on an empty set
  bool eof() const;                   // true after last(), a next() at the last row, on an empty set
  bool isEmpty() const;
  std::size_t recordCount() const;
  std::size_t position() const;  // 0-based position of the current row (0 when empty)
  // Moves to the first row whose FIELDS (';'-separated) equal VALUES; false: unmoved.
  bool locate(const std::string& fields, const pdx::Row& values);
  // RESULT_FIELD of the first row whose FIELDS equal VALUES, without moving; null when
  // there is none (or the dataset is closed).
  pdx::Value lookup(const std::string& fields, const pdx::Row& values, const std::string& resultField);

  Bookmark bookmark() const;
  bool bookmarkValid(const Bookmark& b) const;
  void gotoBookmark(const Bookmark& b);  // Error(NotFound) when the row is gone
  // Re-reads the set; the current row stays (or its successor when it is gone).
  void refresh();

  // ---- fields (Error(NotOpen) while closed, Error(NotFound) for an unknown name)
  Field& fieldByName(const std::string& name);
  Field* findField(const std::string& name);  // nullptr when unknown
  std::vector<Field*> fields();
  // Every field's value of the row at POSITION, derived fields recomputed for it, without
  // moving the cursor (what a grid shows). Order of fields().
  pdx::Row rowValues(std::size_t position);

  // ---- derived fields: declared while closed, computed for every row fetched.
  // FN gives the field's value from the row's other fields (read through the dataset).
  Field& addCalculatedField(const pdx::FieldDef& def, std::function<pdx::Value(Dataset&)> fn = {});
  // Runs after the per-field functions; sets calculated fields with Field::set*.
  void setOnCalcFields(std::function<void(Dataset&)> fn) { onCalcFields_ = std::move(fn); }
  Field& addLookupField(const pdx::FieldDef& def, LookupSpec spec);

  // ---- editing
  virtual bool canModify() const { return false; }
  void edit();    // on an empty set: insert()
  void insert();  // new row; a detail takes its link fields from the master
  void append();
  void post();  // no-op in browse state; throws and stays editing on failure
  void cancel();
  void remove();  // delete the current row; the cursor goes to the next (or last) row
  bool modified() const { return modified_; }

 protected:
  Dataset(Database* database, std::string name);

  // Record source of a subclass.
  virtual std::vector<pdx::FieldDef> openSource() = 0;
  virtual void closeSource() = 0;
  virtual std::vector<RecordId> fetchRecords() = 0;  // the current set, in order
  virtual pdx::Row readRecord(RecordId id) = 0;      // stored values of one row
  // Called before each fetch; true when the set must start again at its first row.
  virtual bool fetchRestarts() { return false; }
  // Candidates in any order whose stored FIELDS equal KEY (the default reads every row).
  virtual std::vector<RecordId> findRecords(const std::vector<int>& fields, const pdx::Row& key);
  virtual RecordId insertRecord(const pdx::Row& row);
  virtual void updateRecord(RecordId id, const pdx::Row& row);
  virtual void deleteRecord(RecordId id);
  virtual void initNewRecord(pdx::Row& row) {}
  // Throws when no row may be changed (edit, insert and remove call it first):
  // Error(ReadOnly) for a read-only dataset; a table's cursor adds the table engine's
  // Error(ReadOnly) when the table or its folder cannot be written.
  virtual void checkModifiable() const;
  // Called by refresh() before the set is read again: a table's cursor catches up
  // with what other programs committed.
  virtual void refreshSource() {}
  virtual void afterOpen() {}
  virtual void beforeClose() {}

  // For subclasses.
  void markStale(bool restart);  // the set must be fetched again; views told Change::Data
  void syncNow() const;          // fetch now if stale
  void notify(Change change, const Field* field = nullptr);
  void checkActive() const;
  void checkBrowseMode();  // post if modified, else cancel
  std::optional<std::size_t> positionOf(RecordId id) const;
  const std::vector<pdx::FieldDef>& storedDefs() const { return storedDefs_; }
  int storedIndex(const std::string& name) const;  // -1 when unknown
  const pdx::Row& currentValues() const { return buffer_; }
  pdx::Row& keyBuffer() { return keyBuffer_; }
  void setState(DatasetState s);
  virtual std::string label() const;  // "Table3: " for messages
  std::optional<std::size_t> findFirst(const std::vector<int>& fields, const pdx::Row& key);
  std::vector<RecordId> allCandidates(const std::vector<int>& fields, const pdx::Row& key);
  // Moves to POSITION of the synced set, loading the row and telling views.
  void moveToSynced(std::size_t position, bool bof, bool eof);

 private:
  friend class Field;
  friend class DataSource;
  friend class Database;

  struct Derived {
    FieldKind kind;
    std::function<pdx::Value(Dataset&)> calc;
    LookupSpec lookup;
    std::shared_ptr<SharedTable> lookupTable;  // while open, for a table lookup
  };

  void attachSource(DataSource* s);
  void detachSource(DataSource* s);
  void databaseGone() { database_ = nullptr; }

  pdx::Value fieldValue(const Field& f) const;
  void setFieldValue(Field& f, const pdx::Value& v);
  void loadCurrent() const;  // buffer_ := current row, derived values computed
  void computeDerived() const;
  pdx::Value lookupValue(const Derived& d) const;
  std::vector<int> storedIndexes(const std::string& fieldList, const Dataset& owner) const;
  bool hasCurrent() const { return !records_.empty(); }
  void rebuildFieldIndex();

  Database* database_;
  std::string name_;
  DatasetState state_ = DatasetState::Inactive;
  std::vector<std::unique_ptr<Field>> fields_;  // stored fields first, then derived
  std::vector<pdx::FieldDef> storedDefs_;
  std::vector<Derived> derived_;                         // one per derived field, declaration order
  std::unordered_map<std::string, std::size_t> byName_;  // lower-case name -> fields_ index
  std::function<void(Dataset&)> onCalcFields_;
  std::vector<DataSource*> sources_;

  // Set and position (mutable: synced lazily by const readers).
  mutable std::vector<RecordId> records_;
  mutable std::unordered_map<RecordId, std::size_t> positions_;
  mutable std::size_t pos_ = 0;
  mutable bool bof_ = true, eof_ = true;
  mutable bool stale_ = false, restart_ = false;
  mutable std::optional<RecordId> keepId_;  // row to stand on after the next fetch
  mutable pdx::Row buffer_;                 // stored values of the current / pending row
  mutable pdx::Row derivedValues_;          // derived values of the same row
  mutable bool calculating_ = false;
  pdx::Row keyBuffer_;
  bool modified_ = false;
  bool appending_ = false;
};

}  // namespace db
