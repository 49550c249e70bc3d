// Starting another program: the calculator behind F12 and the pump-selection
// program of the menu.
//
// launchProgram starts `path` with the caller's environment and current
// folder. With `wait` it blocks the calling thread until the program ends (the
// calling window does not respond meanwhile, by design) and returns its exit
// code; without it, it returns 0 at once and the program runs on its own.
//
// A program that cannot be started raises LaunchError with the text
//   "Failed to excecute program<path>.Error cod <code>"
// (wording kept as users know it), where <code> is the operating system's error
// number: 2 for a missing file on both Windows and POSIX systems.
#pragma once

#include <QString>
#include <stdexcept>

namespace sys {

class LaunchError : public std::runtime_error {
 public:
  LaunchError(const QString& path, int code);
  int code() const { return code_; }

 private:
  int code_;
};

// How the started program's window is shown; the program always asks Normal.
enum class ShowMode { Hidden = 0, Normal = 1 };

// Starts `path` with the arguments in `commandLine` (split like a shell, "" =
// none). Returns the exit code when waiting (a program ended by a signal
// returns 128 + the signal number; a failed wait returns 0), else 0.
int launchProgram(const QString& path, bool wait, ShowMode show = ShowMode::Normal,
                  const QString& commandLine = QString());

}  // namespace sys
