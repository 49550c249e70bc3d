// What a data-entry page reaches outside its own subsystem: the exit confirmation, the
// help window, the dictionary and the units table (F10, F11) and the program launcher
// (F12). The program wires these when it creates its windows; a link left empty is a
// window that does not exist yet, and its key does nothing.
//
// Who: user-interface thread only.
#pragma once

#include <QString>
#include <functional>

namespace shell {

struct PageLinks {
  // The exit confirmation (whose "yes" ends the program).
  std::function<void()> exitConfirmation;
  // The help window on its page about creating and editing data, scrolled to the top.
  std::function<void()> help;
  // The dictionary of terms and the units conversion table, modally.
  std::function<void()> dictionary;
  std::function<void()> unitsTable;
  // Starts PROGRAM and waits until it ends; empty = sys::launchProgram. Throws
  // sys::LaunchError when it cannot be started.
  std::function<void(const QString& program)> launch;
};

// The keys every data-entry page handles alike: F1 help, F10 dictionary, F11 units
// table, F12 the calculator program "Vidiv.exe" of DATA_FOLDER, waited for. Returns true
// when KEY is one of them (taken even when its window does not exist yet).
bool commonPageKey(int key, const PageLinks& links, const QString& dataFolder);

// The calculator program F12 starts.
QString calculatorProgram(const QString& dataFolder);

}  // namespace shell
