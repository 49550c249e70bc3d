// delete, copy-floor, backup and restore run as a user runs them: one line of what was
// done and exit 0, or one line naming the reason and exit 1 with nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "platform/pdx/env.h"
#include "platform/pdx/table.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command inside the test process through runCli, with string streams in place of the
// terminal, so status, output and messages can be checked apart.
Outcome run(const Args& args) {
  std::ostringstream out, err;
  int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Counts line ends, so a last line without its '\n' is not counted.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A fresh demo data folder per test, with its settings file.
class PlanCommands : public ::testing::Test {
 protected:
  // The process id keeps parallel runs apart and the counter keeps the tests of one process apart;
  // remove_all clears what an earlier process with the same id may have left. The checks here are
  // EXPECT because the fatal ASSERT macros cannot be used in a constructor.
  PlanCommands() {
    static int counter = 0;
    root =
        fs::temp_directory_path() / ("garma-cli-plan-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(root);
    fs::create_directories(root / "usb");
    // The unnamed stream closes at the end of this statement, so the settings are on disk before
    // mkdata reads them. The password must match the one rows() opens tables with.
    std::ofstream(root / "test.ini") << "[General]\nSessionPassword=97531\n";
    Outcome made = run({"mkdata", data(), "--demo", "--settings", settings()});
    EXPECT_EQ(made.status, 0) << made.err;
  }
  ~PlanCommands() override { fs::remove_all(root); }
  std::string data() const { return (root / "DataBase").string(); }
  std::string settings() const { return (root / "test.ini").string(); }
  // The whole file as it lies on disk, so a comparison also shows a change that leaves the row
  // count alone.
  std::string bytes(const char* table) const { return pdx::Env::real().readFile(data() + "/" + table); }
  std::size_t rows(const char* table) const {
    pdx::OpenOptions o;
    o.passwords = {"97531"};
    return pdx::Table::open(data() + "/" + table, o)->size();
  }
  Args with(Args args) const {
    args.insert(args.end(), {"--data", data(), "--settings", settings()});
    return args;
  }
  fs::path root;
};

// The cases run one after another on the same folder, so their order matters: each count is what
// the earlier deletions left. Walls go 91 - 1 = 90, 90 - 4 = 86, 86 - 38 = 48, 48 - 48 = 0. Space
// 1 has 5 walls but reports 4, as the first case took one; the last case finds 9 + 14 - 1 = 22
// spaces.
TEST_F(PlanCommands, DeleteTakesTheDeepestLevelGiven) {
  struct Case {
    Args args;
    const char* line;
    std::size_t walls;  // walls left of the demo's 91 (floor 0: 9 spaces, 28 walls; floor 1:
                        // 14, 25; floor 2: 14, 38; space 1 of unit 1 on floor 0: 5 walls)
  };
  const Case cases[] = {
      {{"delete", "--project", "1", "--floor", "0", "--unit", "1", "--space", "1", "--wall", "1"},
       "deleted project 1, floor 0, unit 1, space 1, wall 1: 0 projects, 0 units, 0 spaces, 1 wall",
       90},
      {{"delete", "--project", "1", "--floor", "0", "--unit", "1", "--space", "1"},
       "deleted project 1, floor 0, unit 1, space 1: 0 projects, 0 units, 1 space, 4 walls",
       86},
      {{"delete", "--project", "1", "--floor", "2"},
       "deleted project 1, floor 2: 0 projects, 2 units, 14 spaces, 38 walls",
       48},
      {{"delete", "--project", "1"}, "deleted project 1: 1 project, 4 units, 22 spaces, 48 walls", 0},
  };
  ASSERT_EQ(rows("bankjd.DB"), 91u);
  for (const Case& c : cases) {
    Outcome r = run(with(c.args));
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the start of the line is compared, since the case text has no line end and more may
    // follow the counts.
    EXPECT_EQ(r.out.substr(0, std::string(c.line).size()), c.line) << r.out;
    EXPECT_EQ(lines(r.out), 1);
    EXPECT_EQ(rows("bankjd.DB"), c.walls) << r.out;
  }
}

// The tables are read once before all the cases and compared once after them, so a change made by
// any refused command shows at the end.
TEST_F(PlanCommands, RefusalsAreOneLineAndChangeNothing) {
  const std::string vh = bytes("bankvh.DB"), jd = bytes("bankjd.DB");
  struct Case {
    Args args;
    int status;  // 1 a failure, 2 a wrong command line
    const char* message;
  };
  // In "3,2" floor 3 is free and floor 2 is taken: the list must be refused as a whole, and a
  // floor 3 written before the refusal would show in bankvh.DB. "1e0" equals 1 as a number, yet is
  // refused as not written as a whole number.
  const Case cases[] = {
      {{"delete", "--project", "9"}, 1, "project 9: no such item"},
      {{"delete", "--project", "1", "--unit", "1"}, 2, "--unit needs --floor too"},
      {{"delete", "--floor", "1"}, 2, "--project"},
      {{"delete", "--project", "x"}, 2, "--project: 'x' is not a whole number"},
      {{"delete", "--project", "1", "--floor", "1.5"}, 2, "--floor: '1.5' is not a whole number"},
      {{"copy-floor", "--project", "1", "--from", "1e0", "--to", "3"}, 2, "--from: '1e0' is not a whole number"},
      {{"copy-floor", "--project", "1", "--from", "1", "--to", "3,2"}, 1, "floor 2 of project 1 exists already"},
      {{"copy-floor", "--project", "1", "--from", "7", "--to", "3"}, 1, "floor 7 of project 1 holds no unit"},
      {{"copy-floor", "--project", "1", "--from", "1", "--to", "3-"}, 2, "--to: '3-' is not a floor or a range"},
      {{"copy-floor", "--project", "1", "--from", "1", "--to", "60"}, 2, "outside -5 to 50"},
      {{"copy-floor", "--project", "1", "--from", "1"}, 2, "--to"},
  };
  for (const Case& c : cases) {
    Outcome r = run(with(c.args));
    EXPECT_EQ(r.status, c.status) << r.err;
    // The message is searched for as a part, so a short entry such as "--to" asks only that the
    // option be named.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(bytes("bankvh.DB"), vh);
  EXPECT_EQ(bytes("bankjd.DB"), jd);
}

// Floor 1 has 14 spaces and 25 walls, so three copies make 42 and 75. The 6 copied units join the
// demo's 6, which gives the 12 rows checked in bankvh.DB.
TEST_F(PlanCommands, CopyFloorToARange) {
  Outcome r = run(with({"copy-floor", "--project", "1", "--from", "1", "--to", "3-5"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "copied floor 1 of project 1 to floors 3, 4, 5: 6 units, 42 spaces, 75 walls\n");
  EXPECT_EQ(rows("bankvh.DB"), 12u);
}

TEST_F(PlanCommands, BackupAndRestore) {
  const std::string usb = (root / "usb").string();
  Outcome b = run({"backup", "--data", data(), "--to", usb});
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_NE(b.out.find("into " + usb + "/BackubData"), std::string::npos) << b.out;
  EXPECT_EQ(lines(b.out), 1);
  const std::string before = bytes("bankjd.DB");
  // The deletion makes the live table differ from the backup; without it a restore that did
  // nothing would pass. From here on "before" is the backed-up state and "deleted" the state the
  // restore replaces.
  ASSERT_EQ(run(with({"delete", "--project", "1"})).status, 0);

  // Not a data folder: refused, nothing changed.
  const std::string deleted = bytes("bankjd.DB");
  // usb is the parent of BackubData and has no tables directly in it, which is an easy folder to
  // name by mistake.
  Outcome bad = run({"restore", "--data", data(), "--from", usb, "--settings", settings()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("holds no Bank1.DB"), std::string::npos) << bad.err;
  EXPECT_EQ(bytes("bankjd.DB"), deleted);

  Outcome r = run({"restore", "--data", data(), "--from", usb + "/BackubData", "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out), 1);
  EXPECT_EQ(bytes("bankjd.DB"), before);
  const std::string marker = "the folder as it was is in ";
  const auto at = r.out.find(marker);
  ASSERT_NE(at, std::string::npos) << r.out;
  // The path runs from the end of the marker to the line end, and the final 1 drops the '\n'. With
  // a line of 80 characters and the 27-character marker at 40, the path starts at 67 and is 80 -
  // 40 - 27 - 1 = 12 long.
  const std::string safety = r.out.substr(at + marker.size(), r.out.size() - at - marker.size() - 1);
  // The safety copy must hold the table as it was just before the restore, with the project
  // deleted, and not the backup's version.
  EXPECT_EQ(pdx::Env::real().readFile(safety + "/bankjd.DB"), deleted);
}

// The folder to hold BackubData is made with its missing parents; one inside the data
// folder is refused; a link in the data folder is named, not followed, and a file of no
// table of the program is named and left out.
TEST_F(PlanCommands, BackupTargetsAndLinks) {
  std::ofstream(root / "outside.txt") << "not ours";
  std::ofstream(fs::path(data()) / "Notes.DB") << "another program's table";
  fs::create_symlink(root / "outside.txt", fs::path(data()) / "Evil.DB");
  const std::string deeper = (root / "usb" / "a" / "b").string();
  Outcome made = run({"backup", "--data", data(), "--to", deeper});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(deeper + "/BackubData/bankjd.DB"));
  // symlink_status looks at the link itself; plain exists() would follow it and miss a copied link
  // whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(deeper + "/BackubData/Evil.DB")));
  EXPECT_NE(made.out.find("skipped links (not followed): Evil.DB\n"), std::string::npos) << made.out;
  EXPECT_NE(made.out.find("left out (not the program's tables): Notes.DB\n"), std::string::npos) << made.out;
  EXPECT_FALSE(fs::exists(deeper + "/BackubData/Notes.DB"));

  // The second target does not exist yet, so the refusal has to work from the path alone; the
  // checks after the loop show that neither try left a folder behind.
  for (const std::string& inside : {data(), data() + "/Backups"}) {
    Outcome refused = run({"backup", "--data", data(), "--to", inside});
    EXPECT_EQ(refused.status, 1) << inside;
    EXPECT_NE(refused.err.find("may not lie inside the data folder"), std::string::npos) << refused.err;
    EXPECT_EQ(lines(refused.err), 1) << refused.err;
  }
  EXPECT_FALSE(fs::exists(data() + "/BackubData"));
  EXPECT_FALSE(fs::exists(data() + "/Backups"));
}

}  // namespace
}  // namespace cli
