/*
 * Turns mouse, keyboard and focus events on a label into three signals, clicked, hoverStarted and
 * hoverEnded, and lets a bar turn the hover signals into colour and position. The button never
 * changes its own look on hover: it only emits, and the bar, connected in add(), recolours and
 * moves it. A mouse click needs a left press remembered in pressed_ and a release inside the
 * button; disabling or hiding the button forgets the press and ends the hover.
 */
#include "platform/ui/label_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

LabelButton::LabelButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setCursor(Qt::PointingHandCursor);
  setTextFormat(Qt::PlainText);
  // Tab reaches it; a click leaves the focus where it was, so the box being typed
  // in is not left (and its exit rules do not run) by pressing "ثبت".
  setFocusPolicy(Qt::TabFocus);
  // A disabled caption is plainly grey, whatever the style's default.
  QPalette p = palette();
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  setPalette(p);
}

// Leaves the Disabled group alone, so the grey set in the constructor survives each recolouring by
// the bar.
void LabelButton::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::WindowText, color);
  p.setColor(QPalette::Inactive, QPalette::WindowText, color);
  setPalette(p);
}

QColor LabelButton::textColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

QSize LabelButton::sizeHint() const {
  const QSize hint = QLabel::sizeHint();
  // Adds half a line height to the label's own hint: with a font 20 pixels high, 10 more pixels.
  return {hint.width(), hint.height() + fontMetrics().height() / 2};
}

QSize LabelButton::minimumSizeHint() const {
  const QSize hint = QLabel::minimumSizeHint();
  return {hint.width(), hint.height() + fontMetrics().height() / 2};
}

bool LabelButton::pressesButton(const QKeyEvent& event) {
  const int key = event.key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
  // The keypad's Enter carries KeypadModifier, so that bit is masked out first; Shift+Enter or
  // Ctrl+Space still does not press.
  return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void LabelButton::keyPressEvent(QKeyEvent* event) {
  if (!pressesButton(*event)) {
    QLabel::keyPressEvent(event);
    return;
  }
  event->accept();
  // Auto-repeats are accepted but emit nothing, so holding Enter down clicks once.
  if (isEnabled() && !event->isAutoRepeat()) emit clicked();
}

void LabelButton::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  if (isEnabled()) emit hoverStarted();
  update();
}

void LabelButton::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  emit hoverEnded();
  update();
}

void LabelButton::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  // Cleared before the signal goes out, so each press yields at most one click and a handler finds
  // no press pending.
  pressed_ = false;
  event->accept();
  if (isEnabled() && rect().contains(event->position().toPoint())) emit clicked();
}

void LabelButton::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (isEnabled()) emit hoverStarted();
}

void LabelButton::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit hoverEnded();
}

void LabelButton::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The type check matters: resting the button sets its palette, which can come back here as a
  // palette change on a disabled button and would emit hoverEnded again.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    pressed_ = false;
    emit hoverEnded();
  }
}

void LabelButton::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  pressed_ = false;
  emit hoverEnded();
}

LabelButtonBar::LabelButtonBar(int restingTop, std::function<QColor()> restingColor, QObject* parent)
    : QObject(parent), restingTop_(restingTop), restingColor_(std::move(restingColor)) {}

void LabelButtonBar::add(LabelButton* button) {
  buttons_.append(button);
  connect(button, &LabelButton::hoverStarted, this, [this, button] { hover(button); });
  connect(button, &LabelButton::hoverEnded, this, [this, button] { rest(button); });
  rest(button);
}

void LabelButtonBar::restAll() {
  // The bar does not own its buttons; a QPointer turns null when its button is destroyed, and such
  // entries stay in the list and are skipped.
  for (const QPointer<LabelButton>& button : buttons_) {
    if (button) rest(button);
  }
}

void LabelButtonBar::rest(LabelButton* button) {
  // An empty restingColor_ is allowed and means black.
  button->setTextColor(restingColor_ ? restingColor_() : QColor(Qt::black));
  button->move(button->x(), restingTop_);
}

void LabelButtonBar::hover(LabelButton* button) {
  // Runs before the enabled check, so even a call for a disabled button clears the highlight of
  // the others.
  restAll();
  if (!button->isEnabled()) return;
  button->setTextColor(QColor::fromRgb(kHoverColor));
  // Counted from restingTop_ and not from the present position, so repeated hovers do not creep
  // downwards: a top of 9 gives 10 each time.
  button->move(button->x(), restingTop_ + 1);
}

}  // namespace ui
