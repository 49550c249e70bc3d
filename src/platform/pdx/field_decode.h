// Decoding of stored field bytes (the format's key encoding) into
// Values, and the layout of a blob field's 10-byte tail.
//
// What: integers and doubles arrive as host numbers, texts as UTF-8 decoded from the
// table's code page, BCD as its exact decimal text ("-12.50"), dates as day numbers
// (0001-01-01 = 1), times as milliseconds. An all-zero field is null. Damaged bytes (a BCD
// nibble above 9, a blob that is missing from the .MB) throw Error(Corrupt).
//
// Who: pure functions, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/image.h"
#include "platform/pdx/value.h"

namespace pdx {

// Byte offset of each field in a record, plus the record size as a last element.
std::vector<int> fieldOffsets(const std::vector<FieldDef>& fields);

// The tail of a blob field: leader bytes then locator, length and modification number.
struct BlobPointer {
  std::string_view leader;
  std::uint32_t locator = 0;  // MB block offset | slot (0xFF = single-blob block)
  std::uint32_t length = 0;   // whole value, for G including its 8-byte MB prefix
  std::uint16_t modification = 0;
  bool null() const;  // leader and tail all zero
  bool inLeader() const { return length <= leader.size(); }
};
// BYTES is the whole field (declared size >= 10). Throws Error(Corrupt) when shorter.
BlobPointer parseBlobPointer(std::string_view bytes);

// A non-blob field from its stored bytes (exactly storedSize(field) of them).
Value decodeFixed(const FieldDef& field, std::string_view bytes, int codePage);

// A blob field's value from its whole content (for G as stored in the .MB, with its
// 8-byte prefix when FROMMB): M and F as text, others as bytes.
Value decodeBlob(const FieldDef& field, std::string_view content, bool fromMb, int codePage);

// Field FIELD of record RECORD of IMAGE; blobs outside the leader come from image.blobs.
// Throws Error(Corrupt) naming the table for damaged bytes or a missing blob,
// Error(InvalidArgument) for a record or field number out of range.
Value decodeValue(const TableImage& image, std::size_t record, int field);
// All fields of one record.
Row decodeRow(const TableImage& image, std::size_t record);

}  // namespace pdx
