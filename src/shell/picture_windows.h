// TSokhan ("سخني با كاربر") and TDarBareMa ("در باره ما"): one tall picture
// in a vertical scroll box, scrolled with the keyboard (on key release, see
// scroll_rules.h; positions 1 to 1216) or the scroll bar. Escape closes the
// window. TSokhan goes back to the top each time it is activated; TDarBareMa
// keeps its place.
#pragma once

#include <QPixmap>

#include "platform/ui/form.h"

class QLabel;

class QScrollArea;

namespace shell {

class PictureWindow : public ui::Form {
  Q_OBJECT

 public:
  // The vertical scroll position of the picture.
  int scrollPosition() const;
  void setScrollPosition(int position);
  int scrollMaximum() const;
  // The picture, drawn if it was not yet (it is drawn when the window is first shown).
  QPixmap picture();

  QScrollArea* ScrollBox1;
  QLabel* Image1;

 protected:
  // `picture`: the name of the picture text; the window's client is
  // `width` x `height`.
  PictureWindow(const QString& objectName, const QString& caption, int width, int height, const QString& picture);

  bool formKeyUp(QKeyEvent& event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The picture drawn for the window's screen.
  void drawPicture();
  QString picture_;
};

class TSokhan : public PictureWindow {
  Q_OBJECT

 public:
  TSokhan();
  void FormActivate();

 protected:
  void formActivate() override { FormActivate(); }
};

class TDarBareMa : public PictureWindow {
  Q_OBJECT

 public:
  TDarBareMa();
};

}  // namespace shell
