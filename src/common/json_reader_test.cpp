#include "common/json_reader.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(JsonReader, ReadsEveryKindInDocumentOrder) {
  JsonValue doc = parseJson(R"( {"fields": [{"name": "No", "type": "+"}, {"size": 20}],
      "keys": 1, "ok": true, "no": false, "none": null, "pi": -3.25e1} )");
  ASSERT_TRUE(doc.isObject());
  const auto& m = doc.members();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].first, "fields");
  EXPECT_EQ(m[5].first, "pi");
  const JsonValue* fields = doc.find("fields");
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(fields->items().size(), 2u);
  EXPECT_EQ(fields->items()[0].find("type")->asString(), "+");
  EXPECT_EQ(fields->items()[1].find("size")->asInt(), 20);
  EXPECT_EQ(doc.find("keys")->asInt(), 1);
  EXPECT_TRUE(doc.find("ok")->asBool());
  EXPECT_FALSE(doc.find("no")->asBool());
  EXPECT_TRUE(doc.find("none")->isNull());
  EXPECT_DOUBLE_EQ(doc.find("pi")->asDouble(), -32.5);
  EXPECT_FALSE(doc.find("pi")->isInteger());
  EXPECT_EQ(doc.find("absent"), nullptr);
}

TEST(JsonReader, IntegersAreExactAndFractionsAreNot) {
  EXPECT_EQ(parseJson("9007199254740993").asInt(), 9007199254740993LL);
  EXPECT_EQ(parseJson("-0").asInt(), 0);
  EXPECT_FALSE(parseJson("1.0").isInteger());
  EXPECT_FALSE(parseJson("1e2").isInteger());
  EXPECT_FALSE(parseJson("99999999999999999999").isInteger());
  EXPECT_THROW(parseJson("2.5").asInt(), JsonError);
  EXPECT_EQ(parseJson("12.50").numberText(), "12.50");
}

TEST(JsonReader, StringsDecodeEscapesAndKeepUtf8) {
  EXPECT_EQ(parseJson(R"("a\"b\\c\/d\n\t")").asString(), "a\"b\\c/d\n\t");
  // Persian text as is, and the same through \u escapes (U+067E PEH, U+200C ZWNJ).
  EXPECT_EQ(parseJson("\"پنجره\"").asString(), "پنجره");
  EXPECT_EQ(parseJson(R"("\u067e\u200c")").asString(), "\xD9\xBE\xE2\x80\x8C");
  EXPECT_EQ(parseJson(R"("\ud83d\ude00")").asString(), "\xF0\x9F\x98\x80");
}

TEST(JsonReader, RefusesMalformedDocumentsWithPosition) {
  const char* bad[] = {
      "",                   // nothing
      "{",                  // unterminated object
      "[1,]",               // trailing comma
      "{\"a\":1,}",         // trailing comma in object
      "{\"a\":1 \"b\":2}",  // missing comma
      "{a:1}",              // unquoted name
      "01",                 // leading zero
      "1.",                 // no fraction digits
      "-",                  // sign alone
      "tru",                // bad literal
      "\"abc",              // unterminated string
      "\"a\tb\"",           // raw control character
      "\"\\x\"",            // bad escape
      "\"\\ud800\"",        // lone surrogate
      "\"\xC3\"",           // truncated UTF-8
      "\"\xC0\xAF\"",       // overlong UTF-8
      "[1] 2",              // text after the document
      "{\"a\":1,\"a\":2}",  // repeated member
  };
  for (const char* text : bad) EXPECT_THROW(parseJson(text), JsonError) << text;
  try {
    parseJson("{\n  \"a\": tru\n}");
    FAIL();
  } catch (const JsonError& e) {
    // The literal breaks at the end of line 2, where "tru" needs an "e".
    EXPECT_NE(std::string(e.what()).find("line 2, column 11"), std::string::npos) << e.what();
  }
}

TEST(JsonReader, ARepeatedMemberIsNamedWithItsPlace) {
  try {
    parseJson(R"({"fields": [{"name": "No"}, {"name": "A", "size": 1, "name": "B"}]})");
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()), "member \"name\" appears twice in the document.fields[1]");
  }
  // The same name in two objects is no repetition.
  EXPECT_NO_THROW(parseJson(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])"));
}

TEST(JsonReader, RefusesRunawayNesting) {
  EXPECT_NO_THROW(parseJson(std::string(150, '[') + std::string(150, ']')));
  EXPECT_THROW(parseJson(std::string(5000, '[') + std::string(5000, ']')), JsonError);
}

TEST(JsonReader, WrongKindAccessThrows) {
  JsonValue v = parseJson("[1]");
  EXPECT_THROW(v.asString(), JsonError);
  EXPECT_THROW(v.members(), JsonError);
  EXPECT_THROW(parseJson("\"1\"").asDouble(), JsonError);
}

}  // namespace
}  // namespace common
