// Checks of the primary index (.PX) and reading of secondary index pairs (.X/.Y).
#include <algorithm>
#include <functional>

#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader_parts.h"

namespace pdx::detail {

void warn(ReadDetails* details, const std::string& message) {
  if (details) details->warnings.push_back(message);
}

namespace {

bool sameShape(const FieldDef& a, const FieldDef& b) { return a.type == b.type && a.size == b.size; }

FileFacts factsOf(const FileHeader& h, int chainBlocks) {
  FileFacts f;
  f.fileName = h.fileName;
  f.fileType = h.fileType;
  f.version = h.version;
  f.blockSize = h.blockSize;
  f.blocks = chainBlocks;
  f.records = h.numRecords;
  f.indexLevels = h.indexLevels;
  f.checksum = h.checksum;
  return f;
}

// An index word (key-encoded short) read as unsigned.
int indexWord(const std::string& entry, std::size_t at) {
  return ((static_cast<std::uint8_t>(entry[at]) << 8) | static_cast<std::uint8_t>(entry[at + 1])) ^ 0x8000;
}

// Sum of the record counts of the tree's level-1 entries, walked from the root; throws
// Error(Corrupt) for a tree that cannot be walked.
long treeRecordCount(std::string_view file, const FileHeader& h) {
  if (h.indexLevels == 0) return 0;
  if (h.indexLevels > 16) corrupt(h.fileName, "index claims " + std::to_string(h.indexLevels) + " levels");
  int chainBlocks = 0;
  std::vector<int> blockOf;
  const std::vector<std::string> entries = readChain(file, h, h.checksum, &chainBlocks, &blockOf);
  std::multimap<int, const std::string*> byBlock;
  for (std::size_t i = 0; i < entries.size(); ++i) byBlock.emplace(blockOf[i], &entries[i]);
  const std::size_t wordsAt = static_cast<std::size_t>(h.recordSize) - 6;
  std::vector<bool> visited(65536, false);
  std::function<long(int, int)> walk = [&](int block, int level) -> long {
    if (block <= 0 || block > 65535 || visited[block])
      corrupt(h.fileName, "index tree refers to block " + std::to_string(block) + " twice or out of range");
    visited[block] = true;
    long sum = 0;
    auto range = byBlock.equal_range(block);
    if (range.first == range.second && level > 1) corrupt(h.fileName, "index block " + std::to_string(block) + " is empty");
    for (auto it = range.first; it != range.second; ++it) {
      const std::string& e = *it->second;
      const int count = indexWord(e, wordsAt + 2);
      if (level > 1) {
        long below = walk(indexWord(e, wordsAt), level - 1);
        if (below != count) corrupt(h.fileName, "index block counts disagree with the blocks below");
      }
      sum += count;
    }
    return sum;
  };
  return walk(h.indexRoot, h.indexLevels);
}

}  // namespace

void checkPrimaryIndex(std::string_view px, const std::string& pxName, const FileHeader& table, ReadDetails* details) {
  try {
    FileHeader h = parseHeader(px, pxName, FileKind::PrimaryIndex);
    if (details) details->files.push_back(factsOf(h, h.usedBlocks));
    bool fits = h.numFields == table.keyFields;
    for (int i = 0; fits && i < h.numFields; ++i) fits = sameShape(h.fields[i], table.fields[i]);
    if (!fits) {
      warn(details, pxName + ": its key fields are not the table's; the primary index will be rebuilt");
      return;
    }
    const long counted = treeRecordCount(px, h);
    if (counted != table.numRecords)
      warn(details, pxName + ": counts " + std::to_string(counted) + " records, the table has " +
                        std::to_string(table.numRecords) + "; the primary index will be rebuilt");
  } catch (const Error& e) {
    warn(details, std::string(e.what()) + "; the primary index will be rebuilt");
  }
}

bool readSecondaryIndex(std::string_view x, const std::string& xName, std::string_view y, const std::string& yName,
                        const TableData& table, SecondaryIndex& index, ReadDetails* details) {
  const FileHeader& base = table.header;
  FileHeader h;
  try {
    h = parseHeader(x, xName, FileKind::IndexData);
  } catch (const Error& e) {
    warn(details, std::string(e.what()) + "; the index is ignored");
    return false;
  }
  const int tail = base.keyFields > 0 ? base.keyFields : 2;  // primary key, or Tup No / Blk Num / Tup Offset
  const int m = h.keyFields - tail;
  std::vector<int> fields;
  bool descendingField = false;
  if (h.fieldNumbers.empty() && m == 1) {
    fields.push_back(h.indexFieldNumber - 1);  // v3.x: the header names the one field
  } else {
    for (int i = 0; i < m && i < static_cast<int>(h.fieldNumbers.size()); ++i) {
      fields.push_back((h.fieldNumbers[i] & 0x7FFF) - 1);
      descendingField = descendingField || (h.fieldNumbers[i] & 0x8000);
    }
  }
  bool describable = m >= 1 && static_cast<int>(fields.size()) == m && m <= h.numFields;
  for (int f : fields) describable = describable && f >= 0 && f < base.numFields;
  if (!describable) {
    warn(details, xName + ": its fields cannot be matched to the table's; the index is ignored");
    return false;
  }
  const bool named = h.fileType == 6 || h.fileType == 8;
  IndexInfo& info = index.info;
  info.fields = fields;
  info.name = named ? h.indexName : base.fields[fields[0]].name;
  info.caseInsensitive = h.indexFlags & 0x01;
  info.descending = (h.indexFlags & 0x10) || descendingField;
  info.unique = h.indexFlags & 0x20;
  info.maintained = h.fileType == 5 || h.fileType == 8;
  info.fileName = xName.substr(xName.find_last_of('/') + 1);
  index.xHeader = std::string(x.substr(0, h.headerSize));

  auto stale = [&](const std::string& why) {
    if (!index.stale) warn(details, xName + ": " + why + "; the index will be rebuilt");
    index.stale = true;
  };
  // The X fields are the indexed fields, then the primary key (keyed tables).
  const int compared = base.keyFields > 0 ? m + base.keyFields : m;
  std::vector<int> sources = fields;
  for (int k = 0; k < base.keyFields; ++k) sources.push_back(k);
  // Then "Blk Num" (short) for a keyed table.
  bool shaped = h.numFields >= compared + 1 &&
                (base.keyFields == 0 || h.fields[compared].type == FieldType::Short);
  for (int i = 0; shaped && i < compared; ++i) shaped = sameShape(h.fields[i], base.fields[sources[i]]);
  if (!shaped) stale("its fields do not match the table's");
  if (h.numRecords != base.numRecords) stale("counts " + std::to_string(h.numRecords) + " records, the table has " +
                                               std::to_string(base.numRecords));
  if (y.empty()) {
    stale(yName + " is missing");
  } else {
    try {
      FileHeader yh = parseHeader(y, yName, FileKind::IndexTree);
      if (details) details->files.push_back(factsOf(yh, yh.usedBlocks));
      if (yh.numFields != h.keyFields) stale(yName + " does not describe this index");
      else if (treeRecordCount(y, yh) != h.numRecords) stale(yName + " counts other records than its index");
    } catch (const Error& e) {
      stale(e.what());
    }
  }
  if (index.stale || !shaped) return true;

  std::vector<std::string> entries;
  try {
    int chainBlocks = 0;
    entries = readChain(x, h, h.checksum, &chainBlocks);
    if (details) details->files.push_back(factsOf(h, chainBlocks));
  } catch (const Error& e) {
    stale(e.what());
    return true;
  }
  // Same indexed values (and keys) as the table, record for record, and for a keyed
  // table the right block hints.
  const std::vector<int> baseOffsets = fieldOffsets(base.fields);
  const std::vector<int> xOffsets = fieldOffsets(h.fields);
  auto baseKey = [&](std::size_t r) {
    std::string key;
    for (int s : sources) key.append(table.records[r], baseOffsets[s], storedSize(base.fields[s]));
    if (base.keyFields > 0) key += std::to_string(table.blockOfRecord[r]);
    return key;
  };
  auto xKey = [&](const std::string& e) {
    std::string key = e.substr(0, xOffsets[compared]);
    if (base.keyFields > 0) key += std::to_string(indexWord(e, xOffsets[compared]));
    return key;
  };
  std::vector<std::string> expected, found;
  for (std::size_t r = 0; r < table.records.size(); ++r) expected.push_back(baseKey(r));
  for (const std::string& e : entries) found.push_back(xKey(e));
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  if (expected != found) stale("its entries do not match the table's records");
  return true;
}

}  // namespace pdx::detail
