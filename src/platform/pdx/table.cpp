// Table: opening, creating, reading rows, and taking part in transactions.
#include <algorithm>
#include <ctime>
#include <numeric>
#include <optional>

#include "platform/pdx/codepage.h"
#include "platform/pdx/crypt.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table_impl.h"
#include "platform/pdx/writer.h"

namespace pdx {

namespace {

// Files of an earlier table with the same name that a new table must not inherit.
bool isFormerSibling(const std::string& name, const std::string& stem) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || upperAscii(name.substr(0, dot)) != upperAscii(stem)) return false;
  const std::string ext = upperAscii(name.substr(dot + 1));
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  if (ext == "PX" || ext == "MB") return true;
  if (ext.size() == 3 && (ext[0] == 'X' || ext[0] == 'Y'))
    return ext[1] == 'G' ? hex(ext[2]) : (hex(ext[1]) && hex(ext[2]));
  return false;
}

}  // namespace

namespace {

// Why a table asked to be writable cannot be written ("" when it can).
std::string whyNotWritable(Env& env, const std::string& folder, const std::string& table) {
  if (!env.status(folder).writable) return "the data folder " + folder + " cannot be written";
  const FileStatus st = env.status(table);
  if (st.exists && !st.writable) return "the file " + table + " is read only";
  return {};
}

// A table's files read as one committed state, and the stamp of its data file then.
struct StampedImage {
  TableImage image;
  std::string stamp;
};

StampedImage readStamped(Env& env, const std::string& path, const std::vector<std::string>& passwords, int waitMs) {
  auto reading = lockDirectoryForReading(env, directoryOf(path), std::max(waitMs, kLockWaitMs));
  StampedImage read{readTable(env, path, passwords), {}};
  read.stamp = env.status(read.image.path).stamp;
  return read;
}

}  // namespace

TableImage readCommittedTable(Env& env, const std::string& path, const std::vector<std::string>& passwords,
                              ReadDetails* details) {
  auto reading = lockDirectoryForReading(env, directoryOf(path));
  return readTable(env, path, passwords, details);
}

TableImage readCommittedHeader(Env& env, const std::string& path) {
  auto reading = lockDirectoryForReading(env, directoryOf(path));
  return readTableHeader(env, path);
}

std::unique_ptr<Table> Table::open(const std::string& path, const OpenOptions& options) {
  Env& env = options.env ? *options.env : Env::real();
  const std::string folder = directoryOf(path);
  TableImpl::Access access;
  access.writable = options.writable;
  access.holdLock = options.holdLock;
  access.lockWaitMs = options.lockWaitMs;
  access.passwords = options.passwords;
  // A lock held from the open is taken only where writing is possible at all; without
  // one, the check after the read (on the name as found) is enough.
  if (access.writable && access.holdLock) access.readOnlyWhy = whyNotWritable(env, folder, path);
  std::unique_ptr<FileLock> lock;
  if (access.writable && access.readOnlyWhy.empty() && access.holdLock)
    lock = lockTableForWriting(env, path, options.lockWaitMs);
  StampedImage read = readStamped(env, path, options.passwords, options.lockWaitMs);
  TableImage image = std::move(read.image);
  access.stamp = std::move(read.stamp);
  if (access.writable && access.readOnlyWhy.empty()) {
    access.readOnlyWhy = whyNotWritable(env, folder, image.path);  // the name as found on disk
    if (!access.readOnlyWhy.empty()) lock.reset();
  }
  return std::make_unique<TableImpl>(env, std::move(image), std::move(access), std::move(lock));
}

void Table::create(const std::string& path, const TableSchema& schema, const CreateOptions& options) {
  Env& env = options.env ? *options.env : Env::real();
  const std::string directory = directoryOf(path);
  recoverDirectory(env, directory);
  const std::string stem = baseName(path).substr(0, baseName(path).find_last_of('.'));
  // Checked here to fail early, and again in the commit with the folder held (stageNew).
  if (env.exists(path) || !findFileNoCase(env, directory, baseName(path)).empty())
    throw Error(ErrorKind::InvalidArgument, path + ": a table of that name already exists");

  TableImage image;
  image.path = path;
  image.cipherKey = passwordChecksum(options.password);
  image.header = newTableHeader(path, schema, options.codePage, options.blockSizeKiB, image.cipherKey);
  image.keyFields = schema.keyFields;
  for (FieldDef f : schema.fields) {
    if (!hasDeclaredSize(f.type)) f.size = storedSize(f);
    image.fields.push_back(f);
  }
  const LanguageDriver driver = languageDriverFor(options.codePage);
  TableInfo& info = image.info;
  info.fileVersionId = 0x0C;
  info.fileType = schema.keyFields > 0 ? 0 : 2;
  info.blockSize = options.blockSizeKiB * 1024;
  info.recordSize = fieldOffsets(image.fields).back();
  info.headerSize = static_cast<int>(image.header.size());
  info.codePage = options.codePage;
  info.sortOrder = driver.sortOrder;
  info.sortOrderId = driver.id;
  info.encrypted = image.cipherKey != 0;

  Transaction t(&env);
  for (const std::string& name : env.list(directory))
    if (isFormerSibling(name, stem)) t.stageRemove(directory + "/" + name);
  for (FileContents& f : writeTableFiles(image)) {
    if (f.path == path) {
      t.stageNew(f.path, std::move(f.contents));
    } else {
      t.stage(f.path, std::move(f.contents));
    }
  }
  t.commit();
}

TableImpl::TableImpl(Env& env, TableImage image, Access access, std::unique_ptr<FileLock> lock)
    : env_(env),
      writable_(access.writable && access.readOnlyWhy.empty()),
      access_(std::move(access)),
      lock_(std::move(lock)),
      stamp_(access_.stamp) {
  const std::size_t rows = image.records.size();
  adopt(std::move(image), std::vector<std::optional<RowId>>(rows));
}

void TableImpl::adopt(TableImage image, const std::vector<std::optional<RowId>>& keep) {
  ownLayout_ = false;  // read from the files: laid out by whichever program wrote them
  std::vector<std::string> records = std::move(image.records);
  meta_ = std::move(image);
  meta_.records.clear();
  name_ = baseName(meta_.path);
  codePage_ = meta_.info.codePage;
  offsets_ = fieldOffsets(meta_.fields);
  if (store_.recordSize() != meta_.info.recordSize) store_ = RecordStore(meta_.info.recordSize);

  // Rows kept take their new bytes in place; the others are added (new RowIds) or,
  // when no longer stored, die.
  const std::size_t before = store_.slots();
  std::vector<bool> kept(before, false);
  store_.reserve(store_.slots() + records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (keep[i]) {
      std::copy(records[i].begin(), records[i].end(), store_.mutableData(*keep[i]));
      kept[*keep[i]] = true;
    } else {
      store_.add(records[i]);
    }
    std::string().swap(records[i]);  // give each record's memory back as soon as it is copied
  }
  for (RowId id = 0; id < before; ++id)
    if (store_.live(id) && !kept[id]) store_.kill(id);

  std::vector<RowId> ids;
  ids.reserve(store_.slots());
  for (RowId id = 0; id < store_.slots(); ++id)
    if (store_.live(id)) ids.push_back(id);
  primary_ = OrderedRows(RowOrder{&store_, meta_.keyFields > 0 ? primaryOrder(meta_) : KeyOrder()});
  primary_.assign(ids);
  indexes_.clear();
  indexes_.resize(meta_.indexes.size());
  indexesChanged_ = false;
  for (const SecondaryIndex& index : meta_.indexes) indexesChanged_ = indexesChanged_ || index.stale;

  // What the blob file holds now, the highest modification number, and an
  // auto-increment value no lower than any value stored.
  blobSpace_ = BlobSpace();
  blobModification_ = 1;
  for (std::size_t f = 0; f < meta_.fields.size(); ++f) {
    const FieldDef& def = meta_.fields[f];
    if (def.type == FieldType::AutoInc) {
      for (RowId id : ids) {
        const auto* b = reinterpret_cast<const unsigned char*>(store_.data(id) + offsets_[f]);
        const std::uint32_t raw = (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        if (raw == 0) continue;  // empty
        const auto value = static_cast<std::int32_t>(raw ^ 0x80000000u);
        meta_.info.autoIncrement = std::max(meta_.info.autoIncrement, value);
      }
    } else if (isBlob(def.type)) {
      for (RowId id : ids) {
        BlobPointer p =
            parseBlobPointer(std::string_view(store_.data(id) + offsets_[f], static_cast<std::size_t>(def.size)));
        if (p.inLeader() || p.null()) continue;
        blobSpace_.reserve(p.locator, p.length);
        blobModification_ = std::max(blobModification_, p.modification);
      }
    }
  }
}

std::vector<std::optional<RowId>> TableImpl::matchRows(const TableImage& image) const {
  std::vector<std::optional<RowId>> keep(image.records.size());
  if (meta_.keyFields == 0) return keep;  // unkeyed rows have no identity to follow
  std::vector<bool> used(store_.slots(), false);
  for (std::size_t i = 0; i < image.records.size(); ++i) {
    for (RowId id : primary_.range(image.records[i].data(), static_cast<std::size_t>(meta_.keyFields))) {
      if (used[id]) continue;
      used[id] = true;
      keep[i] = id;
      break;
    }
  }
  return keep;
}

bool TableImpl::refresh() {
  if (txn_) throw Error(ErrorKind::InvalidArgument, tableName() + ": cannot read the table again inside a transaction");
  // The stamp is compared with the folder held for reading, which first finishes any
  // commit a dead program left: until then the files still look unchanged, and a
  // writer that trusted them would write its stale copy over that commit.
  auto reading = lockDirectoryForReading(env_, directoryOf(meta_.path), std::max(access_.lockWaitMs, kLockWaitMs));
  if (env_.status(meta_.path).stamp == stamp_) return false;
  auto [image, stamp] = readStamped(env_, meta_.path, access_.passwords, access_.lockWaitMs);
  bool same = image.keyFields == meta_.keyFields && image.info.recordSize == meta_.info.recordSize &&
              image.fields.size() == meta_.fields.size();
  for (std::size_t f = 0; same && f < image.fields.size(); ++f)
    same = image.fields[f].name == meta_.fields[f].name && image.fields[f].type == meta_.fields[f].type &&
           image.fields[f].size == meta_.fields[f].size;
  if (!same)
    throw Error(ErrorKind::Unsupported,
                tableName() + ": another program changed the fields of the table; close it and open it again");
  const auto keep = matchRows(image);
  adopt(std::move(image), keep);
  stamp_ = std::move(stamp);
  ++loads_;
  return true;
}

TableImpl::~TableImpl() {
  // A table must not outlive its transaction; if it does, the transaction cannot
  // commit this table's part, so it is undone as a whole.
  if (txn_ && txn_->active()) txn_->rollback();
}

int TableImpl::fieldIndex(const std::string& name) const {
  const std::string wanted = upperAscii(name);
  for (std::size_t i = 0; i < meta_.fields.size(); ++i)
    if (upperAscii(meta_.fields[i].name) == wanted) return static_cast<int>(i);
  return -1;
}

void TableImpl::requireWritable() const {
  if (writable_) return;
  if (!access_.readOnlyWhy.empty())
    throw Error(ErrorKind::ReadOnly, tableName() + ": cannot change the table: " + access_.readOnlyWhy);
  throw Error(ErrorKind::InvalidArgument, tableName() + ": the table is open for reading only");
}

void TableImpl::requireLive(RowId id) const {
  if (!store_.live(id)) throw Error(ErrorKind::InvalidArgument, tableName() + ": no row " + std::to_string(id));
}

Value TableImpl::decodeField(const char* record, int field) const {
  const FieldDef& def = meta_.fields[field];
  std::string_view bytes(record + offsets_[field], static_cast<std::size_t>(storedSize(def)));
  try {
    if (!isBlob(def.type)) return decodeFixed(def, bytes, codePage_);
    BlobPointer p = parseBlobPointer(bytes);
    if (p.null() || p.length == 0) return {};
    if (p.inLeader()) return decodeBlob(def, p.leader.substr(0, p.length), false, codePage_);
    auto it = meta_.blobs.find(p.locator);
    if (it == meta_.blobs.end() || it->second.size() != p.length)
      throw Error(ErrorKind::Corrupt, "field \"" + def.name + "\": blob missing from the .MB file");
    return decodeBlob(def, it->second, true, codePage_);
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::Corrupt) throw;
    throw Error(ErrorKind::Corrupt, tableName() + ": " + e.what());
  }
}

Row TableImpl::row(RowId id) const {
  requireLive(id);
  Row out;
  out.reserve(meta_.fields.size());
  const char* record = store_.data(id);
  for (std::size_t f = 0; f < meta_.fields.size(); ++f) out.push_back(decodeField(record, static_cast<int>(f)));
  return out;
}

Value TableImpl::value(RowId id, int field) const {
  requireLive(id);
  if (field < 0 || field >= static_cast<int>(meta_.fields.size()))
    throw Error(ErrorKind::InvalidArgument, tableName() + ": no field " + std::to_string(field));
  return decodeField(store_.data(id), field);
}

void TableImpl::write(const std::function<void()>& change) {
  requireWritable();
  if (txn_) {
    change();
    return;
  }
  Transaction t(&env_);
  t.join(*this);
  change();    // on a throw, t's destructor rolls back (nothing changed anyway)
  t.commit();  // on a throw, the transaction has already rolled this table back
}

void TableImpl::attach(Transaction* t) {
  if (txn_ == t) return;
  requireWritable();
  if (txn_) throw Error(ErrorKind::InvalidArgument, tableName() + ": the table already takes part in a transaction");
  if (!lock_) {
    // Lock per write: take the lock, then catch up with other programs' commits, so
    // this write starts from the newest state (invariant 6).
    lock_ = lockTableForWriting(env_, meta_.path, access_.lockWaitMs);
    try {
      refresh();
    } catch (...) {
      lock_.reset();
      throw;
    }
  }
  txn_ = t;
  t->join(static_cast<Participant*>(this));
  undo_.clear();
  const bool data = dataChanged_, blobs = blobsChanged_, indexes = indexesChanged_, layout = layoutChanged_;
  undo_.push_back([this, data, blobs, indexes, layout] {
    layoutChanged_ = layout;
    dataChanged_ = data;
    blobsChanged_ = blobs;
    indexesChanged_ = indexes;
  });
}

std::vector<std::uint32_t> TableImpl::positionsInPrimaryOrder(std::vector<std::string_view>& records) const {
  // position[id] = where row id stands in the written file.
  std::vector<std::uint32_t> position(store_.slots(), 0);
  const std::vector<RowId> order = primary_.all();
  records.clear();
  records.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    position[order[i]] = static_cast<std::uint32_t>(i);
    records.push_back(store_.bytes(order[i]));
  }
  return position;
}

void TableImpl::stageFiles(Transaction& t) {
  stagedHeader_.clear();
  stagedIndexHeaders_.clear();
  if (!dataChanged_ && !indexesChanged_ && !blobsChanged_ && droppedFiles_.empty()) return;
  const std::string directory = directoryOf(meta_.path);
  for (const std::string& name : droppedFiles_) t.stageRemove(directory + "/" + name);
  t.expectUnchanged(meta_.path, stamp_);  // never write over a commit we did not see

  TableContent content;
  content.image = &meta_;
  const std::vector<std::uint32_t> position = positionsInPrimaryOrder(content.records);
  for (std::size_t i = 0; i < meta_.indexes.size(); ++i) {
    std::vector<std::uint32_t> order;
    order.reserve(content.records.size());
    for (RowId id : built(i).all()) order.push_back(position[id]);
    content.indexOrders.push_back(std::move(order));
  }
  content.writeBlobFile = blobsChanged_;
  // Values changed in place, none a key or indexed: the other files stay as they are.
  content.dataOnly = !layoutChanged_ && !indexesChanged_ && droppedFiles_.empty();
  if (content.dataOnly && !blobsChanged_ && stageChangedBlocks(t)) return;
  std::vector<FileContents> files = writeTableFiles(content);
  stagedHeader_ = files.front().contents.substr(0, meta_.header.size());
  stagedIndexHeaders_.assign(meta_.indexes.size(), std::string());
  for (FileContents& f : files) {
    // Index files carry block hints into the .DB as written here, so the .DB (and its
    // .PX) are always written with them.
    const std::string name = baseName(f.path);
    for (std::size_t i = 0; i < meta_.indexes.size(); ++i)
      if (name == meta_.indexes[i].info.fileName) {
        const std::size_t size =
            static_cast<unsigned char>(f.contents[2]) | (static_cast<unsigned char>(f.contents[3]) << 8);
        stagedIndexHeaders_[i] = f.contents.substr(0, size);
      }
    t.stage(f.path, std::move(f.contents));
  }
}

bool TableImpl::stageChangedBlocks(Transaction& t) {
  if (!blockCommits() || !ownLayout_ || changedRows_.empty()) return false;
  const std::vector<RowId> order = primary_.all();
  const int capacity = recordsPerBlock(meta_);
  if (capacity < 1) return false;
  const int total = static_cast<int>((order.size() + static_cast<std::size_t>(capacity) - 1) / capacity);
  std::vector<RowId> changed = changedRows_;
  std::sort(changed.begin(), changed.end());
  std::vector<int> blocks;  // 0-based, ascending
  for (std::size_t i = 0; i < order.size(); ++i)
    if (std::binary_search(changed.begin(), changed.end(), order[i])) {
      const int b = static_cast<int>(i / static_cast<std::size_t>(capacity));
      if (blocks.empty() || blocks.back() != b) blocks.push_back(b);
    }
  std::string header = dataOnlyHeader(meta_, order.size(), static_cast<std::uint32_t>(std::time(nullptr)));
  const std::uint64_t blockSize = static_cast<std::uint64_t>(static_cast<unsigned char>(meta_.header[0x05])) * 1024;
  for (int b : blocks) {
    std::vector<std::string_view> records;
    const std::size_t first = static_cast<std::size_t>(b) * static_cast<std::size_t>(capacity);
    for (std::size_t i = first; i < std::min(order.size(), first + static_cast<std::size_t>(capacity)); ++i)
      records.push_back(store_.bytes(order[i]));
    t.stagePatch(meta_.path, header.size() + static_cast<std::uint64_t>(b) * blockSize,
                 dataBlock(meta_, records, b + 1, total));
  }
  stagedHeader_ = header;
  t.stagePatch(meta_.path, 0, std::move(header));
  return true;
}

void TableImpl::finish(bool committed) {
  txn_ = nullptr;
  changedRows_.clear();
  if (committed && !stagedHeader_.empty()) ownLayout_ = true;                       // written by this engine
  if (committed && !stagedHeader_.empty()) stamp_ = env_.status(meta_.path).stamp;  // still locked
  if (!access_.holdLock) lock_.reset();
  if (committed) {
    if (!stagedHeader_.empty()) meta_.header = stagedHeader_;
    for (std::size_t i = 0; i < stagedIndexHeaders_.size() && i < meta_.indexes.size(); ++i) {
      if (stagedIndexHeaders_[i].empty()) continue;
      meta_.indexes[i].xHeader = stagedIndexHeaders_[i];
      meta_.indexes[i].stale = false;
    }
    for (const auto& [locator, length] : pendingFree_) {
      meta_.blobs.erase(locator);
      blobSpace_.release(locator, length);
    }
    dataChanged_ = blobsChanged_ = indexesChanged_ = layoutChanged_ = false;
    droppedFiles_.clear();
  } else {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    for (const auto& [locator, length] : newBlobs_) {
      meta_.blobs.erase(locator);
      blobSpace_.release(locator, length);
    }
  }
  undo_.clear();
  pendingFree_.clear();
  newBlobs_.clear();
  stagedHeader_.clear();
  stagedIndexHeaders_.clear();
}

}  // namespace pdx
