/*
 * Stands in for the person during a test: each request is first appended to one shared call list,
 * then pickers and modal windows take the oldest scripted answer from their own queue. Messages
 * and errors are recorded only. Answers must therefore be queued before the code under test asks.
 */
#include "platform/ui/recording_dialogs.h"

#include <QPointer>

#include "platform/ui/form.h"
#include "platform/ui/handler.h"

namespace ui {

namespace {

template <class T>
std::optional<T> next(std::deque<std::optional<T>>& queue) {
  // Stays empty when nothing is queued, so a missing answer and a queued nullopt both read as
  // cancelled.
  std::optional<T> answer;
  if (queue.empty()) return answer;
  // Swapped out rather than move-constructed: GCC 12 takes the moved-from optional
  // for uninitialised there (-Wmaybe-uninitialized).
  answer.swap(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace

QStringList RecordingDialogs::texts(Kind kind) const {
  QStringList out;
  for (const Call& call : calls_) {
    if (call.kind == kind) out << call.text;
  }
  return out;
}

void RecordingDialogs::showMessage(const QString& text, QWidget*) { calls_.push_back({Kind::Message, text}); }

QStringList RecordingDialogs::errorDetails() const {
  QStringList out;
  for (const Call& c : calls_)
    if (c.kind == Kind::Error) out << c.details;
  return out;
}

void RecordingDialogs::showError(const QString& text, const QString& details, QWidget*) {
  calls_.push_back({Kind::Error, text, details});
}

int RecordingDialogs::runModal(QDialog& window) {
  const QString name = window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
  calls_.push_back({Kind::Modal, name.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : name});
  std::function<void(QDialog&)> answer;
  // Taken off the queue before it runs, so an answer that opens another modal window gets the
  // following entry.
  if (!modal_.empty()) {
    answer = std::move(modal_.front());
    modal_.pop_front();
  }
  // The answer may delete the window; the guarded pointer then turns null and the window is not
  // touched again.
  QPointer<QDialog> alive(&window);
  auto* form = qobject_cast<Form*>(&window);
  // Set before the hooks and the answer, so a window that nobody accepts reports Rejected.
  window.setResult(QDialog::Rejected);
  if (form) form->runOpenHooks();
  // The answer plays the part of the person: it runs the window's handlers,
  // which may fail like any handler.
  if (answer) guard([&] { answer(window); });
  if (!alive) return QDialog::Rejected;
  // done() is given the result already stored, so closing keeps what the answer chose.
  if (form ? form->isOpen() : window.isVisible()) window.done(window.result());
  return window.result();
}

std::optional<QColor> RecordingDialogs::pickColor(const QColor&, QWidget*) {
  calls_.push_back({Kind::Color, QString()});
  return next(colors_);
}

std::optional<QFont> RecordingDialogs::pickFont(const QFont&, QWidget*) {
  calls_.push_back({Kind::Font, QString()});
  return next(fonts_);
}

std::optional<QString> RecordingDialogs::pickOpenFile(const QString& title, const QString&, QWidget*) {
  calls_.push_back({Kind::File, title});
  return next(files_);
}

}  // namespace ui
