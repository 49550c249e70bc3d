// Pieces shared by the writer's files (writer_*.cpp): byte helpers, header building and
// patching, block packing and index trees. Not for use outside the writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/value.h"

namespace pdx::writer {

// Header byte offsets used by more than one writer file.
constexpr int kRecordSize = 0x00, kHeaderSize = 0x02, kFileType = 0x04, kBlockCode = 0x05;
constexpr int kNumRecords = 0x06, kUsedBlocks = 0x0A, kFileBlocks = 0x0C, kFirstBlock = 0x0E, kLastBlock = 0x10,
              kOpenCounter = 0x12, kModified1 = 0x14, kIndexField = 0x15, kIndexRoot = 0x1E, kIndexLevels = 0x20,
              kNumFields = 0x21, kKeyFields = 0x23, kEncryption1 = 0x25, kSortOrder = 0x29, kModified2 = 0x2A,
              kIndexSync = 0x2C, kChangeCount1 = 0x2D, kChangeCount2 = 0x2E, kVersion = 0x39, kMaxBlocks = 0x3A,
              kRights = 0x3E, kAutoInc = 0x49, kFirstFree = 0x4D, kIndexUpdate = 0x4F, kRealHeaderSize = 0x51,
              kIndexOptions = 0x55, kDataFlag = 0x56;
constexpr int kVersion2 = 0x58, kVersion3 = 0x5A, kEncryption2 = 0x5C, kUpdateTime = 0x60, kHiFieldId = 0x64,
              kFieldNumbersOff = 0x66, kIndexNameOff = 0x68, kCodePage = 0x6A, kSortIdOff = 0x6E, kDataHeaderEnd = 0x78;

void put16(std::string& s, std::size_t at, std::uint32_t v);
void put32(std::string& s, std::size_t at, std::uint32_t v);
std::uint16_t get16(std::string_view s, std::size_t at);
std::uint32_t get32(std::string_view s, std::size_t at);

// True when a header of this version and file type carries the 0x58-0x77 data header.
bool hasDataHeader(int versionId, int fileType);

// Everything needed to build the header of a data-like file (.DB or X file).
struct DataHeaderSpec {
  int fileType = 0;  // 0/2 table, 3/5/6/8 X file
  int versionId = 0x0C;
  int blockCode = 2;  // block size in KiB
  std::vector<FieldDef> fields;
  std::vector<std::string> fieldNames;  // in the code page
  std::vector<int> fieldNumbers;        // header array (1-based numbers, flags in bit 15)
  int keyFields = 0;
  std::string tableName;  // in the code page, without the NUL
  int sortOrder = 0;
  std::string sortOrderId;
  int codePage = 0;
  bool hasIndexName = false;
  std::string indexName;     // in the code page
  int indexFieldNumber = 0;  // header 0x15 (X files)
  int indexOptions = 0;      // header 0x55 (X files)
  int indexSync = 0;         // header 0x2C: 0 for tables, 0xFF for X files
  int openCounter = 3;       // header 0x12
  std::uint32_t cipherKey = 0;
};
// Throws Unsupported when the header would pass 64 KiB.
std::string buildDataHeader(const DataHeaderSpec& spec);

// The header of an index file (.PX or Y): no data header, key field descriptors only.
struct TreeHeaderSpec {
  int fileType = 1;  // 1 .PX, 4 .Ynn, 7 .YGn
  int versionId = 0x0C;
  int blockCode = 2;
  std::vector<FieldDef> keyFields;
  std::string tableName;  // in the code page
  int sortOrder = 0;
  int openCounter = 4;
};
std::string buildTreeHeader(const TreeHeaderSpec& spec);

// A table name slot's size for a header version (261 for 7.x, else 79).
int tableNameSlot(int versionId);

// Counters of a chain of blocks written from block 1 on.
struct ChainStats {
  std::uint32_t records = 0;  // records (or index entries of all levels)
  int blocks = 0;
};
// Sets record and block counters, the free list (none) and clears the "needs rebuild"
// bytes. Does not touch anything else.
void patchChainCounters(std::string& header, const ChainStats& stats);
// Increments the change counter at 0x2D (never below 2) and returns the new value.
int bumpChangeCount(std::string& header);

// Data blocks: RECORDS packed in order, each block filled to capacity, chained 1 -> n.
// Appends the block bytes (n * blockSize) to OUT and returns their counters.
ChainStats packBlocks(const std::vector<std::string_view>& records, int recordSize, int blockSize, std::string& out);
// Records per block.
int blockCapacity(int blockSize, int recordSize);

// A complete B-tree index (.PX or Y) over data blocks. FIRSTKEYS[i] is the key bytes of
// the first record of data block i + 1, COUNTS[i] its record count. Returns the block
// bytes and sets ROOT, LEVELS and STATS.
std::string buildTree(const std::vector<std::string>& firstKeys, const std::vector<int>& counts, int keySize,
                      int blockSize, int& root, int& levels, ChainStats& stats);

}  // namespace pdx::writer
