/*
 * Checks the decoders against stored bytes written out as hex, which the helper hex turns into raw
 * strings. The first tests call decodeFixed, parseBlobPointer and decodeBlob directly; the last
 * builds a small TableImage in memory and goes through decodeValue and decodeRow, so offsets, blob
 * lookup and error wrapping are covered without any file on disk.
 */
#include "platform/pdx/field_decode.h"

#include <gtest/gtest.h>

#include "platform/pdx/error.h"

namespace pdx {
namespace {

// Spaces may stand only between whole bytes, since two characters are taken at a time. A single
// digit left at the end is dropped without an error.
std::string hex(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    i += 2;
  }
  return out;
}

TEST(FieldDecode, FixedTypes) {
  struct Case {
    FieldType type;
    int size;
    const char* bytes;
    Value expected;
  };
  // The expected numbers can be worked out by hand. Long -7 is FFFFFFF9 in two's complement, and
  // flipping the top bit gives 7FFFFFF9. The Timestamp row joins the Date and Time rows: 738965 *
  // 86400000 + 49530000 = 63846625530000. In the negative BCD rows each digit is stored as 15
  // minus itself, so 0123 appears as fedc.
  const Case cases[] = {
      {FieldType::Short, 2, "8001", std::int64_t{1}},
      {FieldType::Short, 2, "8100", std::int64_t{256}},
      {FieldType::Short, 2, "7fff", std::int64_t{-1}},
      {FieldType::Short, 2, "7ffe", std::int64_t{-2}},
      {FieldType::Short, 2, "ffff", std::int64_t{32767}},
      {FieldType::Short, 2, "8000", std::int64_t{0}},
      {FieldType::Short, 2, "0000", Value{}},
      {FieldType::Long, 4, "800186a0", std::int64_t{100000}},
      {FieldType::Long, 4, "7ffffff9", std::int64_t{-7}},
      {FieldType::Long, 4, "00000001", std::int64_t{-2147483647}},
      {FieldType::AutoInc, 4, "80000005", std::int64_t{5}},
      {FieldType::Date, 4, "800b4695", std::int64_t{738965}},
      {FieldType::Time, 4, "82f3c490", std::int64_t{49530000}},
      {FieldType::Time, 4, "80000000", std::int64_t{0}},  // midnight, not null
      {FieldType::Number, 8, "c0934a0000000000", 1234.5},
      {FieldType::Number, 8, "4017ffffffffffff", -0.75},
      {FieldType::Number, 8, "3dfd5fa0dfffffff", -1e10},
      {FieldType::Number, 8, "8000000000000000", 0.0},
      {FieldType::Number, 8, "0000000000000000", Value{}},
      {FieldType::Money, 8, "c033fd70a3d70a3d", 19.99},
      {FieldType::Money, 8, "3f90bfffffffffff", -250.0},
      {FieldType::Timestamp, 8, "c2cd08b9b7a84800", 63846625530000.0},
      {FieldType::Logical, 1, "81", true},
      {FieldType::Logical, 1, "80", false},
      {FieldType::Logical, 1, "00", Value{}},
      {FieldType::Alpha, 5, "cae5d1c7e4", std::string("تهران")},
      {FieldType::Alpha, 8, "4142000000000000", std::string("AB")},
      {FieldType::Alpha, 4, "00000000", Value{}},
      {FieldType::Bytes, 3, "000102", Bytes{{0, 1, 2}}},
      {FieldType::Bytes, 3, "000000", Value{}},
      {FieldType::Bcd, 2, "c2 0000000000000000 0000000000000123", std::string("1.23")},
      {FieldType::Bcd, 2, "42 ffffffffffffffff fffffffffffffedc", std::string("-1.23")},
      {FieldType::Bcd, 2, "c2 0000000000000000 0000000000000000", std::string("0.00")},
      {FieldType::Bcd, 0, "c0 0000000000000000 0000000000012345", std::string("12345")},
      {FieldType::Bcd, 32, "e0 1234567890123456 7890123456789012", std::string("0.12345678901234567890123456789012")},
      {FieldType::Bcd, 2, "00 0000000000000000 0000000000000123", Value{}},
      // Nibbles above 9 in the fraction (written by the original engine past its
      // precision) read as zeros from there on.
      {FieldType::Bcd, 32, "e0 1229999999999999 980b00e00000bf4a", std::string("0.12299999999999999800000000000000")},
      {FieldType::Bcd, 32, "60 edd6666666666666 67f4ff1fffff40b5", std::string("-0.12299999999999999800000000000000")},
  };
  for (const Case& c : cases) {
    // All rows share one EXPECT_EQ, so the hex text is attached to a failure to show which row
    // broke.
    SCOPED_TRACE(c.bytes);
    FieldDef def{"f", c.type, c.size};
    EXPECT_EQ(decodeFixed(def, hex(c.bytes), 1256), c.expected);
  }
}

TEST(FieldDecode, DamagedBytesThrowCorrupt) {
  FieldDef bcd{"Amount", FieldType::Bcd, 2};
  try {
    // The nibble a is digit 27 counting from 0. With 2 decimals the fraction starts at digit 30,
    // so it lies before the point and counts as damage, not as filler.
    decodeFixed(bcd, hex("c2 000000000000000000000000000a0123"), 1256);
    // Without this a decoder that returned a value instead of throwing would let the test pass.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
    EXPECT_NE(std::string(e.what()).find("Amount"), std::string::npos);
  }
  // The low six bits of ff give 63 as the scale, above the 32 digits a value has.
  EXPECT_THROW(decodeFixed(bcd, hex("ff 0000000000000000 0000000000000000"), 1256), Error);  // 63 decimals
  EXPECT_THROW(decodeFixed({"x", FieldType::Long, 4}, hex("800000"), 1256), Error);          // short buffer
}

TEST(FieldDecode, BlobPointerAndLeader) {
  // memo.db row 2: 10-byte leader, locator 0x103F, length 100, mod 1.
  std::string field = hex("6162636465666768696a 3f100000 64000000 0100");
  BlobPointer p = parseBlobPointer(field);
  EXPECT_EQ(p.leader, "abcdefghij");
  EXPECT_EQ(p.locator, 0x103Fu);
  EXPECT_EQ(p.length, 100u);
  EXPECT_EQ(p.modification, 1);
  // The length 100 is more than the 10 leader bytes, so the value has to come from the .MB.
  EXPECT_FALSE(p.inLeader());
  EXPECT_FALSE(p.null());
  EXPECT_TRUE(parseBlobPointer(std::string(20, '\0')).null());
  EXPECT_THROW(parseBlobPointer("short"), Error);

  FieldDef graphic{"Pic", FieldType::Graphic, 20};
  // The first 8 bytes are the .MB prefix, with the data length 2 in its second half; only 42 4d,
  // the letters BM, remain.
  EXPECT_EQ(decodeBlob(graphic, hex("01000001 02000000 424d"), true, 1256), Value(Bytes{{'B', 'M'}}));
  EXPECT_THROW(decodeBlob(graphic, hex("010000"), true, 1256), Error);
  FieldDef memo{"Body", FieldType::Memo, 20};
  // A memo has no prefix, so fromMb makes no difference and all five bytes are text.
  EXPECT_EQ(decodeBlob(memo, hex("81e4ccd1e5"), true, 1256), Value(std::string("پنجره")));
}

TEST(FieldDecode, ValuesFromImage) {
  TableImage image;
  image.path = "t.db";
  image.info.codePage = 1256;
  image.fields = {{"No", FieldType::AutoInc, 4}, {"Body", FieldType::Memo, 20}};
  // Each record is 24 bytes: 4 for No, then 10 of leader and 10 of tail for Body. The first memo
  // has length 5 and is read from its leader. The second points to 0x103F, which is filled in
  // below. The third points to 0x20FF with length 12, too long for the leader.
  image.records = {hex("80000001 73686f72740000000000 00000000 05000000 0000"),
                   hex("80000002 6162636465666768696a 3f100000 64000000 0100"),
                   hex("80000003 6162636465666768696a ff200000 0c000000 0200")};
  image.blobs[0x103F] = std::string(100, 'q');
  EXPECT_EQ(decodeValue(image, 0, 1), Value(std::string("short")));
  EXPECT_EQ(decodeValue(image, 1, 1), Value(std::string(100, 'q')));
  EXPECT_EQ(decodeRow(image, 1), (Row{std::int64_t{2}, std::string(100, 'q')}));
  try {
    decodeValue(image, 2, 1);  // its blob is not in the image
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
    EXPECT_NE(std::string(e.what()).find("t.db"), std::string::npos);
  }
  // Three records and two fields make record 3 and field 2 the first numbers out of range.
  EXPECT_THROW(decodeValue(image, 3, 0), Error);
  EXPECT_THROW(decodeValue(image, 0, 2), Error);
  // No still fits in bytes 0 to 3, but Body needs bytes 4 to 23, so the bounds check in decodeAt
  // must throw.
  image.records[0].resize(10);  // record shorter than the fields
  EXPECT_THROW(decodeRow(image, 0), Error);
}

}  // namespace
}  // namespace pdx
