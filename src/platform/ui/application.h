// The program's QApplication: right to left once for every window, the font
// substitutions installed, Qt's own dialogs and buttons in Persian (Qt's qtbase_fa
// translation), key preview delivered to ui::Form windows, the
// Persian keyboard's yeh and kaf (ی, ک; also ى) typed into any box as the
// Arabic forms the data holds (ي, ك), and a last guard so that no exception
// thrown inside an event handler reaches Qt's event loop (it is shown in the
// error box instead).
//
// Create exactly one, on the user-interface thread, before any window.
#pragma once

#include <QApplication>

namespace ui {

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The object a key event being delivered was first sent to (null outside
  // key delivery). Lets a window tell its own keys from keys that its
  // controls ignored and Qt passed up to it.
  static QObject* keyTarget();
};

// What Application does to a plain QApplication apart from key preview and the
// last guard: right to left and the font substitutions. Safe to call again.
void setUpApplication(QApplication& app);

}  // namespace ui
