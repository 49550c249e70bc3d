#include "platform/db/query.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

Query::Query(Database& database, std::string name) : Dataset(&database, std::move(name)) {}

Query::~Query() { close(); }

std::string Query::label() const { return name().empty() ? std::string("query: ") : name() + ": "; }

void Query::setSql(const std::string& text) {
  if (active()) throw Error(ErrorKind::State, label() + "cannot change the text of an open query");
  sql_ = text;
  params_.rename(sqlParamNames(sql_));
}

void Query::addSqlLine(const std::string& line) { setSql(sql_.empty() ? line : sql_ + "\n" + line); }

int Query::tableField(const std::string& column) const {
  if (auto it = fieldOf_.find(column); it != fieldOf_.end()) return it->second;
  int i = shared_->engine().fieldIndex(column);
  if (i < 0) throw Error(ErrorKind::NotFound, label() + "column '" + column + "' not found in " + shared_->fileName());
  fieldOf_.emplace(column, i);
  return i;
}

namespace {

void columnsOf(const SqlCondition& c, std::vector<std::string>& out) {
  for (const SqlOperand* o : {&c.left, &c.right})
    if (o->kind == SqlOperand::Kind::Column) out.push_back(o->name);
  for (const SqlCondition& child : c.children) columnsOf(child, out);
}

}  // namespace

std::vector<pdx::FieldDef> Query::openSource() {
  if (sql_.find_first_not_of(" \t\r\n") == std::string::npos) throw Error(ErrorKind::Argument, label() + "no SQL text");
  SqlStatement statement = parseSql(sql_);
  if (!std::holds_alternative<SqlSelect>(statement))
    throw Error(ErrorKind::Argument, label() + "only a SELECT can be opened; an INSERT is run by a statement");
  if (!database()) throw Error(ErrorKind::NotOpen, label() + "the query has no database");
  select_ = std::make_unique<SqlSelect>(std::move(std::get<SqlSelect>(statement)));
  shared_ = database()->acquireTable(select_->table);
  fieldOf_.clear();
  std::vector<pdx::FieldDef> defs;
  try {
    const pdx::Table& t = shared_->engine();
    columns_.clear();
    if (select_->star) {
      for (std::size_t i = 0; i < t.fields().size(); ++i) columns_.push_back(static_cast<int>(i));
    } else {
      for (const std::string& c : select_->columns) columns_.push_back(tableField(c));
    }
    std::vector<std::string> used;
    if (select_->where) columnsOf(*select_->where, used);
    for (const std::string& c : used) tableField(c);
    if (!select_->groupBy.empty()) {
      if (select_->star) throw Error(ErrorKind::Syntax, label() + "SQL: SELECT * cannot be grouped");
      for (const std::string& g : select_->groupBy) tableField(g);
      for (const std::string& c : select_->columns) {
        bool grouped = std::any_of(select_->groupBy.begin(), select_->groupBy.end(),
                                   [&](const std::string& g) { return tableField(g) == tableField(c); });
        if (!grouped) throw Error(ErrorKind::Syntax, label() + "SQL: column '" + c + "' must be in GROUP BY");
      }
    }
    for (int f : columns_) defs.push_back(t.fields()[f]);
    for (const SqlOrder& o : select_->orderBy) {
      int f = tableField(o.column);
      if (std::find(columns_.begin(), columns_.end(), f) == columns_.end())
        throw Error(ErrorKind::Syntax, label() + "SQL: ORDER BY column '" + o.column + "' is not selected");
    }
  } catch (...) {
    shared_.reset();
    select_.reset();
    throw;
  }
  shared_->addUser(this);
  return defs;
}

void Query::closeSource() {
  if (shared_) shared_->removeUser(this);
  shared_.reset();
  select_.reset();
  rows_.clear();
}

pdx::Value Query::operandValue(const SqlOperand& o, const pdx::Row& row) const {
  switch (o.kind) {
    case SqlOperand::Kind::Column:
      return row[tableField(o.name)];
    case SqlOperand::Kind::Param:
      return params_.valueOf(o.name);
    default:
      return o.literal;
  }
}

bool Query::test(const SqlCondition& c, const pdx::Row& row) const {
  using K = SqlCondition::Kind;
  switch (c.kind) {
    case K::And:
      return std::all_of(c.children.begin(), c.children.end(), [&](const SqlCondition& x) { return test(x, row); });
    case K::Or:
      return std::any_of(c.children.begin(), c.children.end(), [&](const SqlCondition& x) { return test(x, row); });
    case K::Not:
      return !test(c.children.front(), row);
    case K::IsNull:
      return pdx::isNull(operandValue(c.left, row));
    case K::IsNotNull:
      return !pdx::isNull(operandValue(c.left, row));
    case K::Compare:
      break;
  }
  pdx::Value a = operandValue(c.left, row), b = operandValue(c.right, row);
  if (pdx::isNull(a) || pdx::isNull(b)) return false;  // nothing equals an empty value
  // A value compared with a column is read as that column's type ('7' = 7 for a number).
  try {
    const auto& fields = shared_->engine().fields();
    if (c.left.kind == SqlOperand::Kind::Column && c.right.kind != SqlOperand::Kind::Column)
      b = toFieldType(fields[tableField(c.left.name)], b);
    else if (c.right.kind == SqlOperand::Kind::Column && c.left.kind != SqlOperand::Kind::Column)
      a = toFieldType(fields[tableField(c.right.name)], a);
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::Convert) throw;
    return false;
  }
  if (pdx::isNull(a) || pdx::isNull(b)) return false;
  int cmp = compareValues(a, b);
  if (c.op == "=") return cmp == 0;
  if (c.op == "<>") return cmp != 0;
  if (c.op == "<") return cmp < 0;
  if (c.op == "<=") return cmp <= 0;
  if (c.op == ">") return cmp > 0;
  return cmp >= 0;
}

std::vector<RecordId> Query::fetchRecords() {
  const pdx::Table& t = shared_->engine();
  std::vector<std::pair<RecordId, pdx::Row>> result;
  for (pdx::RowId id : t.scan()) {
    pdx::Row row = t.row(id);
    if (select_->where && !test(*select_->where, row)) continue;
    pdx::Row out;
    out.reserve(columns_.size());
    for (int f : columns_) out.push_back(row[f]);
    result.emplace_back(id, std::move(out));
  }
  auto columnOf = [&](const std::string& name) {
    int f = tableField(name);
    return static_cast<std::size_t>(std::find(columns_.begin(), columns_.end(), f) - columns_.begin());
  };
  bool grouped = !select_->groupBy.empty();
  if (grouped || select_->distinct) {
    // One row per distinct value, in the order of the group's columns.
    std::vector<std::size_t> keys;
    for (const std::string& g : select_->groupBy) keys.push_back(columnOf(g));
    for (std::size_t i = 0; i < columns_.size(); ++i) keys.push_back(i);
    auto less = [&](const auto& a, const auto& b) {
      for (std::size_t k : keys)
        if (int c = compareValues(a.second[k], b.second[k])) return c < 0;
      return false;
    };
    std::stable_sort(result.begin(), result.end(), less);
    result.erase(std::unique(result.begin(), result.end(),
                             [&](const auto& a, const auto& b) { return compareRows(a.second, b.second) == 0; }),
                 result.end());
  }
  if (!select_->orderBy.empty()) {
    std::vector<std::pair<std::size_t, bool>> keys;
    for (const SqlOrder& o : select_->orderBy) keys.emplace_back(columnOf(o.column), o.descending);
    std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
      for (auto [k, desc] : keys)
        if (int c = compareValues(a.second[k], b.second[k], true)) return desc ? c > 0 : c < 0;
      return false;
    });
  }
  // Grouped rows have no table row of their own: they are named by their place.
  if (grouped || select_->distinct)
    for (std::size_t i = 0; i < result.size(); ++i) result[i].first = i;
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
