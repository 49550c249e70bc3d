// Secondary index files: the X file (a keyed table of index entries) and its Y file.
#include "platform/pdx/writer_index.h"

#include <cstring>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_encode.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/writer.h"
#include "platform/pdx/writer_internal.h"

namespace pdx {

namespace {

// The dot counts only when it comes after the last slash: for "/d.x/walls" the dot at 2 lies
// before the slash at 4, so the path has no extension and npos comes back.
std::size_t extensionAt(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

// A single capital, or no letter at all, makes this false: "x01" passes, "X01" and "001" do not.
bool lowerCaseExtension(const std::string& path) {
  const std::size_t dot = extensionAt(path);
  if (dot == std::string::npos) return false;
  bool anyLower = false;
  for (std::size_t i = dot + 1; i < path.size(); ++i) {
    if (path[i] >= 'A' && path[i] <= 'Z') return false;
    if (path[i] >= 'a' && path[i] <= 'z') anyLower = true;
  }
  return anyLower;
}

const char kHex[] = "0123456789ABCDEF";

// The second character after the dot decides, so ".XG0" and ".xg0" are composite while ".X03" is
// not. The size test keeps the lookup inside the name.
bool isComposite(const IndexInfo& index) {
  const std::size_t dot = extensionAt(index.fileName);
  return dot != std::string::npos && index.fileName.size() > dot + 2 &&
         (index.fileName[dot + 2] == 'G' || index.fileName[dot + 2] == 'g');
}

}  // namespace

// EXT includes its dot and is given in capitals; it is lowered as a whole when the table's own
// extension is lower case. "case.db" with ".X01" gives "case.x01", and a path without an extension
// just has EXT appended.
std::string siblingPath(const std::string& tablePath, const std::string& ext) {
  const std::size_t dot = extensionAt(tablePath);
  std::string stem = dot == std::string::npos ? tablePath : tablePath.substr(0, dot);
  std::string e = ext;
  if (lowerCaseExtension(tablePath))
    for (char& c : e)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return stem + e;
}

// The slot is written as one hex digit, which sets the limit of 16: slot 0 ends in ".XG0", slot 10
// in ".XGA".
std::string compositeIndexPath(const std::string& tablePath, int slot, bool yFile) {
  if (slot < 0 || slot > 15) throw Error(ErrorKind::Unsupported, baseName(tablePath) + ": too many composite indexes");
  return siblingPath(tablePath, std::string(yFile ? ".YG" : ".XG") + kHex[slot]);
}

// FIELD counts from 0 but the name holds the 1-based number as two hex digits: field 2 gives
// ".X03", field 15 gives ".X10". 255 is the largest number two digits can hold.
std::string fieldIndexPath(const std::string& tablePath, int field, bool yFile) {
  const int number = field + 1;
  if (number < 1 || number > 255) throw Error(ErrorKind::InvalidArgument, "field number out of range");
  return siblingPath(tablePath, std::string(yFile ? ".Y" : ".X") + kHex[number >> 4] + kHex[number & 15]);
}

// Only the letter after the dot is replaced, with its case kept, so the digits that tie the pair
// together stay the same.
std::string yPathOf(const std::string& xPath) {
  const std::size_t dot = extensionAt(xPath);
  if (dot == std::string::npos || dot + 1 >= xPath.size())
    throw Error(ErrorKind::InvalidArgument, "not an X file: " + xPath);
  std::string y = xPath;
  y[dot + 1] = xPath[dot + 1] == 'x' ? 'y' : 'Y';
  return y;
}

// An entry is the indexed fields followed by what leads back to the row: the primary key and a
// block hint, or for a table without a key the record number, block and offset. The last field is
// left out of keyFields in both cases. Indexing fields 1 and 2 of a table keyed on its first field
// gives four fields, numbered 2, 3, 3, 4, and keyFields 3.
IndexLayout indexLayout(const TableImage& image, const IndexInfo& index) {
  IndexLayout layout;
  const int m = static_cast<int>(index.fields.size());
  if (m == 0 || m > 16) throw Error(ErrorKind::InvalidArgument, image.path + ": an index has 1 to 16 fields");
  for (int f : index.fields) {
    if (f < 0 || f >= static_cast<int>(image.fields.size()))
      throw Error(ErrorKind::InvalidArgument, image.path + ": index field out of range");
    layout.fields.push_back(image.fields[f]);
    layout.fieldNumbers.push_back((f + 1) | (index.descending ? 0x8000 : 0));
  }
  if (image.keyFields > 0) {
    for (int k = 0; k < image.keyFields; ++k) layout.fields.push_back(image.fields[k]);
    layout.fields.push_back({"Blk Num", FieldType::Short, 2});
    layout.keyFields = m + image.keyFields;
  } else {
    layout.fields.push_back({"Tup No", FieldType::Long, 4});
    layout.fields.push_back({"Blk Num", FieldType::Short, 2});
    layout.fields.push_back({"Tup Offset", FieldType::Short, 2});
    layout.keyFields = m + 2;
  }
  // The appended fields are numbered by their place in the X record, not in the table.
  for (int i = m; i < static_cast<int>(layout.fields.size()); ++i) layout.fieldNumbers.push_back(i + 1);
  for (const FieldDef& f : layout.fields) layout.recordSize += storedSize(f);
  return layout;
}

namespace writer {

std::string indexFileHeader(const TableImage& image, const SecondaryIndex& index, const IndexLayout& layout,
                            const std::string& xPath) {
  const std::string& db = image.header;
  const int version = static_cast<unsigned char>(db[kVersion]);
  // A stored header is returned unchanged when record size, field count and key count match LAYOUT
  // and its recorded size equals its real length. This comes before the version test, so an older
  // table can still use a header it already has.
  if (!index.xHeader.empty() && index.xHeader.size() >= kDataHeaderEnd &&
      get16(index.xHeader, kRecordSize) == layout.recordSize &&
      get16(index.xHeader, kNumFields) == layout.fields.size() &&
      get16(index.xHeader, kKeyFields) == layout.keyFields && get16(index.xHeader, kHeaderSize) == index.xHeader.size())
    return index.xHeader;
  if (version < 5) throw Error(ErrorKind::Unsupported, image.path + ": secondary indexes of level 3 tables");
  const bool composite = isComposite(index.info);
  const int codePage = image.info.codePage;
  DataHeaderSpec spec;
  // Without a primary key the index is never marked as maintained, whatever its definition says: a
  // single-field index then gets type 3 instead of 5.
  const bool maintained = index.info.maintained && image.keyFields > 0;
  spec.fileType = composite ? (maintained ? 8 : 6) : (maintained ? 5 : 3);
  spec.versionId = version;
  spec.blockCode = static_cast<unsigned char>(db[kBlockCode]);
  spec.fields = layout.fields;
  for (const FieldDef& f : layout.fields) spec.fieldNames.push_back(fromUtf8(f.name, codePage));
  spec.fieldNumbers = layout.fieldNumbers;
  spec.keyFields = layout.keyFields;
  spec.tableName = fromUtf8(baseName(xPath), codePage);
  spec.sortOrder = static_cast<unsigned char>(db[kSortOrder]);
  spec.sortOrderId = image.info.sortOrderId;
  spec.codePage = get16(db, kCodePage);
  spec.hasIndexName = composite;
  if (composite) spec.indexName = fromUtf8(index.info.name, codePage);
  // front() needs at least one field; indexLayout throws on an empty list, so build LAYOUT from
  // the same index first.
  spec.indexFieldNumber = index.info.fields.front() + 1;
  spec.indexOptions =
      (index.info.caseInsensitive ? 0x01 : 0) | (index.info.descending ? 0x10 : 0) | (index.info.unique ? 0x20 : 0);
  spec.indexSync = 0xFF;
  spec.openCounter = 5;
  return buildDataHeader(spec);
}

std::string indexRecords(const TableImage& image, const IndexLayout& layout, const IndexInfo& index,
                         const std::vector<std::string_view>& records, const std::vector<std::uint32_t>& order,
                         int dataCapacity) {
  // offsets[f] is where field f starts in a table record, a running sum of the stored sizes.
  std::vector<int> offsets(image.fields.size() + 1, 0);
  for (std::size_t f = 0; f < image.fields.size(); ++f) offsets[f + 1] = offsets[f] + storedSize(image.fields[f]);
  int keySize = 0;
  for (int k = 0; k < image.keyFields; ++k) keySize += storedSize(image.fields[k]);
  std::string out(order.size() * static_cast<std::size_t>(layout.recordSize), '\0');
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t position = order[i];
    std::string_view r = records.at(position);
    char* at = out.data() + i * static_cast<std::size_t>(layout.recordSize);
    for (int f : index.fields) {
      const int size = storedSize(image.fields[f]);
      // Field bytes are copied as stored, also for descending or case-insensitive indexes; the
      // sequence of entries comes from ORDER alone.
      std::memcpy(at, r.data() + offsets[f], static_cast<std::size_t>(size));
      at += size;
    }
    // This holds only if each data block before the last is filled to DATACAPACITY, as packBlocks
    // does. With 60 records per block, position 149 gives 149 / 60 + 1 = block 3.
    const std::uint32_t block = position / static_cast<std::uint32_t>(dataCapacity) + 1;
    if (image.keyFields > 0) {
      // One copy from the record's start is enough because the key fields are the table's first
      // fields.
      std::memcpy(at, r.data(), static_cast<std::size_t>(keySize));
      at += keySize;
      putKeyInteger(at, 2, block);
    } else {
      const std::uint32_t inBlock = position % static_cast<std::uint32_t>(dataCapacity);
      putKeyInteger(at, 4, static_cast<std::int64_t>(position) + 1);
      putKeyInteger(at + 4, 2, block);
      // The offset counts from the block's first record: position 149 at 60 per block is record 29
      // there, so 34-byte records give 986.
      putKeyInteger(at + 6, 2, static_cast<std::int64_t>(inBlock) * image.info.recordSize);
    }
  }
  return out;
}

}  // namespace writer
}  // namespace pdx
