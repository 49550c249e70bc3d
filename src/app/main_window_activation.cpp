// The main window's activation sequence and the one-time start-up layout.
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/relocation_window.h"
#include "booklet/ui/booklet_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/space_page.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "platform/sys/files.h"
#include "platform/ui/dialogs.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "store/data_module.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/units_window.h"

namespace app {

namespace {

struct Place {
  ui::Form* (*window)(const Program&);
  int left;
  int top;
};

// The working windows' places, set again at every activation.
const Place kPlaces[] = {
    {&windowOf<&Program::Form2>, 167, 42},   {&windowOf<&Program::Form6>, 167, 42},
    {&windowOf<&Program::Form8>, 167, 65},   {&windowOf<&Program::Form9>, 167, 88},
    {&windowOf<&Program::Form10>, 167, 112}, {&windowOf<&Program::FPool>, 167, 42},
    {&windowOf<&Program::Form13>, 167, 42},
};

const char* const kMarkerValue = "P";

}  // namespace

void TForm1::placeWorkingWindows() {
  for (const Place& place : kPlaces) {
    if (ui::Form* window = place.window(program_)) window->placeAt(place.left, place.top);
  }
}

void TForm1::FormActivate() {
  if (closed_) return;
  // A return to this window while the sequence runs (a window it showed
  // closed) asks for one more run after this one.
  if (inSequence_) {
    again_ = true;
    return;
  }
  inSequence_ = true;
  do {
    again_ = false;
    activationSequence();
  } while (again_ && !closed_);
  inSequence_ = false;
}

void TForm1::endProgram() {
  // Closing the main window ends the program; a window not shown yet ends it directly.
  const bool shown = isOpen();
  close();
  if (!shown) {
    closed_ = true;
    program_.endProgram();
  }
}

void TForm1::activationSequence() {
  refreshMainMenu(MainMenu1, program_);
  placeWorkingWindows();

  // The start-up marker table lies in the data home (beside the program, or the
  // user's data folder of an installed one); without it the installation is broken
  // and the program cannot go on.
  const QString marker = sys::findEntry(program_.folders.dataHome, QStringLiteral("program.db"));
  if (marker.isEmpty()) {
    ui::dialogs().showMessage(QStringLiteral("يكي از فايلهاي برنامه ازبين رفته است."), this);
    endProgram();
    return;
  }
  Table1.close();
  Table1.setTableName(marker.toStdString());
  Table1.open();

  store::TDM1& dm = *program_.DM1;
  // Closing the connection closes every table and query on it, whoever opened it.
  dm.Database1.close();

  sys::Settings& settings = program_.settings();
  if (settings.dataFolderKeyExists()) {
    dm.setDataFolder(settings.dataFolder().toStdString());
    Table1.first();
    if (Table1.isEmpty() || Table1.fieldByName("PRG").asString() != kMarkerValue) {
      // A fresh installation on a machine that had the program before: the
      // setting goes back to the shipped folder, used from the next activation.
      Table1.edit();
      Table1.fieldByName("PRG").setString(kMarkerValue);
      Table1.post();
      settings.setDataFolder(program_.folders.defaultDataFolder());
    }
  } else {
    settings.setDataFolder(program_.folders.defaultDataFolder());
    dm.setDataFolder(settings.dataFolder().toStdString());
    Table1.first();
    Table1.edit();
    Table1.fieldByName("PRG").setString(kMarkerValue);
    Table1.post();
  }
  Table1.close();
  dm.Database1.open();

  const std::string folder = dm.Database1.directory();
  const bool valid = !folder.empty() && sys::hasFile(QString::fromStdString(folder), QStringLiteral("Bank1.db"));
  showReadOnly(valid && dm.Database1.readOnly());
  if (started_) return;
  if (valid) {
    dm.registerSessionPassword(settings.sessionPassword().toStdString());
    // A theme table that cannot be read gives the default themes: the program starts
    // all the same, and says so once.
    const tools::ThemeLoad themes = tools::loadThemes(dm, program_.colorTheme, program_.fontTheme);
    started_ = true;
    if (program_.EamalColor) program_.EamalColor();
    if (program_.EamalFont) program_.EamalFont();
    layOutOnce();
    if (themes.fellBack()) ui::dialogs().showMessage(QString::fromUtf8(tools::kThemeFallback), this);
    return;
  }
  ui::dialogs().showMessage(QStringLiteral("مسير پرونده داده ها تغيير كرده است"), this);
  if (program_.ModifyAliaz) {
    const bool accepted = program_.ModifyAliaz->showModal() == QDialog::Accepted;
    if (!accepted && !sys::hasFile(settings.dataFolder(), QStringLiteral("Bank1.db"))) {
      // Left ("خروج" or its close button) while the setting still names no
      // valid folder: the program cannot go on, and asking again would never
      // let the engineer out. (A fresh installation has just reset the setting
      // to the shipped folder, which the next round finds valid.)
      endProgram();
      return;
    }
    // When it closes this window is the active one again and the sequence runs
    // anew, also where the window system does not hand the activation back.
    again_ = true;
  }
}

void TForm1::showReadOnly(bool readOnly) {
  const QString caption = QStringLiteral("گرما");
  setWindowTitle(readOnly ? caption + QString::fromUtf8(store::kReadOnlyCaptionMark) : caption);
  if (!readOnly) {
    toldReadOnly_ = false;  // a read-only folder opened later is told again
    return;
  }
  if (toldReadOnly_) return;
  toldReadOnly_ = true;
  ui::dialogs().showMessage(QString::fromUtf8(store::kReadOnlyFolderNotice), this);
}

void TForm1::layOutOnce() {
  // The units conversion window: its labels, and its place as Vaziat.db keeps it.
  if (tools::TForm11* f11 = program_.Form11) {
    f11->layOutAtStart();
    store::TDM1& dm = *program_.DM1;
    dm.Table18.open();
    dm.Table18.first();
    if (!dm.Table18.isEmpty()) {
      f11->placeAt(static_cast<int>(dm.Table18.fieldByName("Form11_Left").asInteger()),
                   static_cast<int>(dm.Table18.fieldByName("Form11_Top").asInteger()));
    }
  }
  // The dictionary has a place of its own (Vaziat.db's Form15 fields are not used).
  if (ui::Form* f15 = program_.Form15) {
    f15->setFixedClientSize(354, 195);
    f15->placeAt(239, 142);
  }
  // Pages 1 and 4 place their panels in their own layout; the start moves none of them.
}

}  // namespace app
