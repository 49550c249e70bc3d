// Encoding of Values into stored field bytes: the inverse of field_decode.
//
// What: numbers in the format's key encoding (big-endian, sign bit flipped; doubles with
// every bit inverted when negative, -0 stored as +0), texts converted from UTF-8 to the
// table's code page, BCD from its decimal text. A null Value stores all zero bytes. A
// value the field cannot hold is refused with Error(InvalidArgument) naming the field
// and the table: a text longer than the field (never cut), a character outside the code
// page, a number out of the type's range (the type's minimum integer is the null
// pattern and is refused), NaN or infinity, a Value of the wrong kind.
//
// Who: pure functions, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pdx/value.h"

namespace pdx {

// Names used in error messages.
struct FieldContext {
  std::string_view table;  // table file name
  int codePage = 1256;
};

// Writes VALUE into DST, the storedSize(field) bytes of a non-blob field.
void encodeFixed(const FieldDef& field, const Value& value, const FieldContext& context, char* dst);

// The bytes a blob value is kept as: M and F texts in the code page, B, O and G as the
// bytes given (G without the .MB prefix). Empty for null or an empty value.
std::string blobContent(const FieldDef& field, const Value& value, const FieldContext& context);

// What a blob field's 10-byte tail records. length counts what the .MB holds (for G
// including its 8-byte prefix) or, for a value that fits the leader, the value itself.
struct BlobTail {
  std::uint32_t locator = 0;  // .MB block offset | slot; 0 = in the leader
  std::uint32_t length = 0;
  std::uint16_t modification = 0;
};

// True when CONTENT (from blobContent) fits the field's leader and needs no .MB entry.
bool blobFitsLeader(const FieldDef& field, std::size_t contentSize);
// The length the record stores for CONTENT kept in the .MB (G adds its prefix).
std::uint32_t blobStoredLength(const FieldDef& field, std::size_t contentSize);
// What the .MB holds for CONTENT: for G the 8-byte prefix then the image, else CONTENT.
std::string blobMbValue(const FieldDef& field, std::string_view content);

// Writes a whole blob field into DST (storedSize(field) bytes): the leader holds the first
// bytes of CONTENT, then the tail, little-endian. Null CONTENT (empty) writes zeros.
void encodeBlobField(const FieldDef& field, std::string_view content, const BlobTail& tail, char* dst);

// Key-encoded integer of SIZE bytes (2 or 4) and double, for writers of index entries.
void putKeyInteger(char* dst, int size, std::int64_t value);
void putKeyDouble(char* dst, double value);

}  // namespace pdx
