#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"

namespace ui {

namespace {

// The program window that was active last. Activation hooks run only when the
// active program window changes, the way a form's activation worked in the
// class library the windows were designed for.
QPointer<Form>& lastActivated() {
  static QPointer<Form> form;
  return form;
}

// The modal windows open now, the newest last.
std::vector<QPointer<Form>>& openModals() {
  static std::vector<QPointer<Form>> forms;
  return forms;
}

// The window shown non-modally last (the main window).
QPointer<Form>& lastNonModal() {
  static QPointer<Form> form;
  return form;
}

bool& ending() {
  static bool value = false;
  return value;
}

}  // namespace

void endEveryWindow() {
  ending() = true;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) w->hide();
  }
}

bool programEnding() { return ending(); }

void resetProgramEnding() { ending() = false; }

QPoint insideArea(const QRect& frame, const QRect& area) {
  int left = std::min(frame.left(), area.left() + area.width() - frame.width());
  int top = std::min(frame.top(), area.top() + area.height() - frame.height());
  left = std::max(left, area.left());
  top = std::max(top, area.top());
  return {left, top};
}

Qt::WindowFlags modalFlags(Qt::WindowFlags flags) {
  if (flags & Qt::FramelessWindowHint) return flags;
  Qt::WindowFlags modal = flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  modal &= ~Qt::WindowMinimizeButtonHint;
  return modal;
}

bool typesCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x1b) || c == QChar(0x08) || c.isPrint();
}

Form::Form(QWidget* parent) : QDialog(parent) {}

Form::~Form() {
  if (lastActivated() == this) lastActivated() = nullptr;
}

void Form::setBorder(Border border) {
  Qt::WindowFlags flags = Qt::Dialog;
  switch (border) {
    case Border::Sizeable:
      flags = Qt::Window;
      break;
    case Border::Dialog:
    case Border::ToolWindow:
      flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case Border::None:
      flags = Qt::Dialog | Qt::FramelessWindowHint;
      break;
  }
  setWindowFlags(flags);
}

void Form::setFixedClientSize(int width, int height) { setFixedSize(width, height); }

void Form::placeAt(int left, int top) {
  move(left, top);
  keepInsideScreen();
}

void Form::keepInsideScreen() {
  QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!on) return;
  const QRect frame = frameGeometry();
  const QPoint place = insideArea(frame, on->availableGeometry());
  if (place != frame.topLeft()) move(place);
}

void Form::centerOnScreen() {
  QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!on) return;
  const QRect area = on->availableGeometry();
  const QSize size = frameGeometry().size();
  move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void Form::centerOnOwner() {
  QWidget* owner = nullptr;
  if (QWindow* own = windowHandle(); own && own->transientParent()) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == own->transientParent()) owner = w;
  }
  if (!owner && QApplication::activeWindow() != this) owner = QApplication::activeWindow();
  if (!owner || !owner->isVisible()) {
    centerOnScreen();
    return;
  }
  const QRect over = owner->frameGeometry();
  const QSize size = frameGeometry().size();
  move(over.center().x() - size.width() / 2, over.center().y() - size.height() / 2);
  keepInsideScreen();
}

int Form::showModal() {
  if (programEnding()) return QDialog::Rejected;
  prepareModal();
  openModals().push_back(this);
  struct Closed {
    Form* form;
    ~Closed() {
      auto& open = openModals();
      open.erase(std::remove(open.begin(), open.end(), form), open.end());
    }
  } closed{this};
  const int result = dialogs().runModal(*this);
  activateWindowBelow();
  return result;
}

void Form::activateWindowBelow() {
  // The window the person comes back to takes the keyboard: the newest modal window
  // still on screen under this one, else the main window. The window system does not
  // always hand it back, for instance when the window's owner was closed behind it
  // (page 4's "صفحه اصلي" closes pages 3 to 1).
  if (programEnding()) return;
  QWidget* below = nullptr;
  for (auto it = openModals().rbegin(); it != openModals().rend() && !below; ++it) {
    if (*it && *it != this && (*it)->isVisible()) below = *it;
  }
  if (!below && lastNonModal() && lastNonModal() != this && lastNonModal()->isVisible()) below = lastNonModal();
  if (!below || below->isActiveWindow()) return;
  below->raise();
  below->activateWindow();
}

void Form::prepareModal() {
  if (!isVisible()) {
    const Qt::WindowFlags modal = modalFlags(windowFlags());
    if (modal != windowFlags()) setWindowFlags(modal);
  }
  QWidget* owner = nullptr;
  for (auto it = openModals().rbegin(); it != openModals().rend() && !owner; ++it) {
    if (*it && *it != this && (*it)->isOpen()) owner = *it;
  }
  if (!owner && QApplication::activeWindow() != this) owner = QApplication::activeWindow();
  if (!owner && lastNonModal() != this) owner = lastNonModal();
  if (!owner) return;
  // Native windows on both sides, so the window system learns the link.
  winId();
  owner->window()->winId();
  if (QWindow* own = windowHandle()) own->setTransientParent(owner->window()->windowHandle());
}

void Form::showNonModal() {
  if (programEnding()) return;
  lastNonModal() = this;
  show();
  raise();
  activateWindow();
}

void Form::runOpenHooks() {
  open_ = true;
  guard([this] { formShow(); }, this);
  activated();
}

void Form::activated() {
  if (lastActivated() == this) return;
  lastActivated() = this;
  if (inActivation_) {
    activationPending_ = true;
    return;
  }
  inActivation_ = true;
  do {
    activationPending_ = false;
    guard([this] { formActivate(); }, this);
  } while (activationPending_);
  inActivation_ = false;
}

void Form::done(int result) {
  if (open_) {
    open_ = false;
    guard([this] { formClose(); }, this);
  }
  // The next showing counts as a fresh activation.
  if (lastActivated() == this) lastActivated() = nullptr;
  QDialog::done(result);
}

bool Form::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) activated();
  if (event->type() == QEvent::Close && open_ && !isVisible()) {
    // A window run without a screen (see runOpenHooks) closes the same way.
    done(QDialog::Rejected);
  }
  return QDialog::event(event);
}

void Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from minimized: not a new showing
  keepInsideScreen();
  open_ = true;
  guard([this] { formShow(); }, this);
}

bool Form::dispatchKey(QKeyEvent& event) {
  bool swallowed = false;
  const bool completed = guard(
      [&] {
        if (event.type() == QEvent::KeyRelease) {
          swallowed = formKeyUp(event);
          return;
        }
        swallowed = formKeyDown(event);
        if (!swallowed && typesCharacter(event)) swallowed = formKeyPress(event);
      },
      this);
  // A handler that failed has ended; its key goes no further.
  return swallowed || !completed;
}

bool Form::previewKey(QKeyEvent& event) {
  // Enter and Space press the button that has the focus (a label button or a push
  // button), whatever the window would do with them elsewhere.
  if (LabelButton::pressesButton(event)) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this &&
        (qobject_cast<LabelButton*>(focus) != nullptr || qobject_cast<QPushButton*>(focus) != nullptr))
      return false;
  }
  return dispatchKey(event);
}

bool Form::ownKey() const {
  // With preview on, the window has seen the key already. Without it, the
  // window handles only keys sent to itself, not those its controls ignored.
  if (keyPreview_) return false;
  QObject* target = Application::keyTarget();
  return target == nullptr || target == this;
}

void Form::keyPressEvent(QKeyEvent* event) {
  // The dialog's own key handling (Escape rejects, Enter presses the default
  // button) is not wanted: each window decides about its keys.
  if (ownKey() && dispatchKey(*event)) return;
  QWidget::keyPressEvent(event);  // NOLINT(bugprone-parent-virtual-call): skips QDialog's keys on purpose
}

void Form::keyReleaseEvent(QKeyEvent* event) {
  if (ownKey() && dispatchKey(*event)) return;
  QWidget::keyReleaseEvent(event);
}

}  // namespace ui
