// The table model behind ui::DBGrid: rows of a dataset read through a data source, with
// the dataset's pending row in place while it edits or inserts. Internal to the grid.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/pdx/value.h"
#include "platform/ui/db_grid.h"

namespace ui {

class DBGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DBGridModel(QObject* parent = nullptr);

  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const { return source_; }
  void setColumns(const std::vector<DBGridColumn>& columns);
  const std::vector<DBGridColumn>& columns() const { return columns_; }

  // The shown row of the dataset's current (or pending) row; -1 when there is none.
  int currentRow() const;
  // Whether ROW is a stored row the dataset may move to now (it only browses).
  bool canMoveTo(int row) const;
  db::Dataset* dataset() const;

  // Called after the model followed a change of the dataset.
  void setFollowed(std::function<void()> followed) { followed_ = std::move(followed); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  QString text(int row, int column) const;

 private:
  void changed(const db::Notification& n);
  void reload();
  void resolveColumns();
  int storedRows() const;
  bool pendingRow(int row) const;
  const pdx::Row* storedRow(int row) const;
  void keepCurrentRow() const;

  db::DataSource* source_ = nullptr;
  db::Subscription subscription_;
  std::vector<DBGridColumn> columns_;
  std::vector<int> fieldSlots_;  // per column: index in the dataset's fields(), or -1
  // Rows read so far. The current row is kept while the dataset browses, because the
  // dataset shows only the pending values in its place once it edits or inserts.
  mutable std::vector<std::optional<pdx::Row>> cache_;
  std::function<void()> followed_;
};

}  // namespace ui
