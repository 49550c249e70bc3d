// garma-cli itself (the built program) writing to a full device: every command that
// writes fails with one line on stderr and exit status 1, whether the full device is
// its standard output or an output file it was given; and a command that succeeds
// leaves stderr empty, also without XDG_RUNTIME_DIR (root, cron, ssh).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Makes WORD one literal word for the shell. A single quote cannot stand inside single quotes, so
// each one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Holds one scratch folder for the whole suite, with a demo data folder made once by mkdata. The
// tests share it, so what one changes there is seen by a later one.
class FullDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folders; a
    // leftover folder under the same id is removed first.
    root_ = new fs::path(fs::temp_directory_path() / ("garma-cli-full-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_ / "config");
    // mkdata refuses to run without a session password, so the settings file must exist before the
    // call below.
    std::ofstream(*root_ / "test.ini") << "[General]\nSessionPassword=97531\n";
    std::ostringstream out, err;
    ASSERT_EQ(runCli({"mkdata", data(), "--demo", "--settings", settings()}, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  static std::string data() { return (*root_ / "DataBase").string(); }
  static std::string settings() { return (*root_ / "test.ini").string(); }
  static std::string path(const char* name) { return (*root_ / name).string(); }

  struct Run {
    int status;
    std::string err;
  };
  // The built garma-cli with ARGS, its standard output to STDOUT, without XDG_RUNTIME_DIR
  // and with settings of its own.
  static Run garmaCli(const Args& args, const std::string& stdout = "/dev/full") {
    // The caller's environment must not decide the result: the two variables are unset and the
    // configuration folder is the empty one made in SetUpTestSuite.
    std::string command =
        "env -u XDG_RUNTIME_DIR -u GARMA_PASSWORD XDG_CONFIG_HOME=" + quoted((*root_ / "config").string()) + " " +
        quoted(GARMA_BINARY_DIR "/bin/garma-cli");
    for (const std::string& a : args) command += " " + quoted(a);
    const fs::path err = *root_ / "err.txt";
    // "&-" stands for a closed standard output and must stay unquoted, or the shell would write to
    // a file of that name. Standard error goes to one file, overwritten by each run.
    command += (stdout == "&-" ? std::string(" >&-") : " >" + quoted(stdout)) + " 2>" + quoted(err.string());
    // system() returns a wait status, not the exit status. A run that did not exit normally gives
    // -1, which matches no status the tests expect.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err)};
  }

  static fs::path* root_;
};
fs::path* FullDevice::root_ = nullptr;

TEST_F(FullDevice, EveryWriteToAFullDeviceFailsWithOneLine) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // An output file that is the full device, under the names the commands give it.
  fs::create_symlink("/dev/full", *root_ / "rooms.csv");
  // OutputFile follows a link when it looks at the file's kind, so a link to a device is written
  // in place, not replaced by a renamed file.
  fs::create_symlink("/dev/full", *root_ / "rooms_walls.csv");
  // The two row files hold different numbers, so the dump at the end shows which inserts reached
  // the table.
  std::ofstream(*root_ / "schema.json") << R"({"fields": [{"name": "No", "type": "N"}], "keys": 1})";
  std::ofstream(*root_ / "rows.json") << R"([{"No": 1}])";
  std::ofstream(*root_ / "rows2.json") << R"([{"No": 2}])";
  const std::string table = data() + "/bankvh.DB", d = data(), s = settings();
  struct Case {
    Args args;
    std::string stdout;  // where standard output goes
  };
  // The order matters, because a command does its work before its report line fails: table create
  // makes the t.DB that insert fills, backup makes the folder restore reads, and copy-floor makes
  // the floor 9 that delete removes. Where the full device is the output file, standard output
  // goes to /dev/null, so the failure can only come from the file.
  const Case cases[] = {
    {{"--help"}, "/dev/full"},
    {{"--version"}, "/dev/full"},
    {{"help", "calc"}, "/dev/full"},
    {{"calc", "--data", d, "--project", "1", "--settings", s}, "/dev/full"},
    {{"calc", "--data", d, "--project", "1", "--json", "--settings", s}, "/dev/full"},
    {{"calc", "--data", d, "--project", "1", "--csv", path("rooms.csv"), "--settings", s}, "/dev/null"},
    {{"pool", "--data", d, "--project", "1", "--settings", s}, "/dev/full"},
    {{"pool", "--data", d, "--project", "1", "--json", "--settings", s}, "/dev/full"},
#if GARMA_WITH_BOOKLET
    {{"booklet", "--data", d, "--project", "1", "--pdf", "/dev/full", "--settings", s}, "/dev/null"},
    {{"booklet", "--data", d, "--project", "1", "--pdf", "-", "--settings", s}, "/dev/full"},
    {{"booklet", "--data", d, "--project", "1", "--pdf", path("b.pdf"), "--settings", s}, "/dev/full"},
    {{"pool", "--data", d, "--project", "1", "--pdf", "/dev/full", "--settings", s}, "/dev/null"},
    {{"pool", "--data", d, "--project", "1", "--pdf", "-", "--settings", s}, "/dev/full"},
#endif
    {{"table", "info", table}, "/dev/full"},
    {{"table", "dump", table}, "/dev/full"},
    {{"table", "dump", table, "--format", "json"}, "/dev/full"},
    {{"table", "create", path("t.DB"), "--schema", path("schema.json")}, "/dev/full"},
    {{"table", "insert", path("t.DB"), "--rows", path("rows.json")}, "/dev/full"},
    {{"mkdata", path("made"), "--settings", s}, "/dev/full"},
    {{"rebuild", "--data", d, "--settings", s}, "/dev/full"},
    {{"backup", "--data", d, "--to", path("usb")}, "/dev/full"},
    {{"restore", "--data", d, "--from", path("usb/BackubData"), "--settings", s}, "/dev/full"},
    {{"copy-floor", "--data", d, "--project", "1", "--from", "1", "--to", "9", "--settings", s}, "/dev/full"},
    {{"delete", "--data", d, "--project", "1", "--floor", "9", "--settings", s}, "/dev/full"},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& a : c.args) name += a + " ";
    const Run r = garmaCli(c.args, c.stdout);
    // Status 1 sets a failed write apart from a wrong command line, which gives 2.
    EXPECT_EQ(r.status, 1) << name << r.err;
    // rfind with position 0 matches only at the start, so this checks that the line begins with
    // the program's name.
    EXPECT_EQ(r.err.rfind("garma-cli", 0), 0u) << name << r.err;
    // The newline is part of the search: the system's reason must end the line.
    EXPECT_NE(r.err.find("No space left on device\n"), std::string::npos) << name << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << name << r.err;
  }
  EXPECT_GT(fs::file_size(path("b.pdf")), 0u) << "the booklet was written whole; only its line failed";
  // Standard output closed by the caller: a failure too, and nothing lands in a file
  // the command opened in its place.
  const Run closed = garmaCli({"table", "insert", path("t.DB"), "--rows", path("rows2.json")}, "&-");
  EXPECT_EQ(closed.status, 1);
  // The reason comes from DeviceBuffer::error(), which gives this text for a device that never
  // opened.
  EXPECT_EQ(closed.err, "garma-cli table insert: cannot write standard output: it is closed\n");
  // This dump runs inside the test process and writes to a string. Row 1 comes from the insert in
  // the table of cases and row 2 from the one with closed output: both rows were stored although
  // both runs returned 1, and no report text got into the table.
  std::ostringstream out, err;
  EXPECT_EQ(runCli({"table", "dump", path("t.DB")}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "No\n1\n2\n");
}

// The PDF commands matter most here, as they start the Gui application, and Qt may warn on stderr
// when XDG_RUNTIME_DIR is not set. The test needs only the demo project, so it can run alone.
TEST_F(FullDevice, SuccessLeavesStandardErrorEmpty) {
  const std::string d = data(), s = settings();
  const Args commands[] = {
    {"calc", "--data", d, "--project", "1", "--settings", s},
    {"pool", "--data", d, "--project", "1", "--settings", s},
#if GARMA_WITH_BOOKLET
    {"booklet", "--data", d, "--project", "1", "--pdf", path("quiet.pdf"), "--settings", s},
    {"pool", "--data", d, "--project", "1", "--pdf", path("quiet-pool.pdf"), "--settings", s},
#endif
  };
  for (const Args& args : commands) {
    const Run r = garmaCli(args, "/dev/null");
    EXPECT_EQ(r.status, 0) << args[0] << r.err;
    EXPECT_EQ(r.err, "") << args[0];
  }
}

}  // namespace
}  // namespace cli
