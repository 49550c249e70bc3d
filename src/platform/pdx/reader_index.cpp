// Checks of the primary index (.PX) and reading of secondary index pairs (.X/.Y).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// Sum of the record counts of the tree's level-1 entries, walked from the root, each
// higher entry checked against the blocks below it; throws Error(Corrupt) for a tree
// that cannot be walked or whose counts disagree.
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
    if (range.first == range.second && level > 1)
      corrupt(h.fileName, "index block " + std::to_string(block) + " is empty");
    for (auto it = range.first; it != range.second; ++it) {
      const std::string& e = *it->second;
      const int count = indexWord(e, wordsAt + 2);
      long records = count;
      if (level > 1) {
        records = walk(indexWord(e, wordsAt), level - 1);
        // The word holds at most 65535; a larger sum is stored as 65535 (a big table's
        // upper levels), so such an entry says only "65535 or more".
        if (records != count && !(records > 0xFFFF && count == 0xFFFF))
          corrupt(h.fileName, "index block counts disagree with the blocks below");
      }
      sum += records;
    }
    return sum;
  };
  return walk(h.indexRoot, h.indexLevels);
}

// Where the compared bytes of an X entry lie in the entry and in a table record. The
// X fields have the shapes of their table fields (checked before), so the same bytes
// mean the same values.
struct EntryLayout {
  struct Part {
    std::size_t inRecord, inEntry, size;
  };
  std::vector<Part> parts;  // the indexed fields, then the primary key
  bool blockHint = false;   // keyed table: "Blk Num" (an index word) follows the fields
  std::size_t blockAt = 0;  // where it lies in the entry
};

std::uint64_t mixWord(std::uint64_t h, std::uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

std::uint64_t mixBytes(std::uint64_t h, const char* p, std::size_t n) {
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, 8);
    h = mixWord(h, v);
  }
  if (n > 0) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    h = mixWord(h, v);
  }
  return h;
}

// Whether ENTRIES hold exactly the table's records: the same multiset of compared
// bytes (with the block hint for a keyed table), compared in place, without copies.
// The records are hashed into chains; each entry takes (unlinks) one record with the
// same bytes, so equal counts and every entry taken mean a one-to-one match. Linear
// time (records with equal bytes share a chain but each lookup takes its first);
// about 40 bytes per record.
bool entriesMatchRecords(const std::vector<std::string>& entries, const TableData& table, const EntryLayout& layout) {
  const std::vector<std::string>& records = table.records;
  const std::size_t n = records.size();
  if (entries.size() != n || n >= 0xFFFFFFFFu) return false;
  if (layout.blockHint && table.blockOfRecord.size() != n) return false;
  // Fields next to each other in both the record and the entry are compared as one run.
  std::vector<EntryLayout::Part> runs;
  for (const EntryLayout::Part& p : layout.parts) {
    if (!runs.empty() && runs.back().inRecord + runs.back().size == p.inRecord &&
        runs.back().inEntry + runs.back().size == p.inEntry)
      runs.back().size += p.size;
    else
      runs.push_back(p);
  }
  std::size_t entryBytes = layout.blockHint ? layout.blockAt + 2 : 0;
  std::size_t recordBytes = 0;
  for (const EntryLayout::Part& p : runs) {
    entryBytes = std::max(entryBytes, p.inEntry + p.size);
    recordBytes = std::max(recordBytes, p.inRecord + p.size);
  }
  constexpr std::uint64_t kSeed = 0x243F6A8885A308D3ull;
  constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
  const int bits = std::max(1, static_cast<int>(std::bit_width(n)));  // more chains than records
  auto chainOf = [&](std::uint64_t h) { return static_cast<std::size_t>((h * 0xD6E8FEB86659FD93ull) >> (64 - bits)); };

  // One node per record, chained by hash.
  struct Node {
    std::uint64_t hash;
    const char* bytes;  // the record
    std::uint32_t next;
    int block;  // block hint, or 0
  };
  std::vector<Node> nodes(n);
  for (std::size_t r = 0; r < n; ++r) {
    if (records[r].size() < recordBytes) return false;
    Node& node = nodes[r];
    node.bytes = records[r].data();
    node.block = layout.blockHint ? table.blockOfRecord[r] : 0;
    node.hash = kSeed;
    for (const EntryLayout::Part& p : runs) node.hash = mixBytes(node.hash, node.bytes + p.inRecord, p.size);
    node.hash = mixWord(node.hash, static_cast<std::uint32_t>(node.block));
  }
  constexpr std::size_t kAhead = 8;  // lookups fetched ahead: chain heads and records lie all over memory
  std::vector<std::uint32_t> head(std::size_t{1} << bits, kEnd);
  for (std::size_t r = 0; r < n; ++r) {
    if (r + kAhead < n) __builtin_prefetch(&head[chainOf(nodes[r + kAhead].hash)], 1);
    std::uint32_t& first = head[chainOf(nodes[r].hash)];
    nodes[r].next = first;
    first = static_cast<std::uint32_t>(r);
  }

  // The entries' hashes first, so that each lookup's chain head, node and record can
  // be fetched a few entries ahead: the lookups jump around memory.
  std::vector<std::uint64_t> entryHashes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& e = entries[i];
    if (e.size() < entryBytes) return false;
    std::uint64_t h = kSeed;
    for (const EntryLayout::Part& p : runs) h = mixBytes(h, e.data() + p.inEntry, p.size);
    entryHashes[i] = mixWord(h, static_cast<std::uint32_t>(layout.blockHint ? indexWord(e, layout.blockAt) : 0));
  }
  auto firstOf = [&](std::size_t i) { return head[chainOf(entryHashes[i])]; };
  for (std::size_t i = 0; i < n; ++i) {
    // In three steps: the chain head, then its first node, then that node's record.
    if (i + 3 * kAhead < n) __builtin_prefetch(&head[chainOf(entryHashes[i + 3 * kAhead])]);
    if (i + 2 * kAhead < n) {
      if (const std::uint32_t r = firstOf(i + 2 * kAhead); r != kEnd) __builtin_prefetch(&nodes[r]);
    }
    if (i + kAhead < n) {
      if (const std::uint32_t r = firstOf(i + kAhead); r != kEnd) __builtin_prefetch(nodes[r].bytes);
    }
    const std::string& e = entries[i];
    const std::uint64_t h = entryHashes[i];
    const int block = layout.blockHint ? indexWord(e, layout.blockAt) : 0;
    auto same = [&](const Node& node) {
      if (node.hash != h || node.block != block) return false;
      for (const EntryLayout::Part& p : runs)
        if (std::memcmp(node.bytes + p.inRecord, e.data() + p.inEntry, p.size) != 0) return false;
      return true;
    };
    std::uint32_t* link = &head[chainOf(h)];
    while (*link != kEnd && !same(nodes[*link])) link = &nodes[*link].next;
    if (*link == kEnd) return false;  // no record left with these bytes
    *link = nodes[*link].next;
  }
  return true;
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
  bool shaped = h.numFields >= compared + 1 && (base.keyFields == 0 || h.fields[compared].type == FieldType::Short);
  for (int i = 0; shaped && i < compared; ++i) shaped = sameShape(h.fields[i], base.fields[sources[i]]);
  if (!shaped) stale("its fields do not match the table's");
  if (h.numRecords != base.numRecords)
    stale("counts " + std::to_string(h.numRecords) + " records, the table has " + std::to_string(base.numRecords));
  if (y.empty()) {
    stale(yName + " is missing");
  } else {
    try {
      FileHeader yh = parseHeader(y, yName, FileKind::IndexTree);
      if (details) details->files.push_back(factsOf(yh, yh.usedBlocks));
      if (yh.numFields != h.keyFields)
        stale(yName + " does not describe this index");
      else if (treeRecordCount(y, yh) != h.numRecords)
        stale(yName + " counts other records than its index");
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
  EntryLayout layout;
  for (int i = 0; i < compared; ++i)
    layout.parts.push_back({static_cast<std::size_t>(baseOffsets[sources[i]]), static_cast<std::size_t>(xOffsets[i]),
                            static_cast<std::size_t>(storedSize(base.fields[sources[i]]))});
  layout.blockHint = base.keyFields > 0;
  layout.blockAt = static_cast<std::size_t>(xOffsets[compared]);
  if (!entriesMatchRecords(entries, table, layout)) stale("its entries do not match the table's records");
  return true;
}

}  // namespace pdx::detail
