// Data-aware boxes: a line edit and an editable combo box bound to one field of the
// dataset a db::DataSource shows.
//
// Both show the field of the current row (the pending row while the dataset edits or
// inserts) and follow every move and change of the dataset. Typing writes the text into
// the field of the pending row at once; while the dataset only browses, the box cannot
// be typed in. A text the field cannot hold yet (a number box holding "1..2") stays in
// the box and leaves the field as it was; updateRecord() writes the box's text for good
// and reports such a text by throwing. Texts are limited to the width of an A field.
//
// setBoxText() is how a window puts a text into a box (a fill-in "0", a chosen U-value):
// the box shows it and, while editing, the field gets it, as if it had been typed.
//
// Who: user-interface thread only. The data source must outlive the box or be
// re-pointed away first.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "platform/ui/db_link.h"

namespace ui {

class DBEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit DBEdit(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  db::DataSource* dataSource() const { return link_.dataSource(); }
  void setDataField(const std::string& name) { link_.setFieldName(name); }
  const std::string& dataField() const { return link_.fieldName(); }
  db::Field* field() const { return link_.field(); }

  // A box the window itself keeps read-only (the dataset's state aside).
  void setKeptReadOnly(bool on);

  // Puts TEXT into the box and, while editing, into the field (a text the field cannot
  // hold stays in the box only, as when typed).
  void setBoxText(const QString& text);

  // Writes the box's text into the field of the pending row. Throws db::Error(Convert)
  // for a text the field cannot hold; does nothing unless the dataset edits or inserts.
  void updateRecord();

 private:
  void showField();
  void typed(const QString& text);

  FieldLink link_;
  bool keptReadOnly_ = false;
  bool writing_ = false;
};

class DBComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DBComboBox(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  db::DataSource* dataSource() const { return link_.dataSource(); }
  void setDataField(const std::string& name) { link_.setFieldName(name); }
  const std::string& dataField() const { return link_.fieldName(); }
  db::Field* field() const { return link_.field(); }

  // As DBEdit::setBoxText and DBEdit::updateRecord.
  void setBoxText(const QString& text);
  void updateRecord();

 private:
  void showField();
  void typed(const QString& text);

  FieldLink link_;
  bool writing_ = false;
};

}  // namespace ui
