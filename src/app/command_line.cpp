/*
 * Scans the arguments in order and lets the first help or version word decide: its text goes to
 * the given stream and 0 comes back as the exit status, while a command line without such a word
 * gives nullopt.
 */
#include "app/command_line.h"

#include <string_view>

namespace app {

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out) {
  // Starts at 1 because argv[0] holds the program's own name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--version") {
      out << "garma " << GARMA_VERSION << "\n";
      return 0;
    }
    if (word == "--help" || word == "-h") {
      out << "usage: garma [--help] [--version]\n\n"
             "Heating-load design of hot-water heating systems, with its calculation booklet\n"
             "and an indoor-pool calculation; Persian interface, imperial units. Opens the main\n"
             "window on the data folder of the settings, on the first start the shipped demo\n"
             "folder. Needs a display; without one, garma-cli calculates and prints\n"
             "(garma-cli --help).\n\n"
             "  --help     this text\n"
             "  --version  the version\n";
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace app
