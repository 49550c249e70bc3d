/*
 * Builds page 1, the calculator and the city window for the program, links them to its other
 * windows, and passes the live theme and font on. Each create function gives ownership to the
 * program and returns a plain pointer for the caller to store in the matching window field. Later
 * functions read those fields back and cast them, so a field must hold the type its create
 * function made.
 */
#include "entry/ui/entry_windows.h"

#include "app/shared/help_window.h"
#include "app/shared/program.h"
#include "entry/ui/city_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/ui/appearance.h"

#include <memory>

namespace entry {

namespace {

// The module is looked up at each call, so DM1 must be set whenever a window asks for it.
DataModuleRef programDataModule(app::Program& program) {
  return [&program]() -> store::TDM1& { return *program.DM1; };
}

QColor themeColor(const app::Program& program, app::ThemeRole role) {
  return ui::colorFromStored(program.colorTheme.at(app::ThemeGroup::V, role));
}

}  // namespace

// Each link looks up its window when it runs, because page 1 gets its links before Form3 exists; a
// missing window makes the link do nothing.
EntryLinks programLinks(app::Program& program) {
  EntryLinks links;
  links.exitConfirmation = [&program] {
    if (program.Form3) program.Form3->showModal();
  };
  links.help = [&program] {
    auto* help = static_cast<app::TFormHelp*>(program.FormHelp);
    if (!help) return;
    help->setActivePage(1);
    help->setWindowTitle(app::TFormHelp::kEntryCaption);
    help->setScrollPosition(1, 0);
    help->showModal();
  };
  return links;
}

ui::Form* createForm2(app::Program& program) {
  auto* page = program.own(std::make_unique<TForm2>(programDataModule(program)));
  page->setLinks(programLinks(program));
  return page;
}

ui::Form* createForm4(app::Program& program) {
  return program.own(std::make_unique<TForm4>(programDataModule(program)));
}

// Form4 is read once here, so a calculator stored later would not reach page 1.
ui::Form* createForm5(app::Program& program) {
  auto* page1 = static_cast<TForm2*>(program.Form2);
  auto* cities = program.own(std::make_unique<TForm5>(programDataModule(program), *page1));
  page1->setAidWindows(static_cast<TForm4*>(program.Form4), cities);
  return cities;
}

void N28Click(app::Program& program) {
  if (program.Form2) static_cast<TForm2*>(program.Form2)->showFromMenu();
}

void paintEntryWindows(app::Program& program) {
  using app::ThemeRole;
  const GroupColors colors{themeColor(program, ThemeRole::Win), themeColor(program, ThemeRole::Bktext),
                           themeColor(program, ThemeRole::Text), themeColor(program, ThemeRole::Menu),
                           themeColor(program, ThemeRole::TextMenu)};
  if (program.Form2) static_cast<TForm2*>(program.Form2)->applyColors(colors);
  if (program.Form4) static_cast<TForm4*>(program.Form4)->applyColors(colors);
}

void fontEntryWindows(app::Program& program) {
  const QString screen = QString::fromStdString(program.fontTheme.screen);
  if (program.Form2) static_cast<TForm2*>(program.Form2)->applyScreenFont(screen);
  if (program.Form4) static_cast<TForm4*>(program.Form4)->applyScreenFont(screen);
}

}  // namespace entry
