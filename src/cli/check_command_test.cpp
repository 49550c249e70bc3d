// garma-cli check on the demo data folder, as a user runs it: what it finds, its exit
// status (0 clean, 1 something found, 2 wrong command line, 3 failure) and its JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "common/json_reader.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const Args& args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

class CheckCommand : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at once apart, and remove_all
  // clears what an earlier process with the same id may have left. The settings file is written
  // before mkdata runs, since each command of the fixture is given its path. Failures here are
  // only EXPECTs, so a test body still runs after a failed mkdata.
  CheckCommand() : root(fs::temp_directory_path() / ("garma-cli-check-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "test.ini") << "[General]\nSessionPassword=97531\n";
    const Outcome made = run({"mkdata", data(), "--demo", "--settings", settings()});
    EXPECT_EQ(made.status, 0) << made.err;
  }
  ~CheckCommand() override { fs::remove_all(root); }
  std::string data() const { return (root / "DataBase").string(); }
  std::string settings() const { return (root / "test.ini").string(); }
  // MORE goes after the fixed options, so it can add options but not replace --data, --project or
  // --settings: a single-valued option given twice is refused. A test that needs another project
  // or folder calls run directly.
  Outcome check(Args more) {
    Args args = {"check", "--data", data(), "--project", "1", "--settings", settings()};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  fs::path root;
};

TEST_F(CheckCommand, FindingsNameTheirPlaceAndExitOne) {
  const Outcome o = check({});
  EXPECT_EQ(o.status, 1) << o.err;
  // The demo's living rooms over 25 sections and its bathrooms entered without walls.
  EXPECT_NE(o.out.find("floor 0, unit 1, space 1 (پذيرايي): radiator of 34 sections, over 25: 2 radiators of 17"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("floor 1, unit 1, space 14 (حمام): no wall rows"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("9 findings in project 1"), std::string::npos) << o.out;

  // Only the limit differs from the run above, so the five findings that vanish (9 - 4) are those
  // that depend on it.
  const Outcome json = check({"--json", "--section-limit", "40"});
  EXPECT_EQ(json.status, 1);
  const common::JsonValue v = common::parseJson(json.out);
  EXPECT_EQ(v.find("section_limit")->asDouble(), 40);
  const auto& findings = v.find("findings")->items();
  ASSERT_EQ(findings.size(), 4u) << "no radiator is over 40 sections";
  for (const auto& f : findings) {
    EXPECT_EQ(f.find("kind")->asString(), "no-walls");
    EXPECT_EQ(f.find("floor")->asDouble(), 1);
    // The finding belongs to a whole space, with no wall index, so writeJson gives null for the
    // row.
    EXPECT_TRUE(f.find("row")->isNull());
    EXPECT_EQ(f.find("place")->asString().rfind("طبقه اول، واحد ", 0), 0u) << f.find("place")->asString();
  }
}

// Two units times two spaces make four deletions, matching the four no-walls findings of the test
// above. The fixture builds a new data folder for each test, so the deletions reach no other one.
TEST_F(CheckCommand, ACleanProjectExitsZero) {
  // Without the four bathrooms and washrooms that have no walls, and with a limit over 36.
  for (const char* unit : {"1", "2"})
    for (const char* space : {"14", "15"}) {
      const Outcome d = run({"delete", "--data", data(), "--project", "1", "--floor", "1", "--unit", unit, "--space",
                             space, "--settings", settings()});
      ASSERT_EQ(d.status, 0) << d.err;
    }
  const Outcome o = check({"--section-limit", "36"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("0 findings in project 1"), std::string::npos) << o.out;
}

// The section limit is read before checkCommand's try block, so its UsageError reaches runCli and
// gives 2. An unknown project or folder fails inside the block, where the command itself returns
// 3.
TEST_F(CheckCommand, WrongLinesAndFailuresAreToldApart) {
  EXPECT_EQ(check({"--section-limit", "0"}).status, 2);
  EXPECT_EQ(check({"--section-limit", "2.5"}).status, 2);
  const Outcome missing = run({"check", "--data", data(), "--project", "77", "--settings", settings()});
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(run({"check", "--data", (root / "none").string(), "--project", "1"}).status, 3);
}

}  // namespace
}  // namespace cli
