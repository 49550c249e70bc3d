/*
 * Turns the rows of a dataset into table cells, reading a stored row when a cell of it is first
 * asked for and caching it. Notifications from the data source drive it: opening re-resolves the
 * columns, data and state changes empty the cache, and a plain move leaves the cached rows in
 * place. The row being edited or inserted bypasses the cache and is read from the live fields.
 * After resets and moves the followed_ callback lets the view catch up.
 */
#include "platform/ui/db_grid_model.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/values.h"
#include "platform/ui/db_link.h"

namespace ui {

namespace {

QString shown(const pdx::Value& v) { return displayText(v); }

}  // namespace

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

db::Dataset* DBGridModel::dataset() const {
  // The subscription ends when the source is destroyed, so source_ must not be dereferenced once
  // it is inactive.
  if (!source_ || !subscription_.active()) return nullptr;
  return source_->dataset();
}

void DBGridModel::setDataSource(db::DataSource* source) {
  subscription_.reset();
  source_ = source;
  if (source_) {
    subscription_ = source_->subscribe([this](const db::Notification& n) { changed(n); });
  }
  resolveColumns();
  reload();
}

void DBGridModel::setColumns(const std::vector<DBGridColumn>& columns) {
  columns_ = columns;
  resolveColumns();
  reload();
}

void DBGridModel::resolveColumns() {
  // Keeps fieldSlots_ as long as columns_, so text() can index both after one range check. If
  // fields() lists SHPROJE, NAME, Ti1, a column on Ti1 gets 2, and a name not found stays -1.
  fieldSlots_.assign(columns_.size(), -1);
  db::Dataset* d = dataset();
  if (!d || !d->active()) return;
  const std::vector<db::Field*> fields = d->fields();
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (db::sameName(fields[i]->name(), columns_[c].fieldName)) {
        fieldSlots_[c] = static_cast<int>(i);
        break;
      }
    }
  }
}

void DBGridModel::changed(const db::Notification& n) {
  switch (n.change) {
    case db::Change::Active:
      resolveColumns();
      reload();
      break;
    case db::Change::Data:
    case db::Change::State:
      reload();
      break;
    case db::Change::Scrolled:
      // Caches the new row now, while the dataset still browses; once an insert starts, its stored
      // values can no longer be read.
      keepCurrentRow();
      if (followed_) followed_();
      break;
    case db::Change::Field: {
      const int row = currentRow();
      // Repaints the whole row, since calculated or looked-up columns may depend on the field that
      // changed.
      if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
      break;
    }
  }
}

void DBGridModel::reload() {
  db::Dataset* d = dataset();
  // Saves the one row that could not be read again during an insert. With three stored rows and
  // position 1, the cache shrinks to two entries with entry 1 filled; rows 0 and 2 are read again
  // on demand, and row 3 is the pending one.
  std::optional<pdx::Row> kept;
  std::size_t keptAt = 0;
  if (d && d->active() && d->state() == db::DatasetState::Insert) {
    keptAt = d->position();
    if (keptAt < cache_.size()) kept = cache_[keptAt];
  }
  beginResetModel();
  cache_.clear();
  if (kept) {
    cache_.resize(keptAt + 1);
    cache_[keptAt] = std::move(kept);
  }
  endResetModel();
  keepCurrentRow();
  if (followed_) followed_();
}

void DBGridModel::keepCurrentRow() const {
  // Outside Browse, rowValues could return pending values, which would then stay in the cache as
  // if stored.
  db::Dataset* d = dataset();
  if (!d || !d->active() || d->state() != db::DatasetState::Browse || d->isEmpty()) return;
  const std::size_t pos = d->position();
  if (cache_.size() <= pos) cache_.resize(pos + 1);
  if (!cache_[pos]) cache_[pos] = d->rowValues(pos);
}

int DBGridModel::storedRows() const {
  db::Dataset* d = dataset();
  if (!d || !d->active()) return 0;
  return static_cast<int>(d->recordCount());
}

bool DBGridModel::pendingRow(int row) const {
  db::Dataset* d = dataset();
  if (!d || !d->active()) return false;
  // The pending row has the index just past the stored ones: with three stored rows it is row 3.
  if (d->state() == db::DatasetState::Insert) return row == storedRows();
  if (d->state() == db::DatasetState::Edit) return row == static_cast<int>(d->position());
  return false;
}

// The result points into cache_, so it holds until the cache next grows or is cleared. Null makes
// text() show an empty cell.
const pdx::Row* DBGridModel::storedRow(int row) const {
  db::Dataset* d = dataset();
  if (!d || !d->active() || row < 0 || row >= storedRows()) return nullptr;
  const auto r = static_cast<std::size_t>(row);
  if (cache_.size() <= r) cache_.resize(r + 1);
  if (!cache_[r]) {
    // While inserting, the dataset answers for its current row with the pending values.
    if (d->state() == db::DatasetState::Insert && r == d->position()) return nullptr;
    cache_[r] = d->rowValues(r);
  }
  return &*cache_[r];
}

int DBGridModel::currentRow() const {
  db::Dataset* d = dataset();
  if (!d || !d->active()) return -1;
  // Tested before isEmpty, so that an insert into a dataset without stored rows gives row 0 and
  // not -1.
  if (d->state() == db::DatasetState::Insert) return storedRows();
  if (d->isEmpty()) return -1;
  return static_cast<int>(d->position());
}

bool DBGridModel::canMoveTo(int row) const {
  db::Dataset* d = dataset();
  return d && d->active() && d->state() == db::DatasetState::Browse && row >= 0 && row < storedRows();
}

int DBGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  db::Dataset* d = dataset();
  if (!d || !d->active()) return 0;
  return storedRows() + (d->state() == db::DatasetState::Insert ? 1 : 0);
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString DBGridModel::text(int row, int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return QString();
  const int slot = fieldSlots_[column];
  db::Dataset* d = dataset();
  if (slot < 0 || !d || !d->active()) return QString();
  if (pendingRow(row)) return shown(d->fields()[slot]->value());
  const pdx::Row* values = storedRow(row);
  if (!values || slot >= static_cast<int>(values->size())) return QString();
  return shown((*values)[slot]);
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return text(index.row(), index.column());
  // Leading alignment follows the layout direction, so text stands at the right in a right-to-left
  // grid.
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeading | Qt::AlignVCenter);
  return {};
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return columns_[section].title;
  return {};
}

}  // namespace ui
