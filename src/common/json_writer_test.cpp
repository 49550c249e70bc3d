/*
 * Checks the writer's output mostly against exact strings, from single escapes and numbers up to a
 * nested document. The pretty document is also read back with parseJson, which ties the writer to
 * the reader's grammar. The last test goes on using a writer after misuse, so it also relies on a
 * refused call leaving the state as it was.
 */
#include "common/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "common/json_reader.h"

namespace common {
namespace {

TEST(JsonWriter, StringsAreEscaped) {
  EXPECT_EQ(jsonString("plain"), "\"plain\"");
  EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(jsonString("line\nnext\ttab\r"), "\"line\\nnext\\ttab\\r\"");
  EXPECT_EQ(jsonString(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
  EXPECT_EQ(jsonString("تهران\u200Cها"), "\"تهران\u200Cها\"");  // UTF-8 kept as is
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(jsonString("a\xFF"
                       "b"),
            "\"a\uFFFDb\"");                              // invalid byte replaced
  // The third byte is missing, and each of the two left is replaced separately.
  EXPECT_EQ(jsonString("\xE2\x82"), "\"\uFFFD\uFFFD\"");  // cut sequence
}

TEST(JsonWriter, NumbersShortestRoundTrip) {
  // These include the smallest positive and the largest finite double, the two ends of the range.
  const double values[] = {0.1, 1234.5, -0.75, 1e10, -1e10, 19.99, 1.0 / 3, 5e-324, 1.7976931348623157e308, 100.0};
  for (double v : values) {
    std::string text = jsonNumber(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
  EXPECT_EQ(jsonNumber(0.1), "0.1");
  EXPECT_EQ(jsonNumber(100.0), "100");
  EXPECT_EQ(jsonNumber(-0.0), "0");
  EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
  EXPECT_EQ(jsonNumber(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriter, PrettyDocumentWithOneLineRows) {
  std::ostringstream out;
  JsonWriter w(out);
  w.beginObject();
  w.key("keys");
  w.value(1);
  w.key("records");
  w.beginArray();
  w.beginObject(true);
  w.key("No");
  w.value(std::int64_t{1});
  w.key("Ok");
  w.value(true);
  w.key("Note");
  w.null();
  w.key("Blob");
  // Begun without oneLine, yet expected on its parent's line.
  w.beginObject();  // inside a one-line container: one line too
  w.key("bytes");
  w.value(3);
  w.endObject();
  w.endObject();
  w.beginObject(true);
  w.endObject();
  w.endArray();
  w.key("empty");
  w.beginArray();
  w.endArray();
  w.key("amount");
  w.rawNumber("-12.50");
  w.endObject();
  EXPECT_TRUE(w.complete());
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"keys\": 1,\n"
            "  \"records\": [\n"
            "    {\"No\": 1, \"Ok\": true, \"Note\": null, \"Blob\": {\"bytes\": 3}},\n"
            "    {}\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"amount\": -12.50\n"
            "}\n");
  JsonValue back = parseJson(out.str());  // and it is valid JSON
  EXPECT_EQ(back.find("records")->items().size(), 2u);
}

TEST(JsonWriter, CompactAndMisuse) {
  std::ostringstream out;
  JsonWriter w(out, false);
  w.beginArray();
  w.value("x");
  w.value(2.5);
  w.endArray();
  EXPECT_EQ(out.str(), "[\"x\",2.5]");
  EXPECT_THROW(w.value(1), std::logic_error);  // a second top-level value

  std::ostringstream other;
  JsonWriter v(other);
  v.beginObject();
  // The refused value leaves the key still due, so key("a") below is accepted.
  EXPECT_THROW(v.value(1), std::logic_error);  // key due
  v.key("a");
  EXPECT_THROW(v.key("b"), std::logic_error);  // value due
  // "a" still lacks its value, so the object cannot end; endArray then fails because the open
  // container is an object.
  EXPECT_THROW(v.endObject(), std::logic_error);
  EXPECT_THROW(v.endArray(), std::logic_error);
  EXPECT_FALSE(v.complete());
}

}  // namespace
}  // namespace common
