// TForm3: the small confirmation window, in two modes.
//
// Exit mode (Mode anything but "Delete", "Exit" or empty included): "بلي"
// closes the cursors it was handed (the data module's project, unit, space, wall,
// city and space-name cursors, store::exitCursors) and closes the main window,
// which ends the program.
// Delete mode (Mode == "Delete"): "بلي" sets Confirmed and closes the window;
// the caller reads Confirmed after showing it modally.
// "خير" clears Confirmed and closes the window in either mode.
//
// The window keeps Mode and the question text (Label2) between uses. On every
// activation Confirmed is cleared and, when Mode is empty, the standard exit
// question is put back, and "خير" takes the focus, drawn as keyboard focus; Enter or
// Space presses the focused button. It has no title bar and no cancel key.
//
// Delete confirmation, as a window handed the confirmation (shell::TForm3&) uses it:
//   f3.Confirmed = false; f3.Mode = "Delete"; f3.Label2->setText(shell::TForm3::kDeleteQuestion);
//   f3.showModal(); if (f3.Confirmed) ...
//   then put it back into exit mode (Mode = "" or "Exit" and the question).
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace db {
class Table;
}

namespace shell {

class TForm3 : public ui::Form {
  Q_OBJECT

 public:
  // EXIT_CURSORS: what the exit closes. The window is handed them rather than the data
  // module, so the shell sits below the data store.
  explicit TForm3(std::vector<db::Table*> exitCursors);

  // Closes the main window, which ends the program (wired at start).
  std::function<void()> closeMainWindow;

  static const QString kExitQuestion;    // "    آيامي خواهيد خارج شويد؟   "
  static const QString kDeleteQuestion;  // "آيابراي حذف مطمئنيد!؟"

  QString Mode;
  bool Confirmed = false;

  QLabel* Label1;        // the header strip "!توجه"
  QLabel* Label2;        // the question
  QPushButton* Button1;  // "بلي"
  QPushButton* Button2;  // "خير"

  void FormActivate();
  void Button1Click();
  void Button2Click();

 protected:
  void formActivate() override { FormActivate(); }
  // Centred on the window it asks over, so it stands in the middle of the page.
  void formShow() override { centerOnOwner(); }

 private:
  std::vector<db::Table*> exitCursors_;
};

}  // namespace shell
