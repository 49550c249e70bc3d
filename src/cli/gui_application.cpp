#if GARMA_WITH_BOOKLET
#include "cli/gui_application.h"

#include <QGuiApplication>
#include <clocale>

#include "platform/fonts/fonts.h"

namespace cli {

void ensureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "garma-cli";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  std::setlocale(LC_NUMERIC, "C");  // the application took the user's locale for the C library
  fonts::installFontSubstitutes();
}

}  // namespace cli
#endif  // GARMA_WITH_BOOKLET
