// Serialization of a table to its complete files: .DB, .PX, .MB and the X/Y pair of
// every secondary index (layout in doc/formats/paradox-writing.md).
//
// What: writeTableFiles returns the whole new contents of each file; nothing is written
// to disk here (tables hand the result to a Transaction). Data blocks are filled to
// capacity and chained in order; the .PX and Y files are rebuilt as complete trees; the
// .MB is laid out from the blob locators the records carry (values in image.blobs),
// with unused space as free blocks; .DB blocks and the .MB are encrypted when the image
// carries a cipher key (index files never are). The header of the .DB (and of an X file
// read from disk) is kept byte for byte except for the counters, the change count, the
// auto-increment value, the update time and the password checksum.
//
// Who: pure functions, any thread. Errors throw pdx::Error: Unsupported when the table
// does not fit its header's limits (65 535 blocks), Corrupt when a record refers to a
// blob the image does not hold or two blobs overlap in the .MB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/collation.h"
#include "platform/pdx/image.h"
#include "platform/pdx/table.h"

namespace pdx {

struct FileContents {
  std::string path;
  std::string contents;
};

// What to write: the image's header, fields, blobs and index definitions, with records
// given separately (in primary order) so a caller need not copy them into the image.
struct TableContent {
  const TableImage* image = nullptr;
  std::vector<std::string_view> records;  // primary order; each info.recordSize bytes
  // For each image->indexes[i]: positions into `records` in that index's order.
  std::vector<std::vector<std::uint32_t>> indexOrders;
  bool writeBlobFile = true;  // false: the .MB has not changed and is not produced
  // True: only values outside every key and index changed, no row came or went; only
  // the .DB (and the .MB when writeBlobFile) is produced, its change count kept, so
  // the .PX and index files, untouched, still agree with it.
  bool dataOnly = false;
  std::uint32_t updateTime = 0;  // header update time (Unix seconds); 0 = now
};

std::vector<FileContents> writeTableFiles(const TableContent& content);

// Pieces of the .DB that writeTableFiles writes with dataOnly, for a commit that changes
// a few records of a file this writer laid out (blocks full and chained in order): the
// header for RECORDS records, the records per block, and data block NUMBER (1-based)
// of TOTAL holding RECORDS (encrypted as the table is). Byte for byte what the whole
// file would hold there.
std::string dataOnlyHeader(const TableImage& image, std::size_t records, std::uint32_t updateTime);
int recordsPerBlock(const TableImage& image);
std::string dataBlock(const TableImage& image, const std::vector<std::string_view>& records, int number, int total);
// Convenience: records from image.records, index orders computed from the definitions.
std::vector<FileContents> writeTableFiles(const TableImage& image);

// The order of a table's records by its primary key (case-sensitive), and by a
// secondary index: the index fields (with the index's case rule and direction), then
// the primary key fields, as the X file's own key sorts its entries.
KeyOrder primaryOrder(const TableImage& image);
KeyOrder indexOrder(const TableImage& image, const IndexInfo& index);

// The path of a file beside the table: TABLEPATH with its extension replaced by EXT
// (e.g. ".PX"), keeping the case style of the table's own extension (".db" -> ".px").
std::string siblingPath(const std::string& tablePath, const std::string& ext);

// The header of a new, empty table: the level BDE 7 writes (file version 0x0C, 261-byte
// name), data header, field names and numbers, and the language driver of CODEPAGE.
// Throws InvalidArgument for a schema the format cannot hold.
std::string newTableHeader(const std::string& tablePath, const TableSchema& schema, int codePage, int blockSizeKiB,
                           std::uint32_t cipherKey);

// Checks a schema: field names (1-25 bytes in the code page, distinct without regard to
// case), sizes per type, key fields leading and not blobs. Throws InvalidArgument.
void checkSchema(const std::string& tablePath, const TableSchema& schema, int codePage);

// The secondary index files' record layout and key (for keyed base tables: indexed
// fields, primary key fields, "Blk Num"; for unkeyed ones: indexed fields, "Tup No",
// "Blk Num", "Tup Offset").
struct IndexLayout {
  std::vector<FieldDef> fields;
  std::vector<int> fieldNumbers;  // header array: DB numbers of indexed fields, then own positions
  int keyFields = 0;
  int recordSize = 0;
};
IndexLayout indexLayout(const TableImage& image, const IndexInfo& index);

// The X/Y file names of an index: "T.XGn"/"T.YGn" (n = SLOT) or "T.Xnn"/"T.Ynn" for a
// single-field case-sensitive index on field number FIELD (0-based).
std::string compositeIndexPath(const std::string& tablePath, int slot, bool yFile);
std::string fieldIndexPath(const std::string& tablePath, int field, bool yFile);
// The Y file of an X file path (".XG0" -> ".YG0", ".x03" -> ".y03").
std::string yPathOf(const std::string& xPath);

}  // namespace pdx
