#include "platform/ui/application.h"

#include "platform/fonts/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/handler.h"

#include <QKeyEvent>
#include <clocale>
#include <QWidget>

namespace ui {

void setUpApplication(QApplication& app) {
  // Qt hands the user's locale to the C library, whose number conversions the table
  // engine uses (a BCD value, a number in a query): keep them on a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  app.setLayoutDirection(Qt::RightToLeft);
  fonts::installFontSubstitutes();
}

namespace {
QObject* currentKeyTarget = nullptr;
}  // namespace

QObject* Application::keyTarget() { return currentKeyTarget; }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Garma"));
  // No display name: the window system would append it to every caption
  // ("... — Garma"), cutting the narrow windows' own captions.
  setApplicationDisplayName(QString());
  setUpApplication(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType()) {
      // The window sees the key first; Qt hands it to the control afterwards
      // (and on to its parents while they ignore it), which the window does
      // not see again.
      auto* form = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window());
      if (form && form->keyPreview() && form->previewKey(*static_cast<QKeyEvent*>(event))) {
        return true;
      }
      QObject* outer = currentKeyTarget;
      currentKeyTarget = receiver;
      struct Restore {
        QObject* value;
        ~Restore() { currentKeyTarget = value; }
      } restore{outer};
      return QApplication::notify(receiver, event);
    }
    return QApplication::notify(receiver, event);
  } catch (...) {
    try {
      showException(std::current_exception());
    } catch (...) {
    }
    return false;
  }
}

}  // namespace ui
