/*
 * Checks the encoder against literal expected bytes as well as against the decoder, so a mistake
 * made the same way in both directions still shows. One table of fields and values goes through
 * encode, is compared as hex, and is decoded again. Another holds values that must be refused, and
 * checks the kind, table, field, cause and text of each error. The blob test follows a memo and a
 * graphic through content, leader, tail and .MB value, each step using the result of the one
 * before.
 */
#include "platform/pdx/field_encode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"

namespace pdx {
namespace {

// The loop variable is unsigned because a byte such as 0xca could be negative as a plain char and
// index outside the digits.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The buffer starts as 0x55 rather than zero, so a byte that encodeFixed leaves unwritten, such as
// the padding after a short text or part of a null, shows up in the comparison. The table name
// given here is the one the refusal test expects in each error.
std::string encode(const FieldDef& f, const Value& v) {
  std::string out(static_cast<std::size_t>(storedSize(f)), '\x55');
  encodeFixed(f, v, FieldContext{"walls.DB", 1256}, out.data());
  return out;
}

// Stored bytes from the format's own examples, and back through the decoder.
TEST(FieldEncode, StoresTheFormatsBytesAndDecodesBack) {
  struct Case {
    FieldDef field;
    Value value;
    std::string bytes;
  };
  // Short 1 is 0001, and flipping the sign bit gives 8001. The double -0.75 is bfe8000000000000,
  // and inverting every bit gives 4017ffffffffffff. A BCD field takes 17 bytes, a lead byte and 32
  // digits: 1.23 at two decimals ends in 0123, and for -1.23 each digit is inverted, so 0123
  // becomes fedc.
  const Case cases[] = {
      {{"S", FieldType::Short, 2}, std::int64_t{1}, "8001"},
      {{"S", FieldType::Short, 2}, std::int64_t{256}, "8100"},
      {{"S", FieldType::Short, 2}, std::int64_t{-1}, "7fff"},
      {{"S", FieldType::Short, 2}, std::int64_t{-2}, "7ffe"},
      {{"S", FieldType::Short, 2}, std::int64_t{32767}, "ffff"},
      {{"S", FieldType::Short, 2}, Value{}, "0000"},
      {{"I", FieldType::Long, 4}, std::int64_t{-2147483647}, "00000001"},
      {{"+", FieldType::AutoInc, 4}, std::int64_t{5}, "80000005"},
      {{"D", FieldType::Date, 4}, std::int64_t{738965}, "800b4695"},
      {{"T", FieldType::Time, 4}, std::int64_t{3601000}, "8036f268"},
      {{"T", FieldType::Time, 4}, std::int64_t{0}, "80000000"},
      {{"N", FieldType::Number, 8}, 1234.5, "c0934a0000000000"},
      {{"N", FieldType::Number, 8}, 0.0, "8000000000000000"},
      {{"N", FieldType::Number, 8}, -0.75, "4017ffffffffffff"},
      {{"N", FieldType::Number, 8}, -1e10, "3dfd5fa0dfffffff"},
      {{"N", FieldType::Number, 8}, -200.0, "3f96ffffffffffff"},
      {{"N", FieldType::Number, 8}, Value{}, "0000000000000000"},
      {{"$", FieldType::Money, 8}, std::int64_t{3}, "c008000000000000"},  // integers are taken
      {{"L", FieldType::Logical, 1}, true, "81"},
      {{"L", FieldType::Logical, 1}, false, "80"},
      {{"#", FieldType::Bcd, 2}, std::string("1.23"), "c2" + std::string(28, '0') + "0123"},
      {{"#", FieldType::Bcd, 2}, std::string("-1.23"), "42" + std::string(28, 'f') + "fedc"},
      {{"#", FieldType::Bcd, 2}, 1.5, "c2" + std::string(28, '0') + "0150"},
      {{"#", FieldType::Bcd, 0}, std::int64_t{42}, "c0" + std::string(28, '0') + "0042"},
      {{"A", FieldType::Alpha, 8}, std::string("تهران"), "cae5d1c7e4000000"},
      {{"A", FieldType::Alpha, 5}, std::string("پنجره"), "81e4ccd1e5"},  // fills the field, no NUL
      {{"A", FieldType::Alpha, 10}, std::string("مي\u200cخواهيد"), "e3ed9dcee6c7e5edcf00"},
      {{"A", FieldType::Alpha, 4}, std::string(""), "00000000"},
      {{"Y", FieldType::Bytes, 3}, Bytes{{1, 2, 0}}, "010200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.name + " " + c.bytes);
    const std::string bytes = encode(c.field, c.value);
    EXPECT_EQ(hex(bytes), c.bytes);
    Value back = decodeFixed(c.field, bytes, 1256);
    if (c.field.type == FieldType::Bcd) {
      // BCD decodes to decimal text whatever kind of Value went in, so both sides are compared as
      // numbers. Index 4 is text and 3 is a double; anything else is taken as an integer, and
      // std::get throws if a new case breaks that.
      EXPECT_DOUBLE_EQ(std::stod(std::get<std::string>(back)),
                       c.value.index() == 4   ? std::stod(std::get<std::string>(c.value))
                       : c.value.index() == 3 ? std::get<double>(c.value)
                                              : static_cast<double>(std::get<std::int64_t>(c.value)));
    } else if (c.field.type == FieldType::Money && std::holds_alternative<std::int64_t>(c.value)) {
      // The integer 3 comes back as the double 3.0, another alternative of Value, so comparing
      // with c.value would fail.
      EXPECT_EQ(back, Value{3.0});
    } else if (c.field.type == FieldType::Alpha && std::get<std::string>(c.value).empty()) {
      EXPECT_TRUE(isNull(back));  // an empty text is stored as an empty field
    } else {
      EXPECT_EQ(back, c.value);
    }
  }
}

TEST(FieldEncode, MinusZeroIsStoredAsPlusZero) {
  const FieldDef f{"N", FieldType::Number, 8};
  EXPECT_EQ(encode(f, -0.0), encode(f, 0.0));
  // -0.0 == 0.0 is true for doubles, so only the sign bit can show which zero was decoded.
  EXPECT_FALSE(std::signbit(std::get<double>(decodeFixed(f, encode(f, -0.0), 1256))));
}

TEST(FieldEncode, RefusesWhatTheFieldCannotHoldNamingFieldAndTable) {
  struct Case {
    FieldDef field;
    Value value;
    const char* why;
  };
  // For -32768 the sign flip would turn 8000 into 0000. With 30 decimals, BCD has two of its 32
  // digits left for the whole part, too few for 1234. The NUL case passes its length because a
  // string built from the bare literal would end at "a". Code page 1256 has the euro sign but not
  // the emoji after it.
  const Case cases[] = {
      {{"Jedare", FieldType::Alpha, 4}, std::string("ديوار"), "does not fit"},
      {{"Jedare", FieldType::Alpha, 20}, std::string("a\0b", 3), "NUL"},
      {{"Jedare", FieldType::Alpha, 20}, std::string("\xE2\x82\xAC\xF0\x9F\x98\x80"), "code page"},
      {{"Jedare", FieldType::Alpha, 20}, std::int64_t{5}, "cannot hold"},
      {{"Qty", FieldType::Short, 2}, std::int64_t{-32768}, "outside"},  // the null pattern
      {{"Qty", FieldType::Short, 2}, std::int64_t{40000}, "outside"},
      {{"Qty", FieldType::Short, 2}, 1.5, "whole number"},
      {{"Big", FieldType::Long, 4}, std::int64_t{std::numeric_limits<std::int32_t>::min()}, "outside"},
      {{"No", FieldType::AutoInc, 4}, std::int64_t{0}, "outside"},
      {{"Day", FieldType::Date, 4}, std::int64_t{0}, "outside"},
      {{"At", FieldType::Time, 4}, std::int64_t{86400000}, "outside"},
      {{"Masa1", FieldType::Number, 8}, std::nan(""), "infinite or undefined"},
      {{"Masa1", FieldType::Number, 8}, std::numeric_limits<double>::infinity(), "infinite or undefined"},
      {{"Masa1", FieldType::Number, 8}, std::string("1"), "cannot hold"},
      {{"Ok", FieldType::Logical, 1}, std::int64_t{1}, "cannot hold"},
      {{"Exact", FieldType::Bcd, 2}, std::string("1.234"), "decimals"},
      {{"Exact", FieldType::Bcd, 30}, std::string("1234"), "too large"},
      {{"Exact", FieldType::Bcd, 2}, std::string("1e5"), "not a decimal"},
      {{"Raw", FieldType::Bytes, 2}, Bytes{{1, 2, 3}}, "do not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      encode(c.field, c.value);
      // Reached only when encode returned without throwing. It records a failure without leaving
      // the test, so the later cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument);
      // The window names the table and field from these, and says why from the cause.
      EXPECT_EQ(e.table(), "walls.DB");
      EXPECT_EQ(e.field(), c.field.name);
      // Copied to a std::string so that == compares characters, not addresses. The text also
      // selects the expected cause, so rewording a "does not fit" or "code page" entry changes
      // which cause is expected.
      const std::string why = c.why;
      EXPECT_EQ(e.cause(), why == "does not fit" ? Cause::TextTooLong
                           : why == "code page"  ? Cause::CharacterNotInCodePage
                                                 : Cause::Other);
      const std::string what = e.what();
      EXPECT_NE(what.find("walls.DB"), std::string::npos) << what;
      EXPECT_NE(what.find("\"" + c.field.name + "\""), std::string::npos) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
  // Trailing zero decimals beyond the field's are no loss.
  EXPECT_NO_THROW(encode({"Exact", FieldType::Bcd, 2}, std::string("1.2300")));
}

TEST(FieldEncode, BlobFieldsKeepTheirLeaderAndTail) {
  const FieldDef memo{"Note", FieldType::Memo, 15};  // 5-byte leader
  const FieldContext context{"walls.DB", 1256};
  // Ten characters become ten bytes in the code page, more than the 5 left of the field's 15 after
  // the 10-byte tail.
  const std::string content = blobContent(memo, std::string("پنجره بزرگ"), context);
  EXPECT_EQ(hex(content.substr(0, 5)), "81e4ccd1e5");
  EXPECT_FALSE(blobFitsLeader(memo, content.size()));
  std::string field(15, '\x55');
  // The block offset 0x2000 and slot 0x3F combine to 0x203F. The length is that of the whole
  // content, including the bytes repeated in the leader.
  encodeBlobField(memo, content, BlobTail{0x2000 | 0x3F, static_cast<std::uint32_t>(content.size()), 7}, field.data());
  BlobPointer p = parseBlobPointer(field);
  EXPECT_EQ(p.leader, content.substr(0, 5));
  EXPECT_EQ(p.locator, 0x203Fu);
  EXPECT_EQ(p.length, content.size());
  EXPECT_EQ(p.modification, 7);
  EXPECT_EQ(decodeBlob(memo, content, true, 1256), Value{std::string("پنجره بزرگ")});

  // A graphic's .MB copy carries an 8-byte prefix its length counts; the leader does not.
  const FieldDef pic{"Pic", FieldType::Graphic, 14};
  const std::string image = "BM\x01\x02\x03\x04\x05\x06";
  EXPECT_EQ(blobStoredLength(pic, image.size()), image.size() + 8);
  const std::string mb = blobMbValue(pic, image);
  EXPECT_EQ(hex(mb.substr(0, 8)), "0100000108000000");
  const Value picture{Bytes{{'B', 'M', 1, 2, 3, 4, 5, 6}}};
  EXPECT_EQ(decodeBlob(pic, mb, true, 1256), picture);

  // Filled with 0x55 so that null() holds only if encodeBlobField really cleared the field.
  std::string empty(15, '\x55');
  encodeBlobField(memo, "", BlobTail{}, empty.data());
  EXPECT_TRUE(parseBlobPointer(empty).null());
  EXPECT_THROW(blobContent(pic, std::string("text"), context), Error);
}

}  // namespace
}  // namespace pdx
