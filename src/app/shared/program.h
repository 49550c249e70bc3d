// The running program: the windows created at start, the data module, the
// program's folders and settings and the live themes, in one place every
// window can reach (the windows call each other by these names).
//
// Windows are created once, in a fixed order, by the program's start (see
// src/app/program_start.h) and live until the Program is destroyed, before the
// application object. A window that is not part of the program yet has a null
// pointer here; the main menu disables the commands that need it.
//
// Windows are held as ui::Form*; a window that needs another one's own
// handlers casts to its class (static_cast<TForm3*>(program.Form3)).
//
// Who: the user-interface thread only.
#pragma once

#include "app/shared/live_theme.h"
#include "platform/db/session.h"
#include "platform/sys/folders.h"
#include "platform/sys/settings.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace db {
class Dataset;
}
namespace store {
class TDM1;
}
namespace ui {
class Form;
}

namespace app {

class Program {
 public:
  // `settings` holds the data-folder key and the session password.
  Program(sys::ProgramFolders folders, std::unique_ptr<sys::Settings> settings);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const sys::ProgramFolders folders;
  sys::Settings& settings() { return *settings_; }

  db::Session Session;
  // The data module (created tenth, after the first nine windows).
  std::unique_ptr<store::TDM1> DM1;

  // The windows, by the names the program gives them. Null until created.
  ui::Form* Form1 = nullptr;        // TForm1, main window
  ui::Form* Form2 = nullptr;        // TForm2, page 1: project and building data
  ui::Form* Form3 = nullptr;        // TForm3, exit and delete confirmation
  ui::Form* Form4 = nullptr;        // TForm4, material U-value calculator
  ui::Form* Form5 = nullptr;        // TForm5, city climate data
  ui::Form* Form8 = nullptr;        // TForm8, page 2: units
  ui::Form* Form9 = nullptr;        // TForm9, page 3: spaces
  ui::Form* Form10 = nullptr;       // TForm10, page 4: walls
  ui::Form* Form11 = nullptr;       // TForm11, units conversion table
  ui::Form* Form17 = nullptr;       // TForm17, plan copy, backup and restore
  ui::Form* Form15 = nullptr;       // TForm15, dictionary
  ui::Form* Form16 = nullptr;       // TForm16, plan deletion (not modal)
  ui::Form* Form13 = nullptr;       // TForm13, booklet window
  ui::Form* ModifyAliaz = nullptr;  // TModifyAliaz, data folder relocation
  ui::Form* FormColor = nullptr;    // TFormColor, colour theme
  ui::Form* FormFont = nullptr;     // TFormFont, font theme
  ui::Form* Sokhan = nullptr;       // TSokhan, a word with the user
  ui::Form* FormHelp = nullptr;     // TFormHelp, help window
  ui::Form* FPool = nullptr;        // TFPool, pool data
  ui::Form* Form6 = nullptr;        // TForm6, pool calculation and print
  ui::Form* DarBareMa = nullptr;    // TDarBareMa, about

  // Cursors outside the data module that hold the building tables open (the
  // booklet report's own); the index rebuild closes them first.
  std::vector<db::Dataset*> reportCursors;

  // The live colour and font themes, filled at the first valid start.
  ColorTheme colorTheme;
  FontTheme fontTheme;

  // Apply the live themes to the windows (what EamalColor and EamalFont of
  // the theme windows do). Until those windows exist: the shell's own windows
  // that take theme colours.
  std::function<void()> EamalColor;
  std::function<void()> EamalFont;

  // Ends the program (the main window was closed). Quits the event loop
  // unless a test put something else here.
  std::function<void()> endProgram;

  // Takes ownership of a window created at start; windows are destroyed in
  // the reverse order, and all of them before the data module.
  template <class W>
  W* own(std::unique_ptr<W> window) {
    W* raw = window.get();
    owned_.push_back(std::move(window));
    return raw;
  }

 private:
  std::unique_ptr<sys::Settings> settings_;
  std::vector<std::unique_ptr<QWidget>> owned_;
};

}  // namespace app
