// For the main window's tests: the whole program created in a temporary
// place (see app/shell_test_support.h), and a dialog double that plays
// the window system's part of re-activating the main window when a modal
// window over it closes.
#pragma once

#include <QEvent>

#include "app/main_window.h"
#include "app/program_start.h"
#include "app/relocation_window.h"
#include "app/shell_test_support.h"
#include "entry/ui/city_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/ui/recording_dialogs.h"
#include "shell/confirmation_window.h"
#include "shell/help_window.h"
#include "shell/picture_windows.h"

namespace app::test {

class ReturningDialogs : public ui::RecordingDialogs {
 public:
  explicit ReturningDialogs(TForm1*& mainWindow) : main_(mainWindow) {}

  // Whether the window system hands the activation back (some do not).
  bool reactivate = true;

  int runModal(QDialog& window) override {
    const int result = ui::RecordingDialogs::runModal(window);
    // The window that was under it becomes active again (at most a few
    // times, so that a test of a loop cannot hang).
    if (reactivate && main_ && main_->isOpen() && returns_ < 10) {
      ++returns_;
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(main_, &activate);
    }
    return result;
  }

 private:
  TForm1*& main_;
  int returns_ = 0;
};

// The PRG value of the marker table at `path`.
inline std::string markerValue(const QString& path) {
  db::Table table;
  table.setTableName(path.toStdString());
  table.open();
  table.first();
  return table.isEmpty() ? std::string("<no row>") : table.fieldByName("PRG").asString();
}

}  // namespace app::test
