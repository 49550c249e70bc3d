#include "platform/ui/handler.h"

#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace ui {

QString errorText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

void showException(std::exception_ptr error, QWidget* parent) {
  dialogs().showError(errorText(error), parent);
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
