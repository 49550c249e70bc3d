/*
 * Turns Values into the stored forms that field_decode.cpp reads back. encodeFixed writes a
 * non-blob field straight into the record. A blob field is made in pieces: blobContent converts
 * the value to bytes, blobFitsLeader, blobStoredLength and blobMbValue answer where it can live,
 * how long it counts and what the .MB holds, and encodeBlobField writes leader and tail from a
 * BlobTail given by the caller. A value that cannot be stored is refused with InvalidArgument
 * naming table and field.
 */
#include "platform/pdx/field_encode.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"

namespace pdx {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kLastDay = 3'652'059;  // 9999-12-31

[[noreturn]] void refuse(const FieldDef& field, const FieldContext& context, const std::string& what,
                         Cause cause = Cause::Other) {
  throw Error(ErrorKind::InvalidArgument, std::string(context.table) + ": field \"" + field.name + "\": " + what,
              std::string(context.table), field.name, cause);
}

// A text the code page cannot take: a character it lacks (or text that is not UTF-8).
[[noreturn]] void refuseText(const FieldDef& field, const FieldContext& context, const Error& e) {
  // Whatever kind fromUtf8 threw, the caller gets InvalidArgument; the original kind only decides
  // whether the cause blames a character.
  refuse(field, context, e.what(),
         e.kind() == ErrorKind::InvalidArgument ? Cause::CharacterNotInCodePage : Cause::Other);
}

const char* kindName(const Value& v) {
  // The numbers are positions in the Value variant, so this switch must follow its order of
  // alternatives. Anything past position 4 is reported as bytes.
  switch (v.index()) {
    case 0:
      return "null";
    case 1:
      return "a logical";
    case 2:
      return "an integer";
    case 3:
      return "a number";
    case 4:
      return "a text";
    default:
      return "bytes";
  }
}

[[noreturn]] void wrongKind(const FieldDef& field, const FieldContext& context, const Value& v) {
  refuse(field, context, std::string("cannot hold ") + kindName(v) + " (type " + typeLetter(field.type) + ")");
}

// An integer value for an integer-typed field (a whole double is accepted).
std::int64_t integerOf(const FieldDef& field, const FieldContext& context, const Value& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) {
    // The limit of 9.2e18 stays just under the largest int64, as casting a larger double is
    // undefined. 3.0 passes as 3; 3.5, infinity and NaN are refused.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    refuse(field, context, "needs a whole number");
  }
  wrongKind(field, context, v);
}

double doubleOf(const FieldDef& field, const FieldContext& context, const Value& v) {
  double d;
  // Integers beyond 2^53 in size may be rounded here, because a double cannot hold all of them
  // exactly.
  if (auto i = std::get_if<std::int64_t>(&v))
    d = static_cast<double>(*i);
  else if (auto p = std::get_if<double>(&v))
    d = *p;
  else
    wrongKind(field, context, v);
  if (!std::isfinite(d)) refuse(field, context, "cannot hold an infinite or undefined number");
  return d;
}

// Decimal text of a BCD value with exactly SCALE fraction digits, sign first; refuses a
// value with more integer digits than the field has room for, or with non-zero digits
// beyond SCALE.
std::string bcdDigits(const FieldDef& field, const FieldContext& context, const Value& v, int scale, bool& negative) {
  std::string text;
  if (auto s = std::get_if<std::string>(&v)) {
    text = *s;
  } else if (auto i = std::get_if<std::int64_t>(&v)) {
    text = std::to_string(*i);
  } else if (std::holds_alternative<double>(v)) {
    double d = doubleOf(field, context, v);
    // The largest double has 309 digits before the point; with a sign, a point, 32 decimals and
    // the final NUL it still fits in 400.
    char buf[400];
    // A double is rounded to the field's decimals, while a text with too many is refused: at scale
    // 2, 1.239 is stored as 1.24 but "1.239" is an error.
    std::snprintf(buf, sizeof buf, "%.*f", scale, d);
    text = buf;
  } else {
    wrongKind(field, context, v);
  }
  negative = !text.empty() && text[0] == '-';
  std::size_t pos = (negative || (!text.empty() && text[0] == '+')) ? 1 : 0;
  std::string whole, fraction;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? fraction : whole) += c;
    } else {
      refuse(field, context, "\"" + text + "\" is not a decimal number");
    }
  }
  // ".5" and "5." are accepted; an empty text, a lone sign or a lone point has no digit and is
  // refused.
  if (whole.empty() && fraction.empty()) refuse(field, context, "\"" + text + "\" is not a decimal number");
  if (static_cast<int>(fraction.size()) > scale) {
    // Surplus decimals are dropped only when they are zeros: at scale 2, "1.500" becomes 1.50 and
    // "1.501" is refused.
    if (fraction.find_first_not_of('0', scale) != std::string::npos)
      refuse(field, context, text + " has more than " + std::to_string(scale) + " decimals");
    fraction.resize(scale);
  }
  fraction.append(scale - fraction.size(), '0');
  // Leading zeros go before the size check so that they do not use up room. For all zeros the
  // search gives npos and the whole part becomes empty.
  whole.erase(0, whole.find_first_not_of('0'));
  if (static_cast<int>(whole.size()) > 32 - scale) refuse(field, context, text + " is too large");
  // The result is 32 digits without sign or point. "-1.23" at scale 2 gives 29 zeros followed by
  // 123, with negative set.
  std::string digits = std::string(32 - scale - whole.size(), '0') + whole + fraction;
  if (digits.find_first_not_of('0') == std::string::npos) negative = false;  // -0 is 0
  return digits;
}

void encodeBcd(const FieldDef& field, const FieldContext& context, const Value& v, char* dst) {
  // For BCD, field.size is the number of decimals, not of bytes; 17 bytes are written whatever it
  // is.
  const int scale = field.size;
  if (scale < 0 || scale > 32) refuse(field, context, "BCD with " + std::to_string(scale) + " decimals");
  bool negative = false;
  std::string digits = bcdDigits(field, context, v, scale, negative);
  auto* out = reinterpret_cast<std::uint8_t*>(dst);
  // The head is 0xC2 for a positive value with 2 decimals and 0x42 for a negative one. It is never
  // 0, which decodeBcd reads as null, so a stored 0 stays distinct from null.
  out[0] = static_cast<std::uint8_t>((negative ? 0x40 : 0xC0) | scale);
  for (int i = 0; i < 16; ++i) {
    int hi = digits[2 * i] - '0', lo = digits[2 * i + 1] - '0';
    // Digits of a negative value are inverted, so -1.23 ends in FE DC where 1.23 ends in 01 23.
    if (negative) {
      hi = 15 - hi;
      lo = 15 - lo;
    }
    out[1 + i] = static_cast<std::uint8_t>((hi << 4) | lo);
  }
}

void encodeText(const FieldDef& field, const FieldContext& context, const Value& v, char* dst) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) wrongKind(field, context, v);
  std::string bytes;
  try {
    bytes = fromUtf8(*s, context.codePage);
  } catch (const Error& e) {
    refuseText(field, context, e);
  }
  // decodeFixed stops at the first zero byte, so the rest of such a text would be lost on reading.
  if (bytes.find('\0') != std::string::npos) refuse(field, context, "text holds a NUL character");
  // The limit counts bytes in the code page, not in UTF-8: five Persian letters take ten bytes in
  // UTF-8 but five in code page 1256.
  if (static_cast<int>(bytes.size()) > field.size)
    refuse(field, context,
           "text of " + std::to_string(bytes.size()) + " bytes does not fit in " + std::to_string(field.size) + " (\"" +
               *s + "\")",
           Cause::TextTooLong);
  // An alpha field is padded with zero bytes, not terminated: a text filling it whole
  // has no NUL (the record was zeroed before).
  std::memcpy(dst, bytes.data(), bytes.size());  // NOLINT(bugprone-not-null-terminated-result)
}

}  // namespace

void putKeyInteger(char* dst, int size, std::int64_t value) {
  const unsigned bits = static_cast<unsigned>(size * 8);
  // Flipping the sign bit makes the bytes sort in number order when compared as unsigned. At size
  // 2, -2 is stored as 7F FE and 1 as 80 01. Higher bytes are dropped silently, so the caller must
  // check the range first.
  std::uint64_t raw = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << (bits - 1));
  for (int i = size - 1; i >= 0; --i) {
    dst[i] = static_cast<char>(raw & 0xFF);
    raw >>= 8;
  }
}

void putKeyDouble(char* dst, double value) {
  // Without this, -0 would be stored as 7F FF.. and 0 as 80 00.., two different keys for equal
  // numbers.
  if (value == 0) value = 0;  // -0 becomes +0
  std::uint64_t raw;
  std::memcpy(&raw, &value, sizeof raw);
  const std::uint64_t top = std::uint64_t{1} << 63;
  // Negative values are inverted whole so that larger magnitudes sort lower: -0.75 is 0xBFE8.. and
  // is stored as 40 17 FF... Only a NaN with all bits set would come out as the all-zero null, and
  // doubleOf refuses NaN.
  raw = (raw & top) ? ~raw : (raw | top);
  for (int i = 7; i >= 0; --i) {
    dst[i] = static_cast<char>(raw & 0xFF);
    raw >>= 8;
  }
}

void encodeFixed(const FieldDef& field, const Value& value, const FieldContext& context, char* dst) {
  const int size = storedSize(field);
  if (isBlob(field.type)) refuse(field, context, "a blob field needs its .MB (internal error)");
  // Zeroing comes first because null is all zeros and short texts and bytes rely on the padding.
  // It also means that a value refused further down has already wiped the old contents of dst.
  std::memset(dst, 0, static_cast<std::size_t>(size));
  if (isNull(value)) return;
  switch (field.type) {
    case FieldType::Alpha:
      return encodeText(field, context, value, dst);
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: {
      std::int64_t i = integerOf(field, context, value);
      // The lowest integer of each width, such as -32768, is left out because it would be stored
      // as all zeros and read back as null.
      std::int64_t lo = size == 2 ? -32767 : -2147483647, hi = size == 2 ? 32767 : 2147483647;
      if (field.type == FieldType::Date) lo = 1, hi = kLastDay;
      if (field.type == FieldType::Time) lo = 0, hi = kMsPerDay - 1;
      if (field.type == FieldType::AutoInc) lo = 1;
      if (i < lo || i > hi)
        refuse(field, context, std::to_string(i) + " is outside " + std::to_string(lo) + " .. " + std::to_string(hi));
      return putKeyInteger(dst, size, i);
    }
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Timestamp:
      return putKeyDouble(dst, doubleOf(field, context, value));
    case FieldType::Logical: {
      const bool* b = std::get_if<bool>(&value);
      if (!b) wrongKind(field, context, value);
      // The top bit keeps false apart from null, which is a zero byte.
      dst[0] = static_cast<char>(*b ? 0x81 : 0x80);
      return;
    }
    case FieldType::Bcd:
      return encodeBcd(field, context, value, dst);
    case FieldType::Bytes: {
      const Bytes* b = std::get_if<Bytes>(&value);
      if (!b) wrongKind(field, context, value);
      // Shorter values are padded with zeros and read back at full field size; one made only of
      // zeros reads back as null.
      if (static_cast<int>(b->data.size()) > size)
        refuse(field, context, std::to_string(b->data.size()) + " bytes do not fit in " + std::to_string(size));
      if (!b->data.empty()) std::memcpy(dst, b->data.data(), b->data.size());
      return;
    }
    default:
      refuse(field, context, "unknown field type");
  }
}

std::string blobContent(const FieldDef& field, const Value& value, const FieldContext& context) {
  if (!isBlob(field.type)) refuse(field, context, "not a blob field (internal error)");
  // Null and an empty value both give empty content, which encodeBlobField stores as an all-zero
  // field.
  if (isNull(value)) return {};
  if (field.type == FieldType::Memo || field.type == FieldType::FmtMemo) {
    const auto* s = std::get_if<std::string>(&value);
    if (!s) wrongKind(field, context, value);
    try {
      return fromUtf8(*s, context.codePage);
    } catch (const Error& e) {
      refuseText(field, context, e);
    }
  }
  const Bytes* b = std::get_if<Bytes>(&value);
  if (!b) wrongKind(field, context, value);
  // The cap leaves room for the 8-byte graphic prefix, so the sum in blobStoredLength still fits
  // in 32 bits for byte values.
  if (b->data.size() > 0x7FFFFFF0u - 8) refuse(field, context, "value too large");
  return std::string(b->data.begin(), b->data.end());
}

bool blobFitsLeader(const FieldDef& field, std::size_t contentSize) {
  // Needs a declared size of at least 10; a smaller one would turn negative and the cast would
  // make it huge. A size of 20 leaves 10 leader bytes.
  return contentSize <= static_cast<std::size_t>(field.size - 10);
}

std::uint32_t blobStoredLength(const FieldDef& field, std::size_t contentSize) {
  return static_cast<std::uint32_t>(contentSize + (field.type == FieldType::Graphic ? 8 : 0));
}

std::string blobMbValue(const FieldDef& field, std::string_view content) {
  if (field.type != FieldType::Graphic) return std::string(content);
  // Builds the prefix that decodeBlob removes again: 01 00 00 01, then the content length with its
  // low byte first. For two bytes of data that is 01 00 00 01 02 00 00 00.
  std::string out(8, '\0');
  out[0] = 1;
  out[3] = 1;
  const auto n = static_cast<std::uint32_t>(content.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  out.append(content);
  return out;
}

void encodeBlobField(const FieldDef& field, std::string_view content, const BlobTail& tail, char* dst) {
  const std::size_t leader = static_cast<std::size_t>(field.size - 10);
  std::memset(dst, 0, static_cast<std::size_t>(field.size));
  // Leaves the field all zero, and so null, without looking at the tail passed in.
  if (content.empty()) return;
  // Content too long for the leader still leaves its first bytes there. Readers tell the two cases
  // apart by comparing the tail's length with the leader size.
  std::memcpy(dst, content.data(), std::min(leader, content.size()));
  char* t = dst + leader;
  // The tail is written low byte first, unlike the key integers: locator at 0, length at 4,
  // modification at 8. Locator 0x103F becomes 3F 10 00 00, as parseBlobPointer expects.
  for (int i = 0; i < 4; ++i) {
    t[i] = static_cast<char>((tail.locator >> (8 * i)) & 0xFF);
    t[4 + i] = static_cast<char>((tail.length >> (8 * i)) & 0xFF);
  }
  t[8] = static_cast<char>(tail.modification & 0xFF);
  t[9] = static_cast<char>(tail.modification >> 8);
}

}  // namespace pdx
