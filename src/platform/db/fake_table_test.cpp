// An in-memory stand-in for the table engine's pdx::Table::open and ::create, used by the
// tests of this folder until the engine can read and write tables. Tables live in a
// process-wide map by path; every open of a path shares that table's rows. It keeps the
// engine's contract where the cursors depend on it: RowIds never reused, primary and
// index orders (index texts compared without regard to case), lookups on leading index
// fields, duplicate primary keys refused, auto-increment numbers, and transactions that
// restore the rows on rollback.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/db/db_test_support.h"
#include "platform/db/values.h"
#include "platform/pdx/transaction.h"

namespace {

// The state that every open of one path shares. A rollback copies a whole FakeFile back, so
// anything a transaction must be able to undo has to be a copyable member here.
struct FakeFile {
  std::vector<pdx::FieldDef> fields;
  int keyFields = 0;
  std::map<pdx::RowId, pdx::Row> rows;
  // Numbering starts at 1, which leaves 0 free for insert to pass to checkUnique as the id of no
  // stored row.
  pdx::RowId nextId = 1;
  std::int64_t autoInc = 0;
  std::vector<pdx::IndexInfo> indexes;
};

// Built on first use and kept for the life of the process. Nothing here erases an entry, so tests
// that need a fresh table must use a path of their own.
std::map<std::string, std::shared_ptr<FakeFile>>& files() {
  static std::map<std::string, std::shared_ptr<FakeFile>> all;
  return all;
}

// Open and create must both form their key here; "Bank1.DB" and "bank1.db" then reach the same
// table.
std::string keyOf(const std::string& path) { return db::lowerAscii(path); }

// One open handle on a shared FakeFile. Writes change the shared rows at once, so other handles
// see them even before a commit; a transaction adds only a snapshot to go back to.
class FakeTable : public pdx::Table, public pdx::Participant {
 public:
  FakeTable(std::string path, std::shared_ptr<FakeFile> file) : path_(std::move(path)), file_(std::move(file)) {}
  // attach gave the transaction a pointer to this object, so an active one is rolled back while
  // the object still exists.
  ~FakeTable() override {
    if (txn_ && txn_->active()) txn_->rollback();
  }

  const std::string& path() const override { return path_; }
  const pdx::TableInfo& info() const override { return info_; }
  const std::vector<pdx::FieldDef>& fields() const override { return file_->fields; }
  int keyFieldCount() const override { return file_->keyFields; }
  int fieldIndex(const std::string& name) const override {
    for (std::size_t i = 0; i < file_->fields.size(); ++i)
      if (db::sameName(file_->fields[i].name, name)) return static_cast<int>(i);
    return -1;
  }
  std::size_t size() const override { return file_->rows.size(); }

  // Primary order: the map yields ids ascending and the stable sort orders them by key. With
  // keyFields 0 all rows compare equal, so they stay in id order.
  std::vector<pdx::RowId> scan() const override {
    std::vector<pdx::RowId> ids;
    for (const auto& [id, row] : file_->rows) ids.push_back(id);
    std::vector<int> key;
    // The primary key is the first keyFields columns, as checkUnique and lookup also assume.
    for (int i = 0; i < file_->keyFields; ++i) key.push_back(i);
    sortBy(ids, key, false);
    return ids;
  }
  pdx::Row row(pdx::RowId id) const override { return live(id); }
  pdx::Value value(pdx::RowId id, int field) const override { return live(id).at(field); }

  std::vector<pdx::IndexInfo> indexes() const override { return file_->indexes; }
  std::vector<pdx::RowId> scan(const std::string& index) const override {
    if (index.empty()) return scan();
    const pdx::IndexInfo& info = find(index);
    // Starting from primary order matters: the sort is stable, so rows with equal index values
    // stay ordered by primary key.
    std::vector<pdx::RowId> ids = scan();
    sortBy(ids, info.fields, info.caseInsensitive);
    return ids;
  }
  // A key may cover only the leading fields: with an index on three fields and a key of two
  // values, the first two are compared. An empty key matches every row. The result keeps the order
  // of the index.
  std::vector<pdx::RowId> lookup(const std::string& index, const pdx::Row& key) const override {
    std::vector<int> fields;
    bool ci = false;
    if (index.empty()) {
      for (int i = 0; i < file_->keyFields; ++i) fields.push_back(i);
    } else {
      const pdx::IndexInfo& info = find(index);
      fields = info.fields;
      ci = info.caseInsensitive;
    }
    // Must come before the resize below, which would otherwise pad the list with zeros and compare
    // the surplus values against field 0.
    if (key.size() > fields.size())
      throw pdx::Error(pdx::ErrorKind::InvalidArgument, "key longer than the index");
    fields.resize(key.size());
    std::vector<pdx::RowId> out;
    for (pdx::RowId id : scan(index))
      if (matches(id, fields, key, ci)) out.push_back(id);
    return out;
  }
  // Takes fields in any position, with no index needed. There must be at least as many fields as
  // key values, because matches walks the key and reads the field beside each value.
  std::vector<pdx::RowId> lookupFields(const std::vector<int>& fields, const pdx::Row& key) const override {
    std::vector<pdx::RowId> out;
    for (pdx::RowId id : scan())
      if (matches(id, fields, key, false)) out.push_back(id);
    return out;
  }

  pdx::RowId insert(const pdx::Row& row) override {
    pdx::Row r = checked(row);
    for (std::size_t f = 0; f < file_->fields.size(); ++f)
      if (file_->fields[f].type == pdx::FieldType::AutoInc) {
        // With the counter at 4, a null becomes 5; a given 9 then moves the counter to 9, and the
        // next null becomes 10. A given number below the counter leaves it alone. A value that is
        // not null must already hold an int64, or std::get throws.
        if (pdx::isNull(r[f])) r[f] = ++file_->autoInc;
        else file_->autoInc = std::max(file_->autoInc, std::get<std::int64_t>(r[f]));
      }
    checkUnique(r, 0);
    pdx::RowId id = file_->nextId++;
    file_->rows[id] = r;
    return id;
  }
  void update(pdx::RowId id, const pdx::Row& row) override {
    // Called only for its throw: without it, the assignment below would create a row under an
    // unknown id.
    live(id);
    pdx::Row r = checked(row);
    // Passing the row's own id keeps it from clashing with itself when its key is unchanged.
    checkUnique(r, id);
    file_->rows[id] = r;
  }
  void remove(pdx::RowId id) override {
    live(id);
    file_->rows.erase(id);
  }
  // An index is only its definition. scan sorts afresh on each call, so there is nothing to fill
  // here or to keep up to date on writes.
  void createIndex(const pdx::IndexSpec& spec) override {
    for (const auto& i : file_->indexes)
      if (db::sameName(i.name, spec.name))
        throw pdx::Error(pdx::ErrorKind::InvalidArgument, "index " + spec.name + " exists");
    pdx::IndexInfo info;
    info.name = spec.name;
    info.caseInsensitive = spec.caseInsensitive;
    info.maintained = spec.maintained;
    for (const std::string& n : spec.fields) {
      int f = fieldIndex(n);
      if (f < 0) throw pdx::Error(pdx::ErrorKind::InvalidArgument, "no field " + n);
      info.fields.push_back(f);
    }
    // Added only after each field name is resolved, so an unknown field leaves the index list as
    // it was.
    file_->indexes.push_back(info);
  }
  void dropIndex(const std::string& name) override {
    auto& v = file_->indexes;
    auto it = std::find_if(v.begin(), v.end(), [&](const pdx::IndexInfo& i) { return db::sameName(i.name, name); });
    if (it == v.end()) throw pdx::Error(pdx::ErrorKind::NotFound, "no index " + name);
    v.erase(it);
  }

  void attach(pdx::Transaction* t) override {
    // Attaching again to the same transaction must not take a new snapshot, or a rollback would
    // keep the changes made since the first attach.
    if (txn_ == t) return;
    txn_ = t;
    snapshot_ = *file_;
    t->join(static_cast<pdx::Participant*>(this));
  }
  void stageFiles(pdx::Transaction&) override {}
  void finish(bool committed) override {
    // Assigns into the shared object rather than replacing the pointer, so the other handles on
    // this table see the restored rows, counters and indexes too. A commit needs no work, as the
    // writes are already in place.
    if (!committed) *file_ = snapshot_;
    txn_ = nullptr;
  }

 private:
  // The reference points into the row map and ends when that row is removed or a rollback replaces
  // the map.
  const pdx::Row& live(pdx::RowId id) const {
    auto it = file_->rows.find(id);
    if (it == file_->rows.end()) throw pdx::Error(pdx::ErrorKind::InvalidArgument, "no row " + std::to_string(id));
    return it->second;
  }
  const pdx::IndexInfo& find(const std::string& name) const {
    for (const auto& i : file_->indexes)
      if (db::sameName(i.name, name)) return i;
    throw pdx::Error(pdx::ErrorKind::NotFound, "no index " + name);
  }
  bool matches(pdx::RowId id, const std::vector<int>& fields, const pdx::Row& key, bool ci) const {
    const pdx::Row& r = live(id);
    for (std::size_t i = 0; i < key.size(); ++i)
      if (db::compareValues(r[fields[i]], key[i], ci) != 0) return false;
    return true;
  }
  void sortBy(std::vector<pdx::RowId>& ids, const std::vector<int>& fields, bool ci) const {
    std::stable_sort(ids.begin(), ids.end(), [&](pdx::RowId a, pdx::RowId b) {
      const pdx::Row& ra = live(a);
      const pdx::Row& rb = live(b);
      // The first field that differs decides; later fields count only on a tie.
      for (int f : fields)
        if (int c = db::compareValues(ra[f], rb[f], ci)) return c < 0;
      return false;
    });
  }
  pdx::Row checked(const pdx::Row& row) const {
    if (row.size() != file_->fields.size())
      throw pdx::Error(pdx::ErrorKind::InvalidArgument, "row has " + std::to_string(row.size()) + " values");
    for (std::size_t f = 0; f < row.size(); ++f) {
      const pdx::FieldDef& def = file_->fields[f];
      // Only Alpha fields have their length checked: a text is too long when cutting it to the
      // field's size would change it.
      if (auto s = std::get_if<std::string>(&row[f]); s && def.type == pdx::FieldType::Alpha &&
                                                         db::truncateChars(*s, def.size) != *s)
        throw pdx::Error(pdx::ErrorKind::InvalidArgument, def.name + ": text too long");
    }
    return row;
  }
  void checkUnique(const pdx::Row& r, pdx::RowId self) const {
    // A table without a key accepts identical rows.
    if (file_->keyFields == 0) return;
    for (const auto& [id, other] : file_->rows) {
      if (id == self) continue;
      bool same = true;
      for (int f = 0; same && f < file_->keyFields; ++f) same = db::compareValues(other[f], r[f]) == 0;
      if (same) throw pdx::Error(pdx::ErrorKind::DuplicateKey, path_ + ": key violation");
    }
  }

  std::string path_;
  std::shared_ptr<FakeFile> file_;
  pdx::TableInfo info_;
  pdx::Transaction* txn_ = nullptr;
  // Meaningful only while txn_ is set.
  FakeFile snapshot_;
};

}  // namespace

namespace pdx {

std::unique_ptr<Table> Table::open(const std::string& path, const OpenOptions&) {
  auto it = files().find(keyOf(path));
  if (it == files().end()) throw Error(ErrorKind::NotFound, path + ": no such table");
  // Each open gets its own handle and transaction state, but the same rows.
  return std::make_unique<FakeTable>(path, it->second);
}

void Table::create(const std::string& path, const TableSchema& schema, const CreateOptions&) {
  auto& all = files();
  if (all.count(keyOf(path))) throw Error(ErrorKind::InvalidArgument, path + ": exists");
  auto file = std::make_shared<FakeFile>();
  file->fields = schema.fields;
  file->keyFields = schema.keyFields;
  all[keyOf(path)] = file;
  // Leave a file on disk too, so folder listings see the table.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A failed fopen is ignored; the table then exists only in the map.
  if (f) std::fclose(f);
}

}  // namespace pdx
