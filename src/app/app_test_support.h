// For the main window's tests: the whole program created in a temporary
// place (see app/shared/shell_test_support.h), and a dialog double that plays
// the window system's part of re-activating the main window when a modal
// window over it closes.
#pragma once

#include "app/main_window.h"
#include "app/program_start.h"
#include "app/shared/shell_test_support.h"
#include "platform/ui/recording_dialogs.h"

#include <QEvent>

namespace app::test {

class ReturningDialogs : public ui::RecordingDialogs {
 public:
  explicit ReturningDialogs(ui::Form*& mainWindow) : main_(mainWindow) {}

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
  ui::Form*& main_;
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
