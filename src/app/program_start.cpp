#include "app/program_start.h"

#include "app/main_window.h"
#include "app/relocation_window.h"
#include "booklet/ui/booklet_window.h"
#include "entry/ui/city_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/space_page.h"
#include "entry/ui/u_value_calculator.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "plant/ui/plant_window.h"
#include "platform/ui/appearance.h"
#include "platform/ui/error_message.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "shell/confirmation_window.h"
#include "shell/help_window.h"
#include "shell/picture_windows.h"
#include "store/data_module.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"
#include "store/user_names.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

namespace app {

namespace {

tools::ThemeLinks themeLinks(Program& program);
void showModalIfThere(ui::Form* window);

// A new window: `program.X = program.own(std::make_unique<TX>(what it needs));`
// in its place of the order, then its links in wireWindows.
void createInOrder(Program& program) {
  store::TDM1& dm = *program.DM1;
  program.Form1 = program.own(std::make_unique<TForm1>(program));                        // 1
  program.Form2 = program.own(std::make_unique<entry::TForm2>(dm));                      // 2
  program.Form3 = program.own(std::make_unique<shell::TForm3>(store::exitCursors(dm)));  // 3
  program.Form4 = program.own(std::make_unique<entry::TForm4>(dm));                      // 4
  program.Form5 = program.own(std::make_unique<entry::TForm5>(dm, *program.Form2));      // 5
  program.Form8 = program.own(std::make_unique<entry::TForm8>(dm));                      // 6
  program.Form9 = program.own(std::make_unique<entry::TForm9>(dm));                      // 7
  program.Form10 = program.own(std::make_unique<entry::TForm10>(dm));                    // 8
  program.Form11 = program.own(std::make_unique<tools::TForm11>());                      // 9
  program.Form17 = program.own(std::make_unique<store::TForm17>(dm, *program.Form3));    // 11
  program.Form15 = program.own(std::make_unique<tools::TForm15>(dm));                    // 12
  program.Form16 = program.own(std::make_unique<store::TForm16>(dm, *program.Form3));    // 13
  program.Form13 = program.own(std::make_unique<booklet::TForm13>(dm));                  // 15
  program.ModifyAliaz =
      program.own(std::make_unique<TModifyAliaz>(dm, program.settings(), program.folders.dataHome));  // 16
  program.FormColor = program.own(std::make_unique<tools::TFormColor>(themeLinks(program)));          // 17
  program.FormFont = program.own(std::make_unique<tools::TFormFont>(themeLinks(program)));            // 18
  program.Sokhan = program.own(std::make_unique<shell::TSokhan>());                                   // 19
  program.FormHelp = program.own(std::make_unique<shell::TFormHelp>());                               // 20
  program.FPool = program.own(std::make_unique<pool::TFPool>(dm));                                    // 21
  // 22, the pool report, is made by each preview from its record.
  program.Form6 = program.own(std::make_unique<pool::TForm6>(dm));         // 23
  program.DarBareMa = program.own(std::make_unique<shell::TDarBareMa>());  // 24

  // Windows the program has beyond its first ones.
  program.FormPlant = program.own(std::make_unique<plant::PlantWindow>(dm));
}

// Every window has been created: each gets what it reaches of the others.
void wireWindows(Program& program) {
  const auto closeMainWindow = [&program] { program.Form1->close(); };
  program.Form3->closeMainWindow = closeMainWindow;
  program.ModifyAliaz->closeMainWindow = closeMainWindow;
  // The main window's title-bar button asks as "خروج" does, always in the exit mode.
  program.Form1->askToLeave = [&program] {
    program.Form3->Mode = QString();
    program.Form3->showModal();
  };

  // The booklet window: Escape and "خروج" ask to leave; the default logo beside the program
  // (in a build tree), or with its shipped files once installed (share/garma).
  program.Form13->exitConfirmation = [&program] { showModalIfThere(program.Form3); };
  program.Form13->programFolder = program.folders.shippedFolder;

  // Page 1 and its aids; pages 2, 3 and 4, each opening the next ("صفحه بعد").
  program.Form2->setLinks(entryLinks(program));
  program.Form2->setAidWindows(program.Form4, program.Form5);
  program.Form8->setLinks(entryLinks(program));
  program.Form9->setLinks(entryLinks(program));
  program.Form10->setLinks(entryLinks(program));
  program.Form10->setCalculator(program.Form4);
  program.Form2->setNextPage([&program] { program.Form8->showModal(); });
  program.Form8->setNextPage([&program] { program.Form9->showModal(); });
  program.Form9->setNextPage([&program] { program.Form10->showModal(); });
  // "صفحه اصلي" on page 4: pages 3, 2 and 1 close behind it.
  program.Form10->setMainPage([&program] {
    program.Form9->close();
    program.Form8->close();
    program.Form2->close();
  });

  // The pool windows.
  program.FPool->setLinks(entryLinks(program));
  program.Form6->exitConfirmation = [&program] { showModalIfThere(program.Form3); };
  program.Form6->programFolder = program.folders.shippedFolder;
  program.FormPlant->exitConfirmation = [&program] { showModalIfThere(program.Form3); };

  // Leaving the deletion window, and closing the copy window after a floor copy,
  // rebuild the indexes without the menu's message.
  const auto rebuild = [&program] { program.Form1->bazsazidade(); };
  program.Form16->rebuildIndexes = rebuild;
  program.Form17->rebuildIndexes = rebuild;

  // The theme of every open window changes at once.
  program.EamalColor = [&program] {
    applyShellColors(program);
    program.Form15->applyColors(program.colorTheme);
  };
  program.EamalFont = [&program] {
    const QString screen = QString::fromStdString(program.fontTheme.screen);
    program.Form2->applyScreenFont(screen);
    program.Form4->applyScreenFont(screen);
    program.Form8->applyScreenFont(screen);
    program.Form9->applyScreenFont(screen);
    program.Form10->applyScreenFont(screen);
    program.Form13->applyFonts(program.fontTheme);
    program.Form16->applyScreenFont(screen);
    program.Form17->applyFonts(program.fontTheme);
  };
}

// What the colour and font windows reach: the live themes, the operations that apply
// them (read when called, so they are the complete ones wireWindows makes), the data
// module and the session password.
tools::ThemeLinks themeLinks(Program& program) {
  tools::ThemeLinks links;
  links.colors = &program.colorTheme;
  links.fonts = &program.fontTheme;
  links.EamalColor = [&program] { program.EamalColor(); };
  links.EamalFont = [&program] { program.EamalFont(); };
  links.dm = program.DM1.get();
  links.password = [&program] { return program.settings().sessionPassword().toStdString(); };
  return links;
}

// A window shown modally through a link, when it exists.
void showModalIfThere(ui::Form* window) {
  if (window) window->showModal();
}

}  // namespace

void createWindows(Program& program) {
  // Error boxes name the data folder's tables and fields as the person knows them.
  ui::setErrorNames({[](const std::string& table) { return QString::fromStdString(store::tableTitle(table)); },
                     [](const std::string& table, const std::string& field) {
                       return QString::fromStdString(store::fieldTitle(table, field));
                     }});
  createInOrder(program);
  wireWindows(program);
}

shell::PageLinks entryLinks(Program& program) {
  shell::PageLinks links;
  links.exitConfirmation = [&program] { showModalIfThere(program.Form3); };
  links.help = [&program] {
    shell::TFormHelp* help = program.FormHelp;
    if (!help) return;
    help->setActivePage(1);
    help->setWindowTitle(shell::TFormHelp::kEntryCaption);
    help->setScrollPosition(1, 0);
    help->showModal();
  };
  links.dictionary = [&program] { showModalIfThere(program.Form15); };
  links.unitsTable = [&program] { showModalIfThere(program.Form11); };
  return links;
}

void applyShellColors(Program& program) {
  if (program.ModifyAliaz) program.ModifyAliaz->applyColors(program.colorTheme);
  if (program.Form16) program.Form16->applyColors(program.colorTheme);
  if (program.Form17) program.Form17->applyColors(program.colorTheme);
  if (program.Form13) program.Form13->applyColors(program.colorTheme);

  using shell::ThemeGroup;
  using shell::ThemeRole;
  auto color = [&program](ThemeRole role) { return ui::colorFromStored(program.colorTheme.at(ThemeGroup::V, role)); };
  const shell::GroupColors entryColors{color(ThemeRole::Win), color(ThemeRole::Bktext), color(ThemeRole::Text),
                                       color(ThemeRole::Menu), color(ThemeRole::TextMenu)};
  if (program.Form2) program.Form2->applyColors(entryColors);
  if (program.Form4) program.Form4->applyColors(entryColors);
  if (program.Form8) program.Form8->applyColors(entryColors);
  if (program.Form9) program.Form9->applyColors(entryColors);
  if (program.Form10) program.Form10->applyColors(entryColors);
}

}  // namespace app
