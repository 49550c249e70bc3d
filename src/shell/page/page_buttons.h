// The label-button bar of a data-entry page and the page's two states.
//
// Browsing: every button but the editing ones ("ثبت", "انصراف") is enabled. Editing:
// only the editing ones are. A button whose window does not exist yet (a later page) is
// never enabled. The buttons follow the hover rule (ui::LabelButtonBar) and stand right
// to left across the bar, evenly spaced, in the order added.
//
// Who: user-interface thread only; owned by the bar widget.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/ui/label_button.h"

class QWidget;

namespace shell {

class PageButtons : public QObject {
  Q_OBJECT

 public:
  enum class Kind { Browse, Edit };

  // BAR holds the buttons; RESTING_TOP and RESTING_COLOR as for ui::LabelButtonBar.
  PageButtons(QWidget* bar, int restingTop, std::function<QColor()> restingColor);

  // A button with CAPTION whose click runs HANDLER (inside ui::guard).
  ui::LabelButton* add(const QString& caption, Kind kind, std::function<void()> handler);

  // A button that stays disabled in every state (its window does not exist yet).
  void setUnavailable(ui::LabelButton* button, bool unavailable);

  void setEditing(bool editing);
  bool editing() const { return editing_; }

  // Runs BUTTON's handler when it is enabled (as a click would); false when it is not.
  bool press(ui::LabelButton* button);

  // Puts every button back to its resting look (the windows' BackColor).
  void restAll() { labels_.restAll(); }
  ui::LabelButtonBar& labels() { return labels_; }
  const QList<ui::LabelButton*>& buttons() const { return buttons_; }

 private:
  struct Entry {
    ui::LabelButton* button;
    Kind kind;
    std::function<void()> handler;
    bool unavailable = false;
  };
  void layOut();
  void applyState();
  Entry* find(ui::LabelButton* button);

  QWidget* bar_;
  ui::LabelButtonBar labels_;
  QList<ui::LabelButton*> buttons_;
  std::vector<Entry> entries_;
  bool editing_ = false;
};

}  // namespace shell
