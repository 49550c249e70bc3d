/*
 * Offers a contiguous range of type codes as radio buttons and reports what the user does through
 * signals. The buttons' own checked state is the sole record of the mark: clicks, arrow keys and
 * mark() all end in a checked button, whose toggled signal becomes marked(), and markedCode()
 * reads the state back.
 */
#include "entry/ui/type_chooser.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calc/window_door_types.h"
#include "platform/ui/label_button.h"
#include "shell/page/page_keys.h"

namespace entry {

TypeChooser::TypeChooser(const QString& title, int first, int last, QWidget* parent)
    : QFrame(parent), first_(first), last_(last) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(166, 202, 240));  // light blue
  setPalette(p);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 4, 10, 8);
  column->setSpacing(2);

  auto* head = new QHBoxLayout;
  title_ = new QLabel(title, this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  close_ = new ui::LabelButton(QStringLiteral("X"), this);
  close_->setFont(bold);
  // Right to left: the title at the right, the close label in the left corner.
  head->addWidget(title_);
  head->addStretch();
  head->addWidget(close_);
  column->addLayout(head);

  for (int code = first; code <= last; ++code) {
    // The result is dereferenced untested, so the type table must have an entry for every code in
    // first..last.
    const calc::WindowDoorType* type = calc::windowDoorType(code);
    auto* button =
        new QRadioButton(QString::fromUtf8(type->caption.data(), static_cast<int>(type->caption.size())), this);
    buttons_.insert(code, button);
    column->addWidget(button);
    // When the mark moves, the button losing it toggles too; passing on just the "on" half gives
    // one marked() per move.
    connect(button, &QRadioButton::toggled, this, [this, code](bool on) {
      if (on) emit marked(code);
    });
    shell::onKey(button, {Qt::Key_Return}, [this, code] {
      emit confirmed(code);
      return true;
    });
    shell::onKey(button, {Qt::Key_Escape}, [this] {
      emit dismissed();
      return true;
    });
    // Arrows move the mark with the focus, wrapping within the chooser.
    shell::onKey(button, {Qt::Key_Down, Qt::Key_Right}, [this, code] {
      step(code, +1);
      return true;
    });
    shell::onKey(button, {Qt::Key_Up, Qt::Key_Left}, [this, code] {
      step(code, -1);
      return true;
    });
    shell::onDoubleClick(button, [this, code] { emit confirmed(code); });
  }
  connect(close_, &ui::LabelButton::clicked, this, &TypeChooser::dismissed);
}

// Adding count before the second % is needed because the C++ remainder keeps the sign. With codes
// 1..3, stepping +1 from 3 gives 3 % 3 = 0, so code 1; stepping -1 from 1 gives -1 + 3 = 2, so
// code 3.
void TypeChooser::step(int code, int by) {
  const int count = last_ - first_ + 1;
  const int next = first_ + ((code - first_ + by) % count + count) % count;
  QRadioButton* button = buttons_.value(next);
  button->setFocus(by > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  button->setChecked(true);
}

void TypeChooser::mark(int code) {
  if (QRadioButton* button = buttons_.value(code)) button->setChecked(true);
}

void TypeChooser::clearMark() {
  for (QRadioButton* button : buttons_) {
    if (!button->isChecked()) continue;
    // An exclusive button cannot be unchecked by itself.
    button->setAutoExclusive(false);
    // Keeps toggled from reaching listeners; the blocker ends with this pass of the loop.
    const QSignalBlocker quiet(button);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
}

int TypeChooser::markedCode() const {
  for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
    if (it.value()->isChecked()) return it.key();
  // Since 0 stands for "none", the range must not contain code 0.
  return 0;
}

// Moves the focus but not the mark, unlike step().
void TypeChooser::focusFirst() { buttons_.value(first_)->setFocus(Qt::OtherFocusReason); }

void TypeChooser::focusMarked() {
  // With nothing marked the lookup of code 0 yields null and the focus stays where it is.
  if (QRadioButton* button = buttons_.value(markedCode())) button->setFocus(Qt::OtherFocusReason);
}

}  // namespace entry
