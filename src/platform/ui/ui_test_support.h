// For tests of windows: one ui::Application for the whole test binary, on the
// offscreen platform unless the environment names another, and small helpers
// that deliver keys and mouse hovering as a person would.
#pragma once

#include <QEnterEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/application.h"

namespace ui::test {

inline Application& application() {
  static int argc = 1;
  static char name[] = "garma_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static Application* app = new Application(argc, argv);
  return *app;
}

// Presses and releases `key` on `target` (which need not have the focus).
// Returns whether the press was accepted by someone on the way.
inline void pressKey(QWidget* target, int key, const QString& text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &release);
}

// Types each character of `text` on `target`.
inline void typeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    const int key = c.isDigit() && c.unicode() < 128 ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
    pressKey(target, key, QString(c));
  }
}

inline void hoverEnter(QWidget* target) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(target, &enter);
}

inline void hoverLeave(QWidget* target) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(target, &leave);
}

}  // namespace ui::test
