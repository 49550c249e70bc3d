// Pieces of the table reader shared by its source files (not part of the engine's
// interface): header parsing, block-chain walking, .MB blob lookup, index checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/reader.h"
#include "platform/pdx/value.h"

namespace pdx::detail {

enum class FileKind { Table, PrimaryIndex, IndexData, IndexTree };  // .DB .PX .X .Y

// Everything the reader uses from a file header.
struct FileHeader {
  std::string fileName;  // for messages
  FileKind kind = FileKind::Table;
  int recordSize = 0, headerSize = 0, fileType = 0, blockSize = 0;
  std::int32_t numRecords = 0;
  int usedBlocks = 0, fileBlocks = 0, firstBlock = 0, lastBlock = 0;
  int indexRoot = 0, indexLevels = 0;
  int numFields = 0, keyFields = 0;
  int indexFieldNumber = 0;    // 0x15 of an X file
  std::uint32_t checksum = 0;  // 0x25 (v3, .PX/.Y) or 0x5C (v4+ .DB/.X)
  int sortOrder = 0, version = 0, codePageWord = 0;
  std::int32_t autoInc = 0;
  int indexFlags = 0;  // 0x55
  std::string sortOrderId;
  std::vector<FieldDef> fields;   // names only for .DB and .X files
  std::vector<int> fieldNumbers;  // v4+ .DB and .X
  std::string indexName;          // .X (UTF-8)
  int codePage = 437;             // as the table's texts are to be read
  bool hasDataHeader() const;
};

// Parses and checks the header of FILE (the whole file). Throws Error(Corrupt) naming
// header.fileName.
FileHeader parseHeader(std::string_view file, const std::string& fileName, FileKind kind);

// The records of the block chain, decrypted with KEY (0 = plain). BLOCKOFRECORD, when
// given, receives the physical block number of each record. Throws Error(Corrupt).
std::vector<std::string> readChain(std::string_view file, const FileHeader& header, std::uint32_t key,
                                   int* chainBlocks = nullptr, std::vector<int>* blockOfRecord = nullptr);

// Reads from MB (already decrypted) every blob that RECORDS refer to outside their leaders
// into BLOBS. Throws Error(Corrupt) naming MBNAME for a missing or damaged blob.
void readBlobs(std::string_view mb, const std::string& mbName, const std::vector<FieldDef>& fields,
               const std::vector<std::string>& records, std::map<std::uint32_t, std::string>& blobs);

[[noreturn]] void corrupt(const std::string& fileName, const std::string& what);

}  // namespace pdx::detail

namespace pdx::detail {

// Checks the .PX of a keyed table (header, key fields, record counts of the tree); adds
// what is wrong to DETAILS. Never throws for a bad .PX: the primary index can be rebuilt.
void checkPrimaryIndex(std::string_view px, const std::string& pxName, const FileHeader& table, ReadDetails* details);

// Reads one secondary index pair. Y is empty when the .Y file is missing. Returns false
// (with a warning) when the X file cannot even be described; otherwise fills INDEX and
// sets index.info.stale when the pair disagrees with the table.
struct TableData {
  const FileHeader& header;
  const std::vector<std::string>& records;
  const std::vector<int>& blockOfRecord;
};
bool readSecondaryIndex(std::string_view x, const std::string& xName, std::string_view y, const std::string& yName,
                        const TableData& table, SecondaryIndex& index, ReadDetails* details);

void warn(ReadDetails* details, const std::string& message);

}  // namespace pdx::detail
