// The edit state machine of every dataset: edit, insert, post, cancel, delete. The state
// diagram and the invariants kept here are at the top of dataset.cpp.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/error.h"

namespace db {

void Dataset::checkBrowseMode() {
  switch (state_) {
    case DatasetState::Edit:
    case DatasetState::Insert:
      if (modified_)
        post();
      else
        cancel();
      break;
    case DatasetState::SetKey:
      cancel();
      break;
    default:
      break;
  }
}

void Dataset::edit() {
  checkActive();
  if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
  checkBrowseMode();
  checkModifiable();
  syncNow();
  if (records_.empty()) {
    insert();
    return;
  }
  modified_ = false;
  state_ = DatasetState::Edit;
  notify(Change::State);
}

void Dataset::insert() {
  checkActive();
  checkBrowseMode();
  checkModifiable();
  syncNow();
  pdx::Row row(storedDefs_.size());
  initNewRecord(row);
  buffer_ = std::move(row);
  appending_ = false;
  modified_ = false;  // the link fields alone do not make a row worth keeping
  state_ = DatasetState::Insert;
  computeDerived();
  notify(Change::State);
}

void Dataset::append() {
  insert();
  appending_ = true;
}

void Dataset::post() {
  checkActive();
  if (state_ == DatasetState::Edit) {
    if (!modified_) {
      state_ = DatasetState::Browse;
      notify(Change::State);
      return;
    }
    updateRecord(records_[pos_], buffer_);
    state_ = DatasetState::Browse;
    modified_ = false;
    stale_ = false;  // announce the fetch below once, as a change of data
    markStale(false);
  } else if (state_ == DatasetState::Insert) {
    RecordId id = insertRecord(buffer_);
    state_ = DatasetState::Browse;
    modified_ = false;
    keepId_ = id;  // stand on the new row once the set is fetched again
    stale_ = false;
    markStale(false);
  } else {
    return;
  }
  notify(Change::State);
}

void Dataset::cancel() {
  checkActive();
  if (state_ == DatasetState::SetKey) {
    state_ = DatasetState::Browse;
    notify(Change::State);
    return;
  }
  if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
  state_ = DatasetState::Browse;
  modified_ = false;
  if (stale_)
    syncNow();
  else
    loadCurrent();
  notify(Change::State);
}

void Dataset::remove() {
  checkActive();
  if (state_ == DatasetState::Insert) {
    cancel();
    return;
  }
  if (state_ == DatasetState::SetKey) cancel();
  checkModifiable();
  syncNow();
  if (records_.empty()) throw Error(ErrorKind::Empty, label() + "cannot perform this operation on an empty dataset");
  deleteRecord(records_[pos_]);
  bool wasEdit = state_ == DatasetState::Edit;
  state_ = DatasetState::Browse;
  modified_ = false;
  // The successor takes the deleted row's place (the previous row after the last one).
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(pos_));
  if (records_.empty()) {
    pos_ = 0;
    bof_ = eof_ = true;
  } else {
    pos_ = std::min(pos_, records_.size() - 1);
    bof_ = eof_ = false;
  }
  stale_ = true;
  syncNow();
  notify(Change::Data);
  if (wasEdit) notify(Change::State);
}

void Dataset::checkModifiable() const {
  if (!canModify()) throw Error(ErrorKind::ReadOnly, label() + "cannot modify a read-only dataset");
}

RecordId Dataset::insertRecord(const pdx::Row&) {
  throw Error(ErrorKind::ReadOnly, label() + "cannot modify a read-only dataset");
}

void Dataset::updateRecord(RecordId, const pdx::Row&) {
  throw Error(ErrorKind::ReadOnly, label() + "cannot modify a read-only dataset");
}

void Dataset::deleteRecord(RecordId) {
  throw Error(ErrorKind::ReadOnly, label() + "cannot modify a read-only dataset");
}

}  // namespace db
