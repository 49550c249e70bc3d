// Page 1 (TForm2), the U-value calculator (TForm4) and the city window (TForm5) as the
// program creates them at start, each in its place of the creation order, wired to the
// program's shared windows: the exit confirmation (TForm3) and the help window; and the
// menu command that opens page 1.
//
//   program.Form2 = entry::createForm2(program);   // 2
//   program.Form3 = ...                            // 3
//   program.Form4 = entry::createForm4(program);   // 4
//   program.Form5 = entry::createForm5(program);   // 5 (links page 1 to 4 and 5)
//
// Who: user-interface thread only. The windows are owned by the program.
#pragma once

#include "entry/ui/entry_links.h"

namespace app {
class Program;
}
namespace ui {
class Form;
}

namespace entry {

ui::Form* createForm2(app::Program& program);
ui::Form* createForm4(app::Program& program);
// Needs page 1 and the calculator created before it.
ui::Form* createForm5(app::Program& program);

// The links of a data-entry page to the program's windows: the exit confirmation, the
// help window on its page about creating and editing data. (The dictionary and the units
// table are linked once they are part of the program.)
EntryLinks programLinks(app::Program& program);

// The menu command "ايجاد و ويرايش ": the project cursor opened, page 1's city list
// filled from shahrg.db, page 1 shown modally.
void N28Click(app::Program& program);

// The data-entry windows painted with the live colour theme's group of the data-entry
// windows, and given the live screen font (part of what EamalColor and EamalFont do).
void paintEntryWindows(app::Program& program);
void fontEntryWindows(app::Program& program);

}  // namespace entry
