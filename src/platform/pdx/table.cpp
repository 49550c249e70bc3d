// Table: opening, creating, reading rows, and taking part in transactions.
#include <algorithm>
#include <numeric>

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

std::unique_ptr<Table> Table::open(const std::string& path, const OpenOptions& options) {
  Env& env = options.env ? *options.env : Env::real();
  std::unique_ptr<FileLock> lock;
  if (options.writable) lock = lockTableForWriting(env, path, options.lockWaitMs);
  TableImage image;
  {
    auto reading = lockDirectoryForReading(env, directoryOf(path), std::max(options.lockWaitMs, 10000));
    image = readTable(env, path, options.passwords);
  }
  return std::make_unique<TableImpl>(env, std::move(image), options.writable, std::move(lock));
}

void Table::create(const std::string& path, const TableSchema& schema, const CreateOptions& options) {
  Env& env = options.env ? *options.env : Env::real();
  const std::string directory = directoryOf(path);
  recoverDirectory(env, directory);
  const std::string stem = baseName(path).substr(0, baseName(path).find_last_of('.'));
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
  for (FileContents& f : writeTableFiles(image)) t.stage(f.path, std::move(f.contents));
  t.commit();
}

TableImpl::TableImpl(Env& env, TableImage image, bool writable, std::unique_ptr<FileLock> lock)
    : env_(env), meta_(std::move(image)), writable_(writable), lock_(std::move(lock)) {
  name_ = baseName(meta_.path);
  codePage_ = meta_.info.codePage;
  offsets_ = fieldOffsets(meta_.fields);
  store_ = RecordStore(meta_.info.recordSize);
  store_.reserve(meta_.records.size());
  for (std::string& r : meta_.records) {
    store_.add(r);
    std::string().swap(r);  // give each record's memory back as soon as it is copied
  }
  std::vector<std::string>().swap(meta_.records);

  std::vector<RowId> ids(store_.slots());
  std::iota(ids.begin(), ids.end(), RowId{0});
  primary_ = OrderedRows(RowOrder{&store_, meta_.keyFields > 0 ? primaryOrder(meta_) : KeyOrder()});
  primary_.assign(std::move(ids));
  indexes_.resize(meta_.indexes.size());
  for (const SecondaryIndex& index : meta_.indexes) indexesChanged_ = indexesChanged_ || index.stale;

  // What the blob file holds now, the highest modification number, and an
  // auto-increment value no lower than any value stored.
  for (std::size_t f = 0; f < meta_.fields.size(); ++f) {
    const FieldDef& def = meta_.fields[f];
    if (def.type == FieldType::AutoInc) {
      for (RowId id = 0; id < store_.slots(); ++id) {
        const auto* b = reinterpret_cast<const unsigned char*>(store_.data(id) + offsets_[f]);
        const std::uint32_t raw = (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        if (raw == 0) continue;  // empty
        const auto value = static_cast<std::int32_t>(raw ^ 0x80000000u);
        meta_.info.autoIncrement = std::max(meta_.info.autoIncrement, value);
      }
    } else if (isBlob(def.type)) {
      for (RowId id = 0; id < store_.slots(); ++id) {
        BlobPointer p = parseBlobPointer(std::string_view(store_.data(id) + offsets_[f], static_cast<std::size_t>(def.size)));
        if (p.inLeader() || p.null()) continue;
        blobSpace_.reserve(p.locator, p.length);
        blobModification_ = std::max(blobModification_, p.modification);
      }
    }
  }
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
  if (!writable_) throw Error(ErrorKind::InvalidArgument, tableName() + ": the table is open for reading only");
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
  txn_ = t;
  t->join(static_cast<Participant*>(this));
  undo_.clear();
  const bool data = dataChanged_, blobs = blobsChanged_, indexes = indexesChanged_;
  undo_.push_back([this, data, blobs, indexes] {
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
  std::vector<FileContents> files = writeTableFiles(content);
  stagedHeader_ = files.front().contents.substr(0, meta_.header.size());
  stagedIndexHeaders_.assign(meta_.indexes.size(), std::string());
  for (FileContents& f : files) {
    // Index files carry block hints into the .DB as written here, so the .DB (and its
    // .PX) are always written with them.
    const std::string name = baseName(f.path);
    for (std::size_t i = 0; i < meta_.indexes.size(); ++i)
      if (name == meta_.indexes[i].info.fileName) {
        const std::size_t size = static_cast<unsigned char>(f.contents[2]) | (static_cast<unsigned char>(f.contents[3]) << 8);
        stagedIndexHeaders_[i] = f.contents.substr(0, size);
      }
    t.stage(f.path, std::move(f.contents));
  }
}

void TableImpl::finish(bool committed) {
  txn_ = nullptr;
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
    dataChanged_ = blobsChanged_ = indexesChanged_ = false;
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
