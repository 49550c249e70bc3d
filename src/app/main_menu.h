// The main menu: its items (name, caption, place in the tree) and what each
// command does, in one table. A command either runs a handler or shows one of
// the program's windows modally; a command whose handler is missing, or whose
// window the program does not have yet, is disabled. Bringing in a window is
// therefore one line: its member in Program (created at start), or its
// handler in the row below.
//
// User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "app/program.h"

class QMenuBar;
class QWidget;

namespace app {

struct MenuCommand {
  const char* name;                               // "N19"; the item's object name
  QString caption;                                // as shown, blanks included
  const char* parent;                             // "" = on the bar
  void (*run)(Program&) = nullptr;                // what the command does ...
  ui::Form* (*window)(const Program&) = nullptr;  // ... or the window it shows modally
};

// The window a Program member holds, for a row of the menu table:
// `&windowOf<&Program::Form13>`.
template <auto member>
ui::Form* windowOf(const Program& program) {
  return program.*member;
}

// Every item, in menu order (a sub-menu's items follow it).
const std::vector<MenuCommand>& menuCommands();

// Whether `command` can run in `program` (sub-menus always can).
bool commandAvailable(const MenuCommand& command, const Program& program);

// Runs `command` (a handler, or the modal window).
void runCommand(const MenuCommand& command, Program& program);

// Builds the menu bar for `owner`: right to left, painted by DrawItem, each
// command connected through ui::guard; the enabled state of a menu's items is
// checked again each time the menu opens.
QMenuBar* buildMainMenu(QWidget* owner, Program& program);

// Enables the commands that can run now and disables the others.
void refreshMainMenu(QMenuBar* bar, const Program& program);

}  // namespace app
