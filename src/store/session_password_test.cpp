/*
 * Checks the INI reader and the order of the two settings files on real files in a temporary
 * folder, which the fixture makes before each test and removes after it.
 */
#include "store/session_password.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace store {
namespace {

namespace fs = std::filesystem;

// Points XDG_CONFIG_HOME at an empty folder, so the settings of whoever runs the tests cannot
// change the results.
class SessionPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("garma-store-pw-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "config");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, since the setenv below may invalidate the pointer. hadConfig_ tells an unset
    // variable from an empty one, so TearDown can restore either.
    if (old) oldConfig_ = old;
    hadConfig_ = old != nullptr;
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  void TearDown() override {
    if (hadConfig_) setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read.
  void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

  fs::path dir_;
  std::string oldConfig_;
  bool hadConfig_ = false;
};

TEST_F(SessionPasswordTest, IniValuesOfTheGeneralSectionOnly) {
  // The value in [Other] is skipped; the one in [General] matches despite its lower case, and
  // loses its blanks, carriage return and quotes.
  write(dir_ / "a.ini",
        "; comment\n"
        "Top = first\n"
        "[Other]\n"
        "SessionPassword=wrong\n"
        "[General]\n"
        "sessionpassword = \"11111\"\r\n");
  EXPECT_EQ(iniValue((dir_ / "a.ini").string(), "SessionPassword"), "11111");
  EXPECT_EQ(iniValue((dir_ / "a.ini").string(), "Top"), "first");
  EXPECT_EQ(iniValue((dir_ / "a.ini").string(), "Path"), std::nullopt);
  EXPECT_EQ(iniValue((dir_ / "missing.ini").string(), "Path"), std::nullopt);
}

TEST_F(SessionPasswordTest, UserValueOverridesTheShippedOne) {
  const std::string bin = (dir_ / "bin").string();
  EXPECT_EQ(sessionPassword(bin), std::nullopt);
  write(dir_ / "bin" / "garma.ini", "[General]\nSessionPassword=22222\n");
  EXPECT_EQ(sessionPassword(bin), "22222");
  write(dir_ / "config" / "ZAVI.conf", "[General]\nPath=/data\nSessionPassword=\n");
  EXPECT_EQ(sessionPassword(bin), "22222") << "an empty user value does not hide the shipped one";
  write(dir_ / "config" / "ZAVI.conf", "[General]\nSessionPassword=33333\n");
  EXPECT_EQ(sessionPassword(bin), "33333");
}

}  // namespace
}  // namespace store
