#if GARMA_WITH_BOOKLET
#include "cli/gui_application.h"

#include <QGuiApplication>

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
  fonts::installFontSubstitutes();
}

}  // namespace cli
#endif  // GARMA_WITH_BOOKLET
