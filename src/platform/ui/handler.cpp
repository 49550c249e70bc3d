#include "platform/ui/handler.h"

#include <QDebug>

#include "platform/ui/dialogs.h"
#include "platform/ui/error_message.h"

namespace ui {

void showException(const std::exception_ptr& error, QWidget* parent) {
  const ErrorMessage message = errorMessage(error);
  // The log keeps what an engineer reports and a developer reads.
  qWarning().noquote() << "error:" << message.text << (message.details.isEmpty() ? QString() : "| " + message.details);
  dialogs().showError(message.text, message.details, parent);
}

bool guard(const std::function<void()>& handler, QWidget* parent) {
  try {
    handler();
    return true;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // Showing the box may itself fail (it runs a nested event loop); nothing
    // may leave this function.
    try {
      showException(error, parent);
    } catch (...) {
    }
    return false;
  }
}

}  // namespace ui
