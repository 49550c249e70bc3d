/*
 * Keeps a row of label buttons whose enabled state follows the page's browsing or editing state.
 * Clicks and the page's function keys both go through press, so a disabled button refuses either
 * in the same way. Adding a button lays out the whole row again, because the width of a slot
 * depends on how many there are.
 */
#include "shell/page/page_buttons.h"

#include <QWidget>
#include <utility>

#include "platform/ui/handler.h"

namespace shell {

PageButtons::PageButtons(QWidget* bar, int restingTop, std::function<QColor()> restingColor)
    : QObject(bar), bar_(bar), labels_(restingTop, std::move(restingColor)) {}

ui::LabelButton* PageButtons::add(const QString& caption, Kind kind, std::function<void()> handler) {
  auto* button = new ui::LabelButton(caption, bar_);
  QFont font = button->font();
  font.setBold(true);
  font.setPointSize(11);
  button->setFont(font);
  button->setAlignment(Qt::AlignCenter);
  buttons_.append(button);
  entries_.push_back({button, kind, std::move(handler)});
  connect(button, &ui::LabelButton::clicked, this, [this, button] { press(button); });
  labels_.add(button);
  layOut();
  applyState();
  return button;
}

PageButtons::Entry* PageButtons::find(ui::LabelButton* button) {
  for (Entry& e : entries_)
    if (e.button == button) return &e;
  return nullptr;
}

void PageButtons::setUnavailable(ui::LabelButton* button, bool unavailable) {
  if (Entry* e = find(button)) e->unavailable = unavailable;
  applyState();
}

void PageButtons::setEditing(bool editing) {
  editing_ = editing;
  applyState();
}

void PageButtons::applyState() {
  for (const Entry& e : entries_) {
    // A button is wanted when its kind matches the state: editing buttons while editing, browse
    // buttons otherwise. Being unavailable overrides both.
    const bool wanted = (e.kind == Kind::Edit) == editing_;
    e.button->setEnabled(wanted && !e.unavailable);
  }
}

bool PageButtons::press(ui::LabelButton* button) {
  Entry* e = find(button);
  if (!e || !button->isEnabled() || !e->handler) return false;
  const std::function<void()> handler = e->handler;  // the handler may add buttons
  ui::guard(handler, bar_);
  return true;
}

void PageButtons::layOut() {
  // Right to left: the first button stands at the bar's right edge.
  const int count = static_cast<int>(buttons_.size());
  // A bar that has no width yet is laid out as if it were 600 pixels wide.
  const int width = bar_->width() > 0 ? bar_->width() : 600;
  // With three buttons on a bar 400 wide a slot is 133, and the centres fall at 334, 201 and 68.
  const int slot = width / count;
  for (int i = 0; i < count; ++i) {
    ui::LabelButton* b = buttons_[i];
    const int w = b->sizeHint().width() + 8;
    const int centre = width - slot * i - slot / 2;
    b->setGeometry(centre - w / 2, labels_.restingTop(), w, b->sizeHint().height() + 4);
  }
}

}  // namespace shell
