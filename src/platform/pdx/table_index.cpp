// Table: secondary indexes (orders kept in memory, files rewritten at each commit),
// ordered scans and key lookups.
#include <algorithm>
#include <numeric>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_encode.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table_impl.h"
#include "platform/pdx/writer.h"

namespace pdx {

namespace {

// True when V is of the kind a field of TYPE takes (whatever its range).
bool kindFits(FieldType type, const Value& v) {
  switch (type) {
    case FieldType::Alpha:
      return std::holds_alternative<std::string>(v);
    case FieldType::Logical:
      return std::holds_alternative<bool>(v);
    case FieldType::Bytes:
      return std::holds_alternative<Bytes>(v);
    case FieldType::Bcd:
      return std::holds_alternative<std::string>(v) || std::holds_alternative<std::int64_t>(v) ||
             std::holds_alternative<double>(v);
    default:
      return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
  }
}

}  // namespace

// Folds only ASCII a to z by subtracting 0x20 ('a' 0x61 becomes 'A' 0x41). Other bytes, accented
// letters included, must match exactly.
static bool sameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 0x20);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 0x20);
    if (x != y) return false;
  }
  return true;
}

// The position returned serves both meta_.indexes and indexes_, so the two vectors must grow and
// shrink together.
int TableImpl::findIndex(const std::string& name) const {
  for (std::size_t i = 0; i < meta_.indexes.size(); ++i)
    if (sameNoCase(meta_.indexes[i].info.name, name)) return static_cast<int>(i);
  return -1;
}

// Starts from primary_.all(), so dead rows still in the store stay out. Callable from const
// lookups because IndexState::rows is mutable.
void TableImpl::buildIndex(std::size_t index) const {
  OrderedRows rows(RowOrder{&store_, indexOrder(meta_, meta_.indexes[index].info)});
  rows.assign(primary_.all());
  indexes_[index].rows = std::move(rows);
}

// The reference points into indexes_. Adding or erasing an index may move or destroy what it
// refers to, so use it at once rather than keep it.
const OrderedRows& TableImpl::built(std::size_t index) const {
  if (!indexes_[index].rows) buildIndex(index);
  return *indexes_[index].rows;
}

std::vector<IndexInfo> TableImpl::indexes() const {
  std::vector<IndexInfo> out;
  for (const SecondaryIndex& index : meta_.indexes) out.push_back(index.info);
  return out;
}

std::vector<RowId> TableImpl::scan(const std::string& index) const {
  // An empty name stands for the primary order, as it does in lookup().
  if (index.empty()) return primary_.all();
  const int i = findIndex(index);
  if (i < 0) throw Error(ErrorKind::NotFound, tableName() + ": no index named \"" + index + "\"");
  return built(static_cast<std::size_t>(i)).all();
}

// FIELDS needs at least as many entries as KEY, which the callers check first. KEY may be shorter:
// one value against a two-field index fills the first field only, and the caller must then compare
// just key.size() fields, because the zero bytes after it are no search value.
std::optional<std::string> TableImpl::probe(const std::vector<int>& fields, const Row& key) const {
  std::string record(static_cast<std::size_t>(meta_.info.recordSize), '\0');
  const std::string& name = tableName();
  const FieldContext context{name, codePage_};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const FieldDef& def = meta_.fields[fields[i]];
    // A blob's value can lie outside the record, so bytes encoded into a probe record could not
    // stand for it.
    if (isBlob(def.type))
      throw Error(ErrorKind::InvalidArgument, name + ": field \"" + def.name + "\" cannot be looked up");
    try {
      encodeFixed(def, key[i], context, record.data() + offsets_[fields[i]]);
    } catch (const Error& e) {
      // A value of the field's kind that it cannot store (a text too long, a character
      // the code page lacks, a number out of range) equals no stored value.
      if (e.kind() == ErrorKind::InvalidArgument && kindFits(def.type, key[i])) return std::nullopt;
      // A value of the wrong kind is the caller's mistake and must not look like an empty result:
      // when encodeFixed refuses a string for a Long field, kindFits is false and the error goes
      // on to the caller.
      throw;
    }
  }
  return record;
}

std::vector<RowId> TableImpl::inPrimaryOrder(std::vector<RowId> ids) const {
  std::sort(ids.begin(), ids.end(), [this](RowId a, RowId b) { return primary_.order().compare(a, b) < 0; });
  return ids;
}

// KEY may name only the leading fields. With an index over Space and Kind, the key {-7.0} encodes
// Space alone and range() is asked to compare one field, so rows of every Kind match.
std::vector<RowId> TableImpl::lookup(const std::string& index, const Row& key) const {
  if (index.empty()) {
    if (key.size() > static_cast<std::size_t>(meta_.keyFields))
      throw Error(ErrorKind::InvalidArgument,
                  tableName() + ": the key has " + std::to_string(meta_.keyFields) + " fields");
    // The primary key is made of the table's first keyFields fields, so the field numbers are
    // simply 0, 1, 2 and so on.
    std::vector<int> fields(key.size());
    std::iota(fields.begin(), fields.end(), 0);
    auto p = probe(fields, key);
    return p ? primary_.range(p->data(), key.size()) : std::vector<RowId>{};
  }
  const int i = findIndex(index);
  if (i < 0) throw Error(ErrorKind::NotFound, tableName() + ": no index named \"" + index + "\"");
  const IndexInfo& info = meta_.indexes[static_cast<std::size_t>(i)].info;
  if (key.size() > info.fields.size())
    throw Error(ErrorKind::InvalidArgument,
                tableName() + ": index \"" + info.name + "\" has " + std::to_string(info.fields.size()) + " fields");
  auto p = probe(info.fields, key);
  return p ? built(static_cast<std::size_t>(i)).range(p->data(), key.size()) : std::vector<RowId>{};
}

// Tries the primary key, then a suitable index, then a walk over all rows. Each way returns the
// rows in primary order, so the result does not reveal which one was taken.
std::vector<RowId> TableImpl::lookupFields(const std::vector<int>& fields, const Row& key) const {
  if (key.size() != fields.size())
    throw Error(ErrorKind::InvalidArgument, tableName() + ": as many key values as fields are needed");
  // probe() uses these numbers as subscripts without checking them, so they must be checked before
  // it runs.
  for (int f : fields)
    if (f < 0 || f >= static_cast<int>(meta_.fields.size()))
      throw Error(ErrorKind::InvalidArgument, tableName() + ": no field " + std::to_string(f));
  if (fields.empty()) return primary_.all();
  auto p = probe(fields, key);
  if (!p) return {};
  // The primary key when FIELDS are its leading fields.
  bool leadingKey = static_cast<int>(fields.size()) <= meta_.keyFields;
  // Order counts as well as membership: with a key of two fields, {0} and {0, 1} qualify, while
  // {1} and {1, 0} do not.
  for (std::size_t i = 0; leadingKey && i < fields.size(); ++i) leadingKey = fields[i] == static_cast<int>(i);
  if (leadingKey) return primary_.range(p->data(), fields.size());
  // A case-sensitive ascending index that starts with FIELDS.
  for (std::size_t i = 0; i < meta_.indexes.size(); ++i) {
    const IndexInfo& info = meta_.indexes[i].info;
    // A case-insensitive index could also return rows that differ from the key in case. The size
    // test must come before std::equal, which reads fields.size() entries from info.fields without
    // knowing where it ends.
    if (info.caseInsensitive || info.descending || info.fields.size() < fields.size() ||
        !std::equal(fields.begin(), fields.end(), info.fields.begin()))
      continue;
    // The range comes back in the index's order and is sorted again to match the other two ways.
    // The first use of an index also pays for building it here.
    return inPrimaryOrder(built(i).range(p->data(), fields.size()));
  }
  // Otherwise a walk over every row.
  const KeyOrder order = KeyOrder::over(meta_.fields, fields, false, codePage_);
  std::vector<RowId> out;
  // The order covers FIELDS only, so the zero bytes elsewhere in the probe record play no part.
  for (RowId id : primary_.all())
    if (order.compare(p->data(), store_.data(id)) == 0) out.push_back(id);
  return out;
}

// Every check on the spec and the search for a file name come before the first change to
// droppedFiles_ or meta_, so a refused spec leaves the table's indexes as they were.
void TableImpl::createIndex(const IndexSpec& spec) {
  write([&] {
    const std::string name = tableName();
    // Always throws, so the code after a call to it may rely on the condition being met.
    auto bad = [&](const std::string& what) {
      throw Error(ErrorKind::InvalidArgument, name + ": index \"" + spec.name + "\": " + what);
    };
    if (spec.name.empty()) bad("an index needs a name");
    if (findIndex(spec.name) >= 0) bad("an index of that name exists");
    std::string storedName;
    try {
      storedName = fromUtf8(spec.name, codePage_);
    } catch (const Error& e) {
      bad(e.what());
    }
    // The limit counts bytes in the table's code page, not in UTF-8, where an accented letter
    // takes two or more. The converted name serves this check only; info.name keeps the UTF-8
    // text.
    if (storedName.size() > 25) bad("an index name holds at most 25 characters");
    if (spec.fields.empty() || spec.fields.size() > 16) bad("an index has 1 to 16 fields");
    if (meta_.info.fileVersionId < 5)
      throw Error(ErrorKind::Unsupported, name + ": secondary indexes of level 3 tables");
    IndexInfo info;
    info.name = spec.name;
    info.caseInsensitive = spec.caseInsensitive;
    // On a table without a key the request for a maintained index is dropped without an error.
    info.maintained = spec.maintained && meta_.keyFields > 0;
    for (const std::string& fieldName : spec.fields) {
      const int f = fieldIndex(fieldName);
      if (f < 0) bad("no field \"" + fieldName + "\"");
      if (isBlob(meta_.fields[f].type)) bad("field \"" + fieldName + "\" cannot be indexed");
      // Compares field numbers, not the names as spelled in the spec.
      if (std::find(info.fields.begin(), info.fields.end(), f) != info.fields.end())
        bad("field \"" + fieldName + "\" given twice");
      info.fields.push_back(f);
    }
    // Only a single-field case-sensitive index carries its field's name (and lives in
    // the field's numbered X/Y files); every other index is named and composite.
    const int sameNameField = fieldIndex(spec.name);
    // When no field has the index's name, sameNameField is -1 and never equals a real field
    // number. For a field Space, a case-sensitive index "Space" over Space alone is per field,
    // "Space" over Space and Kind is refused, and "BySpace" takes a composite slot.
    const bool perField = info.fields.size() == 1 && !info.caseInsensitive && sameNameField == info.fields[0];
    if (sameNameField >= 0 && !perField) bad("only a single-field case-sensitive index may carry a field's name");
    const std::string directory = directoryOf(meta_.path);
    // Returns an empty string when the name is free, "\x01" when it is occupied, or else the
    // dropped file's name to reuse. Dropped files must be tried before the disk: they stay there
    // until the commit and would otherwise count as occupied.
    auto taken = [&](const std::string& xPath) {
      const std::string x = baseName(xPath);
      for (const SecondaryIndex& s : meta_.indexes)
        if (upperAscii(s.info.fileName) == upperAscii(x)) return std::string("\x01");
      for (const std::string& d : droppedFiles_)
        if (upperAscii(d) == upperAscii(x)) return d;  // reuse the name being removed
      const std::string onDisk = findFileNoCase(env_, directory, x);
      return onDisk.empty() ? std::string() : std::string("\x01");
    };
    if (perField) {
      info.name = meta_.fields[info.fields[0]].name;
      const std::string x = fieldIndexPath(meta_.path, info.fields[0], false);
      const std::string t = taken(x);
      if (t == "\x01") bad("the field's index file exists");
      info.fileName = t.empty() ? baseName(x) : t;
    } else {
      // Takes the lowest slot not occupied; setting fileName ends the loop.
      for (int slot = 0; slot < 16 && info.fileName.empty(); ++slot) {
        const std::string x = compositeIndexPath(meta_.path, slot, false);
        const std::string t = taken(x);
        if (t != "\x01") info.fileName = t.empty() ? baseName(x) : t;
      }
      if (info.fileName.empty()) throw Error(ErrorKind::Unsupported, name + ": at most 16 named indexes");
    }
    // A dropped file reused by this index is written, not removed.
    const std::vector<std::string> droppedBefore = droppedFiles_;
    // The X and Y files go together, so both names must leave droppedFiles_, or the commit would
    // remove a file this index needs.
    const std::string y = baseName(yPathOf(info.fileName));
    droppedFiles_.erase(std::remove_if(droppedFiles_.begin(), droppedFiles_.end(),
                                       [&](const std::string& d) {
                                         return upperAscii(d) == upperAscii(info.fileName) ||
                                                upperAscii(d) == upperAscii(y);
                                       }),
                        droppedFiles_.end());
    SecondaryIndex index;
    index.info = info;
    meta_.indexes.push_back(index);
    // Adds the matching empty state, which built() on the next line needs at the same position.
    indexes_.emplace_back();
    built(meta_.indexes.size() - 1);
    indexesChanged_ = true;
    // pop_back() removes the right index only if it is the last one again, so undo steps must run
    // newest first.
    undo_.push_back([this, droppedBefore] {
      meta_.indexes.pop_back();
      indexes_.pop_back();
      droppedFiles_ = droppedBefore;
    });
  });
}

// Removes no file itself. The names are queued in droppedFiles_ for the next commit, so a rollback
// still finds the files in place.
void TableImpl::dropIndex(const std::string& name) {
  write([&] {
    const int i = findIndex(name);
    if (i < 0) throw Error(ErrorKind::NotFound, tableName() + ": no index named \"" + name + "\"");
    const std::size_t at = static_cast<std::size_t>(i);
    const std::vector<std::string> droppedBefore = droppedFiles_;
    const std::string directory = directoryOf(meta_.path);
    const std::string x = meta_.indexes[at].info.fileName;
    for (const std::string& file : {x, baseName(yPathOf(x))}) {
      // Queues the name as it is spelled on disk. A file that is not there is skipped, such as
      // that of an index created earlier in the same transaction and not yet written.
      const std::string onDisk = findFileNoCase(env_, directory, file);
      if (!onDisk.empty()) droppedFiles_.push_back(onDisk);
    }
    SecondaryIndex removed = meta_.indexes[at];
    meta_.indexes.erase(meta_.indexes.begin() + i);
    indexes_.erase(indexes_.begin() + i);
    indexesChanged_ = true;
    undo_.push_back([this, at, removed, droppedBefore] {
      meta_.indexes.insert(meta_.indexes.begin() + static_cast<std::ptrdiff_t>(at), removed);
      // The order comes back empty, not as it was, and built() makes it again from the live rows
      // on next use. It must return to the same position as its entry in meta_.indexes.
      indexes_.insert(indexes_.begin() + static_cast<std::ptrdiff_t>(at), IndexState{});
      droppedFiles_ = droppedBefore;
    });
  });
}

}  // namespace pdx
