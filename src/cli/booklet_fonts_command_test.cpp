// garma-cli booklet prints in the data folder's font theme, as the program's preview
// does: the faces embedded in its PDF follow BankFont.DB's print and print-title fonts.
// (Built with the Qt layers only, as the booklet command is.)
#if GARMA_WITH_BOOKLET
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "platform/db/session.h"
#include "store/data_module.h"
#include "tools/themes.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

std::string shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST(BookletFontsCommand, ThePdfTakesTheStoredPrintFonts) {
  if (shell("command -v pdffonts").empty()) GTEST_SKIP() << "poppler-utils not installed";
  const fs::path root = fs::temp_directory_path() / ("garma-cli-booklet-fonts-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string password = "97531";
  std::ofstream(root / "test.ini") << "[General]\nSessionPassword=" << password << "\n";
  const std::string data = (root / "DataBase").string(), settings = (root / "test.ini").string();
  std::ostringstream out, err;
  ASSERT_EQ(runCli({"mkdata", data, "--demo", "--settings", settings}, out, err), 0) << err.str();

  auto fontsOfBooklet = [&](const char* name) {
    const std::string pdf = (root / name).string();
    std::ostringstream o, e;
    EXPECT_EQ(runCli({"booklet", "--data", data, "--project", "1", "--pdf", pdf, "--settings", settings}, o, e), 0)
        << e.str();
    return shell("pdffonts '" + pdf + "'");
  };
  const std::string shipped = fontsOfBooklet("shipped.pdf");
  EXPECT_NE(shipped.find("Titr"), std::string::npos) << shipped;

  {
    db::Session session;
    store::TDM1 DM1(session);
    DM1.setDataFolder(data);
    tools::saveFonts(DM1, password, {"mitra", "Zar", "mitra"});
  }
  // "Zar" is drawn with Noto Naskh Arabic and "mitra" with Nazli (platform/fonts).
  const std::string themed = fontsOfBooklet("themed.pdf");
  EXPECT_NE(themed.find("NotoNaskhArabic"), std::string::npos) << themed;
  EXPECT_NE(themed.find("Nazli"), std::string::npos) << themed;
  EXPECT_EQ(themed.find("Titr"), std::string::npos) << themed;
  fs::remove_all(root);
}

}  // namespace
}  // namespace cli
#endif  // GARMA_WITH_BOOKLET
