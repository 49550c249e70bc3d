/*
 * Turns the bytes of a TableImage record into Values. decodeValue and decodeRow check the record
 * number, add up stored sizes to find where a field starts, and pass that offset to decodeAt. From
 * there a non-blob field goes through decodeFixed, while a blob field goes through
 * parseBlobPointer and then decodeBlob, fed either from the leader inside the record or from
 * image.blobs. Corrupt errors raised on the way gain the table path in decodeAt. No state is kept
 * between calls and the image is only read.
 */
#include "platform/pdx/field_decode.h"

#include <cstring>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"

namespace pdx {

namespace {

bool allZero(std::string_view bytes) {
  for (char c : bytes)
    if (c != 0) return false;
  return true;
}

std::uint8_t byteAt(std::string_view bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

// Big-endian two's complement with the top bit flipped; nullopt when all zero.
std::optional<std::int64_t> keyInteger(std::string_view bytes) {
  // All zeros would otherwise decode to the lowest integer of that width; that one value is given
  // up to mean null. Empty input also ends here, before the shift by bits - 1 could go wrong.
  if (allZero(bytes)) return std::nullopt;
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) raw = (raw << 8) | byteAt(bytes, i);
  const unsigned bits = static_cast<unsigned>(bytes.size() * 8);
  const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
  // Two bytes 7F FE make 0x7FFE; flipping the top bit gives 0xFFFE, and since the sign bit is then
  // set, 65536 is subtracted below, leaving -2.
  raw ^= sign;
  // Sign-extend the now plain two's-complement value.
  std::int64_t value = static_cast<std::int64_t>(raw & (sign | (sign - 1)));
  if (raw & sign) value -= static_cast<std::int64_t>(sign) * 2;
  return value;
}

// Undoes putKeyDouble: a set top bit marks a value of zero or more and is cleared, otherwise every
// bit is inverted. So C0 93 4A 00.. becomes 0x40934A00.., which is 1234.5. Exactly 8 bytes are
// read, so the caller must have checked the length.
std::optional<double> keyDouble(std::string_view bytes) {
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < 8; ++i) raw = (raw << 8) | byteAt(bytes, i);
  if (raw == 0) return std::nullopt;
  const std::uint64_t top = std::uint64_t{1} << 63;
  raw = (raw & top) ? (raw & ~top) : ~raw;
  double value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

std::uint32_t little32(std::string_view bytes, std::size_t at) {
  // The last byte is widened before its shift because byteAt promotes to int, where a byte of 0x80
  // or more moved up 24 places would not fit.
  return byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8) | (byteAt(bytes, at + 2) << 16) |
         (static_cast<std::uint32_t>(byteAt(bytes, at + 3)) << 24);
}

[[noreturn]] void corrupt(const FieldDef& field, const std::string& what) {
  throw Error(ErrorKind::Corrupt, "field \"" + field.name + "\": " + what);
}

// 17 bytes: sign/scale byte, then 32 digits most significant first (inverted when < 0).
Value decodeBcd(const FieldDef& field, std::string_view bytes) {
  const std::uint8_t head = byteAt(bytes, 0);
  // A zero head byte alone means null; the digit bytes are not looked at, even when they are not
  // zero.
  if (head == 0) return {};
  // The top bit is set for values of zero or more and the low six bits hold the decimals: 0xC2 is
  // positive with 2, 0x42 negative with 2. The scale comes from this byte, not from field.size.
  const bool negative = (head & 0x80) == 0;
  const int scale = head & 0x3F;
  if (scale > 32) corrupt(field, "BCD value with " + std::to_string(scale) + " decimals");
  // The engine that wrote genuine tables filled the places beyond the precision of its
  // binary floating point with nibbles above 9; from the first such nibble of the
  // fraction on, the digits are read as zeros. Such a nibble before the point is damage.
  std::string digits;
  bool junk = false;
  for (int i = 0; i < 32; ++i) {
    std::uint8_t b = byteAt(bytes, 1 + i / 2);
    int nibble = (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
    if (negative) nibble = 15 - nibble;
    if (nibble > 9) {
      if (i < 32 - scale) corrupt(field, "BCD value with a digit above 9");
      junk = true;
    }
    digits += static_cast<char>(junk ? '0' : '0' + nibble);
  }
  std::string whole = digits.substr(0, 32 - scale);
  const std::string fraction = digits.substr(32 - scale);
  // For an all-zero whole part the search returns npos and erase empties the string, hence the "0"
  // put back on the next line.
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.empty()) whole = "0";
  std::string text = whole;
  if (scale > 0) text += "." + fraction;
  // The sign is added only when some digit is not zero, so "-0.00" is never returned.
  if (negative && text.find_first_not_of("0.") != std::string::npos) text = "-" + text;
  return text;
}

}  // namespace

std::vector<int> fieldOffsets(const std::vector<FieldDef>& fields) {
  std::vector<int> offsets;
  offsets.reserve(fields.size() + 1);
  int at = 0;
  for (const FieldDef& f : fields) {
    offsets.push_back(at);
    at += storedSize(f);
  }
  offsets.push_back(at);
  return offsets;
}

bool BlobPointer::null() const { return locator == 0 && length == 0 && modification == 0 && allZero(leader); }

BlobPointer parseBlobPointer(std::string_view bytes) {
  if (bytes.size() < 10) throw Error(ErrorKind::Corrupt, "blob field shorter than its 10-byte tail");
  BlobPointer p;
  const std::size_t tail = bytes.size() - 10;
  // The leader is a view into the caller's bytes, so the BlobPointer must not outlive them.
  p.leader = bytes.substr(0, tail);
  p.locator = little32(bytes, tail);
  p.length = little32(bytes, tail + 4);
  p.modification = static_cast<std::uint16_t>(byteAt(bytes, tail + 8) | (byteAt(bytes, tail + 9) << 8));
  return p;
}

Value decodeFixed(const FieldDef& field, std::string_view bytes, int codePage) {
  // The helpers below index bytes without checks of their own, so a wrong length has to stop here.
  if (bytes.size() != static_cast<std::size_t>(storedSize(field)))
    corrupt(field, "stored in " + std::to_string(bytes.size()) + " bytes");
  switch (field.type) {
    case FieldType::Alpha: {
      // A text that fills the field has no zero byte; find then returns npos and substr keeps the
      // whole field.
      std::string_view text = bytes.substr(0, bytes.find('\0'));
      if (text.empty()) return {};
      return toUtf8(text, codePage);
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: {
      auto v = keyInteger(bytes);
      if (!v) return {};
      return *v;
    }
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Timestamp: {
      auto v = keyDouble(bytes);
      if (!v) return {};
      return *v;
    }
    case FieldType::Logical: {
      std::uint8_t b = byteAt(bytes, 0);
      if (b == 0) return {};
      // The top bit only marks the field as not null: 0x80 is false, 0x81 is true.
      return (b & 0x7F) != 0;
    }
    case FieldType::Bcd:
      return decodeBcd(field, bytes);
    case FieldType::Bytes:
      if (allZero(bytes)) return {};
      return Bytes{std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    default:
      corrupt(field, "not a fixed-size field");
  }
}

Value decodeBlob(const FieldDef& field, std::string_view content, bool fromMb, int codePage) {
  if (content.empty()) return {};
  switch (field.type) {
    case FieldType::Memo:
    case FieldType::FmtMemo:
      return toUtf8(content, codePage);
    case FieldType::Graphic:
      // The 8-byte prefix exists only in the .MB form. Content taken from the leader starts
      // directly with the data, so nothing may be cut from it.
      if (fromMb) {
        if (content.size() < 8) corrupt(field, "graphic shorter than its 8-byte prefix");
        content.remove_prefix(8);
      }
      [[fallthrough]];
    default:
      return Bytes{std::vector<std::uint8_t>(content.begin(), content.end())};
  }
}

namespace {

Value decodeAt(const TableImage& image, const std::string& record, int field, int offset) {
  const FieldDef& def = image.fields[field];
  const int size = storedSize(def);
  // The negative checks come first because the cast to size_t would turn a negative offset into a
  // huge number.
  if (offset < 0 || size < 0 || static_cast<std::size_t>(offset) + size > record.size())
    throw Error(ErrorKind::Corrupt, image.path + ": field \"" + def.name + "\" lies outside the record");
  std::string_view bytes(record.data() + offset, size);
  try {
    if (!isBlob(def.type)) return decodeFixed(def, bytes, image.info.codePage);
    BlobPointer p = parseBlobPointer(bytes);
    if (p.null() || p.length == 0) return {};
    // The leader is padded to its full size, so only the first p.length bytes are the value.
    if (p.inLeader()) return decodeBlob(def, p.leader.substr(0, p.length), false, image.info.codePage);
    auto it = image.blobs.find(p.locator);
    // A size that differs from the length in the record is treated like a missing blob, so a value
    // that is cut short is never returned.
    if (it == image.blobs.end() || it->second.size() != p.length)
      corrupt(def, "blob of " + std::to_string(p.length) + " bytes missing or damaged in the .MB file");
    return decodeBlob(def, it->second, true, image.info.codePage);
  } catch (const Error& e) {
    // Only Corrupt is rethrown with the path in front; other kinds pass through unchanged.
    if (e.kind() != ErrorKind::Corrupt) throw;
    throw Error(ErrorKind::Corrupt, image.path + ": " + e.what());
  }
}

void checkRecord(const TableImage& image, std::size_t record) {
  if (record >= image.records.size())
    throw Error(ErrorKind::InvalidArgument, image.path + ": no record " + std::to_string(record));
}

}  // namespace

Value decodeValue(const TableImage& image, std::size_t record, int field) {
  checkRecord(image, record);
  if (field < 0 || static_cast<std::size_t>(field) >= image.fields.size())
    throw Error(ErrorKind::InvalidArgument, image.path + ": no field " + std::to_string(field));
  int offset = 0;
  // Sums only the fields before this one. decodeRow builds the whole offset list once instead of
  // repeating this sum for each field.
  for (int i = 0; i < field; ++i) offset += storedSize(image.fields[i]);
  return decodeAt(image, image.records[record], field, offset);
}

Row decodeRow(const TableImage& image, std::size_t record) {
  checkRecord(image, record);
  std::vector<int> offsets = fieldOffsets(image.fields);
  Row row;
  row.reserve(image.fields.size());
  for (std::size_t f = 0; f < image.fields.size(); ++f)
    row.push_back(decodeAt(image, image.records[record], static_cast<int>(f), offsets[f]));
  return row;
}

}  // namespace pdx
