// Pictures of windows for looking at them by eye (the screenshot programs): the window
// shown, raised, its pending paints done, grabbed into a PNG whose path is printed.
// User-interface thread only.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// Shows WINDOW and writes its picture to FILE; a file that cannot be written is said
// on stderr, the written path on stdout.
void saveScreenshot(QWidget& window, const QString& file);

}  // namespace ui
