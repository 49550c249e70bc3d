// Header parsing for every file of the family (.DB, .PX, .Xnn/.XGn, .Ynn/.YGn).
#include <algorithm>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader_parts.h"

namespace pdx::detail {

// Turns the leading bytes of a table or index file into a FileHeader, or throws Error(Corrupt)
// through corrupt, which does not return. parseHeader first reads the fields at fixed offsets and
// checks the sizes, then walks the variable part with a HeaderCursor, whose steps must follow the
// file's order. Last, it picks the code page, converts the names and compares the summed field
// sizes with the record size. Code that walks the blocks relies on these checks, for it divides by
// the block and record sizes and subtracts the header size from the file size.
void corrupt(const std::string& fileName, const std::string& what) {
  throw Error(ErrorKind::Corrupt, fileName + ": " + what);
}

// Decides where the field list starts, where the checksum lies and whether a field-number list is
// read. It looks at version and kind, so both must be set before it is called.
bool FileHeader::hasDataHeader() const {
  return version >= 5 && (kind == FileKind::Table || kind == FileKind::IndexData);
}

namespace {

// The cast matters where char is signed: the byte 0xC8 would otherwise become -56 and spoil the
// words put together from it. There is no bounds check here or in u16 and u32, so callers must
// know that the bytes exist.
std::uint8_t u8(std::string_view f, std::size_t at) { return static_cast<std::uint8_t>(f[at]); }
// Low byte first: the bytes 00 08 give 2048.
int u16(std::string_view f, std::size_t at) { return u8(f, at) | (u8(f, at + 1) << 8); }
std::uint32_t u32(std::string_view f, std::size_t at) {
  // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted
  // by 24 does not fit a signed int.
  return u8(f, at) | (u8(f, at + 1) << 8) | (u8(f, at + 2) << 16) | (static_cast<std::uint32_t>(u8(f, at + 3)) << 24);
}

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Table:
      return "table";
    case FileKind::PrimaryIndex:
      return "primary index";
    case FileKind::IndexData:
      return "secondary index";
    default:
      return "secondary index tree";
  }
}

// The type byte must suit the kind the caller asked for, so a primary index handed in as a table
// is refused.
bool typeFits(FileKind kind, int type) {
  switch (kind) {
    case FileKind::Table:
      return type == 0 || type == 2;
    case FileKind::PrimaryIndex:
      return type == 1;
    case FileKind::IndexData:
      return type == 3 || type == 5 || type == 6 || type == 8;
    default:
      return type == 4 || type == 7;
  }
}

// Reads within the header only; every position is checked against its end.
class HeaderCursor {
 public:
  // name_ is a reference, so the string passed in must outlive the cursor.
  HeaderCursor(std::string_view header, const std::string& fileName) : h_(header), name_(fileName) {}
  std::size_t pos = 0;
  void skip(std::size_t n, const char* what) {
    // Testing n first keeps the subtraction from wrapping below zero, and subtracting instead of
    // adding to pos cannot overflow. Ending exactly at the end of the header is allowed.
    if (n > h_.size() || pos > h_.size() - n) corrupt(name_, std::string("header ends inside the ") + what);
    pos += n;
  }
  // A NUL-terminated string starting at pos; pos moves past the NUL.
  std::string_view cString(const char* what) {
    // After a skip, pos may stand right at the end of the header; that counts as a string without
    // its NUL. The result is a view into the file's bytes, not a copy.
    std::size_t end = pos < h_.size() ? h_.find('\0', pos) : std::string_view::npos;
    if (end == std::string_view::npos) corrupt(name_, std::string("header ends inside the ") + what);
    std::string_view s = h_.substr(pos, end - pos);
    pos = end + 1;
    return s;
  }
  void seek(std::size_t to, const char* what) {
    // Stricter than skip: the end itself is refused, as something must be there to read. The
    // target may lie before the current position.
    if (to >= h_.size()) corrupt(name_, std::string("the ") + what + " lies outside the header");
    pos = to;
  }

 private:
  std::string_view h_;
  const std::string& name_;
};

// Checks the size byte of a field descriptor against its type. Alpha and Bytes need at least 1,
// Bcd at most 32, blobs at least 10, and other types exactly their stored size. The number counts
// from 1 and serves only the message.
void checkFieldSize(const FileHeader& h, const FieldDef& f, int number) {
  bool ok;
  switch (f.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
      ok = f.size >= 1;
      break;
    case FieldType::Bcd:
      ok = f.size <= 32;
      break;
    default:
      ok = isBlob(f.type) ? f.size >= 10 : f.size == storedSize(f);
  }
  if (!ok)
    corrupt(h.fileName, "field " + std::to_string(number) + " has type " + typeLetter(f.type) + " with size " +
                            std::to_string(f.size));
}

}  // namespace

FileHeader parseHeader(std::string_view file, const std::string& fileName, FileKind kind) {
  FileHeader h;
  h.fileName = fileName;
  h.kind = kind;
  // The reads below go no further than offset 0x55, so this one check covers them all.
  if (file.size() < 0x58)
    corrupt(fileName, "too short for a Paradox header (" + std::to_string(file.size()) + " bytes)");
  h.recordSize = u16(file, 0x00);
  h.headerSize = u16(file, 0x02);
  h.fileType = u8(file, 0x04);
  const int blockCode = u8(file, 0x05);
  // A count of 0x80000000 or more turns negative here and is refused below.
  h.numRecords = static_cast<std::int32_t>(u32(file, 0x06));
  h.usedBlocks = u16(file, 0x0A);
  h.fileBlocks = u16(file, 0x0C);
  h.firstBlock = u16(file, 0x0E);
  h.lastBlock = u16(file, 0x10);
  h.indexFieldNumber = u8(file, 0x15);
  h.indexRoot = u16(file, 0x1E);
  h.indexLevels = u8(file, 0x20);
  h.numFields = u16(file, 0x21);
  h.keyFields = u16(file, 0x23);
  h.sortOrder = u8(file, 0x29);
  h.version = u8(file, 0x39);
  h.autoInc = static_cast<std::int32_t>(u32(file, 0x49));
  h.indexFlags = u8(file, 0x55);

  if (h.version < 3 || h.version > 12)
    corrupt(fileName, "not a Paradox file (version byte " + std::to_string(h.version) + ")");
  if (!typeFits(kind, h.fileType))
    corrupt(fileName,
            std::string("not a Paradox ") + kindName(kind) + " (file type " + std::to_string(h.fileType) + ")");
  static constexpr int kBlockCodes[] = {1, 2, 3, 4, 8, 16, 32};
  if (std::find(std::begin(kBlockCodes), std::end(kBlockCodes), blockCode) == std::end(kBlockCodes))
    corrupt(fileName, "unknown block size code " + std::to_string(blockCode));
  // Code 2 gives 2048 bytes. As 0 is not in the list, the block size cannot be zero.
  h.blockSize = blockCode * 1024;
  // The field list starts here. With a data header the minimum of 0x78 bytes, checked next against
  // both header size and file size, also covers the later reads at 0x5C to 0x6F.
  const std::size_t start = h.hasDataHeader() ? 0x78 : 0x58;
  if (h.headerSize < static_cast<int>(start))
    corrupt(fileName, "header size " + std::to_string(h.headerSize) + " too small");
  if (static_cast<std::size_t>(h.headerSize) > file.size())
    corrupt(fileName, "file ends inside its header (" + std::to_string(file.size()) + " of " +
                          std::to_string(h.headerSize) + " bytes)");
  if (h.numRecords < 0) corrupt(fileName, "negative record count");
  // Each block begins with a 6-byte head, so at least one record must fit behind it: at most 2042
  // bytes in a block of 2048.
  if (h.recordSize < 1 || h.recordSize > h.blockSize - 6)
    corrupt(fileName,
            "record size " + std::to_string(h.recordSize) + " does not fit a block of " + std::to_string(h.blockSize));
  if (h.numFields < 1 || h.numFields > 255) corrupt(fileName, "field count " + std::to_string(h.numFields));
  if (h.keyFields > h.numFields) corrupt(fileName, "more key fields than fields");
  h.checksum = h.hasDataHeader() ? u32(file, 0x5C) : u32(file, 0x25);
  if (h.hasDataHeader()) h.codePageWord = u16(file, 0x6A);

  // Cut to the header so that a missing NUL or a wrong offset cannot lead the cursor into the data
  // blocks.
  const std::string_view header = file.substr(0, h.headerSize);
  const bool named = kind == FileKind::Table || kind == FileKind::IndexData;
  HeaderCursor c(header, fileName);
  c.pos = start;
  c.skip(0, "field list");
  std::vector<std::pair<int, int>> descriptors;
  for (int i = 0; i < h.numFields; ++i) {
    // The position is kept before the skip, so the two bytes are read only after the skip has
    // shown that they exist.
    std::size_t at = c.pos;
    c.skip(2, "field list");
    descriptors.emplace_back(u8(header, at), u8(header, at + 1));
  }
  c.skip(4, "field list");
  if (named) c.skip(4 * static_cast<std::size_t>(h.numFields), "field list");
  // The length of the table name area depends on the version. For a version 12 table with three
  // fields the names start at 120 + 6 + 4 + 12 + 261 = 403.
  c.skip(h.version >= 12 ? 261 : 79, "table name");
  // Kept as raw bytes for now: the code page depends on the sort-order name, which comes after
  // them.
  std::vector<std::string_view> rawNames;
  if (named)
    for (int i = 0; i < h.numFields; ++i) rawNames.push_back(c.cString("field names"));

  if (h.hasDataHeader()) {
    // These offsets count from 0x58, not from the start of the file. Zero means that the part
    // follows directly where the cursor stands.
    const int numbersOff = u16(file, 0x66), indexNameOff = u16(file, 0x68), sortIdOff = u16(file, 0x6E);
    if (numbersOff) c.seek(0x58 + static_cast<std::size_t>(numbersOff), "field-number list");
    for (int i = 0; i < h.numFields; ++i) {
      std::size_t at = c.pos;
      c.skip(2, "field-number list");
      h.fieldNumbers.push_back(u16(header, at));
    }
    if (sortIdOff) c.seek(0x58 + static_cast<std::size_t>(sortIdOff), "sort-order name");
    h.sortOrderId = std::string(c.cString("sort-order name"));
    if (kind == FileKind::IndexData) {
      if (indexNameOff) c.seek(0x58 + static_cast<std::size_t>(indexNameOff), "index name");
      h.indexName = std::string(c.cString("index name"));
    }
  }
  h.codePage = tableCodePage(h.codePageWord, h.sortOrder, h.sortOrderId);

  int total = 0;
  for (int i = 0; i < h.numFields; ++i) {
    auto type = typeFromCode(static_cast<std::uint8_t>(descriptors[i].first));
    if (!type)
      corrupt(fileName,
              "field " + std::to_string(i + 1) + " has the unknown type code " + std::to_string(descriptors[i].first));
    FieldDef f;
    f.type = *type;
    f.size = descriptors[i].second;
    checkFieldSize(h, f, i + 1);
    if (named) f.name = toUtf8(rawNames[i], h.codePage);
    total += storedSize(f);
    h.fields.push_back(std::move(f));
  }
  if (!h.indexName.empty()) h.indexName = toUtf8(h.indexName, h.codePage);
  // Entries of the index trees carry three extra words after their fields, so a single 4-byte key
  // field gives a record size of 10. treeRecordCount finds these words by counting 6 back from the
  // record size, which relies on this check.
  const int expected = named ? total : total + 6;
  if (expected != h.recordSize)
    corrupt(fileName, "record size " + std::to_string(h.recordSize) + " does not match its fields (" +
                          std::to_string(expected) + ")");
  return h;
}

}  // namespace pdx::detail
