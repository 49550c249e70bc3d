// Header building and patching for .DB, X, .PX and Y files.
#include <algorithm>
#include <cstring>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/writer.h"
#include "platform/pdx/writer_internal.h"

namespace pdx {
namespace writer {

// Builds and patches file headers as byte strings with integers stored low byte first. For a new
// table, newTableHeader validates the schema, picks the language driver, checks that records and
// keys fit the block size, and passes a filled spec to buildDataHeader; buildTreeHeader does the
// like for .PX and Y files. New headers start with zero record and block counters, which
// patchChainCounters sets once the blocks are laid out. The put and get helpers check no bounds,
// so the string must already be long enough.
void put16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The casts matter where char is signed: a byte of 0x80 or more would otherwise extend its sign
// over the high byte.
std::uint16_t get16(std::string_view s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

// Goes from the last byte to the first, so the bytes 01 02 00 00 give 0x0201.
std::uint32_t get32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// Types 1, 4 and 7 have no data header at any version, and below version 5 no type has one.
bool hasDataHeader(int versionId, int fileType) {
  if (versionId < 5) return false;
  return fileType == 0 || fileType == 2 || fileType == 3 || fileType == 5 || fileType == 6 || fileType == 8;
}

// The slot length counts the closing NUL, so names hold at most 260 or 78 bytes.
int tableNameSlot(int versionId) { return versionId >= 0x0C ? 261 : 79; }

namespace {

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

// A longer name is cut so that the last byte of the slot stays NUL.
std::string nameSlot(const std::string& name, int versionId) {
  std::string slot(static_cast<std::size_t>(tableNameSlot(versionId)), '\0');
  std::memcpy(slot.data(), name.data(), std::min(name.size(), slot.size() - 1));
  return slot;
}

}  // namespace

// The variable part is assembled first, because the fixed part stores offsets into it and its
// total size. The fields, fieldNames and fieldNumbers of the spec must run in parallel; only the
// length of fields is stored as the count.
std::string buildDataHeader(const DataHeaderSpec& spec) {
  const std::size_t n = spec.fields.size();
  int recordSize = 0;
  for (const FieldDef& f : spec.fields) recordSize += storedSize(f);

  std::string body;  // from 0x78 on
  for (const FieldDef& f : spec.fields) {
    body += static_cast<char>(static_cast<std::uint8_t>(f.type));
    body += static_cast<char>(f.size);
  }
  body.append(4, '\0');      // table name pointer (run time)
  body.append(4 * n, '\0');  // field name pointers (run time)
  body += nameSlot(spec.tableName, spec.versionId);
  // Adding the character '\0' to a std::string really appends a NUL byte, which ends each name.
  for (const std::string& name : spec.fieldNames) body += name + '\0';
  // Taken before the numbers are appended, so it is the file position of the first one. The sort
  // order id and index name below are located the same way.
  const std::size_t fieldNumbersAt = kDataHeaderEnd + body.size();
  for (int number : spec.fieldNumbers) {
    body += static_cast<char>(number & 0xFF);
    body += static_cast<char>((number >> 8) & 0xFF);
  }
  const std::size_t sortIdAt = kDataHeaderEnd + body.size();
  body += spec.sortOrderId + '\0';
  std::size_t indexNameAt = 0;
  if (spec.hasIndexName) {
    indexNameAt = kDataHeaderEnd + body.size();
    body += spec.indexName + '\0';
  }
  const std::size_t realSize = kDataHeaderEnd + body.size();
  const std::size_t headerSize = roundUp(realSize, 0x800);
  // 0xF800 is the largest multiple of 2 KiB that the 16-bit header size can hold.
  if (headerSize > 0xF800) throw Error(ErrorKind::Unsupported, "table header too large");

  std::string h(headerSize, '\0');
  put16(h, kRecordSize, static_cast<std::uint32_t>(recordSize));
  put16(h, kHeaderSize, static_cast<std::uint32_t>(headerSize));
  h[kFileType] = static_cast<char>(spec.fileType);
  h[kBlockCode] = static_cast<char>(spec.blockCode);
  put16(h, kOpenCounter, static_cast<std::uint32_t>(spec.openCounter));
  h[kIndexField] = static_cast<char>(spec.indexFieldNumber);
  put16(h, kNumFields, static_cast<std::uint32_t>(n));
  put16(h, kKeyFields, static_cast<std::uint32_t>(spec.keyFields));
  put32(h, kEncryption1, 0xFF00FF00u);
  h[kSortOrder] = static_cast<char>(spec.sortOrder);
  h[kIndexSync] = static_cast<char>(spec.indexSync);
  h[kChangeCount1] = 1;  // the first write makes it 2
  h[kChangeCount2] = 1;
  h[kVersion] = static_cast<char>(spec.versionId);
  // These two bytes stay zero when the table has a cipher key.
  if (spec.cipherKey == 0) {
    h[kRights] = 0x1F;
    h[kRights + 1] = 0x0F;
  }
  put16(h, kRealHeaderSize, static_cast<std::uint32_t>(realSize));
  h[kIndexOptions] = static_cast<char>(spec.indexOptions);
  h[kDataFlag] = 0x20;
  put16(h, kVersion2, 0x0100u + spec.versionId);
  put16(h, kVersion3, 0x0100u + spec.versionId);
  put32(h, kEncryption2, spec.cipherKey);
  put16(h, kHiFieldId, static_cast<std::uint32_t>(n + 1));
  // Stored offsets count from 0x58, not from the start of the file. One field named ID at version
  // 0x0C gives 2 + 4 + 4 + 261 + 3 = 274 bytes before the numbers, so they start at 120 + 274 =
  // 394 and 306 is stored.
  put16(h, kFieldNumbersOff, static_cast<std::uint32_t>(fieldNumbersAt - 0x58));
  // Without an index name the stored offset is 0; subtracting 0x58 from zero would wrap round.
  put16(h, kIndexNameOff, indexNameAt ? static_cast<std::uint32_t>(indexNameAt - 0x58) : 0);
  put16(h, kCodePage, static_cast<std::uint32_t>(spec.codePage));
  h[0x6C] = 1;
  h[0x6D] = 1;
  put16(h, kSortIdOff, static_cast<std::uint32_t>(sortIdAt - 0x58));
  std::memcpy(h.data() + kDataHeaderEnd, body.data(), body.size());
  return h;
}

// The key field list starts at 0x58, where a .DB has its data header, so these files are described
// by the short fixed part alone.
std::string buildTreeHeader(const TreeHeaderSpec& spec) {
  const std::size_t k = spec.keyFields.size();
  int keySize = 0;
  for (const FieldDef& f : spec.keyFields) keySize += storedSize(f);
  std::string body;  // from 0x58 on
  for (const FieldDef& f : spec.keyFields) {
    body += static_cast<char>(static_cast<std::uint8_t>(f.type));
    body += static_cast<char>(f.size);
  }
  body.append(4, '\0');  // table name pointer (run time)
  body += nameSlot(spec.tableName, spec.versionId);
  const std::size_t realSize = 0x58 + body.size();
  // Level 3 headers are exactly as long as their contents; later ones are whole 2 KiB units.
  const std::size_t headerSize = spec.versionId >= 5 ? roundUp(realSize, 0x800) : realSize;
  std::string h(headerSize, '\0');
  // Each entry is the key plus three 16-bit words, the same size buildTree uses: a 4-byte key
  // gives 10. The two must change together.
  put16(h, kRecordSize, static_cast<std::uint32_t>(keySize + 6));
  put16(h, kHeaderSize, static_cast<std::uint32_t>(headerSize));
  h[kFileType] = static_cast<char>(spec.fileType);
  h[kBlockCode] = static_cast<char>(spec.blockCode);
  put16(h, kOpenCounter, static_cast<std::uint32_t>(spec.openCounter));
  put16(h, kNumFields, static_cast<std::uint32_t>(k));
  h[kSortOrder] = static_cast<char>(spec.sortOrder);
  h[kVersion] = static_cast<char>(spec.versionId);
  put32(h, kAutoInc, 1);
  // Below version 5 the field is left alone; there the header size already equals the real size.
  if (spec.versionId >= 5) put16(h, kRealHeaderSize, static_cast<std::uint32_t>(realSize));
  std::memcpy(h.data() + 0x58, body.data(), body.size());
  return h;
}

// Holds only for a file whose blocks are all in use and chained from 1 to the last, as packBlocks
// and buildTree leave them. Used, file, last and maximum block are then the same number and the
// free list is empty. Without blocks, first and last are both 0.
void patchChainCounters(std::string& header, const ChainStats& stats) {
  const auto blocks = static_cast<std::uint32_t>(stats.blocks);
  put32(header, kNumRecords, stats.records);
  put16(header, kUsedBlocks, blocks);
  put16(header, kFileBlocks, blocks);
  put16(header, kFirstBlock, blocks ? 1 : 0);
  put16(header, kLastBlock, blocks);
  put16(header, kMaxBlocks, blocks);
  put16(header, kFirstFree, 0);
  header[kModified1] = 0;
  header[kModified2] = 0;
  header[kIndexUpdate] = 0;
}

// Runs through 2 to 255 and back to 2, so 0 and 1 never result: 255 becomes 2, and so does the 1
// of a new header. Only kChangeCount1 is updated; the caller gets the new value and kChangeCount2
// keeps its old one.
int bumpChangeCount(std::string& header) {
  int c = static_cast<unsigned char>(header[kChangeCount1]) + 1;
  if (c > 255) c = 2;
  if (c < 2) c = 2;
  header[kChangeCount1] = static_cast<char>(c);
  return c;
}

}  // namespace writer

namespace {

// Folds only the letters A to Z. Accented letters that differ in case count as different names.
bool sameNameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 0x20;
    if (y >= 'A' && y <= 'Z') y += 0x20;
    if (x != y) return false;
  }
  return true;
}

// The file name in the code page; characters it lacks become '_' (only a label).
std::string nameInCodePage(const std::string& utf8, int codePage) {
  try {
    return fromUtf8(utf8, codePage);
  } catch (const Error&) {
    std::string out;
    // Works byte by byte, so a character of two UTF-8 bytes becomes two underscores, even one the
    // code page has.
    for (char c : utf8) out += (static_cast<unsigned char>(c) < 0x80) ? c : '_';
    return out;
  }
}

}  // namespace

// Throws at the first problem found, naming the file without its directory. The helper bad does
// not return, so each check may rely on the ones before it.
void checkSchema(const std::string& tablePath, const TableSchema& schema, int codePage) {
  auto bad = [&](const std::string& what) {
    throw Error(ErrorKind::InvalidArgument, baseName(tablePath) + ": " + what);
  };
  const auto& fields = schema.fields;
  if (fields.empty()) bad("a table needs at least one field");
  if (fields.size() > 255) bad("a table holds at most 255 fields");
  if (schema.keyFields < 0 || schema.keyFields > static_cast<int>(fields.size())) bad("key field count out of range");
  if (schema.keyFields > 16) bad("a primary key holds at most 16 fields");
  // Names as they will be stored. Length and duplicates are judged on these bytes, not on the
  // UTF-8 text, where accented letters take more room.
  std::vector<std::string> encoded;
  int recordSize = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    const std::string label = "field \"" + f.name + "\": ";
    if (f.name.empty()) bad("field " + std::to_string(i + 1) + " has no name");
    std::string name;
    try {
      name = fromUtf8(f.name, codePage);
    } catch (const Error& e) {
      bad(label + e.what());
    }
    if (name.size() > 25) bad(label + "a field name holds at most 25 characters");
    if (name.find('\0') != std::string::npos) bad(label + "NUL in a field name");
    for (const std::string& other : encoded)
      if (sameNameFolded(other, name)) bad(label + "field name used twice");
    encoded.push_back(name);
    const int size = f.size;
    switch (f.type) {
      case FieldType::Alpha:
      case FieldType::Bytes:
        if (size < 1 || size > 255) bad(label + "size must be 1 to 255");
        break;
      case FieldType::Memo:
        // The size includes the 10-byte tail, so a memo keeps a leader of at least one byte.
        if (size < 11 || size > 250) bad(label + "size must be 11 to 250 (leader + 10)");
        break;
      case FieldType::Binary:
      case FieldType::FmtMemo:
      case FieldType::Ole:
      case FieldType::Graphic:
        // Here size 10 is allowed: the leader is empty and any value of one byte or more goes to
        // the .MB.
        if (size < 10 || size > 250) bad(label + "size must be 10 to 250 (leader + 10)");
        break;
      case FieldType::Bcd:
        // For this type the size is a number of decimals, not of bytes.
        if (size < 0 || size > 32) bad(label + "BCD decimals must be 0 to 32");
        break;
      default:
        // For the remaining types the declared size is not examined; newTableHeader replaces it
        // where the type has none.
        if (!typeFromCode(static_cast<std::uint8_t>(f.type))) bad(label + "unknown field type");
        break;
    }
    // The key is the first keyFields fields, so the position alone tells whether a field belongs
    // to it.
    if (static_cast<int>(i) < schema.keyFields && isBlob(f.type)) bad(label + "a blob field cannot be a key");
    recordSize += storedSize(f);
  }
  // The header stores the record size in 16 bits.
  if (recordSize > 0xFFFF) bad("record too large");
}

std::string newTableHeader(const std::string& tablePath, const TableSchema& schema, int codePage, int blockSizeKiB,
                           std::uint32_t cipherKey) {
  checkSchema(tablePath, schema, codePage);
  // An empty driver id means the code page has no driver, and no header can be made without its
  // sort order and id.
  LanguageDriver driver = languageDriverFor(codePage);
  if (driver.id.empty())
    throw Error(ErrorKind::InvalidArgument,
                baseName(tablePath) + ": no language driver for code page " + std::to_string(codePage));
  if (blockSizeKiB != 1 && blockSizeKiB != 2 && blockSizeKiB != 4 && blockSizeKiB != 8 && blockSizeKiB != 16 &&
      blockSizeKiB != 32)
    throw Error(ErrorKind::InvalidArgument, baseName(tablePath) + ": block size must be 1, 2, 4, 8, 16 or 32 KiB");
  writer::DataHeaderSpec spec;
  // A table with a primary key is file type 0, one without is type 2.
  spec.fileType = schema.keyFields > 0 ? 0 : 2;
  spec.blockCode = blockSizeKiB;
  int recordSize = 0, keySize = 0;
  for (std::size_t i = 0; i < schema.fields.size(); ++i) {
    FieldDef f = schema.fields[i];
    // The header lists a size for every field, so types without a declared one get their stored
    // length, whatever the schema said. The change is made on a copy.
    if (!hasDeclaredSize(f.type)) f.size = storedSize(f);
    recordSize += storedSize(f);
    if (static_cast<int>(i) < schema.keyFields) keySize += storedSize(f);
    spec.fields.push_back(f);
    spec.fieldNames.push_back(fromUtf8(f.name, codePage));
    spec.fieldNumbers.push_back(static_cast<int>(i) + 1);
  }
  const int blockSize = blockSizeKiB * 1024;
  // In a 1 KiB block a record of 1018 bytes just fits beside the 6-byte block header; 1019 is
  // refused.
  if (writer::blockCapacity(blockSize, recordSize) < 1)
    throw Error(ErrorKind::InvalidArgument, baseName(tablePath) + ": record of " + std::to_string(recordSize) +
                                                " bytes does not fit a " + std::to_string(blockSizeKiB) + " KiB block");
  // Asks for three entries per index block, one more than buildTree needs. With 1 KiB blocks an
  // entry may take 339 bytes, so the key may have up to 333.
  if (schema.keyFields > 0 && writer::blockCapacity(blockSize, keySize + 6) < 3)
    throw Error(ErrorKind::InvalidArgument, baseName(tablePath) + ": primary key too large for the block size");
  spec.keyFields = schema.keyFields;
  // A file name the code page cannot express does not fail here, unlike a field name: it is stored
  // with underscores.
  spec.tableName = nameInCodePage(baseName(tablePath), codePage);
  spec.sortOrder = driver.sortOrder;
  spec.sortOrderId = driver.id;
  spec.codePage = codePage;
  spec.cipherKey = cipherKey;
  return writer::buildDataHeader(spec);
}

}  // namespace pdx
