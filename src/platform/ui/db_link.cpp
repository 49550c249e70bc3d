/*
 * Connects one named field of a data source's dataset to a control. Notifications come in through
 * the subscription and leave as a single callback, on which the control asks for text, editing
 * state and length again. The dataset and field are looked up on each call and not stored, so
 * closing or re-pointing leaves no stale pointer behind.
 */
#include "platform/ui/db_link.h"

#include "common/number_text.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/field.h"

namespace ui {

QString displayText(const pdx::Value& value) {
  // The case numbers are the positions of the types in pdx::Value; reordering those types means
  // renumbering here, or std::get throws.
  switch (value.index()) {
    case 0:
      return QString();
    case 1:
      return std::get<bool>(value) ? QStringLiteral("True") : QStringLiteral("False");
    case 2:
      return QString::number(std::get<std::int64_t>(value));
    case 3:
      return QString::fromStdString(common::generalText(std::get<double>(value)).str());
    case 4:
      return QString::fromStdString(std::get<std::string>(value));
    default:
      return QStringLiteral("(BLOB)");
  }
}

// Does not run the callback, so a control can pass one that uses itself while it is still being
// built.
FieldLink::FieldLink(std::function<void()> changed) : changed_(std::move(changed)) {}

void FieldLink::setDataSource(db::DataSource* source) {
  source_ = source;
  subscribe();
  changed_();
}

void FieldLink::setFieldName(const std::string& name) {
  fieldName_ = name;
  changed_();
}

void FieldLink::subscribe() {
  subscription_.reset();
  if (!source_) return;
  subscription_ = source_->subscribe([this](const db::Notification& n) {
    // A field notification that names no field is passed on, as it may concern this one.
    if (n.change == db::Change::Field && n.field && n.field != field()) return;
    changed_();
  });
}

db::Dataset* FieldLink::dataset() const {
  // A source destroyed before the link has ended the subscription.
  if (!source_ || !subscription_.active()) return nullptr;
  return source_->dataset();
}

db::Field* FieldLink::field() const {
  db::Dataset* d = dataset();
  if (!d || !d->active() || fieldName_.empty()) return nullptr;
  return d->findField(fieldName_);
}

bool FieldLink::editing() const {
  db::Dataset* d = dataset();
  return d && (d->state() == db::DatasetState::Edit || d->state() == db::DatasetState::Insert);
}

QString FieldLink::text() const {
  db::Field* f = field();
  if (!f) return QString();
  return displayText(f->value());
}

void FieldLink::write(const QString& text) const {
  db::Field* f = field();
  if (!f) {
    throw db::Error(db::ErrorKind::NotFound, "field '" + fieldName_ + "' is not in an open dataset");
  }
  f->setString(text.toStdString());
}

int FieldLink::maxLength() const {
  db::Field* f = field();
  // Zero stands for no limit; the boxes turn it into 32767.
  if (!f || f->type() != pdx::FieldType::Alpha) return 0;
  return f->size();
}

}  // namespace ui
