// The cursor core: life cycle, the set and the position of every dataset, and the edit
// state machine (its calls are in dataset_edit.cpp).
//
// States and the calls that move between them:
//
//                  open()
//     Inactive ------------> Browse <------------------------------------------+
//        ^                   |  |  ^  \                                          |
//        |   close(), from   |  |  |   \ setKey()        gotoKey(), cancel()     |
//        +-- any state; a    |  |  |    +----------> SetKey --------------------+
//            pending row is  |  |  |
//            discarded       |  |  +---- post() ok, cancel(), remove() -----+
//                            |  |                                           |
//              edit() on a   |  +-- insert(), append(), edit() on an ---> Insert
//              non-empty set |      empty set
//                            v
//                           Edit --- post() ok, cancel(), remove() ---> Browse
//
//   A post() that fails (duplicate key, a value the table refuses) throws and leaves the
//   dataset in Edit or Insert with its pending values. Moving (first, next, ..., locate,
//   gotoBookmark), refresh(), insert() and a change of index first end a pending edit:
//   posted when a field was set since, else cancelled.
//
// Invariants:
//  1. Inactive <=> the record source is closed; records_, buffer_ are empty.
//  2. Unless stale_, records_ is the current set in order, positions_ maps every id of it
//     to its index, and (in Browse and SetKey) buffer_ holds the stored values of
//     records_[pos_] (nulls when the set is empty) and derivedValues_ their derived values.
//  3. records_ non-empty => pos_ < records_.size(); records_ empty => bof_ && eof_.
//  4. In Edit, buffer_ holds the pending values of records_[pos_]; in Insert, the pending
//     new row. modified_ says whether a field was set since edit() / insert().
//  5. A stale set is fetched again only in Browse or SetKey: changes made elsewhere wait
//     while a row is pending, so the pending row keeps its place.
//  6. After a fetch the current row is the same row as before (found by its id), else the
//     row now at its old position (so a deleted row's successor), unless the fetch
//     restarts (a detail whose master moved to another key), which goes to the first row.
//  7. Views are told about a change after the dataset is consistent again; a stale set is
//     announced once (Change::Data) when it becomes stale, not on every further change.
//  8. A call that throws leaves state, position and pending values as they were: the table
//     is written first, the cursor's own state changes after.
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

Dataset::Dataset(Database* database, std::string name) : database_(database), name_(std::move(name)) {
  if (database_) database_->registerDataset(this);
}

Dataset::~Dataset() {
  // Subclasses close in their own destructors (closeSource is theirs).
  auto sources = sources_;
  for (DataSource* s : sources) s->datasetDestroyed();
  if (database_) database_->unregisterDataset(this);
}

std::string Dataset::label() const { return name_.empty() ? std::string() : name_ + ": "; }

void Dataset::checkActive() const {
  if (state_ == DatasetState::Inactive)
    throw Error(ErrorKind::NotOpen, label() + "cannot perform this operation on a closed dataset");
}

void Dataset::attachSource(DataSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Dataset::detachSource(DataSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void Dataset::notify(Change change, const Field* field) {
  auto sources = sources_;  // a callback may re-point a source
  for (DataSource* s : sources)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->notify({change, this, field});
}

void Dataset::setState(DatasetState s) { state_ = s; }

// ---- life cycle

void Dataset::open() {
  if (active()) return;
  std::vector<pdx::FieldDef> defs = openSource();
  try {
    bool same = defs.size() == storedDefs_.size();
    for (std::size_t i = 0; same && i < defs.size(); ++i)
      same = defs[i].name == storedDefs_[i].name && defs[i].type == storedDefs_[i].type &&
             defs[i].size == storedDefs_[i].size;
    if (!same) {
      std::vector<std::unique_ptr<Field>> fresh;
      for (std::size_t i = 0; i < defs.size(); ++i)
        fresh.emplace_back(new Field(*this, defs[i], FieldKind::Data, static_cast<int>(i)));
      for (auto& f : fields_)
        if (f->derived()) fresh.push_back(std::move(f));
      fields_ = std::move(fresh);
      storedDefs_ = defs;
    }
    rebuildFieldIndex();
    for (Derived& d : derived_) {
      if (d.kind != FieldKind::Lookup || d.lookup.table.empty()) continue;
      if (!database_) throw Error(ErrorKind::NotOpen, label() + "a table lookup needs a database");
      d.lookupTable = database_->acquireTable(d.lookup.table);
    }
    state_ = DatasetState::Browse;
    stale_ = true;
    restart_ = true;
    modified_ = false;
    syncNow();
    afterOpen();
  } catch (...) {
    state_ = DatasetState::Inactive;
    records_.clear();
    positions_.clear();
    for (Derived& d : derived_) d.lookupTable.reset();
    closeSource();
    throw;
  }
  notify(Change::Active);
}

void Dataset::close() {
  if (!active()) return;
  beforeClose();
  state_ = DatasetState::Inactive;
  modified_ = false;
  records_.clear();
  positions_.clear();
  buffer_.clear();
  derivedValues_.clear();
  pos_ = 0;
  bof_ = eof_ = true;
  stale_ = restart_ = false;
  for (Derived& d : derived_) d.lookupTable.reset();
  closeSource();
  notify(Change::Active);
}

// ---- the set

void Dataset::markStale(bool restart) {
  if (!active()) return;
  restart_ = restart_ || restart;
  bool was = stale_;
  stale_ = true;
  if (!was) notify(Change::Data);
}

void Dataset::syncNow() const {
  if (!stale_ || state_ == DatasetState::Inactive || state_ == DatasetState::Edit || state_ == DatasetState::Insert)
    return;
  auto* self = const_cast<Dataset*>(this);
  restart_ = self->fetchRestarts() || restart_;
  std::vector<RecordId> fresh = self->fetchRecords();
  std::optional<RecordId> keep = keepId_;
  if (!keep && !records_.empty()) keep = records_[pos_];
  keepId_.reset();
  std::size_t oldPos = pos_;
  bool restart = restart_;
  stale_ = false;
  restart_ = false;
  records_ = std::move(fresh);
  positions_.clear();
  positions_.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) positions_.emplace(records_[i], i);
  if (records_.empty()) {
    pos_ = 0;
    bof_ = eof_ = true;
  } else if (restart || !keep) {  // a restart also drops keepId_
    pos_ = 0;
    bof_ = true;
    eof_ = false;
  } else if (auto it = positions_.find(*keep); it != positions_.end()) {
    pos_ = it->second;  // same row: bof/eof as they were
  } else {
    pos_ = std::min(oldPos, records_.size() - 1);
    bof_ = eof_ = false;
  }
  loadCurrent();
}

void Dataset::loadCurrent() const {
  auto* self = const_cast<Dataset*>(this);
  if (records_.empty())
    buffer_.assign(storedDefs_.size(), pdx::Value{});
  else
    buffer_ = self->readRecord(records_[pos_]);
  computeDerived();
}

std::optional<std::size_t> Dataset::positionOf(RecordId id) const {
  syncNow();
  auto it = positions_.find(id);
  if (it == positions_.end()) return std::nullopt;
  return it->second;
}

void Dataset::moveToSynced(std::size_t position, bool bof, bool eof) {
  bool moved = position != pos_;
  pos_ = position;
  bof_ = bof;
  eof_ = eof;
  if (moved) {
    loadCurrent();
    notify(Change::Scrolled);
  }
}

// ---- navigation

void Dataset::first() {
  checkActive();
  checkBrowseMode();
  syncNow();
  moveToSynced(0, true, records_.empty());
}

void Dataset::last() {
  checkActive();
  checkBrowseMode();
  syncNow();
  moveToSynced(records_.empty() ? 0 : records_.size() - 1, records_.empty(), true);
}

void Dataset::next() {
  checkActive();
  checkBrowseMode();
  syncNow();
  if (pos_ + 1 < records_.size())
    moveToSynced(pos_ + 1, false, false);
  else
    eof_ = true;
}

void Dataset::prior() {
  checkActive();
  checkBrowseMode();
  syncNow();
  if (pos_ > 0 && !records_.empty())
    moveToSynced(pos_ - 1, false, false);
  else
    bof_ = true;
}

void Dataset::moveTo(std::size_t position) {
  checkActive();
  checkBrowseMode();
  syncNow();
  if (records_.empty()) return;
  moveToSynced(std::min(position, records_.size() - 1), false, false);
}

bool Dataset::bof() const {
  checkActive();
  syncNow();
  return state_ != DatasetState::Insert && bof_;
}

bool Dataset::eof() const {
  checkActive();
  syncNow();
  return state_ != DatasetState::Insert && eof_;
}

bool Dataset::isEmpty() const {
  checkActive();
  syncNow();
  return records_.empty() && state_ != DatasetState::Insert;
}

std::size_t Dataset::recordCount() const {
  checkActive();
  syncNow();
  return records_.size();
}

std::size_t Dataset::position() const {
  checkActive();
  syncNow();
  return pos_;
}

Bookmark Dataset::bookmark() const {
  checkActive();
  syncNow();
  if (records_.empty() || state_ == DatasetState::Insert) return {};
  return {records_[pos_], true};
}

bool Dataset::bookmarkValid(const Bookmark& b) const { return b.valid && active() && positionOf(b.record).has_value(); }

void Dataset::gotoBookmark(const Bookmark& b) {
  checkActive();
  checkBrowseMode();
  auto p = b.valid ? positionOf(b.record) : std::nullopt;
  if (!p) throw Error(ErrorKind::NotFound, label() + "the bookmarked row no longer exists");
  moveToSynced(*p, false, false);
}

void Dataset::refresh() {
  checkActive();
  checkBrowseMode();
  refreshSource();
  bool was = stale_;
  stale_ = true;
  syncNow();
  if (!was) notify(Change::Data);
}

bool Dataset::locate(const std::string& fields, const pdx::Row& values) {
  checkActive();
  checkBrowseMode();
  std::vector<int> idx = storedIndexes(fields, *this);
  if (idx.size() != values.size()) throw Error(ErrorKind::Argument, label() + "locate needs one value per field");
  pdx::Row key;
  for (std::size_t i = 0; i < idx.size(); ++i) key.push_back(toFieldType(storedDefs_[idx[i]], values[i]));
  auto p = findFirst(idx, key);
  if (!p) return false;
  moveToSynced(*p, false, false);
  return true;
}

pdx::Value Dataset::lookup(const std::string& fields, const pdx::Row& values, const std::string& resultField) {
  if (!active()) return {};
  std::vector<int> idx = storedIndexes(fields, *this);
  if (idx.size() != values.size()) throw Error(ErrorKind::Argument, label() + "lookup needs one value per field");
  Field& result = fieldByName(resultField);
  pdx::Row key;
  try {
    for (std::size_t i = 0; i < idx.size(); ++i) key.push_back(toFieldType(storedDefs_[idx[i]], values[i]));
  } catch (const Error&) {
    return {};  // a key that cannot be this field's value finds nothing
  }
  syncNow();
  auto p = findFirst(idx, key);
  if (!p) return {};
  if (!result.derived()) return readRecord(records_[*p])[result.slot_];
  pdx::Row row = rowValues(*p);
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].get() == &result) return row[i];
  return {};
}

std::optional<std::size_t> Dataset::findFirst(const std::vector<int>& fields, const pdx::Row& key) {
  syncNow();
  std::optional<std::size_t> best;
  for (RecordId id : findRecords(fields, key)) {
    auto it = positions_.find(id);
    if (it != positions_.end() && (!best || it->second < *best)) best = it->second;
  }
  return best;
}

std::vector<RecordId> Dataset::findRecords(const std::vector<int>& fields, const pdx::Row& key) {
  return allCandidates(fields, key);
}

std::vector<RecordId> Dataset::allCandidates(const std::vector<int>& fields, const pdx::Row& key) {
  syncNow();
  std::vector<RecordId> out;
  for (RecordId id : records_) {
    pdx::Row row = readRecord(id);
    bool match = true;
    for (std::size_t i = 0; match && i < fields.size(); ++i) match = sameValue(row[fields[i]], key[i]);
    if (match) out.push_back(id);
  }
  return out;
}

}  // namespace db
