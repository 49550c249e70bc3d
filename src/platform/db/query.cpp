/*
 * Serves one table's rows, or its distinct column values, from a private copy. The shape is stored
 * by name while the query is closed; openSource turns it into field numbers and registers for
 * table changes. fetchRecords then fills rows_ and returns the ids in result order, and readRecord
 * answers from rows_ until the next fetch or closeSource.
 */
#include "platform/db/query.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

Query::Query(Database& database, std::string name) : Dataset(&database, std::move(name)) {}

// Closing has to happen here: once the base destructor runs, virtual calls no longer reach this
// class's closeSource.
Query::~Query() { close(); }

std::string Query::label() const { return name().empty() ? std::string("query: ") : name() + ": "; }

void Query::reshape(std::string table, std::vector<std::string> columns, std::string matchColumn) {
  if (active()) throw Error(ErrorKind::State, label() + "cannot change an open query");
  table_ = std::move(table);
  columnNames_ = std::move(columns);
  matchColumn_ = std::move(matchColumn);
  // A value already bound survives when the new shape matches on the same column; a shape without
  // a match column drops it.
  params_.rename(matchColumn_.empty() ? std::vector<std::string>{} : std::vector<std::string>{matchColumn_});
}

void Query::selectAll(std::string table) { reshape(std::move(table), {}, {}); }

void Query::selectDistinct(std::string table, std::vector<std::string> columns, std::string matchColumn) {
  if (columns.empty()) throw Error(ErrorKind::Argument, label() + "a distinct query needs its columns");
  reshape(std::move(table), std::move(columns), std::move(matchColumn));
}

int Query::tableField(const std::string& column) const {
  int i = shared_->engine().fieldIndex(column);
  if (i < 0) throw Error(ErrorKind::NotFound, label() + "column '" + column + "' not found in " + shared_->fileName());
  return i;
}

std::vector<pdx::FieldDef> Query::openSource() {
  if (table_.empty()) throw Error(ErrorKind::Argument, label() + "no table to read");
  if (!database()) throw Error(ErrorKind::NotOpen, label() + "the query has no database");
  if (!matchColumn_.empty()) params_.valueOf(matchColumn_);  // Error(Argument) before any file is touched
  shared_ = database()->acquireTable(table_);
  std::vector<pdx::FieldDef> defs;
  try {
    const pdx::Table& t = shared_->engine();
    columns_.clear();
    if (columnNames_.empty()) {
      for (std::size_t i = 0; i < t.fields().size(); ++i) columns_.push_back(static_cast<int>(i));
    } else {
      for (const std::string& c : columnNames_) columns_.push_back(tableField(c));
    }
    matchField_ = matchColumn_.empty() ? -1 : tableField(matchColumn_);
    for (int f : columns_) defs.push_back(t.fields()[f]);
  } catch (...) {
    // Registration with addUser comes after this block, so a failed open only has to let go of the
    // table.
    shared_.reset();
    throw;
  }
  shared_->addUser(this);
  return defs;
}

void Query::closeSource() {
  // The table must still be held when this query is taken off its list of users; shared_ is empty
  // if the open failed.
  if (shared_) shared_->removeUser(this);
  shared_.reset();
  rows_.clear();
}

std::vector<RecordId> Query::fetchRecords() {
  const pdx::Table& t = shared_->engine();
  // The match value as the column reads it ('7' is 7 for a number); one the column
  // cannot take matches nothing, as an empty value does.
  pdx::Value match;
  if (matchField_ >= 0) {
    try {
      match = toFieldType(t.fields()[matchField_], params_.valueOf(matchColumn_));
    } catch (const Error& e) {
      // Only a failed conversion is absorbed, leaving match null so that the scan below is
      // skipped.
      if (e.kind() != ErrorKind::Convert) throw;
    }
  }
  std::vector<std::pair<RecordId, pdx::Row>> result;
  if (matchField_ < 0 || !pdx::isNull(match)) {
    for (pdx::RowId id : t.scan()) {
      pdx::Row row = t.row(id);
      // A null in the match column is ruled out before the comparison, so it never counts as
      // equal.
      if (matchField_ >= 0 && (pdx::isNull(row[matchField_]) || compareValues(row[matchField_], match) != 0)) continue;
      pdx::Row out;
      out.reserve(columns_.size());
      for (int f : columns_) out.push_back(row[f]);
      result.emplace_back(id, std::move(out));
    }
  }
  if (!columnNames_.empty()) {
    // One row per distinct value, ascending by the columns in order; such a row has no
    // table row of its own, so it is named by its place.
    auto less = [](const auto& a, const auto& b) { return compareRows(a.second, b.second) < 0; };
    // std::unique drops only neighbours, so equal rows must first be brought together: values 2,
    // 0, 2, 1 become 0, 1, 2 and get the ids 0, 1, 2.
    std::stable_sort(result.begin(), result.end(), less);
    result.erase(std::unique(result.begin(), result.end(),
                             [](const auto& a, const auto& b) { return compareRows(a.second, b.second) == 0; }),
                 result.end());
    for (std::size_t i = 0; i < result.size(); ++i) result[i].first = i;
  }
  // The old rows are dropped only once the new result is complete, so an error while reading the
  // table leaves them in place.
  rows_.clear();
  std::vector<RecordId> ids;
  ids.reserve(result.size());
  for (auto& [id, row] : result) {
    ids.push_back(id);
    rows_.emplace(id, std::move(row));
  }
  return ids;
}

pdx::Row Query::readRecord(RecordId id) {
  auto it = rows_.find(id);
  if (it == rows_.end()) throw Error(ErrorKind::NotFound, label() + "row no longer in the result");
  return it->second;
}

}  // namespace db
