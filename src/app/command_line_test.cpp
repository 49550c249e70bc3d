// What garma answers without starting its windows: --help and --version.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace app {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
};

// Puts a program name in front, since the scan skips the first argument; answer({}) therefore
// passes an argc of 1.
Outcome answer(std::vector<const char*> words) {
  words.insert(words.begin(), "garma");
  std::ostringstream out;
  const std::optional<int> status = answerCommandLine(static_cast<int>(words.size()), words.data(), out);
  return {status, out.str()};
}

TEST(ProgramCommandLine, HelpAndVersionPrintAndEndWithoutTheWindows) {
  const Outcome version = answer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("garma ") + GARMA_VERSION + "\n");
  const Outcome help = answer({"--help"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only at the very start, so the rest of the help
  // text may change freely.
  EXPECT_EQ(help.out.rfind("usage: garma [--help] [--version]\n", 0), 0u) << help.out;
  EXPECT_EQ(answer({"-platform", "offscreen", "-h"}).out, help.out) << "found among Qt's own arguments";
  // Neither an empty command line nor arguments meant for Qt may end the program or print
  // anything.
  for (const std::vector<const char*>& words : {std::vector<const char*>{}, {"-platform", "offscreen"}}) {
    const Outcome start = answer(words);
    EXPECT_FALSE(start.status.has_value()) << "the windows start";
    EXPECT_EQ(start.out, "");
  }
}

}  // namespace
}  // namespace app
