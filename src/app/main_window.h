// TForm1, the main window: a picture under the menu bar, which is the only way
// into the program. It stays open behind every other window; closing it (menu
// "خروج", Escape, the title-bar button, the exit confirmation, the relocation
// window) ends the program, and nothing is saved. Its title-bar button (or the
// window system's close, Alt+F4) asks first, as the working windows' "خروج" does:
// the exit confirmation, "خير" the default; "بلي" there closes it.
//
// Each time it becomes the active window (first shown, and again whenever a
// window shown over it closes) FormActivate re-establishes where the data
// lives: the start-up marker table program.db beside the executable, the data
// folder setting, the connection closed (closing every table and query on it)
// and re-opened on that folder, and the check that the folder holds Bank1.db.
// The first time the folder is valid it also registers the session password,
// loads and applies the themes and lays out a few windows once; while the
// folder is not valid it shows "مسير پرونده داده ها تغيير كرده است" and the
// relocation window; leaving that window without a valid folder ends the program.
// A valid folder that cannot be written is used read only: the caption says so, and
// a notice says it once.
//
// User-interface thread only.
#pragma once

#include <QString>
#include <functional>

#include "platform/db/table.h"
#include "platform/ui/form.h"

class QMenuBar;
class QAction;

namespace app {

class Program;

class TForm1 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm1(Program& program);
  ~TForm1() override;

  // The activation sequence (also what a test calls to play a return to the
  // main window).
  void FormActivate();
  void FormShow();

  // Menu commands of the main window itself.
  void N7Click();         // "خروج"
  void Pompiran1Click();  // the pump-selection program, started and left alone
  void N19Click();        // the index rebuild with its closing message

  // The index rebuild; shows ".بازسازي داده ها انجام شد" when the menu asked.
  void bazsazidade();

  // The program launcher: starts `path` (shown normally), waits for it when
  // asked and returns its exit code. A failed start raises sys::LaunchError
  // ("Failed to excecute program<path>.Error cod <n>").
  int ExecuteProgram(const QString& path, bool wait, int showMode = 1, const QString& commandLine = QString());

  // Shows the exit confirmation in its exit mode (wired at start). Without it the
  // title-bar button closes at once.
  std::function<void()> askToLeave;

  // The start-up-done flag: themes and one-time layout applied.
  bool started() const { return started_; }

  QMenuBar* MainMenu1;
  QAction* menuItem(const QString& name) const;

  // The main window's own cursor on program.db (no database; the file's path).
  db::Table Table1;

 protected:
  void formShow() override { FormShow(); }
  void formActivate() override { FormActivate(); }
  void formClose() override;
  bool formKeyDown(QKeyEvent& event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void activationSequence();
  void endProgram();
  void placeWorkingWindows();
  void layOutOnce();
  // The caption's read-only mark, and the notice the first time a folder is read only.
  void showReadOnly(bool readOnly);

  Program& program_;
  bool started_ = false;
  bool closed_ = false;        // the program is ending: no more activations
  bool toldReadOnly_ = false;  // the read-only notice was shown for this folder
  bool inSequence_ = false;
  bool again_ = false;
  bool showRebuildMessage_ = false;
  QPixmap picture_;
};

}  // namespace app
