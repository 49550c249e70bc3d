// The data-folder subcommands of garma-cli, run as a user runs them: mkdata, rebuild,
// calc and pool, with their outputs and their one-line failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "common/json_reader.h"
#include "platform/pdx/table.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const Args& args) {
  std::ostringstream out, err;
  int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// A temporary folder with a settings file and, made by mkdata, the demo data folder.
class StoreCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("garma-cli-store-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_);
    std::ofstream(*root_ / "test.ini") << "[General]\nSessionPassword=97531\n";
    Outcome made = run({"mkdata", data(), "--demo", "--settings", settings(), "--program-db",
                    (*root_ / "bin" / "program.db").string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }
  static std::string data() { return (*root_ / "DataBase").string(); }
  static std::string settings() { return (*root_ / "test.ini").string(); }

  static fs::path* root_;
};
fs::path* StoreCommands::root_ = nullptr;

TEST_F(StoreCommands, MkdataMakesEveryTableAndReportsIt) {
  for (const char* table : {"Bank1.DB", "bankvh.DB", "bankfz.DB", "bankjd.DB", "faza.db", "shahrg.db", "TypMas.DB",
                            "Tajhizat.DB", "BankColors.DB", "BankFont.DB", "Vaziat.db", "Gozaresh1.DB", "word.DB"})
    EXPECT_TRUE(fs::exists(fs::path(data()) / table)) << table;
  EXPECT_TRUE(fs::exists(*root_ / "bin" / "program.db"));
  EXPECT_FALSE(fs::exists(fs::path(data()) / "program.db"));
  pdx::OpenOptions withPassword;
  withPassword.passwords = {"97531"};
  EXPECT_EQ(pdx::Table::open(data() + "/BankColors.DB", withPassword)->size(), 1u)
      << "protected with the password of the settings";

  fs::path other = *root_ / "other";
  Outcome r = run({"mkdata", other.string(), "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("bankvh.DB  0 rows"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("faza.db  60 rows"), std::string::npos) << r.out;
}

TEST_F(StoreCommands, MkdataFailures) {
  struct Case {
    Args args;
    const char* message;
  };
  std::ofstream(*root_ / "empty.ini") << "[General]\n";
  const Case cases[] = {
      {{"mkdata"}, "usage"},
      {{"mkdata", data(), "--settings", settings()}, "already holds"},
      {{"mkdata", (*root_ / "x").string(), "--settings", (*root_ / "empty.ini").string()}, "no session password"},
      {{"mkdata", (*root_ / "y").string(), "--settings", (*root_ / "none.ini").string()}, "no such settings file"},
      {{"mkdata", (*root_ / "z").string(), "--settings", settings(), "--sources", root_->string()}, "no such folder"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
}

TEST_F(StoreCommands, RebuildListsTheIndexSet) {
  Outcome r = run({"rebuild", "--data", data(), "--settings", settings()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "bankvh.DB: IDXVH IPSTV IPT ISHS ISHP\n"
            "TypMas.DB: IST\n"
            "bankfz.DB: IDXFZ IDXFZ1 IPSTV IPSTVF IFz\n"
            "bankjd.DB: IDXJD1 IDXJEDAR IPSTVF\n");
}

TEST_F(StoreCommands, RebuildOfATableHeldOpenFailsNamingIt) {
  pdx::OpenOptions writer;
  writer.writable = true;
  auto held = pdx::Table::open(data() + "/bankfz.DB", writer);
  Outcome r = run({"rebuild", "--data", data(), "--settings", settings()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bankfz.DB"), std::string::npos) << r.err;
}

TEST_F(StoreCommands, DataFolderChecks) {
  for (const char* command : {"rebuild"}) {
    EXPECT_NE(run({command}).err.find("--data DIR is needed"), std::string::npos);
    EXPECT_NE(run({command, "--data", (*root_ / "missing").string()}).err.find("no such folder"), std::string::npos);
    EXPECT_NE(run({command, "--data", root_->string()}).err.find("not a data folder"), std::string::npos);
  }
}

}  // namespace
}  // namespace cli
