// The program's start: the data module exists already (made with the Program);
// every window is created once, in the program's fixed order, and then the
// windows are wired to each other, all in program_start.cpp. No window looks
// another one up: each is handed, at start, the typed pointers or the callbacks
// (shell::PageLinks) it needs. Nothing touches the data module's tables while
// the windows are being created. The main window is the first one created.
//
//   1 TForm1   main window               13 TForm16    plan deletion
//   2 TForm2   page 1                    14 TReport2   booklet report
//   3 TForm3   confirmation              15 TForm13    booklet window
//   4 TForm4   U-value calculator        16 TModifyAliaz data folder relocation
//   5 TForm5   city climate data         17 TFormColor colour theme
//   6 TForm8   page 2                    18 TFormFont  font theme
//   7 TForm9   page 3                    19 TSokhan    a word with the user
//   8 TForm10  page 4                    20 TFormHelp  help
//   9 TForm11  units conversion table    21 TFPool     pool data
//  10 TDM1     data module (made first)  22 TPoolReport pool report
//  11 TForm17  copy, backup and restore  23 TForm6     pool calculation
//  12 TForm15  dictionary                24 TDarBareMa about
//
// Windows the program does not have yet are left out in their place.
#pragma once

#include "app/program.h"
#include "shell/page/page_links.h"

namespace app {

// Creates the windows into `program` and wires them.
void createWindows(Program& program);

// The links every data-entry page gets: Escape / "خروج" the exit confirmation,
// F1 the help window on its page about creating and editing data, F10 the
// dictionary, F11 the units table (each a no-op while its window does not exist).
shell::PageLinks entryLinks(Program& program);

// What the program's windows are by default coloured with until the theme
// windows take over EamalColor: group J on the relocation, deletion and copy windows,
// group G on the booklet window and the deletion window's grids, and the data-entry
// windows' group V.
void applyShellColors(Program& program);

}  // namespace app
