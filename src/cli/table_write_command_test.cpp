// garma-cli table create / insert, judged by exit codes, messages and the table made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/commands.h"
#include "platform/pdx/table.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Runs "table create" and "table insert" in the test process and then reads the tables back
// through pdx::Table, so the writer is judged by what is in the file and not just by its messages.
// Each test of the fixture starts with an empty temporary folder holding schema.json; write() adds
// JSON and password files, run() executes a command and rows() reopens the table. Tests that
// depend on GARMA_PASSWORD set or clear it themselves, because the command runs in the same
// environment.
struct CliResult {
  int code;
  std::string out, err;
};

// Collects the exit code and both streams of one command, with fresh streams for each call.
CliResult run(const Args& args) {
  std::ostringstream out, err;
  int code = runCli(args, out, err);
  return {code, out.str(), err.str()};
}

// Gives each test its own clean folder. The name holds the process id, so test processes running
// side by side do not share files.
class TableWriteCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("garma-cli-write-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write("schema.json", R"({"fields": [
        {"name": "No", "type": "+"},
        {"name": "Jedare", "type": "A", "size": 10},
        {"name": "Masa1", "type": "N"},
        {"name": "Id_njedar", "type": "S"},
        {"name": "Day", "type": "D"},
        {"name": "Exact", "type": "#", "size": 2},
        {"name": "Pic", "type": "G", "size": 10}], "keys": 1})");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before a command reads it. An existing file is overwritten.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // Opens the table anew and without asking for write access, so it shows what the command left on
  // disk, in scan order.
  std::vector<pdx::Row> rows(const std::string& name, const std::vector<std::string>& passwords = {}) {
    pdx::OpenOptions o;
    o.passwords = passwords;
    auto t = pdx::Table::open(file(name), o);
    std::vector<pdx::Row> out;
    for (pdx::RowId id : t->scan()) out.push_back(t->row(id));
    return out;
  }
  fs::path dir;
};

TEST_F(TableWriteCommand, CreatesATableWithRowsAndInsertsMore) {
  // The second row spells the field "jedare", so names must match without regard to case. "Exact"
  // is given once as a number and once as a text, and the last row names no field at all.
  write("rows.json", R"([
      {"Jedare": "ديوار", "Masa1": 12.5, "Id_njedar": 2, "Day": "2024-03-20", "Exact": 1.25, "Pic": "Qk0="},
      {"jedare": "پنجره", "Masa1": -3, "Exact": "-7.50"},
      {}])");
  CliResult r =
      run({"table", "create", file("walls.DB"), "--schema", file("schema.json"), "--rows", file("rows.json")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "created " + file("walls.DB") + " (7 fields, 1 key field, 3 rows)\n");
  // The schema has a key field, so a .PX file must appear beside the table.
  EXPECT_TRUE(fs::exists(file("walls.PX")));
  write("more.json", R"([{"No": 10, "Jedare": "درب", "Id_njedar": null}])");
  r = run({"table", "insert", file("walls.DB"), "--rows", file("more.json")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "inserted 1 row into " + file("walls.DB") + "\n");
  using pdx::Value;
  // The first three rows gave no "No" and are numbered 1 to 3, while the 10 given later is kept.
  // Null and left-out fields both read back as an empty Value, "-7.50" keeps its last zero, and
  // "Qk0=" comes back as the bytes 'B' and 'M'.
  const std::vector<pdx::Row> expected = {
      {Value{std::int64_t{1}}, Value{std::string("ديوار")}, Value{12.5}, Value{std::int64_t{2}},
       Value{std::int64_t{738965}}, Value{std::string("1.25")}, Value{pdx::Bytes{{'B', 'M'}}}},
      {Value{std::int64_t{2}}, Value{std::string("پنجره")}, Value{-3.0}, Value{}, Value{}, Value{std::string("-7.50")},
       Value{}},
      {Value{std::int64_t{3}}, Value{}, Value{}, Value{}, Value{}, Value{}, Value{}},
      {Value{std::int64_t{10}}, Value{std::string("درب")}, Value{}, Value{}, Value{}, Value{}, Value{}}};
  EXPECT_EQ(rows("walls.DB"), expected);
}

TEST_F(TableWriteCommand, PasswordProtectedTables) {
  unsetenv("GARMA_PASSWORD");  // a password of the caller's environment would open it
  write("rows.json", R"([{"Jedare": "a"}])");
  CliResult r = run({"table", "create", file("s.DB"), "--schema", file("schema.json"), "--rows", file("rows.json"),
                     "--password", "72630"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(run({"table", "insert", file("s.DB"), "--rows", file("rows.json")}).code, 1);
  EXPECT_EQ(run({"table", "insert", file("s.DB"), "--rows", file("rows.json"), "--password", "72630"}).code, 0);
  // One row from create and one from the insert with the password; the refused insert added none.
  EXPECT_EQ(rows("s.DB", {"72630"}).size(), 2u);
}

TEST_F(TableWriteCommand, PasswordsFromAFileOrTheEnvironmentAndNeverShown) {
  write("rows.json", R"([{"Jedare": "a"}])");
  // The blank inside the password and the CR LF after it check that the line end alone is cut off.
  const std::string secret = write("secret.txt", "s3cr et\r\nsecond line is not read\n");
  CliResult made = run({"table", "create", file("p.DB"), "--schema", file("schema.json"), "--password-file", secret});
  ASSERT_EQ(made.code, 0) << made.err;
  // Opening with exactly this text shows which password the table was given; it has no rows yet.
  EXPECT_EQ(rows("p.DB", {"s3cr et"}).size(), 0u) << "the first line without its line end, blanks kept";
  const std::string wrong = write("wrong.txt", "guessed\n");
  struct Case {
    Args args;
    const char* environment;  // GARMA_PASSWORD, or null
    int code;
    std::string message;
  };
  // Inserts and dumps try the environment's password besides the one from an option, so a wrong
  // option still succeeds when GARMA_PASSWORD is right. Create needs one single password, and
  // naming two is an argument error with code 2.
  const Case cases[] = {
      {{"table", "insert", file("p.DB"), "--rows", file("rows.json"), "--password-file", secret}, nullptr, 0, ""},
      {{"table", "insert", file("p.DB"), "--rows", file("rows.json")}, "s3cr et", 0, ""},
      {{"table", "insert", file("p.DB"), "--rows", file("rows.json"), "--password-file", wrong}, "s3cr et", 0, ""},
      {{"table", "insert", file("p.DB"), "--rows", file("rows.json"), "--password-file", wrong},
       nullptr,
       1,
       "password is wrong"},
      {{"table", "dump", file("p.DB"), "--password", "typed"}, "s3cr et", 0, ""},
      {{"table", "dump", file("p.DB")}, "guessed", 1, "password is wrong"},
      {{"table", "dump", file("p.DB"), "--password-file", file("none.txt")},
       nullptr,
       1,
       "cannot read the password file " + file("none.txt")},
      {{"table", "dump", file("p.DB"), "--password-file", write("empty.txt", "\n")},
       nullptr,
       1,
       "holds no password on its first line"},
      {{"table", "create", file("q.DB"), "--schema", file("schema.json"), "--password", "a", "--password-file", secret},
       nullptr,
       2,
       "give the password once"},
  };
  for (const Case& c : cases) {
    if (c.environment)
      setenv("GARMA_PASSWORD", c.environment, 1);
    else
      unsetenv("GARMA_PASSWORD");
    CliResult r = run(c.args);
    // Cleared straight after the command, so that one case cannot open the table for the next.
    unsetenv("GARMA_PASSWORD");
    EXPECT_EQ(r.code, c.code) << c.message << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Covers wrong passwords as well as the right one: neither may show up in messages or output.
    for (const char* password : {"s3cr et", "guessed", "typed"}) {
      EXPECT_EQ(r.err.find(password), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find(password), std::string::npos) << r.out;
    }
  }
  // The first three cases are the inserts that succeed, with one row each.
  EXPECT_EQ(rows("p.DB", {"s3cr et"}).size(), 3u);
  // GARMA_PASSWORD protects a new table when no option names a password.
  setenv("GARMA_PASSWORD", "from the environment", 1);
  CliResult fromEnvironment = run({"table", "create", file("e.DB"), "--schema", file("schema.json")});
  unsetenv("GARMA_PASSWORD");
  ASSERT_EQ(fromEnvironment.code, 0) << fromEnvironment.err;
  // Fails now that the variable is cleared, which shows that create really protected the table.
  EXPECT_EQ(run({"table", "dump", file("e.DB")}).code, 1);
  EXPECT_EQ(run({"table", "dump", file("e.DB"), "--password", "from the environment"}).code, 0);
}

TEST_F(TableWriteCommand, FailuresExitNonZeroWithOneLineAndChangeNothing) {
  ASSERT_EQ(run({"table", "create", file("t.DB"), "--schema", file("schema.json")}).code, 0);
  // This row receives No 1, which the first case below then tries to use again.
  write("seed.json", R"([{"Jedare": "a"}])");
  ASSERT_EQ(run({"table", "insert", file("t.DB"), "--rows", file("seed.json")}).code, 0);
  struct Case {
    const char* rows;
    const char* message;
  };
  // Each case must fail with its message and leave the seeded row alone. They cover the separate
  // stages: broken JSON, a wrong document shape, an unknown field, a value that does not convert
  // and a row the table refuses.
  const Case cases[] = {
      {R"([{"Jedare": "b"}, {"No": 1}])", "row 2: "},               // duplicate key: no row goes in
      {R"([{"Jedare": "a text longer than ten"}])", "\"Jedare\""},  // never cut
      {R"([{"Nothing": 1}])", "no field \"Nothing\""},
      {R"([{"Masa1": "12"}])", "needs a number"},
      {R"([{"Day": "2023-02-29"}])", "needs a date"},
      {R"([{"Id_njedar": 1.5}])", "whole number"},
      {R"([{"Pic": "not base64!"}])", "base64"},
      {R"([{"Jedare": "a",}])", "line 1, column 17"},
      {R"({"Jedare": "a"})", "JSON array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    write("bad.json", c.rows);
    CliResult r = run({"table", "insert", file("t.DB"), "--rows", file("bad.json")});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Exactly one line break, so the message is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Checked after each case, so a row that slipped in is reported with the case that let it in.
    EXPECT_EQ(rows("t.DB").size(), 1u);
  }
  // A create whose rows fail leaves no table behind.
  write("bad.json", R"([{"Jedare": "x"}, {"Jedare": "a text longer than ten"}])");
  EXPECT_NE(run({"table", "create", file("u.DB"), "--schema", file("schema.json"), "--rows", file("bad.json")}).code,
            0);
  EXPECT_FALSE(fs::exists(file("u.DB")));
  EXPECT_FALSE(fs::exists(file("u.PX")));
  EXPECT_FALSE(fs::exists(file("u.MB")));
  // Bad schemas and arguments.
  const char* schemas[] = {
      R"({"fields": [{"name": "A", "type": "A"}]})",             // size missing
      R"({"fields": [{"name": "A", "type": "N", "size": 8}]})",  // size not taken
      R"({"fields": [{"name": "A", "type": "Q"}]})",             // no such type
      R"({"fields": [{"name": "A", "type": "S"}], "keys": 2})",
      R"({"fields": [{"name": "A", "type": "S"}], "extra": 1})",
  };
  // A refused schema must be noticed before any table file is made.
  for (const char* schema : schemas) {
    write("bad-schema.json", schema);
    CliResult r = run({"table", "create", file("v.DB"), "--schema", file("bad-schema.json")});
    EXPECT_NE(r.code, 0) << schema;
    EXPECT_FALSE(fs::exists(file("v.DB"))) << schema;
  }
  EXPECT_NE(run({"table", "create", file("t.DB"), "--schema", file("schema.json")}).code, 0);  // exists
  // Create without --schema, and below it insert without --rows, must fail as well.
  EXPECT_NE(run({"table", "create", file("w.DB")}).code, 0);
  EXPECT_NE(run({"table", "insert", file("t.DB")}).code, 0);
}

// Another writer that commits within the lock wait is waited for, not refused at once.
TEST_F(TableWriteCommand, InsertWaitsForAnotherWriter) {
  const std::string table = file("Walls.DB");
  ASSERT_EQ(run({"table", "create", table, "--schema", file("schema.json")}).code, 0);
  const std::string rowsFile = write("rows.json", R"([{"Jedare": "north"}])");
  pdx::OpenOptions writer;
  writer.writable = true;
  auto held = pdx::Table::open(table, writer);  // holds the table's lock while open
  // Lets the lock go after 700 ms without writing anything. The insert below starts meanwhile and
  // succeeds if it waits for the lock longer than that.
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    held.reset();
  });
  CliResult r = run({"table", "insert", table, "--rows", rowsFile});
  // Joined before the results are checked: the thread uses held by reference, and destroying a
  // thread that was not joined would end the whole program.
  release.join();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(rows("Walls.DB").size(), 1u);
}

}  // namespace
}  // namespace cli
