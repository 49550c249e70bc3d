// Key and focus hooks of single controls, shared by the data-entry windows: a key
// pressed in a box, the box left for another control of its window, a double click, and
// the Enter cycle that walks the boxes of an entry panel.
//
// Handlers run inside ui::guard: one that fails shows the error box and the key goes no
// further. Hooks are children of their control and go with it.
//
// Who: user-interface thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

namespace shell {

// Runs HANDLER when one of KEYS is pressed in WIDGET; HANDLER returns whether it took the
// key (a taken key goes no further). Qt::Key_Return stands for both Enter keys.
void onKey(QWidget* widget, std::initializer_list<int> keys, std::function<bool()> handler);

// Runs HANDLER when WIDGET loses the focus to another control of its own window (not
// when another window, a message box or its own drop-down list takes it, whatever
// reason the window system gives) while WIDGET is still shown.
void onExit(QWidget* widget, std::function<void()> handler);

// Runs HANDLER on a double click of the left button in WIDGET.
void onDoubleClick(QWidget* widget, std::function<void()> handler);

// Enter in each box focuses the next one, the last one the first.
void enterCycle(const std::vector<QWidget*>& boxes);
// Enter in each box focuses the next one; in the last one it goes nowhere.
void enterChain(const std::vector<QWidget*>& boxes);

// Whether KEY is one of the two Enter keys.
inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace shell
