/*
 * Checks key order on encoded records: values go through encodeFixed into the layout of one small
 * table, and a KeyOrder over chosen fields compares the raw bytes. Numbers must sort by value, and
 * text by its code-page bytes, with or without case folding. A record and the KeyOrder that
 * compares it must use the same code page, or the bytes stand for different characters.
 */
#include "platform/pdx/collation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pdx/field_encode.h"

namespace pdx {
namespace {

const std::vector<FieldDef> kFields = {
    {"Name", FieldType::Alpha, 12}, {"Val", FieldType::Number, 8}, {"Qty", FieldType::Short, 2}};

std::string record(const Value& name, const Value& val, const Value& qty, int codePage = 1256) {
  // The sizes 12, 8 and 2 add up to 22 bytes, with Val at 12 and Qty at 20; a change to kFields
  // has to be followed here.
  std::string r(22, '\0');
  const FieldContext context{"t.DB", codePage};
  encodeFixed(kFields[0], name, context, r.data());
  encodeFixed(kFields[1], val, context, r.data() + 12);
  encodeFixed(kFields[2], qty, context, r.data() + 20);
  return r;
}

int sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

TEST(Collation, NumbersCompareByValueAndEmptyIsLowest) {
  const KeyOrder byVal = KeyOrder::over(kFields, {1}, false, 1256);
  const double values[] = {-1e10, -200, -0.75, 0, 1e-300, 0.5, 1234.5, 1e300};
  // Values are paired in both orders and with themselves, 64 comparisons in all; (a > b) - (a < b)
  // gives the expected -1, 0 or 1.
  for (double a : values)
    for (double b : values)
      EXPECT_EQ(sign(byVal.compare(record("x", a, 1), record("x", b, 1))), (a > b) - (a < b)) << a << " " << b;
  EXPECT_LT(byVal.compare(record("x", Value{}, 1), record("x", -1e300, 1)), 0);

  const KeyOrder byQty = KeyOrder::over(kFields, {2}, false, 1256);
  EXPECT_LT(byQty.compare(record("x", 0.0, -32767), record("x", 0.0, -1)), 0);
  EXPECT_LT(byQty.compare(record("x", 0.0, -1), record("x", 0.0, 0)), 0);
  EXPECT_LT(byQty.compare(record("x", 0.0, Value{}), record("x", 0.0, -32767)), 0);
}

TEST(Collation, TextsCompareByCodePageBytesOptionallyFoldingCase) {
  const KeyOrder sensitive = KeyOrder::over(kFields, {0}, false, 1256);
  const KeyOrder folded = KeyOrder::over(kFields, {0}, true, 1256);
  struct Case {
    const char* a;
    const char* b;
    int sensitive;
    int folded;
  };
  const Case cases[] = {
      {"abc", "abd", -1, -1},    {"ABC", "abc", -1, 0}, {"Zebra", "apple", -1, 1},  // 'Z' < 'a' by bytes; z > a folded
      {"ab", "abc", -1, -1},                                                        // a prefix sorts first
      {"", "a", -1, -1},                                                            // empty (null) lowest
      {"Œuvre", "œuvre", -1, 0},  // the code page's other cased letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(sign(sensitive.compare(record(c.a, 0.0, 1), record(c.b, 0.0, 1))), c.sensitive);
    EXPECT_EQ(sign(folded.compare(record(c.a, 0.0, 1), record(c.b, 0.0, 1))), c.folded);
    // Swapping the records must flip the sign, as sorting needs.
    EXPECT_EQ(sign(folded.compare(record(c.b, 0.0, 1), record(c.a, 0.0, 1))), -c.folded);
  }
  // Windows-1252 folds its accented capitals too.
  const KeyOrder folded1252 = KeyOrder::over(kFields, {0}, true, 1252);
  // É is 0xC9 in 1252 and folds to 0xE9, so both names compare as E9 74 E9.
  EXPECT_EQ(folded1252.compare(record("ÉTÉ", 0.0, 1, 1252), record("été", 0.0, 1, 1252)), 0);
  EXPECT_EQ(caseFoldTable(1256)['A'], 'a');
  // In 1252 the same byte is Ç, which has a lower case, so a table holds for one code page only.
  EXPECT_EQ(caseFoldTable(1256)[0xC7], 0xC7);  // alef has no case
}

// Persian letters follow the Windows-1256 byte order, which puts the four letters
// Persian adds to Arabic (پ چ ژ گ) before all Arabic letters: documented, not alphabetical.
TEST(Collation, PersianTextFollowsCodePageByteOrder) {
  const KeyOrder order = KeyOrder::over(kFields, {0}, true, 1256);
  std::vector<std::string> words = {"ديوار", "پنجره", "درب", "سقف", "كف", "گچ", "ژاله", "تهران", "چوب"};
  std::vector<std::string> records;
  for (const auto& w : words) records.push_back(record(w, 0.0, 1));
  std::sort(records.begin(), records.end(),
            [&](const std::string& a, const std::string& b) { return order.compare(a, b) < 0; });
  std::vector<std::string> sorted;
  // The longest word takes 5 of the 12 bytes, so the first NUL lies inside Name and cuts off the
  // padding and the other fields.
  for (const auto& r : records) sorted.push_back(r.substr(0, r.find('\0')));
  // Bytes: پ 81, چ 8D, ژ 8E, گ 90, ت CA, د CF, س D3, ك DF.
  const std::vector<std::string> expected = {
      "\x81\xE4\xCC\xD1\xE5", "\x8D\xE6\xC8",         "\x8E\xC7\xE1\xE5", "\x90\x8D", "\xCA\xE5\xD1\xC7\xE4",
      "\xCF\xD1\xC8",         "\xCF\xED\xE6\xC7\xD1", "\xD3\xDE\xDD",     "\xDF\xDD"};
  // Two words start with 0xCF, and their second byte decides: 0xD1 sorts before 0xED.
  EXPECT_EQ(sorted, expected);
}

TEST(Collation, CompositeKeysCompareFieldByFieldAndPrefixes) {
  const KeyOrder order = KeyOrder::over(kFields, {2, 0, 1}, false, 1256);
  EXPECT_LT(order.compare(record("b", 9.0, 1), record("a", 1.0, 2)), 0);  // Qty decides
  EXPECT_LT(order.compare(record("a", 9.0, 1), record("b", 1.0, 1)), 0);  // then Name
  EXPECT_GT(order.compare(record("a", 9.0, 1), record("a", 1.0, 1)), 0);  // then Val
  // Only Qty and Name are compared, so Val 9 against 1 does not matter.
  EXPECT_EQ(order.compare(record("a", 9.0, 1).data(), record("a", 1.0, 1).data(), 2), 0);
  const KeyOrder descending = KeyOrder::over(kFields, {2}, false, 1256, true);
  // Ascending order would give -1 for 1 against 2; the descending part negates it.
  EXPECT_GT(descending.compare(record("a", 0.0, 1), record("a", 0.0, 2)), 0);
}

}  // namespace
}  // namespace pdx
