// The one way every window shows a message box, the error box, a standard
// picker (colour, font, picture file) or another window modally.
//
// Windows call ui::dialogs(); the program runs with the real implementation
// (Qt message boxes and QDialog::exec), tests install a RecordingDialogs with
// DialogsOverride so that nothing ever waits for a person. A call that needs an
// answer (a picker, a modal window) gets "cancelled" unless the test scripted
// one.
//
// User-interface thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message with the program's Persian text and an OK button. `parent` may
  // be null (the active window is used).
  virtual void showMessage(const QString& text, QWidget* parent = nullptr) = 0;

  // The error box of a handler that failed (data layer, number conversion,
  // program launcher): a sentence for the person and an OK button, with
  // `details` (the engine's English message; may be empty) under a button
  // that shows them.
  virtual void showError(const QString& text, const QString& details = QString(), QWidget* parent = nullptr) = 0;

  // Shows `window` modally and returns its result code (QDialog::Accepted or
  // Rejected, or what the window passed to done()).
  virtual int runModal(QDialog& window) = 0;

  // Standard pickers; nothing when the user cancels.
  virtual std::optional<QColor> pickColor(const QColor& initial, QWidget* parent = nullptr) = 0;
  virtual std::optional<QFont> pickFont(const QFont& initial, QWidget* parent = nullptr) = 0;
  virtual std::optional<QString> pickOpenFile(const QString& title, const QString& filter,
                                              QWidget* parent = nullptr) = 0;
};

// The program's name as its message boxes' title: "گرما".
extern const QString kProgramName;

// How every message box of the program is laid out: right to left, its text against
// the right edge, its buttons centred, titled with the program's Persian name (when it
// has no title of its own), its standard buttons in Persian ("تاييد", "بلي", "خير",
// "انصراف"). Done by the real dialogs; windows that build a
// QMessageBox of their own call it too.
void layOutRightToLeft(QMessageBox& box);

// The dialogs in force: the real ones unless a DialogsOverride is alive.
Dialogs& dialogs();

// Puts `replacement` in force for the lifetime of this object (tests). The
// replacement must outlive it. Overrides nest.
class DialogsOverride {
 public:
  explicit DialogsOverride(Dialogs& replacement);
  ~DialogsOverride();
  DialogsOverride(const DialogsOverride&) = delete;
  DialogsOverride& operator=(const DialogsOverride&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace ui
