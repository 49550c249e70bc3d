#include "platform/ui/screenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace ui {

void saveScreenshot(QWidget& window, const QString& file) {
  window.show();
  window.raise();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // let it paint
  if (!window.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  std::printf("%s\n", qPrintable(file));
}

}  // namespace ui
