// A caption used as a push button, as in the windows' bottom bars: a label with
// a hand cursor that emits clicked() when pressed and released over it while
// enabled. A disabled one shows the greyed text and ignores the mouse.
//
// The keyboard reaches it as it reaches a push button: Tab stops on an enabled
// one (a mouse click does not take the focus from the box being typed in), it
// shows the focus with the hover look and a focus frame, and Enter or Space
// presses it. A window's key preview leaves those two keys to the button that
// has the focus (ui::Form).
//
// LabelButtonBar carries the hover rule of a window's label buttons: at rest
// every button has the resting colour (asked anew at each rest, so a changed
// theme colour is picked up) and the bar's resting top; when the mouse comes
// over an enabled one, all are put to rest first and that one turns pure red
// and moves one pixel down; when the mouse leaves it, it rests again.
//
// User-interface thread only.
#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <functional>

class QKeyEvent;

namespace ui {

class LabelButton : public QLabel {
  Q_OBJECT

 public:
  explicit LabelButton(const QString& caption = QString(), QWidget* parent = nullptr);

  // The colour of the caption (palette text colour).
  void setTextColor(const QColor& color);
  QColor textColor() const;

  // Room above and below the caption for the marks of the Persian letters (the dots
  // under "ي" and "ج"), which some faces draw beyond their stated descent.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Whether EVENT is a key that presses a focused button (Enter, Return, Space,
  // no modifier but the keypad's).
  static bool pressesButton(const QKeyEvent& event);

 signals:
  void clicked();
  void hoverStarted();
  void hoverEnded();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

class LabelButtonBar : public QObject {
  Q_OBJECT

 public:
  static constexpr QRgb kHoverColor = qRgb(255, 0, 0);

  // `restingTop`: the buttons' top at rest; `restingColor`: asked at every rest.
  LabelButtonBar(int restingTop, std::function<QColor()> restingColor, QObject* parent = nullptr);

  // Puts `button` under the rule and at rest.
  void add(LabelButton* button);
  const QList<QPointer<LabelButton>>& buttons() const { return buttons_; }

  // Every button back to rest (what the windows call BackColor).
  void restAll();
  // `button` at rest.
  void rest(LabelButton* button);
  // The hover look for `button` after putting all to rest.
  void hover(LabelButton* button);

  int restingTop() const { return restingTop_; }

 private:
  int restingTop_;
  std::function<QColor()> restingColor_;
  QList<QPointer<LabelButton>> buttons_;
};

}  // namespace ui
