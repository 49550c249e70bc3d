/*
 * Turns a table image into the bytes of its files: the data file, the primary key tree, the blob
 * file and a pair of files for each secondary index. Records are packed into blocks first, because
 * the counters and change count that result are stamped into the headers, and the change count is
 * then handed to the tree over that file. The same packing and stamping steps also serve callers
 * that want just a header or a single data block. The sort orders defined at the end decide how
 * index entries are arranged before they are packed.
 */
#include "platform/pdx/writer.h"

#include <algorithm>
#include <ctime>
#include <numeric>

#include "platform/pdx/collation.h"
#include "platform/pdx/crypt.h"
#include "platform/pdx/error.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/writer_blob.h"
#include "platform/pdx/writer_index.h"
#include "platform/pdx/writer_internal.h"

namespace pdx {

namespace {

using namespace writer;

// The folder of PATH with its trailing slash, empty for a bare name.
std::string folderPrefix(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// First key bytes and record count of each block of RECORDS packed CAPACITY a block.
void blockKeys(const std::vector<std::string_view>& records, int capacity, int keySize,
               std::vector<std::string>& firstKeys, std::vector<int>& counts) {
  // Ten records at a capacity of 4 give counts 4, 4 and 2, with keys taken from records 0, 4 and
  // 8. No records give no entries. The capacity must be positive, or the loop would not advance.
  for (std::size_t first = 0; first < records.size(); first += capacity) {
    firstKeys.emplace_back(records[first].substr(0, static_cast<std::size_t>(keySize)));
    counts.push_back(static_cast<int>(std::min<std::size_t>(capacity, records.size() - first)));
  }
}

// The tree file (.PX or Y) over a data-like file whose blocks hold RECORDS.
std::string treeFile(const std::vector<std::string_view>& records, const std::vector<FieldDef>& keyFields, int fileType,
                     int versionId, int blockCode, int dataCapacity, int sortOrder, const std::string& path, int sync) {
  int keySize = 0;
  for (const FieldDef& f : keyFields) keySize += storedSize(f);
  TreeHeaderSpec spec;
  spec.fileType = fileType;
  spec.versionId = versionId;
  spec.blockCode = blockCode;
  spec.keyFields = keyFields;
  spec.tableName = baseName(path);
  spec.sortOrder = sortOrder;
  spec.openCounter = fileType == 1 ? 4 : 6;
  std::string header = buildTreeHeader(spec);
  std::vector<std::string> firstKeys;
  std::vector<int> counts;
  blockKeys(records, dataCapacity, keySize, firstKeys, counts);
  int root = 0, levels = 0;
  ChainStats stats;
  std::string blocks = buildTree(firstKeys, counts, keySize, blockCode * 1024, root, levels, stats);
  // The root, level count and block counters are known only once the tree is built, so they are
  // patched into the finished header here, before the blocks are appended.
  patchChainCounters(header, stats);
  put16(header, kIndexRoot, static_cast<std::uint32_t>(root));
  header[kIndexLevels] = static_cast<char>(levels);
  // The low byte of the change count of the file this tree covers, so the tree must be built after
  // that file has been stamped.
  header[kIndexSync] = static_cast<char>(sync);
  return header.append(blocks);
}

// Stamps counters, change count, auto-increment, time and password into a data-like
// header. Returns the new change count.
int stampHeader(std::string& header, const ChainStats& stats, std::int32_t autoInc, std::uint32_t time,
                std::uint32_t cipherKey, bool bump = true) {
  patchChainCounters(header, stats);
  // Without a bump the stored count is read back unchanged, so the caller gets the value the
  // header holds in either case.
  const int change = bump ? bumpChangeCount(header) : static_cast<unsigned char>(header[kChangeCount1]);
  put32(header, kAutoInc, static_cast<std::uint32_t>(autoInc));
  const int version = static_cast<unsigned char>(header[kVersion]);
  const int type = static_cast<unsigned char>(header[kFileType]);
  // Where the key goes depends on the header kind: the longer data header keeps it in the second
  // encryption field and also has room for the update time, while other headers keep it in the
  // first field and get no time.
  if (hasDataHeader(version, type) && header.size() >= kDataHeaderEnd) {
    put32(header, kUpdateTime, time);
    put32(header, kEncryption1, 0xFF00FF00u);
    put32(header, kEncryption2, cipherKey);
  } else {
    put32(header, kEncryption1, cipherKey);
  }
  return change;
}

// Encrypts the blocks that follow the first FROM bytes of FILE.
void encryptBlocks(std::string& file, std::size_t from, int blockSize, std::uint32_t key) {
  // Key 0 means the table is not encrypted, and the blocks stay as packed.
  if (key == 0) return;
  // Block numbers given to the cipher start at 1. With a 2048-byte header and 4096-byte blocks, a
  // file of 10240 bytes has blocks 1 and 2, at offsets 2048 and 6144.
  for (std::size_t n = 0; from + n * blockSize < file.size(); ++n)
    encryptBlock(reinterpret_cast<std::uint8_t*>(file.data() + from + n * blockSize),
                 static_cast<std::size_t>(blockSize), key, static_cast<std::uint32_t>(n + 1));
}

// A data-like file: HEADER (stamped with the counters) then RECORDS in full blocks.
std::string dataFile(std::string header, const std::vector<std::string_view>& records, int recordSize, int blockSize,
                     std::int32_t autoInc, std::uint32_t time, std::uint32_t cipherKey, int& change, bool bump = true) {
  // The unstamped header only holds the place at the front, since its counters come out of packing
  // the blocks behind it. The stamped copy then overwrites it, which works because stamping keeps
  // the length. Encryption comes last, over finished blocks, and starts after the header.
  std::string file = header;
  file.reserve(header.size() + (records.size() + 1) * static_cast<std::size_t>(recordSize) + blockSize);
  const ChainStats stats = packBlocks(records, recordSize, blockSize, file);
  change = stampHeader(header, stats, autoInc, time, cipherKey, bump);
  std::copy(header.begin(), header.end(), file.begin());
  encryptBlocks(file, header.size(), blockSize, cipherKey);
  return file;
}

}  // namespace

// With dataOnly set, the change count is not bumped and neither the key tree nor the index files
// are produced. The blob file depends on writeBlobFile alone. Nothing is written to disk here; the
// result is paths with their contents.
std::vector<FileContents> writeTableFiles(const TableContent& content) {
  const TableImage& image = *content.image;
  std::string header = image.header;
  if (header.size() < 0x58) throw Error(ErrorKind::Corrupt, image.path + ": table header missing");
  const int recordSize = get16(header, kRecordSize);
  int fieldSum = 0;
  for (const FieldDef& f : image.fields) fieldSum += storedSize(f);
  // The header, the field list and the image info each give a record size, and all three must
  // agree, because blocks are cut by one and keys by another. An Alpha of 20 and a Long give 24.
  if (recordSize != fieldSum || recordSize != image.info.recordSize)
    throw Error(ErrorKind::Corrupt, image.path + ": record size disagrees with the fields");
  const int versionId = static_cast<unsigned char>(header[kVersion]);
  const int blockCode = static_cast<unsigned char>(header[kBlockCode]);
  const int blockSize = blockCode * 1024;
  // An update time of 0 stands for the current time.
  const std::uint32_t time = content.updateTime ? content.updateTime : static_cast<std::uint32_t>(std::time(nullptr));

  std::vector<FileContents> files;
  int change = 0;
  files.push_back({image.path, dataFile(header, content.records, recordSize, blockSize, image.info.autoIncrement, time,
                                        image.cipherKey, change, !content.dataOnly)});
  // Continues with the header as stamped, cut from the front of the file just built; its length
  // has not changed.
  header = files.back().contents.substr(0, header.size());
  const int capacity = blockCapacity(blockSize, recordSize);

  if (image.keyFields > 0 && !content.dataOnly) {
    // The primary key is the leading keyFields fields, so its bytes are a prefix of each record,
    // which is what blockKeys cuts off.
    std::vector<FieldDef> keys(image.fields.begin(), image.fields.begin() + image.keyFields);
    const std::string px = siblingPath(image.path, ".PX");
    files.push_back({px, treeFile(content.records, keys, 1, versionId, blockCode, capacity,
                                  static_cast<unsigned char>(header[kSortOrder]), px, change)});
  }

  const bool hasBlobFields =
      std::any_of(image.fields.begin(), image.fields.end(), [](const FieldDef& f) { return isBlob(f.type); });
  if (hasBlobFields && content.writeBlobFile)
    files.push_back({siblingPath(image.path, ".MB"), buildBlobFile(image, content.records)});

  // Orders are matched to indexes by position, so the counts must be equal. This is checked under
  // dataOnly too, although the loop below then does nothing.
  if (!image.indexes.empty() && content.indexOrders.size() != image.indexes.size())
    throw Error(ErrorKind::InvalidArgument, image.path + ": index orders missing");
  for (std::size_t i = 0; i < image.indexes.size() && !content.dataOnly; ++i) {
    const SecondaryIndex& index = image.indexes[i];
    const IndexLayout layout = indexLayout(image, index.info);
    const std::string xPath = folderPrefix(image.path) + index.info.fileName;
    std::string xHeader = indexFileHeader(image, index, layout, xPath);
    const std::string xRecords =
        indexRecords(image, layout, index.info, content.records, content.indexOrders[i], capacity);
    // The views point into xRecords, so that string must stay alive and unchanged until both the
    // index file and its tree are built.
    std::vector<std::string_view> views;
    views.reserve(content.indexOrders[i].size());
    for (std::size_t at = 0; at < xRecords.size(); at += static_cast<std::size_t>(layout.recordSize))
      views.emplace_back(xRecords.data() + at, static_cast<std::size_t>(layout.recordSize));
    const int xBlockSize = static_cast<unsigned char>(xHeader[kBlockCode]) * 1024;
    // The index file has a change count of its own, and its tree is synchronised with that one,
    // not with the table's.
    int xChange = 0;
    files.push_back(
        {xPath, dataFile(xHeader, views, layout.recordSize, xBlockSize, image.info.autoIncrement, time, 0, xChange)});
    xHeader = files.back().contents.substr(0, xHeader.size());
    std::vector<FieldDef> xKeys(layout.fields.begin(), layout.fields.begin() + layout.keyFields);
    const int yType = static_cast<unsigned char>(xHeader[kFileType]) >= 6 ? 7 : 4;
    const std::string yPath = yPathOf(xPath);
    files.push_back(
        {yPath, treeFile(views, xKeys, yType, static_cast<unsigned char>(xHeader[kVersion]),
                         static_cast<unsigned char>(xHeader[kBlockCode]), blockCapacity(xBlockSize, layout.recordSize),
                         static_cast<unsigned char>(xHeader[kSortOrder]), yPath, xChange)});
  }
  return files;
}

// Gives the header without packing any records, so the block count is worked out by rounding up:
// 25 records at 10 a block make (25 + 9) / 10 = 3 blocks, and none make 0. The change count is not
// bumped, and an update time of 0 is stamped as it is.
std::string dataOnlyHeader(const TableImage& image, std::size_t records, std::uint32_t updateTime) {
  std::string header = image.header;
  if (header.size() < 0x58) throw Error(ErrorKind::Corrupt, image.path + ": table header missing");
  const int capacity = recordsPerBlock(image);
  ChainStats stats;
  stats.records = static_cast<std::uint32_t>(records);
  stats.blocks =
      static_cast<int>((records + static_cast<std::size_t>(capacity) - 1) / static_cast<std::size_t>(capacity));
  stampHeader(header, stats, image.info.autoIncrement, updateTime, image.cipherKey, false);
  return header;
}

int recordsPerBlock(const TableImage& image) {
  const int blockSize = static_cast<unsigned char>(image.header[kBlockCode]) * 1024;
  return blockCapacity(blockSize, image.info.recordSize);
}

// NUMBER counts from 1. Of 3 blocks, the first links to next 2 and previous 0, the last to next 0
// and previous 2. The links must be set before encryption, which covers the whole block and uses
// the same numbering as encryptBlocks. Records that do not pack into exactly one block are
// refused.
std::string dataBlock(const TableImage& image, const std::vector<std::string_view>& records, int number, int total) {
  const int blockSize = static_cast<unsigned char>(image.header[kBlockCode]) * 1024;
  std::string file;  // packed as a one-block chain, then given its place in the real one
  packBlocks(records, image.info.recordSize, blockSize, file);
  if (file.size() != static_cast<std::size_t>(blockSize)) throw Error(ErrorKind::InvalidArgument, "not one block");
  put16(file, 0, number < total ? static_cast<std::uint32_t>(number + 1) : 0);
  put16(file, 2, static_cast<std::uint32_t>(number - 1));
  if (image.cipherKey)
    encryptBlock(reinterpret_cast<std::uint8_t*>(file.data()), static_cast<std::size_t>(blockSize), image.cipherKey,
                 static_cast<std::uint32_t>(number));
  return file;
}

// Compares by the leading key fields, with case significant.
KeyOrder primaryOrder(const TableImage& image) {
  std::vector<int> keys(static_cast<std::size_t>(image.keyFields));
  std::iota(keys.begin(), keys.end(), 0);
  return KeyOrder::over(image.fields, keys, false, image.info.codePage);
}

// The primary key fields follow the index fields as a tie-break, so records with equal index
// values are ordered by key. The index's case rule applies to both parts, but its descending
// setting is passed for the index fields alone.
KeyOrder indexOrder(const TableImage& image, const IndexInfo& index) {
  KeyOrder byIndex =
      KeyOrder::over(image.fields, index.fields, index.caseInsensitive, image.info.codePage, index.descending);
  std::vector<KeyPart> parts = byIndex.parts();
  std::vector<int> keys(static_cast<std::size_t>(image.keyFields));
  std::iota(keys.begin(), keys.end(), 0);
  KeyOrder byKey = KeyOrder::over(image.fields, keys, index.caseInsensitive, image.info.codePage);
  parts.insert(parts.end(), byKey.parts().begin(), byKey.parts().end());
  return KeyOrder(std::move(parts), image.info.codePage);
}

// Computes the index orders itself, for callers that have just an image. The record views refer to
// the image's own records, so nothing may change them during the call.
std::vector<FileContents> writeTableFiles(const TableImage& image) {
  TableContent content;
  content.image = &image;
  content.records.assign(image.records.begin(), image.records.end());
  for (const SecondaryIndex& index : image.indexes) {
    const KeyOrder order = indexOrder(image, index.info);
    std::vector<std::uint32_t> positions(image.records.size());
    std::iota(positions.begin(), positions.end(), 0u);
    // Sorts positions rather than records: if records 0, 1 and 2 hold C, A and B, the order is 1,
    // 2, 0. Being stable, it leaves records that compare equal in table order.
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
      return order.compare(image.records[a].data(), image.records[b].data()) < 0;
    });
    content.indexOrders.push_back(std::move(positions));
  }
  return writeTableFiles(content);
}

}  // namespace pdx
