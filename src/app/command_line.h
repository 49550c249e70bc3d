// The few words the program answers before it needs a display: --help (-h) and
// --version print and end the program, so they work on a machine without a screen
// (where starting the windows would abort). Every other argument goes to Qt.
#pragma once

#include <optional>
#include <ostream>

namespace app {

// The exit status when ARGV asks for help or the version (after printing to OUT);
// nothing when the program should start its windows.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace app
