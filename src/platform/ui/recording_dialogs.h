// A ui::Dialogs for tests: records every message, error box, picker and modal
// window, and answers them from a script instead of waiting for a person.
//
//   ui::RecordingDialogs answers;
//   ui::DialogsOverride use(answers);
//   answers.answerNextModal<shell::TForm3>([](shell::TForm3& w) { w.Button1Click(); });
//   window.Bt4Click();
//   EXPECT_EQ(answers.messages(), QStringList{"..."});
//
// A modal ui::Form is run without a screen: its show and activation handlers
// run, then the scripted answer (if any), then it is closed unless the answer
// closed it; runModal returns the window's result. Unscripted pickers answer
// "cancelled"; an unscripted modal window is closed as cancelled.
#pragma once

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/dialogs.h"

namespace ui {

class RecordingDialogs : public Dialogs {
 public:
  enum class Kind { Message, Error, Modal, Color, Font, File };
  struct Call {
    Kind kind;
    QString text;                 // message or error text; window title or object name; picker title
    QString details = QString();  // an error box's details
  };

  // Everything asked so far, in order.
  const std::vector<Call>& calls() const { return calls_; }
  QStringList messages() const { return texts(Kind::Message); }
  QStringList errors() const { return texts(Kind::Error); }
  QStringList errorDetails() const;
  QStringList modals() const { return texts(Kind::Modal); }
  void clear() { calls_.clear(); }

  // Scripted answers, used in order.
  void answerNextModal(std::function<void(QDialog&)> answer) { modal_.push_back(std::move(answer)); }
  // The same for a window expected to be a W, handed over as one; any other window is
  // recorded as an error ("not the expected window: " and its name) and left unanswered.
  template <class W>
  void answerNextModal(std::function<void(W&)> answer) {
    answerNextModal([this, answer = std::move(answer)](QDialog& window) {
      if (W* expected = qobject_cast<W*>(&window)) {
        answer(*expected);
      } else {
        calls_.push_back({Kind::Error, QStringLiteral("not the expected window: ") + window.objectName()});
      }
    });
  }
  void answerNextColor(std::optional<QColor> color) { colors_.push_back(std::move(color)); }
  void answerNextFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
  void answerNextFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

  void showMessage(const QString& text, QWidget* parent) override;
  void showError(const QString& text, const QString& details, QWidget* parent) override;
  int runModal(QDialog& window) override;
  std::optional<QColor> pickColor(const QColor& initial, QWidget* parent) override;
  std::optional<QFont> pickFont(const QFont& initial, QWidget* parent) override;
  std::optional<QString> pickOpenFile(const QString& title, const QString& filter, QWidget* parent) override;

 private:
  QStringList texts(Kind kind) const;

  std::vector<Call> calls_;
  std::deque<std::function<void(QDialog&)>> modal_;
  std::deque<std::optional<QColor>> colors_;
  std::deque<std::optional<QFont>> fonts_;
  std::deque<std::optional<QString>> files_;
};

}  // namespace ui
