/*
 * Supplies the rows behind a Dataset cursor: which record ids belong to the set, in what order,
 * and how they are read and written through a SharedTable. openSource() acquires that table,
 * resolves the order and registers the cursor; closeSource() undoes this. A change of order or
 * master on an open cursor marks the set stale. fetchRestarts() then stores the master's link
 * values and fetchRecords() builds the ids from them, so they have to run in that sequence. Key
 * searches work on the fields of the resolved order.
 */
#include "platform/db/table.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

Table::Table(Database& database, std::string name) : Dataset(&database, std::move(name)) {}

Table::Table() : Dataset(nullptr, {}), standalone_(true) {}

// Closes while the object is still a Table: a virtual call made later, from the base destructor,
// would no longer reach closeSource().
Table::~Table() { close(); }

std::string Table::label() const {
  if (!name().empty()) return name() + ": ";
  return tableName_.empty() ? std::string() : tableName_ + ": ";
}

void Table::setTableName(const std::string& tableName) {
  if (active()) throw Error(ErrorKind::State, label() + "cannot change the table of an open cursor");
  tableName_ = tableName;
}

const pdx::Table& Table::engine() const {
  if (!shared_) throw Error(ErrorKind::NotOpen, label() + "the cursor is closed");
  return shared_->engine();
}

void Table::checkModifiable() const {
  Dataset::checkModifiable();
  if (shared_) shared_->engine().checkWritable();
}

void Table::refreshSource() {
  if (shared_) shared_->refresh();
}

// ---- order

Table::Order Table::resolveOrder(const std::string& indexName, const std::string& fieldNames) const {
  // Needs shared_ to be set, since engine() throws without it. No member is changed here, so
  // callers can assign the result after it succeeded.
  const pdx::Table& t = engine();
  Order o;
  if (!indexName.empty()) {
    for (const pdx::IndexInfo& info : t.indexes())
      if (sameName(info.name, indexName)) {
        // Keeps the table's own spelling, as the caller may have written the name in another case.
        o.index = info.name;
        o.fields = info.fields;
        return o;
      }
    throw Error(ErrorKind::NotFound, label() + "index '" + indexName + "' not found in " + shared_->fileName());
  }
  if (!fieldNames.empty()) {
    for (const std::string& n : splitNames(fieldNames)) {
      int i = t.fieldIndex(n);
      if (i < 0) throw Error(ErrorKind::NotFound, label() + "field '" + n + "' not found");
      o.fields.push_back(i);
    }
    // The requested fields must lead F in the same sequence: for "A;B" an index on A, B, C fits
    // and one on B, A does not.
    auto startsWith = [&](const std::vector<int>& f) {
      return f.size() >= o.fields.size() && std::equal(o.fields.begin(), o.fields.end(), f.begin());
    };
    // The key takes up the table's first fields, so its field indexes are 0, 1 and so on.
    std::vector<int> primary;
    for (int i = 0; i < t.keyFieldCount(); ++i) primary.push_back(i);
    if (startsWith(primary)) return o;  // primary order
    const std::vector<pdx::IndexInfo> indexes = t.indexes();
    // The shortest fitting index wins, and the first among equals, because only a strictly smaller
    // size replaces it. BEST points into the local copy, which has to outlive its use.
    const pdx::IndexInfo* best = nullptr;
    for (const pdx::IndexInfo& info : indexes)
      if (startsWith(info.fields) && (!best || info.fields.size() < best->fields.size())) best = &info;
    if (best) {
      // Only the name is taken over. The fields stay as requested, so findKey() accepts no more
      // values than there were names, even on a longer index.
      o.index = best->name;
      return o;
    }
    o.inMemory = true;
    return o;
  }
  // An unkeyed table leaves the fields empty, and findKey() then refuses every key.
  for (int i = 0; i < t.keyFieldCount(); ++i) o.fields.push_back(i);
  return o;
}

void Table::setIndexName(const std::string& indexName) {
  if (!active()) {
    indexName_ = indexName;
    indexFieldNames_.clear();
    return;
  }
  checkBrowseMode();
  // Resolved before any order member changes, so an unknown name throws with the old order intact.
  Order o = resolveOrder(indexName, {});
  indexName_ = indexName;
  indexFieldNames_.clear();
  order_ = std::move(o);
  // With false the set is fetched again without going back to its first row.
  markStale(false);
}

void Table::setIndexFieldNames(const std::string& fieldNames) {
  if (!active()) {
    indexFieldNames_ = fieldNames;
    indexName_.clear();
    return;
  }
  checkBrowseMode();
  Order o = resolveOrder({}, fieldNames);
  indexFieldNames_ = fieldNames;
  indexName_.clear();
  order_ = std::move(o);
  markStale(false);
}

std::vector<std::string> Table::indexFields() const {
  // A closed cursor has no resolved order, so only names given by field can be told.
  if (!shared_) return splitNames(indexFieldNames_);
  std::vector<std::string> out;
  for (int f : order_.fields) out.push_back(engine().fields()[f].name);
  return out;
}

// ---- master-detail

void Table::setMasterSource(DataSource* source, const std::string& masterFields, const std::string& detailFields) {
  std::vector<std::string> m = splitNames(masterFields);
  std::vector<std::string> d = detailFields.empty() ? m : splitNames(detailFields);
  if (source && (m.empty() || m.size() != d.size()))
    throw Error(ErrorKind::Argument, label() + "a master link needs as many detail fields as master fields");
  masterSubscription_.reset();
  master_ = source;
  masterFields_ = source ? m : std::vector<std::string>{};
  detailFields_ = source ? d : std::vector<std::string>{};
  if (master_)
    masterSubscription_ = master_->subscribe([this](const Notification& n) {
      if (!active()) return;
      // A field change matters only when it touches a link field; a notification without a field
      // counts as touching none.
      if (n.change == Change::Field) {
        bool link = n.field && std::any_of(masterFields_.begin(), masterFields_.end(),
                                           [&](const std::string& f) { return sameName(f, n.field->name()); });
        if (!link) return;
      }
      // A move to another row starts the detail again at its first row; other changes
      // do so only when the link values changed (decided at the fetch).
      markStale(n.change == Change::Scrolled || n.change == Change::Active);
    });
  if (active()) {
    detailIndexes();  // unknown detail fields fail now
    markStale(false);
  }
}

// Entry i pairs with masterFields_[i] and with values[i] of the link key.
std::vector<int> Table::detailIndexes() const {
  std::vector<int> out;
  for (const std::string& n : detailFields_) {
    int i = storedIndex(n);
    if (i < 0) throw Error(ErrorKind::NotFound, label() + "link field '" + n + "' not found");
    out.push_back(i);
  }
  return out;
}

// The flags steer fetchRecords(): linked false gives every row, linked without hasRow gives none,
// and otherwise the values filter.
Table::LinkKey Table::currentLinkKey() const {
  LinkKey k;
  Dataset* m = master_ ? master_->dataset() : nullptr;
  if (!m || !m->active()) return k;
  k.linked = true;
  if (m->isEmpty()) return k;
  k.hasRow = true;
  std::vector<int> d = detailIndexes();
  for (std::size_t i = 0; i < d.size(); ++i) {
    pdx::Value v = m->fieldByName(masterFields_[i]).value();
    try {
      // The detail field's type makes the value comparable with stored ones and usable as an index
      // key.
      v = toFieldType(storedDefs()[d[i]], v);
    } catch (const Error&) {
      // A master value this field cannot hold matches no row; keep it as it is.
    }
    k.values.push_back(std::move(v));
  }
  return k;
}

// Compares the link values with those of the last fetch and keeps the new ones for fetchRecords().
// A master going from project 7 to 8 gives true; a change outside the link gives false.
bool Table::fetchRestarts() {
  if (!master_) {
    // After a link has ended, only the first call reports a change, since the key is cleared here.
    bool changed = linkKey_.linked;
    linkKey_ = {};
    return changed;
  }
  LinkKey k = currentLinkKey();
  bool changed = !(k == linkKey_);
  linkKey_ = std::move(k);
  return changed;
}

void Table::initNewRecord(pdx::Row& row) {
  if (!master_) return;
  LinkKey k = currentLinkKey();
  if (!k.linked || !k.hasRow) return;
  std::vector<int> d = detailIndexes();
  for (std::size_t i = 0; i < d.size(); ++i) row[d[i]] = k.values[i];
}

// ---- record source

std::vector<pdx::FieldDef> Table::openSource() {
  if (tableName_.empty()) throw Error(ErrorKind::Argument, label() + "no table name");
  if (standalone_) {
    shared_ = openTableFile(tableName_);
  } else {
    if (!database()) throw Error(ErrorKind::NotOpen, label() + "the cursor has no database");
    shared_ = database()->acquireTable(tableName_);
  }
  // resolveOrder() needs shared_ set already. On failure it must be null again, because other
  // methods take a set shared_ as the sign of an open table; addUser() comes later, so a failed
  // open registers nothing.
  try {
    order_ = resolveOrder(indexName_, indexFieldNames_);
    for (const std::string& n : detailFields_)
      if (engine().fieldIndex(n) < 0) throw Error(ErrorKind::NotFound, label() + "link field '" + n + "' not found");
  } catch (...) {
    shared_.reset();
    throw;
  }
  shared_->addUser(this);
  linkKey_ = {};
  return engine().fields();
}

void Table::closeSource() {
  // Has to come before the reset, which gives up the pointer the call goes through.
  if (shared_) shared_->removeUser(this);
  shared_.reset();
  linkKey_ = {};
}

std::vector<RecordId> Table::fetchRecords() {
  const pdx::Table& t = engine();
  // Lists the whole table in the current order. For an in-memory order each key is read once per
  // row rather than at every comparison, and the stable sort leaves rows with equal keys as scan()
  // gave them.
  auto ordered = [&]() {
    if (!order_.inMemory) return order_.index.empty() ? t.scan() : t.scan(order_.index);
    std::vector<pdx::RowId> rows = t.scan();
    std::vector<std::pair<pdx::Row, pdx::RowId>> keyed;
    keyed.reserve(rows.size());
    for (pdx::RowId id : rows) {
      pdx::Row key;
      for (int f : order_.fields) key.push_back(t.value(id, f));
      keyed.emplace_back(std::move(key), id);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return compareRows(a.first, b.first, true) < 0; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
    return rows;
  };
  if (!linkKey_.linked) return ordered();
  if (!linkKey_.hasRow) return {};
  std::vector<int> d = detailIndexes();
  // A null among the link values rules out the index lookup and leads to the row-by-row comparison
  // below.
  bool anyNull =
      std::any_of(linkKey_.values.begin(), linkKey_.values.end(), [](const pdx::Value& v) { return pdx::isNull(v); });
  // The index serves the link when its leading fields are the link fields.
  if (!order_.inMemory && !anyNull && order_.fields.size() >= d.size()) {
    // The link fields may lead the order in another sequence. With link fields 0, 1 and an order
    // on 1, 0, 4 the key becomes values[1], values[0]. An order field outside the link ends the
    // key short, and the scan takes over.
    pdx::Row key;
    for (std::size_t i = 0; i < d.size(); ++i) {
      auto at = std::find(d.begin(), d.end(), order_.fields[i]);
      if (at == d.end()) break;
      key.push_back(linkKey_.values[at - d.begin()]);
    }
    if (key.size() == d.size()) return t.lookup(order_.index, key);
  }
  std::vector<RecordId> out;
  // Filtering the ordered list keeps the matches in the current order.
  for (pdx::RowId id : ordered()) {
    bool match = true;
    for (std::size_t i = 0; match && i < d.size(); ++i) match = sameValue(t.value(id, d[i]), linkKey_.values[i]);
    if (match) out.push_back(id);
  }
  return out;
}

pdx::Row Table::readRecord(RecordId id) { return engine().row(id); }

std::vector<RecordId> Table::findRecords(const std::vector<int>& fields, const pdx::Row& key) {
  if (std::any_of(key.begin(), key.end(), [](const pdx::Value& v) { return pdx::isNull(v); }))
    return allCandidates(fields, key);
  const pdx::Table& t = engine();
  // An in-memory order also has an empty index name, so without the first test its key would be
  // looked up in the primary order.
  bool onOrder = !order_.inMemory && fields.size() <= order_.fields.size() &&
                 std::equal(fields.begin(), fields.end(), order_.fields.begin());
  if (onOrder) return t.lookup(order_.index, key);
  return t.lookupFields(fields, key);
}

RecordId Table::insertRecord(const pdx::Row& row) { return shared_->insert(row, this); }
void Table::updateRecord(RecordId id, const pdx::Row& row) { shared_->update(id, row, this); }
void Table::deleteRecord(RecordId id) { shared_->remove(id, this); }

// ---- keys

bool Table::findKey(const pdx::Row& key) {
  checkActive();
  checkBrowseMode();
  if (key.empty() || key.size() > order_.fields.size())
    throw Error(ErrorKind::Argument,
                label() + "a key needs 1 to " + std::to_string(order_.fields.size()) + " values for the current index");
  // Fewer values than order fields search by a prefix: 3 values on a 4-field order find the first
  // row equal in those 3.
  std::vector<int> fields(order_.fields.begin(), order_.fields.begin() + static_cast<std::ptrdiff_t>(key.size()));
  pdx::Row converted;
  for (std::size_t i = 0; i < key.size(); ++i) converted.push_back(toFieldType(storedDefs()[fields[i]], key[i]));
  auto p = findFirst(fields, converted);
  if (!p) return false;
  moveToSynced(*p, false, false);
  return true;
}

void Table::setKey() {
  checkActive();
  checkBrowseMode();
  // Starts every stored field without a value, so that gotoKey() can tell which ones were set.
  keyBuffer().assign(storedDefs().size(), pdx::Value{});
  setState(DatasetState::SetKey);
  notify(Change::State);
}

bool Table::gotoKey() {
  if (state() != DatasetState::SetKey) throw Error(ErrorKind::State, label() + "gotoKey without setKey");
  pdx::Row key;
  // The key ends at the first unset field: 7, unset, 2 gives just {7}, and the 2 is ignored.
  for (int f : order_.fields) {
    if (pdx::isNull(keyBuffer()[f])) break;
    key.push_back(keyBuffer()[f]);
  }
  // Back to browse before the search, so the state is the same whether a row is found, none is, or
  // findKey() throws.
  setState(DatasetState::Browse);
  notify(Change::State);
  if (key.empty()) return false;
  return findKey(key);
}

// ---- index maintenance

template <class Fn>
auto Table::withClosedTable(Fn fn) {
  // FN is called with a pdx::Table& for a standalone cursor and a Database& otherwise. Both calls
  // are compiled, so a visitor needs both overloads with one return type.
  if (active()) throw Error(ErrorKind::State, label() + "close the cursor before changing its indexes");
  if (tableName_.empty()) throw Error(ErrorKind::Argument, label() + "no table name");
  if (standalone_) {
    auto shared = openTableFile(tableName_);
    return fn(shared->engine());
  }
  if (!database()) throw Error(ErrorKind::NotOpen, label() + "the cursor has no database");
  return fn(*database());
}

std::vector<pdx::IndexInfo> Table::indexes() {
  struct Visit {
    const std::string& name;
    std::vector<pdx::IndexInfo> operator()(pdx::Table& t) const { return t.indexes(); }
    std::vector<pdx::IndexInfo> operator()(Database& d) const { return d.indexes(name); }
  };
  // The visitor may hold mere references, as it is called before withClosedTable() returns.
  return withClosedTable(Visit{tableName_});
}

void Table::addIndex(const pdx::IndexSpec& spec) {
  struct Visit {
    const std::string& name;
    const pdx::IndexSpec& spec;
    void operator()(pdx::Table& t) const { t.createIndex(spec); }
    void operator()(Database& d) const { d.createIndex(name, spec); }
  };
  withClosedTable(Visit{tableName_, spec});
}

void Table::deleteIndex(const std::string& indexName) {
  struct Visit {
    const std::string& name;
    const std::string& index;
    void operator()(pdx::Table& t) const { t.dropIndex(index); }
    void operator()(Database& d) const { d.dropIndex(name, index); }
  };
  withClosedTable(Visit{tableName_, indexName});
}

}  // namespace db
