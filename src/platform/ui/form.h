// The base of every program window: a top-level window of fixed size and
// position, right to left, that can be shown modally or not, and whose hooks
// (shown, activated, closed, keys) run the window's handlers through
// ui::guard, so a failing handler shows the error box and ends there.
//
// Key preview: with it on, the window sees every key of its controls before the
// control does (formKeyDown, then formKeyPress for keys that type a character)
// and may swallow it by returning true; Enter and Space aimed at a focused label
// button or push button are the button's and go to it unseen. Without it, the window sees only keys
// sent to the window itself (none when a control has the focus). Preview needs
// a ui::Application.
//
// Activation: formActivate runs when the window becomes the program's active
// window coming from another of its windows, or for the first time; switching
// to another program and back does not count, nor does a message box closing
// over it. A window that is activated while its own activation handler runs
// (a modal window shown from that handler closes) gets its handler run once
// more after the running one ends.
//
// Showing modally goes through ui::dialogs(), so tests can answer the window
// without a screen; runOpenHooks() is what such a test double uses. When a modal
// run ends, the window under it that is still shown (the newest modal one, else
// the main window) is made active, so the keyboard goes back to it. A modal
// window is transient for its owner (the modal window open under it, else the
// active window, else the last window shown non-modally), so the window system
// keeps it above that owner, and it has no minimise button: a modal window
// minimised would leave a dead owner with nothing to restore.
//
// Placement: a window is kept inside the available area of its screen (the
// part not taken by panels); where it does not fit, its top-left corner is kept
// on the screen, so the caption can always be reached.
//
// User-interface thread only. Windows are created once and live for the run.
#pragma once

#include <QDialog>

class QKeyEvent;

namespace ui {

class Form : public QDialog {
  Q_OBJECT

 public:
  enum class Border { Sizeable, Dialog, ToolWindow, None };

  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  // Window frame; ToolWindow is a small caption with a close button only.
  void setBorder(Border border);

  // Fixes the client area at width x height (minimum = maximum size).
  void setFixedClientSize(int width, int height);
  // Moves the window's frame to (left, top) on the desktop, then into the
  // screen's available area.
  void placeAt(int left, int top);
  // Centres the window on the screen it is on (the primary one before showing).
  void centerOnScreen();
  // Centres the window on the window it is shown over (its owner as a modal window, else
  // the active window), kept inside the screen; on the screen when there is none.
  void centerOnOwner();

  void setKeyPreview(bool on) { keyPreview_ = on; }
  bool keyPreview() const { return keyPreview_; }

  // Shows the window modally through ui::dialogs(), transient for its owner
  // and without a minimise button; returns its result code.
  int showModal();
  // Shows the window and makes it active; returns at once.
  void showNonModal();

  // True from showing (or runOpenHooks) until closing.
  bool isOpen() const { return open_; }

  // Runs the show and activation hooks as showing the window would, without
  // showing it (for running windows without a screen).
  void runOpenHooks();

  // Called with a key event aimed at this window or one of its controls before
  // the control sees it (key preview). Returns true when the event is swallowed.
  bool previewKey(QKeyEvent& event);

  // Closes the window with `result`; a modal run returns it. Runs formClose.
  void done(int result) override;

 protected:
  // The window's handlers. Exceptions are caught and shown by ui::guard.
  virtual void formShow() {}
  virtual void formActivate() {}
  virtual void formClose() {}
  // Every key press (function keys, arrows, characters); true swallows it.
  virtual bool formKeyDown(QKeyEvent& event) { return false; }
  // Key presses that type a character, Enter, Escape and Backspace included,
  // after formKeyDown let them through; true swallows it.
  virtual bool formKeyPress(QKeyEvent& event) { return false; }
  // Key releases; true swallows it.
  virtual bool formKeyUp(QKeyEvent& event) { return false; }

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void activated();
  void prepareModal();
  void activateWindowBelow();
  void keepInsideScreen();
  bool dispatchKey(QKeyEvent& event);
  bool ownKey() const;

  bool keyPreview_ = false;
  bool open_ = false;
  bool inActivation_ = false;
  bool activationPending_ = false;
};

// Where a window whose frame is FRAME goes so that it lies inside AREA: moved
// the least; where it is larger than AREA, its top-left corner at AREA's.
QPoint insideArea(const QRect& frame, const QRect& area);

// The frame flags of a modal window: as FLAGS, with a caption and a close
// button but no minimise button (a frameless window stays as it is).
Qt::WindowFlags modalFlags(Qt::WindowFlags flags);

// The program's end: every top-level window is hidden (the modal runs under them
// return), and from then on a modal run, a window shown and a message box return at
// once without showing anything, so no handler left on the way out waits on a
// window nobody sees. programEnding() says whether it happened; tests put it back
// with resetProgramEnding().
void endEveryWindow();
bool programEnding();
void resetProgramEnding();

// Whether `event` types a character in the sense of formKeyPress: any
// printable text, Enter, Escape, Backspace.
bool typesCharacter(const QKeyEvent& event);

}  // namespace ui
