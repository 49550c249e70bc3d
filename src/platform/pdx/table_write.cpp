// Table: insert, update, remove. Each checks and encodes everything first and changes
// the table only once nothing can fail any more, so a refused write leaves no trace.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/field_encode.h"
#include "platform/pdx/table_impl.h"

namespace pdx {

namespace {

// Turns a caller's row into a fixed-size record and carries it through the row store, the primary
// order and the secondary indexes. insert and update share one path inside write(): encodeRow
// builds the bytes without touching the table, checkUnique compares them with the other rows,
// placeBlobs gives long blobs their locators, and only then do store and indexes change. Each
// operation, remove included, pushes an undo step that puts the row and its index entries back.
constexpr RowId kNoRow = std::numeric_limits<RowId>::max();

// The cases follow the order of alternatives in Value, so reordering that variant means
// renumbering them here.
std::string valueText(const Value& v) {
  switch (v.index()) {
    case 0:
      return "empty";
    case 1:
      return std::get<bool>(v) ? "true" : "false";
    case 2:
      return std::to_string(std::get<std::int64_t>(v));
    case 3: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(v));
      return buf;
    }
    case 4:
      return "\"" + std::get<std::string>(v) + "\"";
    default:
      return "(" + std::to_string(std::get<Bytes>(v).data.size()) + " bytes)";
  }
}

}  // namespace

// Decodes the leading keyFields fields of an encoded record, giving text such as: No = 7, Name =
// "Ann". Without key fields the result is empty.
std::string TableImpl::describeKey(const char* record) const {
  std::string out;
  for (int k = 0; k < meta_.keyFields; ++k) {
    if (k) out += ", ";
    out += meta_.fields[k].name + " = " + valueText(decodeField(record, k));
  }
  return out;
}

// A null old means an insert; otherwise old is the row's current record, from which auto-increment
// numbers and unchanged blobs are carried over. The counter advances only in a local copy, and the
// caller stores e.autoIncrement once the row is in.
TableImpl::Encoded TableImpl::encodeRow(const Row& row, const char* old) const {
  if (row.size() != meta_.fields.size())
    throw Error(ErrorKind::InvalidArgument, tableName() + ": a row needs " + std::to_string(meta_.fields.size()) +
                                                " values, " + std::to_string(row.size()) + " given");
  Encoded e;
  // Zero filling matters: a null blob is left as it is here, and a blob bound for mbValues stays
  // zero until placeBlobs writes its pointer.
  e.record.assign(static_cast<std::size_t>(meta_.info.recordSize), '\0');
  const std::string name = tableName();
  const FieldContext context{name, codePage_};
  std::int64_t autoInc = meta_.info.autoIncrement;
  for (std::size_t f = 0; f < meta_.fields.size(); ++f) {
    const FieldDef& def = meta_.fields[f];
    const Value& v = row[f];
    char* dst = e.record.data() + offsets_[f];
    const std::size_t size = static_cast<std::size_t>(storedSize(def));
    if (def.type == FieldType::AutoInc) {
      if (isNull(v) && old) {
        std::memcpy(dst, old + offsets_[f], size);  // an update keeps the number
      } else if (isNull(v)) {
        // The counter must fit a signed 32-bit number: from 2147483646 one more row gets
        // 2147483647, and the next is refused.
        if (autoInc >= std::numeric_limits<std::int32_t>::max())
          throw Error(ErrorKind::InvalidArgument, name + ": field \"" + def.name + "\": no numbers left");
        putKeyInteger(dst, 4, ++autoInc);
        e.autoIncrement = static_cast<std::int32_t>(autoInc);
      } else {
        encodeFixed(def, v, context, dst);
        // Reads the number back from the stored bytes, so the counter follows what the record
        // really holds. With the counter at 10, a given 15 raises it to 15, while a given 4 leaves
        // it alone.
        const std::int64_t given = std::get<std::int64_t>(decodeFixed(def, std::string_view(dst, size), codePage_));
        if (given > autoInc) {
          autoInc = given;
          e.autoIncrement = static_cast<std::int32_t>(autoInc);
        }
      }
      continue;
    }
    if (!isBlob(def.type)) {
      encodeFixed(def, v, context, dst);
      continue;
    }
    std::string content = blobContent(def, v, context);
    if (old) {
      bool same = false;
      try {
        same = decodeField(old, static_cast<int>(f)) == v;
      } catch (const Error&) {
        same = false;  // a damaged old value is replaced
      }
      if (same) {
        // Copying the old bytes keeps the same locator, so update finds it in both locator lists
        // and does not free it.
        std::memcpy(dst, old + offsets_[f], size);
        continue;
      }
    }
    if (content.empty()) continue;  // null: all zero
    if (blobFitsLeader(def, content.size())) {
      encodeBlobField(def, content, BlobTail{0, static_cast<std::uint32_t>(content.size()), 0}, dst);
    } else {
      if (blobStoredLength(def, content.size()) > 0x7FFFFFFFu)
        throw Error(ErrorKind::InvalidArgument, name + ": field \"" + def.name + "\": value too large");
      e.mbValues.emplace_back(static_cast<int>(f), std::move(content));
    }
  }
  return e;
}

// Stores each long blob and completes its pointer in e.record. Either all are placed, or the
// handler takes back those of this call and rethrows.
void TableImpl::placeBlobs(Encoded& e) {
  const std::size_t placedBefore = newBlobs_.size();
  try {
    for (auto& [f, content] : e.mbValues) {
      const FieldDef& def = meta_.fields[f];
      std::string mb = blobMbValue(def, content);
      const auto length = static_cast<std::uint32_t>(mb.size());
      const std::uint32_t locator = blobSpace_.allocate(length);
      // Noted before the content is stored, because the handler finds what to release through
      // newBlobs_.
      newBlobs_.emplace_back(locator, length);
      // Wraps from 65535 to 1, skipping 0.
      blobModification_ = static_cast<std::uint16_t>(blobModification_ == 0xFFFF ? 1 : blobModification_ + 1);
      meta_.blobs[locator] = std::move(mb);
      encodeBlobField(def, content, BlobTail{locator, length, blobModification_}, e.record.data() + offsets_[f]);
    }
  } catch (...) {
    // Starts at placedBefore, so blobs placed by earlier changes stay.
    for (std::size_t i = placedBefore; i < newBlobs_.size(); ++i) {
      meta_.blobs.erase(newBlobs_[i].first);
      blobSpace_.release(newBlobs_[i].first, newBlobs_[i].second);
    }
    newBlobs_.resize(placedBefore);
    throw;
  }
  if (!e.mbValues.empty()) blobsChanged_ = true;
}

// Lists only blobs stored outside the record; null blobs and those held whole in the leader have
// nothing to free.
std::vector<std::pair<std::uint32_t, std::uint32_t>> TableImpl::blobLocators(const char* record) const {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  for (std::size_t f = 0; f < meta_.fields.size(); ++f) {
    const FieldDef& def = meta_.fields[f];
    if (!isBlob(def.type)) continue;
    BlobPointer p = parseBlobPointer(std::string_view(record + offsets_[f], static_cast<std::size_t>(def.size)));
    if (!p.null() && !p.inLeader()) out.emplace_back(p.locator, p.length);
  }
  return out;
}

// self is the row being replaced, which may keep its own key; insert passes kNoRow as it has no
// row yet. A table without key fields skips the first check, so only its unique indexes can refuse
// a row.
void TableImpl::checkUnique(const char* record, RowId self) const {
  if (meta_.keyFields > 0 && primary_.containsOther(record, static_cast<std::size_t>(meta_.keyFields), self))
    throw Error(ErrorKind::DuplicateKey,
                tableName() + ": a row with the key " + describeKey(record) + " already exists", tableName());
  for (std::size_t i = 0; i < meta_.indexes.size(); ++i) {
    const IndexInfo& index = meta_.indexes[i].info;
    if (!index.unique) continue;
    if (built(i).containsOther(record, index.fields.size(), self))
      throw Error(ErrorKind::DuplicateKey,
                  tableName() + ": the unique index \"" + index.name + "\" already holds these values", tableName());
  }
}

// Compares stored bytes, not decoded values. offsets_ needs one entry past the last field, since a
// field's width is taken from the next offset.
bool TableImpl::changesLayout(const char* old, const char* now) const {
  auto differs = [&](int f) {
    return std::memcmp(old + offsets_[f], now + offsets_[f], static_cast<std::size_t>(offsets_[f + 1] - offsets_[f])) !=
           0;
  };
  for (int f = 0; f < meta_.keyFields; ++f)
    if (differs(f)) return true;
  for (const SecondaryIndex& index : meta_.indexes)
    for (int f : index.info.fields)
      if (differs(f)) return true;
  return false;
}

// The indexes receive only the id, so the store must already hold the row's final bytes.
void TableImpl::linkRow(RowId id) {
  primary_.insert(id);
  for (IndexState& s : indexes_)
    if (s.rows) s.rows->insert(id);
}

// Must run while the store still holds the bytes the row was linked with.
void TableImpl::unlinkRow(RowId id) {
  primary_.erase(id);
  for (IndexState& s : indexes_)
    if (s.rows) s.rows->erase(id);
}

RowId TableImpl::insert(const Row& row) {
  RowId result = kNoRow;
  write([&] {
    Encoded e = encodeRow(row, nullptr);
    checkUnique(e.record.data(), kNoRow);
    placeBlobs(e);
    const RowId id = store_.add(e.record);
    linkRow(id);
    // Read before the counter moves, so that undo can restore it.
    const std::int32_t before = meta_.info.autoIncrement;
    if (e.autoIncrement) meta_.info.autoIncrement = *e.autoIncrement;
    dataChanged_ = layoutChanged_ = true;
    undo_.push_back([this, id, before] {
      unlinkRow(id);
      store_.kill(id);
      meta_.info.autoIncrement = before;
    });
    result = id;
  });
  return result;
}

void TableImpl::update(RowId id, const Row& row) {
  write([&] {
    requireLive(id);
    // A copy of its own, since the stored bytes are overwritten below and the undo step needs them
    // later.
    const std::string old(store_.bytes(id));
    Encoded e = encodeRow(row, old.data());
    checkUnique(e.record.data(), id);
    placeBlobs(e);
    const auto before = blobLocators(old.data());
    const auto after = blobLocators(e.record.data());
    // Blobs dropped by the new record are only queued, not released, so their space cannot be
    // handed out while undo may still bring the old record back.
    for (const auto& b : before)
      if (std::find(after.begin(), after.end(), b) == after.end()) {
        pendingFree_.push_back(b);
        blobsChanged_ = true;  // the .MB is rewritten without it
      }
    // Unlink, overwrite, link: changing the bytes first would leave the indexes looking for the
    // row under its new values.
    unlinkRow(id);
    std::memcpy(store_.mutableData(id), e.record.data(), e.record.size());
    linkRow(id);
    const std::int32_t autoBefore = meta_.info.autoIncrement;
    if (e.autoIncrement) meta_.info.autoIncrement = *e.autoIncrement;
    dataChanged_ = true;
    // A change confined to fields outside the key and every index leaves the layout flag as it
    // was.
    if (e.autoIncrement || changesLayout(old.data(), e.record.data())) layoutChanged_ = true;
    changedRows_.push_back(id);
    undo_.push_back([this, id, old, autoBefore] {
      unlinkRow(id);
      std::memcpy(store_.mutableData(id), old.data(), old.size());
      linkRow(id);
      meta_.info.autoIncrement = autoBefore;
    });
  });
}

void TableImpl::remove(RowId id) {
  write([&] {
    requireLive(id);
    for (const auto& b : blobLocators(store_.data(id))) {
      pendingFree_.push_back(b);
      blobsChanged_ = true;  // the .MB is rewritten without it
    }
    unlinkRow(id);
    store_.kill(id);
    dataChanged_ = layoutChanged_ = true;
    undo_.push_back([this, id] {
      // Revived before linking, the reverse of the removal order.
      store_.revive(id);
      linkRow(id);
    });
  });
}

}  // namespace pdx
