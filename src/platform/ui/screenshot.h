// Pictures of windows for looking at them by eye (the screenshot programs): the window
// shown, raised, its pending paints done, grabbed into a PNG whose path is printed.
// User-interface thread only.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace ui {

// Shows WINDOW and writes its picture to FILE; a file that cannot be written is said
// on stderr, the written path on stdout.
void saveScreenshot(QWidget& window, const QString& file);

class Application;

// What every screenshot program does around its pictures, made first thing in main:
// the application, at least ARGUMENTS arguments (else USAGE is said on stderr and ok()
// is false: main returns 2), and the output folder ARGV[1] made.
class ScreenshotProgram {
 public:
  ScreenshotProgram(int& argc, char** argv, int arguments, const char* usage);
  ~ScreenshotProgram();

  bool ok() const { return ok_; }
  const QString& out() const { return out_; }
  // Shows WINDOW and writes its picture to NAME in the output folder.
  void save(QWidget& window, const QString& name) const;

 private:
  std::unique_ptr<Application> application_;
  bool ok_ = false;
  QString out_;
};

}  // namespace ui
