// garma-cli table info / dump, judged by their printed output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/commands.h"
#include "common/json_reader.h"
#include "tests/reference_files.h"

namespace cli {
namespace {

// Runs "table info" and "table dump" inside the test process on sample Paradox tables and compares
// exit code, output and error text. A test passes its arguments to run(), which calls runCli with
// string streams and hands back all three results. Short outputs are compared whole; longer ones
// are first read back, JSON with common::parseJson and CSV with parseCsv. The sample paths are
// appended straight to kShared, so it must end with a path separator.
const std::string kShared = test::referenceFolder();

// Output and error text are kept apart so that a test can demand an empty output when a command
// fails.
struct CliResult {
  int code;
  std::string out, err;
};

// Calls runCli in this process with fresh streams for each call, so GARMA_PASSWORD set or unset by
// a test is seen by the command.
CliResult run(const Args& args) {
  std::ostringstream out, err;
  int code = runCli(args, out, err);
  return {code, out.str(), err.str()};
}

// Splits CSV text into records of fields (quotes per RFC 4180).
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  // Starts with one record holding one empty field, so rows.back().back() is valid from the first
  // character on.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. ++i takes the second
      // quote, which would otherwise end the quoted part.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        rows.back().back() += text[++i];
      else if (c == '"')
        quoted = false;
      else
        rows.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\n') {
      // Reached for a line break outside quotes; one inside quotes is added to the field above.
      // The new record again starts with one empty field.
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  // The line break that ends the last record has already opened another one. "a,b\n1,2\n" gives
  // three records here, and the third, a single empty field, is dropped to leave two.
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

TEST(TableCommand, DumpJson) {
  GARMA_NEEDS_REFERENCE();
  CliResult r = run({"table", "dump", kShared + "paradox-samples/keyed.db", "--format", "json"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Compared as a whole, so layout counts as well as values. Record 3 has null where record 4 has
  // 0, so empty and zero must stay apart, and the zero-width character in record 5 must survive
  // the conversion to UTF-8.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"fields\": [\n"
            "    {\"name\": \"No\", \"type\": \"+\"},\n"
            "    {\"name\": \"Name\", \"type\": \"A\", \"size\": 20},\n"
            "    {\"name\": \"Amount\", \"type\": \"N\"},\n"
            "    {\"name\": \"Qty\", \"type\": \"S\"},\n"
            "    {\"name\": \"Ok\", \"type\": \"L\"}\n"
            "  ],\n"
            "  \"keys\": 1,\n"
            "  \"records\": [\n"
            "    {\"No\": 1, \"Name\": \"تهران\", \"Amount\": 1234.5, \"Qty\": 7, \"Ok\": true},\n"
            "    {\"No\": 2, \"Name\": \"پنجره\", \"Amount\": -0.75, \"Qty\": -2, \"Ok\": false},\n"
            "    {\"No\": 3, \"Name\": null, \"Amount\": null, \"Qty\": null, \"Ok\": null},\n"
            "    {\"No\": 4, \"Name\": \"Latin text\", \"Amount\": 0, \"Qty\": 0, \"Ok\": true},\n"
            "    {\"No\": 5, \"Name\": \"مي\u200Cخواهيد\", \"Amount\": -1e+10, \"Qty\": 32767, \"Ok\": false}\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(r.err, "");
}

TEST(TableCommand, DumpJsonBlobsDecimalsAndDates) {
  GARMA_NEEDS_REFERENCE();
  CliResult memo = run({"table", "dump", kShared + "paradox-samples/memo.db", "--format", "json"});
  ASSERT_EQ(memo.code, 0) << memo.err;
  common::JsonValue doc = common::parseJson(memo.out);
  const auto& records = doc.find("records")->items();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].find("Body")->asString(), "short");
  // Counts UTF-8 bytes, since asString gives a std::string.
  EXPECT_EQ(records[2].find("Body")->asString().size(), 2100u);
  EXPECT_TRUE(records[3].find("Body")->isNull());
  EXPECT_EQ(doc.find("fields")->items()[1].find("size")->asInt(), 20);

  CliResult graphic = run({"table", "dump", kShared + "bde-samples/fields/graphic.db", "--format", "json"});
  ASSERT_EQ(graphic.code, 0) << graphic.err;
  // A graphic is printed as its byte count, not its content.
  EXPECT_NE(graphic.out.find("{\"Id\": 2, \"Graphic\": {\"bytes\": 9618}, \"Type\": \"BMP\"}"), std::string::npos);

  CliResult bcd = run({"table", "dump", kShared + "bde-samples/fields/bcd.db", "--format", "json"});
  ASSERT_EQ(bcd.code, 0) << bcd.err;
  // Decimal fields keep their stored decimals: zero with two decimals prints as 0.00, while an
  // empty field prints as null.
  EXPECT_NE(bcd.out.find("{\"A\": -1.23, \"B\": -1, "), std::string::npos) << bcd.out;
  EXPECT_NE(bcd.out.find("{\"A\": 0.00, \"B\": null, "), std::string::npos) << bcd.out;
  // Compares the digits as printed; going through a double could hide a rounding difference.
  EXPECT_EQ(common::parseJson(bcd.out).find("records")->items()[0].find("A")->numberText(), "1.23");

  CliResult plain = run({"table", "dump", kShared + "paradox-samples/plain.db", "--format", "json"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_NE(plain.out.find("\"Day\": \"2024-03-20\", \"At\": \"13:45:30\", \"Stamp\": \"2024-03-20 13:45:30\""),
            std::string::npos)
      << plain.out;
}

TEST(TableCommand, DumpCsv) {
  GARMA_NEEDS_REFERENCE();
  // No --format is given here, and the output expected is CSV.
  CliResult r = run({"table", "dump", kShared + "paradox-samples/plain.db"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Empty values become empty CSV fields, so the last record, empty in all six fields, is just
  // five commas.
  EXPECT_EQ(r.out,
            "Id,Price,Day,At,Stamp,Word\n"
            "100000,19.99,2024-03-20,13:45:30,2024-03-20 13:45:30,ABCDEFGHIJ\n"
            "-7,-250,,,,تهران\n"
            ",,,,,\n");
  // Memos with commas, quotes and line breaks survive quoting.
  CliResult customers = run({"table", "dump", kShared + "bde-samples/db/CUSTOMER.DB", "--format", "csv"});
  ASSERT_EQ(customers.code, 0) << customers.err;
  auto rows = parseCsv(customers.out);
  // One header line and the 20 records that the Info test expects of the same table.
  ASSERT_EQ(rows.size(), 21u);
  // A comma or line break in a memo that was not quoted would change the number of fields or
  // records.
  for (const auto& row : rows) EXPECT_EQ(row.size(), 10u);
  EXPECT_EQ(rows[0][8], "Comments");
  EXPECT_EQ(rows[4][8].size(), 56864u);
  EXPECT_EQ(rows[1][9], "1996-02-02");  // day 728691 (Python: date.fromordinal)
}

TEST(TableCommand, Info) {
  GARMA_NEEDS_REFERENCE();
  const std::string path = kShared + "bde-samples/db/CUSTOMER.DB";
  CliResult r = run({"table", "info", path});
  EXPECT_EQ(r.code, 0) << r.err;
  // Compared as a whole because the alignment of the labels is part of the output. The path is
  // printed as it was given.
  EXPECT_EQ(r.out, "file:         " + path +
                       "\n"
                       "level:        7.x (version byte 12)\n"
                       "kind:         keyed (file type 0)\n"
                       "records:      20\n"
                       "record size:  394\n"
                       "block size:   2048\n"
                       "header size:  2048\n"
                       "code page:    1252\n"
                       "sort order:   0x11 ANSII850\n"
                       "encrypted:    no\n"
                       "autoincrement: 44\n"
                       "fields:       10\n"
                       "  1. CustNo + (key)\n"
                       "  2. FirstName A51\n"
                       "  3. LastName A50\n"
                       "  4. EMail A100\n"
                       "  5. Street A30\n"
                       "  6. City A15\n"
                       "  7. State/Prov A20\n"
                       "  8. Zip/Postal Code A10\n"
                       "  9. Comments M110\n"
                       "  10. DateEntered D\n"
                       "keys:         1\n"
                       "blobs in .MB: 4\n"
                       "indexes:      1\n"
                       "  City (CUSTOMER.X06): City; maintained\n");
  // Covers an index with the opposite flags to City above: not maintained, case-insensitive and
  // descending.
  CliResult indexed = run({"table", "info", kShared + "bde-samples/joins/indexed.db"});
  EXPECT_NE(indexed.out.find("  Descending (indexed.xg0): Indexed; not maintained, case-insensitive, descending\n"),
            std::string::npos)
      << indexed.out;
  CliResult stale = run({"table", "info", kShared + "bde-samples/joins/case.db"});
  // An index that is out of date is marked on its own line and also brings a warning, both in the
  // normal output.
  EXPECT_NE(stale.out.find(", out of date\n"), std::string::npos) << stale.out;
  EXPECT_NE(stale.out.find("warning:      "), std::string::npos) << stale.out;
}

TEST(TableCommand, Passwords) {
  GARMA_NEEDS_REFERENCE();
  unsetenv("GARMA_PASSWORD");  // a password of the caller's environment would open it
  const std::string path = kShared + "paradox-samples/secret.db";
  CliResult info = run({"table", "info", path});
  EXPECT_EQ(info.code, 0) << info.err;
  // Info works on a locked table without a password but cannot tell the record count; dump, below,
  // fails.
  EXPECT_NE(info.out.find("records:      unknown (password-protected; give its password)\n"), std::string::npos);
  EXPECT_NE(info.out.find("encrypted:    yes (0x94F07958)\n"), std::string::npos);

  CliResult locked = run({"table", "dump", path});
  EXPECT_EQ(locked.code, 1);
  // Nothing may reach the output before the password is checked, not even a header line.
  EXPECT_EQ(locked.out, "");
  EXPECT_EQ(locked.err,
            "garma-cli table dump: " + path + ": the table is password-protected and no password was given\n");
  CliResult wrong = run({"table", "dump", path, "--password", "123"});
  EXPECT_EQ(wrong.code, 1);
  EXPECT_NE(wrong.err.find("password is wrong"), std::string::npos);
  // --password may be repeated: the first one is wrong, and the second still opens the table.
  CliResult open = run({"table", "dump", path, "--password", "123", "--password", "72630"});
  EXPECT_EQ(open.code, 0) << open.err;
  EXPECT_EQ(open.out, "No,Name,Amount\n1,تهران,72.5\n2,پنجره,-3\n3,open,\n");
}

TEST(TableCommand, FailuresAreOneLine) {
  GARMA_NEEDS_REFERENCE();
  const Args bad[] = {
      {"table"},
      {"table", "bogus", "x.db"},
      {"table", "dump"},
      {"table", "dump", "/no/such/table.db"},
      {"table", "dump", kShared + "paradox-samples/keyed.db", "--format", "xml"},
      {"table", "info", kShared + "paradox-samples/manifest.md"},
      {"table", "dump", kShared + "paradox-samples/keyed.db", "--password"},
  };
  for (const Args& args : bad) {
    CliResult r = run(args);
    // Asks for any nonzero code, since these cases mix wrong arguments with files that cannot be
    // read.
    EXPECT_NE(r.code, 0) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    // Must stop the test here: for an empty text both find and size() - 1 give the largest size_t
    // value, so the next check would pass.
    ASSERT_FALSE(r.err.empty()) << args.back();
    // The first line break is the last character, which means exactly one line, properly ended.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
}  // namespace cli
