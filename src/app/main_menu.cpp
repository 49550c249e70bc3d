/*
 * Turns one static table of rows into the main menu and decides from the same rows what a click
 * does. Building walks the table once, making a menu for a row that others name as parent and an
 * action for each other row. A triggered action goes back to its row, tests whether it can run and
 * then runs it; refreshing uses the same test to enable or disable the items. Program is read at
 * each test, not copied, so it must outlive the menu bar, and a window created later becomes
 * usable.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/main_window.h"
#include "app/menu_painting.h"
#include "app/relocation_window.h"
#include "booklet/ui/booklet_window.h"
#include "entry/ui/project_page.h"
#include "plant/ui/plant_window.h"
#include "platform/ui/form.h"
#include "platform/ui/handler.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "shell/picture_windows.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

namespace app {

namespace {

// The copy window in one of its modes, modally; then the main window is the active one
// again, as after every modal window of the menu.
void showCopyWindow(Program& p, store::TForm17::Mode mode) {
  // The mode has to be passed along, which a plain window row cannot do, so the copy rows use
  // handlers and the activation is repeated here.
  p.Form17->showMode(mode);
  if (p.Form1 && p.Form1->isVisible()) p.Form1->activateWindow();
}

}  // namespace

// Built on the first call and kept until the program exits, so the row pointers held by the menu's
// connections stay valid. A parent's row must stand before its children's, because buildMainMenu
// looks the parent up among the menus made so far.
const std::vector<MenuCommand>& menuCommands() {
  // clang-format off
  static const std::vector<MenuCommand> table = {
    {"N1",        QStringLiteral("منوي اصلي"), ""},
    {"N3",        QStringLiteral("اطلاعات فضا"), "N1"},
    {"N28",       QStringLiteral("ايجاد و ويرايش "), "N3", [](Program& p) { if (p.Form2) p.Form2->showFromMenu(); }},  // page 1 with its city list
    {"N29",       QStringLiteral("محاسبه و چاپ "), "N3", nullptr, &windowOf<&Program::Form13>},
    {"N33",       QStringLiteral("محاسبات موتورخانه"), "N3", nullptr, &windowOf<&Program::FormPlant>},
    {"N17",       QStringLiteral("داده هاي استخر"), "N1"},
    {"N15",       QStringLiteral("ايجاد و ويرايش"), "N17", nullptr, &windowOf<&Program::FPool>},
    {"N30",       QStringLiteral("محاسبه و چاپ"), "N17", nullptr, &windowOf<&Program::Form6>},
    {"N7",        QStringLiteral("خروج"), "N1", [](Program& p) { p.Form1->N7Click(); }},
    {"N2",        QStringLiteral("كارهاي جانبي"), ""},
    {"Pompiran1", QStringLiteral("انتخاب پمپ "), "N2", [](Program& p) { p.Form1->Pompiran1Click(); }},
    {"N4",        QStringLiteral("كپي پلان"), "N2", [](Program& p) { showCopyWindow(p, store::TForm17::Mode::Copy); }},
    {"N11",       QStringLiteral("حذف پلان"), "N2"},
    {"N12",       QStringLiteral("حذف پروژه"), "N11", [](Program& p) { p.Form16->showLevel(1); }},
    {"N13",       QStringLiteral("حذف طبقه"), "N11", [](Program& p) { p.Form16->showLevel(2); }},
    {"N14",       QStringLiteral("حذف واحد"), "N11", [](Program& p) { p.Form16->showLevel(3); }},
    {"N16",       QStringLiteral("حذف فضا"), "N11", [](Program& p) { p.Form16->showLevel(4); }},
    {"N18",       QStringLiteral("حذف جدار"), "N11", [](Program& p) { p.Form16->showLevel(5); }},
    {"N19",       QStringLiteral("بازسازي داده ها"), "N2", [](Program& p) { p.Form1->N19Click(); }},
    {"N8",        QStringLiteral("تهيه پشتيبان"), "N2", [](Program& p) { showCopyWindow(p, store::TForm17::Mode::Backup); }},
    {"N9",        QStringLiteral("بازيابي داده ها"), "N2", [](Program& p) { showCopyWindow(p, store::TForm17::Mode::Restore); }},
    {"N25",       QStringLiteral(" تغيير مسير پرونده هاي داده"), "N2", nullptr, &windowOf<&Program::ModifyAliaz>},
    {"N5",        QStringLiteral("تغيير رنگ و قلم"), "N2"},
    {"N6",        QStringLiteral("انتخاب رنگ پيش فرض"), "N5", [](Program& p) { if (p.FormColor) p.FormColor->DefaultColors(); }},
    {"N10",       QStringLiteral("انتخاب قلم پيش فرض"), "N5", [](Program& p) { if (p.FormFont) p.FormFont->DefaultFonts(); }},
    {"N26",       QStringLiteral("تغيير رنگ پنجره ها"), "N5", nullptr, &windowOf<&Program::FormColor>},
    {"N27",       QStringLiteral("تغيير قلم"), "N5", nullptr, &windowOf<&Program::FormFont>},
    {"N24",       QStringLiteral("فرهنگ اصطلاحات تاسيساتي"), "N2", nullptr, &windowOf<&Program::Form15>},
    {"N32",       QStringLiteral("جدول تبديل واحدهاي اندازه گيري"), "N2", nullptr, &windowOf<&Program::Form11>},
    {"N21",       QStringLiteral("سخني با كاربر"), "", nullptr, &windowOf<&Program::Sokhan>},
    {"N31",       QStringLiteral("در باره ما"), "", nullptr, &windowOf<&Program::DarBareMa>},
  };
  // clang-format on
  return table;
}

namespace {

// Nothing in a row marks it as a sub-menu; it is one as soon as another row names it as parent.
// N11 is one because N12 has the parent "N11". Giving a command row its first child thus turns it
// into a menu, and its handler is no longer connected.
bool isSubMenu(const MenuCommand& command) {
  for (const MenuCommand& other : menuCommands()) {
    if (QLatin1String(other.parent) == QLatin1String(command.name)) return true;
  }
  return false;
}

}  // namespace

// A handler counts as available whatever windows exist: N28 stays enabled without Form2, and its
// handler tests the pointer itself. N29 has only a window, so it depends on Form13 being set at
// this moment.
bool commandAvailable(const MenuCommand& command, const Program& program) {
  if (isSubMenu(command)) return true;
  if (command.run) return true;
  return command.window && command.window(program);
}

// The handler wins if a row has both; a row whose window is null does nothing.
void runCommand(const MenuCommand& command, Program& program) {
  if (command.run) {
    command.run(program);
  } else if (ui::Form* window = command.window ? command.window(program) : nullptr) {
    window->showModal();
    // The main window is the active one again (which re-runs its activation),
    // also where the window system does not hand the activation back itself.
    if (program.Form1 && program.Form1->isVisible()) program.Form1->activateWindow();
  }
}

QMenuBar* buildMainMenu(QWidget* owner, Program& program) {
  // One style for every menu, owned by the application: it must outlive the
  // menus, which use it while they are destroyed.
  static QPointer<MenuStyle> shared;
  // The QPointer becomes null when the application deletes the style, so a menu built under a
  // later application in the same process gets a new one.
  if (!shared) {
    shared = new MenuStyle;
    shared->setParent(QCoreApplication::instance());
  }
  MenuStyle* style = shared;
  auto* bar = new QMenuBar(owner);
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // A menu bar handed to the desktop, as on macOS, would not be painted by the style set below.
  bar->setNativeMenuBar(false);
  bar->setLayoutDirection(Qt::RightToLeft);
  bar->setStyle(style);
  bar->setFont(menuFont());

  QMap<QString, QMenu*> menus;
  // An empty parent means the bar; otherwise the menu made earlier under that name, so N12 goes
  // into N11. An unknown name gives null, and the item then lands on the bar.
  auto container = [&](const char* parent) -> QWidget* {
    if (!*parent) return bar;
    return menus.value(QString::fromLatin1(parent));
  };
  for (const MenuCommand& command : menuCommands()) {
    const QString name = QString::fromLatin1(command.name);
    QWidget* into = container(command.parent);
    if (isSubMenu(command)) {
      auto* menu = new QMenu(command.caption, into);
      menu->setObjectName(name);
      menu->setLayoutDirection(Qt::RightToLeft);
      // A style set on a widget does not pass to its children, so each menu needs it as well as
      // the bar.
      menu->setStyle(style);
      menu->setFont(menuFont());
      menu->menuAction()->setObjectName(name);
      menus.insert(name, menu);
      if (auto* m = qobject_cast<QMenu*>(into))
        m->addMenu(menu);
      else
        bar->addMenu(menu);
      // Windows that came into being since are usable now.
      QObject::connect(menu, &QMenu::aboutToShow, bar, [bar, &program] { refreshMainMenu(bar, program); });
      continue;
    }
    // Its parent is the menu or the bar, which keeps it in the object tree that refreshMainMenu
    // searches.
    auto* action = new QAction(command.caption, into);
    action->setObjectName(name);
    action->setEnabled(commandAvailable(command, program));
    if (auto* m = qobject_cast<QMenu*>(into))
      m->addAction(action);
    else
      bar->addAction(action);
    const MenuCommand* row = &command;
    ui::connectGuarded(action, &QAction::triggered, owner, [row, &program] {
      // Tested again at the click: the enabled state dates from the last refresh, and an item
      // right on the bar, such as N21, can be clicked without a menu opening first.
      if (commandAvailable(*row, program)) runCommand(*row, program);
    });
  }
  return bar;
}

void refreshMainMenu(QMenuBar* bar, const Program& program) {
  for (const MenuCommand& command : menuCommands()) {
    // A sub-menu's own action carries the row's name too, but it is always available and needs no
    // update.
    if (isSubMenu(command)) continue;
    for (QAction* action : bar->findChildren<QAction*>(QString::fromLatin1(command.name))) {
      action->setEnabled(commandAvailable(command, program));
    }
  }
}

}  // namespace app
