/*
 * Checks the path from schema and CSV text to typed rows, first on small texts written in the
 * tests and then on the schemas compiled into the program. The refusal tests expect
 * std::runtime_error and print the offending text, so a failure shows which case got through. One
 * test reads the source tree's schema folder and needs it in place when it runs.
 */
#include "store/table_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/db/values.h"

namespace store {
namespace {

TEST(ParseCsv, QuotingBlankLinesAndLineEnds) {
  // Mixes a byte order mark, CR LF, LF, a blank line and a last line without a line end. The blank
  // line disappears while ",," stays, which leaves three rows.
  CsvFile csv = parseCsv(
      "\xEF\xBB\xBF"
      "a,b,c\r\n"
      "1,\"x, y\",\"he said \"\"hi\"\"\"\n"
      "\n"
      ",,\n"
      "\"two\nlines\",2,3",
      "t.csv");
  ASSERT_EQ(csv.header, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(csv.rows.size(), 3u);
  EXPECT_EQ(csv.rows[0], (std::vector<std::string>{"1", "x, y", "he said \"hi\""}));
  EXPECT_EQ(csv.rows[1], (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(csv.rows[2], (std::vector<std::string>{"two\nlines", "2", "3"}));
}

TEST(ParseCsv, AQuotedEmptyValueIsARowNotABlankLine) {
  // With one column, the quotes are all that tell an empty value from a blank line; the blank line
  // at the end still adds no row.
  CsvFile csv = parseCsv("PRG\n\"\"\n\n", "program.csv");
  ASSERT_EQ(csv.rows.size(), 1u);
  EXPECT_EQ(csv.rows[0], std::vector<std::string>{""});
}

TEST(ParseCsv, RefusesMalformedFiles) {
  // In order: no header, a row too long, a row too short, a quote still open at the end, and a
  // quote after an unquoted character.
  const char* bad[] = {"", "a,b\n1,2,3\n", "a,b\n1\n", "a\n\"open\n", "a\nx\"y\n"};
  for (const char* text : bad) EXPECT_THROW(parseCsv(text, "t.csv"), std::runtime_error) << text;
}

// Shared by the TableSource and TableRows tests. The CSV headers there repeat these four names in
// this order, so a change here has to be made there too.
const char* kSchema = R"({
  "table": "bankvh.DB",
  "fields": [
    {"name": "No", "type": "+"},
    {"name": "Shproje", "type": "N"},
    {"name": "Faza", "type": "A", "size": 20},
    {"name": "Delitfield", "type": "S"}
  ],
  "keys": 1,
  "indexes": [{"name": "ISHP", "fields": ["Shproje"], "caseInsensitive": true}],
  "password": true
})";

TEST(TableSource, ReadsFieldsKeysIndexesAndProtection) {
  TableSource t = parseTableSource(kSchema, "bankvh.json");
  EXPECT_EQ(t.fileName, "bankvh.DB");
  ASSERT_EQ(t.schema.fields.size(), 4u);
  EXPECT_EQ(t.schema.fields[0].type, pdx::FieldType::AutoInc);
  // The sizes 4 and 8 are not in the schema text; they come from the types. The 20 below is
  // declared.
  EXPECT_EQ(t.schema.fields[0].size, 4);
  EXPECT_EQ(t.schema.fields[1].size, 8);
  EXPECT_EQ(t.schema.fields[2].size, 20);
  EXPECT_EQ(t.schema.keyFields, 1);
  ASSERT_EQ(t.indexes.size(), 1u);
  EXPECT_EQ(t.indexes[0].name, "ISHP");
  EXPECT_TRUE(t.indexes[0].caseInsensitive);
  EXPECT_TRUE(t.password);
}

TEST(TableSource, RefusesBadSchemas) {
  // In order: not an object, no table name, an unknown type letter, an Alpha without a size, more
  // keys than fields, a key count given as text, and JSON that breaks off.
  const char* bad[] = {
      "[]",
      R"({"fields": []})",
      R"({"table": "x.db", "fields": [{"name": "a", "type": "Q"}]})",
      R"({"table": "x.db", "fields": [{"name": "a", "type": "A"}]})",
      R"({"table": "x.db", "fields": [{"name": "a", "type": "N"}], "keys": 2})",
      R"({"table": "x.db", "fields": [{"name": "a", "type": "N"}], "keys": "1"})",
      R"({"table": "x.db", "fields": [)",
  };
  for (const char* text : bad) EXPECT_THROW(parseTableSource(text, "x.json"), std::runtime_error) << text;
}

TEST(TableSource, FindsATableByNameWhateverCaseAndExtension) {
  std::vector<TableSource> sources{parseTableSource(kSchema, "bankvh.json")};
  EXPECT_NE(findTableSource(sources, "Bankvh"), nullptr);
  EXPECT_NE(findTableSource(sources, "BANKVH.db"), nullptr);
  EXPECT_EQ(findTableSource(sources, "bankfz"), nullptr);
}

TEST(TableRows, TypesValuesAndEmptyFields) {
  TableSource t = parseTableSource(kSchema, "bankvh.json");
  // The comma that ends the first row makes its fourth, empty value; without it parseCsv would
  // refuse the row for having three values.
  CsvFile csv = parseCsv("No,Shproje,Faza,Delitfield\n3,7.5,\"اتاق \"\"خواب\"\"\",\n4,,,-2\n", "bankvh.csv");
  std::vector<pdx::Row> rows = tableRows(t, csv, "bankvh.csv");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], pdx::Value(std::int64_t{3}));
  EXPECT_EQ(rows[0][1], pdx::Value(7.5));
  EXPECT_EQ(rows[0][2], pdx::Value(std::string("اتاق \"خواب\"")));
  EXPECT_TRUE(pdx::isNull(rows[0][3]));
  EXPECT_TRUE(pdx::isNull(rows[1][1]));
  EXPECT_EQ(rows[1][3], pdx::Value(std::int64_t{-2}));
}

TEST(TableRows, RefusesHeadersAndValuesThatDoNotFit) {
  TableSource t = parseTableSource(kSchema, "bankvh.json");
  // Each text is well-formed CSV, so the exception has to come from tableRows: the first two from
  // its header check, the last two from converting a cell.
  const char* bad[] = {
      "No,Shproje,Faza\n1,2,x\n",                 // a field missing
      "No,Faza,Shproje,Delitfield\n1,x,2,3\n",    // order differs
      "No,Shproje,Faza,Delitfield\n1,abc,x,3\n",  // not a number
      "No,Shproje,Faza,Delitfield\n1.5,2,x,3\n",  // not whole
  };
  for (const char* text : bad) EXPECT_THROW(tableRows(t, parseCsv(text, "t.csv"), "t.csv"), std::runtime_error) << text;
}

// The schemas compiled into the program are the shipped schema files, the marker table's
// apart (it lives beside the executables).
TEST(ShippedSchemas, AreTheSchemaFilesButTheMarker) {
  const std::string dir = std::string(GARMA_SOURCE_DIR) + "/data/schema";
  std::vector<std::string> files, compiled;
  for (const TableSource& t : readTableSources(dir))
    if (db::lowerAscii(t.fileName) != "program.db") files.push_back(t.fileName);
  for (const TableSource& t : dataFolderTables()) compiled.push_back(t.fileName);
  // The two lists arrive in their own orders, by file path and by compiled-in order, so both are
  // sorted before they are compared.
  std::sort(files.begin(), files.end());
  std::sort(compiled.begin(), compiled.end());
  EXPECT_EQ(compiled, files);
  // Goes past the names: an index definition must have come through the compiled-in text as well.
  const TableSource* equipment = findTableSource(dataFolderTables(), "Tajhizat");
  ASSERT_NE(equipment, nullptr);
  ASSERT_EQ(equipment->indexes.size(), 1u);
  EXPECT_EQ(equipment->indexes[0].name, "ISp");
}

TEST(ShippedSchemas, TheFilesOfTheProgramsTables) {
  const struct {
    const char* name;
    // The refused names fail for different reasons: an unknown table, the table that
    // dataFolderTables leaves out, a foreign extension, no dot, two dots, or an index extension
    // that is too short or has a wrong character.
    bool ours;
  } cases[] = {
      {"bankjd.DB", true},   {"BANKJD.db", true},      {"bankjd.PX", true},
      {"bankjd.XG0", true},  {"bankjd.YG0", true},     {"word.X02", true},
      {"Bank1.MB", true},    {"Tajhizat.XG7", true},   {"Big.DB", false},
      {"program.db", false}, {"bankjd.VAL", false},    {"bankjd.txt", false},
      {"bankjd", false},     {"bankjd.DB.bak", false}, {"garma-bankjd.db.lock", false},
      {"Vidiv.exe", false},  {"bankjd.X1", false},     {"bankjd.X0!", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isDataFolderTableFile(c.name), c.ours) << c.name;
}

}  // namespace
}  // namespace store
