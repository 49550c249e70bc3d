#include "platform/ui/db_edit.h"

#include "platform/db/error.h"

namespace ui {

namespace {

// Writes TEXT through LINK while it edits; a text the field cannot hold yet is kept in
// the box only (the window's checks or updateRecord report it).
void writeLenient(const FieldLink& link, const QString& text) {
  if (!link.editing() || !link.field()) return;
  try {
    link.write(text);
  } catch (const db::Error& e) {
    if (e.kind() != db::ErrorKind::Convert) throw;
  }
}

// Raises a flag for its own lifetime.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
};

}  // namespace

// ---- DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_([this] { showField(); }) {
  connect(this, &QLineEdit::textEdited, this, &DBEdit::typed);
  showField();
}

void DBEdit::setKeptReadOnly(bool on) {
  keptReadOnly_ = on;
  showField();
}

void DBEdit::showField() {
  setReadOnly(keptReadOnly_ || !link_.editing());
  setMaxLength(link_.maxLength() > 0 ? link_.maxLength() : 32767);
  // The box's own write comes back as a change of the field: the box already shows
  // what was typed (perhaps "0.50" for a stored 0.5) and keeps it.
  if (writing_) return;
  const QString shown = link_.text();
  if (text() != shown) setText(shown);
}

void DBEdit::typed(const QString& text) {
  const Raised raised(writing_);
  writeLenient(link_, text);
}

void DBEdit::setBoxText(const QString& text) {
  setText(text);
  typed(text);
}

void DBEdit::updateRecord() {
  if (!link_.editing() || !link_.field()) return;
  const Raised raised(writing_);
  link_.write(text());
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_([this] { showField(); }) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::typed);
  connect(this, &QComboBox::textActivated, this, &DBComboBox::typed);
  showField();
}

void DBComboBox::showField() {
  lineEdit()->setReadOnly(!link_.editing());
  lineEdit()->setMaxLength(link_.maxLength() > 0 ? link_.maxLength() : 32767);
  if (writing_) return;
  const QString shown = link_.text();
  if (currentText() != shown) setEditText(shown);
}

void DBComboBox::typed(const QString& text) {
  {
    const Raised raised(writing_);
    writeLenient(link_, text);
  }
  // A choice from the list while the dataset only browses changes nothing.
  if (!link_.editing()) showField();
}

void DBComboBox::setBoxText(const QString& text) {
  setEditText(text);
  typed(text);
}

void DBComboBox::updateRecord() {
  if (!link_.editing() || !link_.field()) return;
  const Raised raised(writing_);
  link_.write(currentText());
}

}  // namespace ui
