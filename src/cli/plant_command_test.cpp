// garma-cli plant over the demo data folder: the figures of the plant, as text and as
// JSON, from the same run the plant window and the booklet page print; the pool
// choice replaced on the command line; refusals as one English line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "common/json_reader.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "plant/plant_store.h"
#include "plant/plant_texts.h"
#include "platform/db/session.h"
#include "store/data_module.h"
#include "store/project_reader.h"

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

// One demo folder serves the whole suite, made once because the tests only read its tables. A test
// that changes them would disturb the others and needs a folder of its own; the booklet's PDF goes
// beside DataBase, not into it.
class PlantCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(fs::temp_directory_path() / ("garma-cli-plant-" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    fs::create_directories(*root_);
    std::ofstream(*root_ / "test.ini") << "[General]\nSessionPassword=97531\n";
    // A failure here is fatal, since no test means anything without the demo data.
    Outcome made = run({"mkdata", data(), "--demo", "--settings", settings()});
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
fs::path* PlantCommand::root_ = nullptr;

TEST_F(PlantCommand, JsonCarriesEveryFigureOfTheOneRun) {
  const Outcome o = run({"plant", "--data", data(), "--project", "1", "--json", "--settings", settings()});
  ASSERT_EQ(o.status, 0) << o.err;
  const common::JsonValue doc = common::parseJson(o.out);
  EXPECT_EQ(doc.find("pool")->asInt(), 1);  // the demo's kept choice

  // The same run made directly: every line and pipe row appears with its texts.
  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(data());
  store::BookletCursors cursors(DM1);
  plant::PlantRun direct;
  // nullopt stands for a command line without --pool, so both runs take the pool choice kept in
  // the data.
  plant::runPlant(DM1, cursors, 1, std::nullopt, direct);
  const common::JsonValue* results = doc.find("results");
  ASSERT_NE(results, nullptr);
  for (const plant::PlantLine& l : plant::plantLines(direct.plant)) {
    SCOPED_TRACE(l.key);
    const common::JsonValue* v = results->find(l.key);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->find("value")->asString(), l.value);
    EXPECT_EQ(v->find("si")->asString(), l.si);
  }
  // The loop above compares texts that both come from plantLines; this check ties one figure to
  // the heat-load result itself, rounded and written separately.
  EXPECT_EQ(results->find("building_load")->find("value")->asString(),
            common::generalText(common::RoundX(direct.result.total.load)).str());
  const std::vector<plant::PipeRow> rows = plant::pipeRows(direct.plant);
  const std::vector<common::JsonValue>& pipes = doc.find("pipes")->items();
  // Fatal on a mismatch, because the loop below indexes pipes by the number of rows.
  ASSERT_EQ(pipes.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(pipes[i].find("size_in")->asString(), rows[i].size);
}

// Leaving --pool out and giving --pool 0 are different: the first serves the kept pool, the second
// none. The pump head must appear in the first run for its absence in the second to prove
// anything. The blank ending "pool record: 1 " keeps a record such as 10 from matching.
TEST_F(PlantCommand, TextNamesThePoolAndTheSectionsAndPoolZeroServesNone) {
  Outcome o = run({"plant", "--data", data(), "--project", "1", "--settings", settings()});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* part :
       {"pool record: 1 ", "boiler and its loads", "pool pump head", "tank volume", "main pipes", "floor 0"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
  o = run({"plant", "--data", data(), "--project", "1", "--pool", "0", "--settings", settings()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("pool record: none"), std::string::npos);
  EXPECT_EQ(o.out.find("pool pump head"), std::string::npos);
}

// The whole of stderr is compared, command prefix and line end included, so a second line would
// fail. Output must be empty, as the run throws before anything is printed.
TEST_F(PlantCommand, RefusalsAreOneEnglishLine) {
  struct Case {
    Args args;
    const char* line;
  };
  const Case cases[] = {
      {{"--project", "1", "--pool", "5"}, "garma-cli plant: pool record 5 is not in Gozaresh1.DB\n"},
      {{"--project", "8"}, "garma-cli plant: project 8 is not in Bank1.DB\n"},
  };
  for (const Case& c : cases) {
    Args args = {"plant", "--data", data(), "--settings", settings()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.line);
    EXPECT_TRUE(o.out.empty());
  }
}

#if GARMA_WITH_BOOKLET
// "N pages" of garma-cli booklet's line.
int pagesOf(const std::string& line) {
  // stoi stops at the first character after the digits, so "x.pdf: 12 pages" gives 12. Without a
  // ": " the result is -1.
  const std::size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::stoi(line.substr(colon + 2));
}

// Both runs write the same PDF path, the second over the first, as only the printed page counts
// are compared. Should neither line have a count, the test still fails: -1 is not -1 + 1 = 0.
TEST_F(PlantCommand, BookletWithThePlantPageHasOnePageMore) {
  const std::string pdf = (*root_ / "booklet.pdf").string();
  const Outcome without = run({"booklet", "--data", data(), "--project", "1", "--pdf", pdf, "--settings", settings()});
  ASSERT_EQ(without.status, 0) << without.err;
  const Outcome with =
      run({"booklet", "--data", data(), "--project", "1", "--plant", "--pdf", pdf, "--settings", settings()});
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(pagesOf(with.out), pagesOf(without.out) + 1) << with.out;
}
#endif

}  // namespace
}  // namespace cli
