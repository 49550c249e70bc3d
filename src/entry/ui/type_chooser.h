// A window or door type chooser: a framed option area with one radio button per type
// code (its caption from the window and door type table) and a small "X" close label.
//
// Marking a button by any means (a click, the arrow keys, mark()) emits marked() with
// its code when the mark moves to it. Enter or a double click on a button emits
// confirmed() with its code; Escape on a button or a click on "X" emits dismissed().
// The chooser does not hide itself: its owner decides what closing means.
//
// Who: user-interface thread only.
#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class QLabel;
class QRadioButton;

namespace ui {
class LabelButton;
}

namespace entry {

class TypeChooser : public QFrame {
  Q_OBJECT

 public:
  // Buttons for the codes FIRST..LAST under TITLE.
  TypeChooser(const QString& title, int first, int last, QWidget* parent = nullptr);

  QRadioButton* button(int code) const { return buttons_.value(code); }
  int firstCode() const { return first_; }
  int lastCode() const { return last_; }
  QLabel* title() const { return title_; }
  ui::LabelButton* closeLabel() const { return close_; }

  // Marks the button of CODE (emits marked when the mark moves); no-op for a code not
  // in this chooser.
  void mark(int code);
  // No button marked (emits nothing).
  void clearMark();
  // The marked code, 0 when none.
  int markedCode() const;

  void focusFirst();
  // Focuses the marked button, if any.
  void focusMarked();

 signals:
  void marked(int code);
  void confirmed(int code);
  void dismissed();

 private:
  void step(int code, int by);

  int first_;
  int last_;
  QLabel* title_;
  ui::LabelButton* close_;
  QMap<int, QRadioButton*> buttons_;
};

}  // namespace entry
