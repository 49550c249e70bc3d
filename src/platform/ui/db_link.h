// The link of a data-aware control to one field of the dataset a db::DataSource shows:
// it follows the source (opened or closed, moved, edited, re-pointed), reads the field
// of the current row (the pending row while editing) as text, and writes text into it.
//
// The control gets one callback after every change that may alter what it shows: the
// dataset opened or closed, moved, re-read, changed state, or had this field set
// (changes of other fields of the row are not passed on).
//
// Who: owned by its control; user-interface thread only. The data source must outlive
// the link or be re-pointed away first (the link then stops by itself).
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/pdx/value.h"

namespace db {
class Dataset;
class Field;
}  // namespace db

namespace ui {

// A field value as data-aware controls show it: numbers in the general format of
// common/number_text.h ("70", "68.5", "1E-5"), texts as they are, null as "", logicals as
// "True"/"False", blobs as "(BLOB)".
QString displayText(const pdx::Value& value);

class FieldLink {
 public:
  explicit FieldLink(std::function<void()> changed);
  FieldLink(const FieldLink&) = delete;
  FieldLink& operator=(const FieldLink&) = delete;

  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const { return source_; }
  void setFieldName(const std::string& name);
  const std::string& fieldName() const { return fieldName_; }

  // The dataset shown (null without a source or dataset) and the field in it (null
  // while the dataset is closed or has no field of that name).
  db::Dataset* dataset() const;
  db::Field* field() const;

  // Whether the dataset edits or inserts a row, so the field may be written.
  bool editing() const;

  // The field of the current row as the box shows it: numbers in their shortest text,
  // null and a missing field as "".
  QString text() const;

  // Stores TEXT into the field of the pending row: "" stores null, a text that is not a
  // number into a number field throws db::Error(Convert) and changes nothing; a text
  // longer than an A field is cut to its size. Throws db::Error(State) when not editing.
  void write(const QString& text) const;

  // The most characters the field holds (its size for an A field), 0 for no limit.
  int maxLength() const;

 private:
  void subscribe();

  std::function<void()> changed_;
  db::DataSource* source_ = nullptr;
  std::string fieldName_;
  db::Subscription subscription_;
};

}  // namespace ui
