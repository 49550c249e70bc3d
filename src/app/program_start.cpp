#include "app/program_start.h"

#include "app/main_window.h"
#include "app/shared/confirmation_window.h"
#include "app/shared/help_window.h"
#include "app/shared/picture_windows.h"
#include "app/shared/relocation_window.h"
#include "entry/ui/entry_windows.h"
#include "store/data_module.h"

namespace app {

void createWindows(Program& program) {
  program.Form1 = program.own(std::make_unique<TForm1>(program));          // 1
  program.Form2 = entry::createForm2(program);                             // 2
  program.Form3 = program.own(std::make_unique<TForm3>(program));          // 3
  program.Form4 = entry::createForm4(program);                             // 4
  program.Form5 = entry::createForm5(program);                             // 5
  program.DM1 = std::make_unique<store::TDM1>(program.Session);            // 10
  program.ModifyAliaz = program.own(std::make_unique<TModifyAliaz>(program));  // 16
  program.Sokhan = program.own(std::make_unique<TSokhan>());               // 19
  program.FormHelp = program.own(std::make_unique<TFormHelp>());           // 20
  program.DarBareMa = program.own(std::make_unique<TDarBareMa>());         // 24

  program.EamalColor = [&program] {
    applyShellColors(program);
    entry::paintEntryWindows(program);
  };
  program.EamalFont = [&program] { entry::fontEntryWindows(program); };
}

void applyShellColors(Program& program) {
  if (program.ModifyAliaz) static_cast<TModifyAliaz*>(program.ModifyAliaz)->applyColors(program.colorTheme);
}

}  // namespace app
