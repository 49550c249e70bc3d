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

Outcome run(const Args& args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

std::string shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BookletCommand : public ::testing::Test {
 protected:
  BookletCommand() : root(fs::temp_directory_path() / ("garma-cli-booklet-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "test.ini") << "[General]\nSessionPassword=97531\n";
    const Outcome made = run({"mkdata", data(), "--demo", "--settings", settings()});
    EXPECT_EQ(made.status, 0) << made.err;
  }
  ~BookletCommand() override { fs::remove_all(root); }
  std::string data() const { return (root / "DataBase").string(); }
  std::string settings() const { return (root / "test.ini").string(); }
  fs::path root;
};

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
  const QString persian = QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(persian.contains(QStringLiteral("چرخش پلان"))) << "the rotation line";
}

TEST_F(BookletCommand, AnUnreadableLogoIsReportedAndTheBookletWritten) {
  std::ofstream(root / "logo.png") << "not a picture";
  const std::string pdf = (root / "b.pdf").string();
  const Outcome b = run({"booklet", "--data", data(), "--project", "1", "--logo", (root / "logo.png").string(), "--pdf",
                         pdf, "--settings", settings()});
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(run({"booklet", "--data", data(), "--project", "99", "--pdf", pdf, "--settings", settings()}).status, 1)
      << "a missing project fails";
  EXPECT_EQ(run({"booklet", "--data", data(), "--project", "1", "--settings", settings()}).status, 2)
      << "--pdf is required";
}

TEST_F(BookletCommand, CalcCsvWritesSpacesAndWallsBesideThem) {
  const fs::path csv = root / "rooms.csv";
  const Outcome c = run({"calc", "--data", data(), "--project", "1", "--csv", csv.string(), "--settings", settings()});
  ASSERT_EQ(c.status, 0) << c.err;
  const std::string spaces = slurp(csv), walls = slurp(root / "rooms_walls.csv");
  EXPECT_EQ(spaces.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
  auto rows = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  EXPECT_EQ(rows(spaces), 1 + 37);
  EXPECT_EQ(rows(walls), 1 + 91);
  EXPECT_NE(run({"calc", "--data", data(), "--project", "1", "--csv", (root / "no" / "x.csv").string(), "--settings",
                 settings()})
                .status,
            0);
}

}  // namespace
}  // namespace cli

#endif  // GARMA_WITH_BOOKLET
