/*
 * Attaches small event filters to single controls and turns key presses, focus changes and double
 * clicks into handler calls. Each hook is owned by the control it watches and runs its handler
 * inside ui::guard, which reports whether the handler completed. The Enter cycle and the Enter
 * chain are built from the same key hook. The keys common to the entry pages are handled apart
 * from the hooks, by a plain function that the page calls.
 */
#include "shell/page/page_keys.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "platform/sys/launcher.h"
#include "platform/ui/handler.h"
#include "shell/page/page_links.h"

namespace shell {

namespace {

class KeyHook : public QObject {
 public:
  KeyHook(QWidget* widget, std::vector<int> keys, std::function<bool()> handler)
      : QObject(widget), keys_(std::move(keys)), handler_(std::move(handler)) {
    // Qt reports the Enter key of the number pad as Key_Enter, so a caller that lists Key_Return
    // gets both.
    if (std::find(keys_.begin(), keys_.end(), int(Qt::Key_Return)) != keys_.end()) keys_.push_back(Qt::Key_Enter);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) return false;
    bool taken = false;
    const bool completed = ui::guard([&] { taken = handler_(); }, static_cast<QWidget*>(watched));
    // A handler that failed never set taken, so the failure itself has to stop the key from
    // reaching the control.
    return taken || !completed;
  }

 private:
  std::vector<int> keys_;
  std::function<bool()> handler_;
};

class ExitHook : public QObject {
 public:
  ExitHook(QWidget* widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Hiding a panel moves the focus out of it; that is not leaving the box.
    if (!widget->isVisible()) return false;
    // Left only when the focus went on to another control of the same window. The
    // box's own drop-down list, a message box, another window or another program
    // taking the focus is not leaving it, whatever reason the window system gives.
    QWidget* next = QApplication::focusWidget();
    if (!next || next == widget || widget->isAncestorOf(next) || next->window() != widget->window()) return false;
    ui::guard(handler_, widget);
    // The event is passed on even after the handler ran, because the control still needs it for
    // its own focus handling, such as hiding the cursor.
    return false;
  }

 private:
  std::function<void()> handler_;
};

class DoubleClickHook : public QObject {
 public:
  DoubleClickHook(QWidget* widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    ui::guard(handler_, static_cast<QWidget*>(watched));
    // Swallowed, so the control's own reaction to a double click does not follow the handler.
    return true;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void onKey(QWidget* widget, std::initializer_list<int> keys, std::function<bool()> handler) {
  // Qt asks the filter installed last first, so when two hooks on one control share a key, the
  // later one sees it first and can keep it from the earlier one.
  widget->installEventFilter(new KeyHook(widget, std::vector<int>(keys), std::move(handler)));
}

void onExit(QWidget* widget, std::function<void()> handler) {
  widget->installEventFilter(new ExitHook(widget, std::move(handler)));
}

void onDoubleClick(QWidget* widget, std::function<void()> handler) {
  widget->installEventFilter(new DoubleClickHook(widget, std::move(handler)));
}

void enterCycle(const std::vector<QWidget*>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The remainder wraps the last box to the first: with three boxes, index 2 gives 3 % 3 = 0. A
    // single box leads back to itself.
    QWidget* next = boxes[(i + 1) % boxes.size()];
    // The hook holds a plain pointer, so the next box must exist for as long as Enter can be
    // pressed in this one.
    onKey(boxes[i], {Qt::Key_Return}, [next] {
      next->setFocus(Qt::TabFocusReason);
      return true;
    });
  }
}

void enterChain(const std::vector<QWidget*>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The last box gets a null target. Its hook still takes Enter, so the key does not travel on
    // to the page, where it could mean something else.
    QWidget* next = i + 1 < boxes.size() ? boxes[i + 1] : nullptr;
    onKey(boxes[i], {Qt::Key_Return}, [next] {
      if (next) next->setFocus(Qt::TabFocusReason);
      return true;
    });
  }
}

QString calculatorProgram(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("Vidiv.exe")); }

bool commonPageKey(int key, const PageLinks& links, const QString& dataFolder) {
  switch (key) {
    case Qt::Key_F1:
      if (links.help) links.help();
      return true;
    case Qt::Key_F10:
      if (links.dictionary) links.dictionary();
      return true;
    case Qt::Key_F11:
      if (links.unitsTable) links.unitsTable();
      return true;
    case Qt::Key_F12: {
      const QString program = calculatorProgram(dataFolder);
      // Nothing is caught here, so a launch that throws reaches whoever passed the key in.
      if (links.launch)
        links.launch(program);
      else
        sys::launchProgram(program, true, sys::ShowMode::Normal);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace shell
