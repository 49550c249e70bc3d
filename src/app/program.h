// The running program: the data module, the windows created at start, the
// program's folders and settings and the live themes.
//
// The data module is made first, with the Program; the windows are created
// once, in a fixed order, by the program's start (src/app/program_start.cpp),
// which also hands each window what it needs of the others. A window never
// reaches another through this class: only the start, the main window and the
// menu read it. Windows live until the Program is destroyed, before the data
// module and the application object.
//
// Each window is held by its own class. A window the program does not have yet
// is a null ui::Form* placeholder (the main menu disables its command); whoever
// builds it gives the member its class and creates it in program_start.cpp.
//
// Who: the user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/session.h"
#include "platform/sys/folders.h"
#include "platform/sys/settings.h"
#include "shell/live_theme.h"

class QWidget;

namespace db {
class Dataset;
}
namespace store {
class TDM1;
class TForm16;
class TForm17;
}  // namespace store
namespace ui {
class Form;
}
namespace shell {
class TForm3;
class TFormHelp;
class TSokhan;
class TDarBareMa;
}  // namespace shell
namespace booklet {
class TForm13;
}
namespace entry {
class TForm2;
class TForm4;
class TForm5;
class TForm8;
class TForm9;
class TForm10;
}  // namespace entry
namespace pool {
class TFPool;
class TForm6;
}  // namespace pool
namespace plant {
class PlantWindow;
}
namespace tools {
class TForm11;
class TForm15;
class TFormColor;
class TFormFont;
}  // namespace tools

namespace app {

class TForm1;
class TModifyAliaz;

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
  // The data module, made with the Program (before any window) and never null.
  std::unique_ptr<store::TDM1> DM1;

  // The windows, by the names the program gives them. Null until created.
  TForm1* Form1 = nullptr;                 // main window
  entry::TForm2* Form2 = nullptr;          // page 1: project and building data
  shell::TForm3* Form3 = nullptr;          // exit and delete confirmation
  entry::TForm4* Form4 = nullptr;          // material U-value calculator
  entry::TForm5* Form5 = nullptr;          // city climate data
  entry::TForm8* Form8 = nullptr;          // page 2: units
  entry::TForm9* Form9 = nullptr;          // page 3: spaces
  entry::TForm10* Form10 = nullptr;        // page 4: walls
  tools::TForm11* Form11 = nullptr;        // units conversion table
  store::TForm17* Form17 = nullptr;        // plan copy, backup and restore
  tools::TForm15* Form15 = nullptr;        // dictionary
  store::TForm16* Form16 = nullptr;        // plan deletion, not modal
  booklet::TForm13* Form13 = nullptr;      // booklet window
  TModifyAliaz* ModifyAliaz = nullptr;     // data folder relocation
  tools::TFormColor* FormColor = nullptr;  // colour theme
  tools::TFormFont* FormFont = nullptr;    // font theme
  shell::TSokhan* Sokhan = nullptr;        // a word with the user
  shell::TFormHelp* FormHelp = nullptr;    // help window
  pool::TFPool* FPool = nullptr;           // pool data
  pool::TForm6* Form6 = nullptr;           // pool calculation and print
  shell::TDarBareMa* DarBareMa = nullptr;  // about

  // The plant (boiler, circulators, expansion tank, main pipes), beside the booklet.
  plant::PlantWindow* FormPlant = nullptr;

  // Cursors outside the data module that hold the building tables open (the
  // booklet report's own); the index rebuild closes them first.
  std::vector<db::Dataset*> reportCursors;

  // The live colour and font themes, filled at the first valid start.
  shell::ColorTheme colorTheme;
  shell::FontTheme fontTheme;

  // Apply the live themes to every themed window at once (EamalColor and
  // EamalFont of the theme windows); program_start.cpp makes them.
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
