// garma-cli booklet and calc --csv, run as a user runs them on the demo data folder.
// (Built with the Qt layers only, as the booklet command is.)
#if GARMA_WITH_BOOKLET
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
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

// Runs the command inside the test process. Only what is written to the two streams passed in is
// captured here; text sent straight to std::cerr is not.
Outcome run(const Args& args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Returns the command's standard output; a command that prints nothing or cannot be started gives
// "", and its exit status is not looked at.
std::string shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// Binary mode keeps the byte-order mark and line ends as they are on disk.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own newly made demo data folder and settings file under one root, removed
// afterwards. The process id in the name keeps test processes running at the same time apart, and
// remove_all clears what an earlier run with the same id left behind.
class BookletCommand : public ::testing::Test {
 protected:
  BookletCommand() : root(fs::temp_directory_path() / ("garma-cli-booklet-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // mkdata is run with them.
    std::ofstream(root / "test.ini") << "[General]\nSessionPassword=97531\n";
    const Outcome made = run({"mkdata", data(), "--demo", "--settings", settings()});
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_EQ(made.status, 0) << made.err;
  }
  ~BookletCommand() override { fs::remove_all(root); }
  std::string data() const { return (root / "DataBase").string(); }
  std::string settings() const { return (root / "test.ini").string(); }
  fs::path root;
};

// The expected load is not written into the test: it is taken from calc's JSON for the same
// project and rotation, then looked for in both the booklet's printed line and the text of its
// PDF.
TEST_F(BookletCommand, WritesThePdfWithTheTypedTextsAndTheLoadsOfCalc) {
  const std::string pdf = (root / "b.pdf").string();
  const Outcome b = run({"booklet", "--data", data(), "--project", "1", "--company", "Acme Heating 7.5", "--rotation",
                         "90", "--pdf", pdf, "--settings", settings()});
  ASSERT_EQ(b.status, 0) << b.err;
  const Outcome calc =
      run({"calc", "--data", data(), "--project", "1", "--rotation", "90", "--json", "--settings", settings()});
  ASSERT_EQ(calc.status, 0) << calc.err;
  const std::string load = common::parseJson(calc.out).find("load_text")->asString();
  EXPECT_NE(b.out.find("building load " + load), std::string::npos) << b.out;
  const std::string text = shell("pdftotext -enc UTF-8 '" + pdf + "' -");
  EXPECT_NE(text.find(load), std::string::npos);
  EXPECT_NE(text.find("Acme Heating 7.5"), std::string::npos) << "the typed company, decimal point kept";
  // Text extracted from a PDF may hold Arabic presentation forms; compatibility normalization
  // folds them into the plain letters that the literal is typed in.
  const QString persian = QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(persian.contains(QStringLiteral("چرخش پلان"))) << "the rotation line";
}

// The booklet command writes the logo warning to std::cerr itself, so run() does not see it and
// the process's stderr is captured around both runs. The warnings are compared as one string,
// which also fixes their order: booklet first, then pool.
TEST_F(BookletCommand, AnUnreadableLogoIsReportedInEnglishAndTheBookletWritten) {
  std::ofstream(root / "logo.png") << "not a picture";
  const std::string pdf = (root / "b.pdf").string(), logo = (root / "logo.png").string();
  ::testing::internal::CaptureStderr();
  const Outcome b =
      run({"booklet", "--data", data(), "--project", "1", "--logo", logo, "--pdf", pdf, "--settings", settings()});
  const Outcome p = run({"pool", "--data", data(), "--project", "1", "--logo", logo, "--pdf", (root / "p.pdf").string(),
                         "--settings", settings()});
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(warnings, "garma-cli booklet: the logo " + logo + " cannot be read; the booklet is made without it\n" +
                          "garma-cli pool: the logo " + logo + " cannot be read; the pool report is made without it\n");
  // Status 1 is a run that failed and 2 a wrong command line, so these two cases must not give the
  // same number.
  EXPECT_EQ(run({"booklet", "--data", data(), "--project", "99", "--pdf", pdf, "--settings", settings()}).status, 1)
      << "a missing project fails";
  EXPECT_EQ(run({"booklet", "--data", data(), "--project", "1", "--settings", settings()}).status, 2)
      << "--pdf is required";
}

TEST_F(BookletCommand, PdfDashIsStandardOutputAndHoldsThePdfAlone) {
  const std::string file = (root / "b.pdf").string();
  const Outcome toFile = run({"booklet", "--data", data(), "--project", "1", "--pdf", file, "--settings", settings()});
  const Outcome toOut = run({"booklet", "--data", data(), "--project", "1", "--pdf", "-", "--settings", settings()});
  ASSERT_EQ(toOut.status, 0) << toOut.err;
  EXPECT_FALSE(fs::exists(root / "-")) << "no file named -";
  // rfind with position 0 can match only at the start, which makes this a starts-with test.
  EXPECT_EQ(toOut.out.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_EQ(toOut.out.substr(toOut.out.size() - 6), "%%EOF\n") << "nothing printed after the PDF";
  // Compares the sizes only, not the bytes.
  EXPECT_EQ(toOut.out.size(), fs::file_size(file)) << "the same booklet as the file";
  EXPECT_NE(toFile.out.find(" pages, building load "), std::string::npos) << toFile.out;

  const Outcome pool = run({"pool", "--data", data(), "--project", "1", "--pdf", "-", "--settings", settings()});
  ASSERT_EQ(pool.status, 0) << pool.err;
  EXPECT_EQ(pool.out.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_EQ(pool.out.substr(pool.out.size() - 6), "%%EOF\n") << "the listing is left out";
  const Outcome both =
      run({"pool", "--data", data(), "--project", "1", "--pdf", "-", "--json", "--settings", settings()});
  // The JSON and the PDF would both claim standard output, so the pair is refused as a usage
  // error.
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--pdf - puts the report on standard output"), std::string::npos) << both.err;
}

// calc opens and writes both schedule files before committing either. The walls file's failure
// therefore has to surface before the spaces file is committed, or the earlier rooms.csv would
// already be replaced.
TEST_F(BookletCommand, AFailedScheduleLeavesTheEarlierFilesAsTheyWere) {
  const fs::path csv = root / "rooms.csv";
  std::ofstream(csv) << "the earlier schedule\n";
  fs::create_directories(root / "rooms_walls.csv");  // the walls cannot go where a folder is
  const Outcome c = run({"calc", "--data", data(), "--project", "1", "--csv", csv.string(), "--settings", settings()});
  EXPECT_EQ(c.status, 1);
  EXPECT_NE(c.err.find("cannot write " + (root / "rooms_walls.csv").string() + ": "), std::string::npos) << c.err;
  EXPECT_EQ(slurp(csv), "the earlier schedule\n") << "neither file is put in place unless both are written";
  // The four entries are test.ini, DataBase, rooms.csv and the rooms_walls.csv folder; a leftover
  // temporary file would make five.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 4) << "no temporary file left";
}

TEST_F(BookletCommand, CalcCsvWritesSpacesAndWallsBesideThem) {
  const fs::path csv = root / "rooms.csv";
  const Outcome c = run({"calc", "--data", data(), "--project", "1", "--csv", csv.string(), "--settings", settings()});
  ASSERT_EQ(c.status, 0) << c.err;
  const std::string spaces = slurp(csv), walls = slurp(root / "rooms_walls.csv");
  EXPECT_EQ(spaces.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
  auto rows = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  // Counts line ends: 1 + 37 = 38 for the spaces and 1 + 91 = 92 for the walls. The figures belong
  // to the demo project, so changing its rooms or walls changes them.
  EXPECT_EQ(rows(spaces), 1 + 37);
  EXPECT_EQ(rows(walls), 1 + 91);
  // The folder "no" does not exist, and the command must fail rather than report success without a
  // schedule.
  EXPECT_NE(run({"calc", "--data", data(), "--project", "1", "--csv", (root / "no" / "x.csv").string(), "--settings",
                 settings()})
                .status,
            0);
}

}  // namespace
}  // namespace cli

#endif  // GARMA_WITH_BOOKLET
