/*
 * Shows a window, runs the event loop a few times and saves the grabbed picture; ScreenshotProgram
 * keeps the application alive meanwhile and puts the output folder before each name.
 */
#include "platform/ui/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "platform/ui/application.h"

namespace ui {

void saveScreenshot(QWidget& window, const QString& file) {
  window.show();
  window.raise();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // let it paint
  if (!window.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  std::printf("%s\n", qPrintable(file));
}

ScreenshotProgram::ScreenshotProgram(int& argc, char** argv, int arguments, const char* usage)
    : application_(std::make_unique<Application>(argc, argv)) {
  // argc counts the program name too: with arguments = 1, a bare call has argc 1 and stops here,
  // ok_ still false.
  if (argc <= arguments) {
    std::fputs(usage, stderr);
    return;
  }
  ok_ = true;
  out_ = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out_);
}

ScreenshotProgram::~ScreenshotProgram() = default;

void ScreenshotProgram::save(QWidget& window, const QString& name) const {
  saveScreenshot(window, out_ + QLatin1Char('/') + name);
}

}  // namespace ui
