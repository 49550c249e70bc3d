// A read-only, data-aware grid: the rows of the dataset a db::DataSource shows, one
// column per field (stored, calculated or looked up) with a title and a width, laid out
// right to left with the application.
//
// The grid's current row is the dataset's current row, both ways: choosing a row (mouse,
// arrows) moves the dataset there, and every move of the dataset (a search, a post, a
// master moving its detail) moves the grid's current row. While the dataset edits, the
// edited row shows its pending values; while it inserts, the pending row is shown after
// the last row. Opening, closing, re-reading and re-pointing the source redraw the rows.
// A double click on a row emits rowDoubleClicked().
//
// Numbers show in their shortest text (up to 15 significant digits), null as empty. A
// disabled grid (its page edits a row meanwhile) takes no input but still shows its
// rows in their own colours.
//
// Who: user-interface thread only. The data source must outlive the grid or be
// re-pointed away first.
#pragma once

#include <QTableView>
#include <string>
#include <vector>

namespace db {
class DataSource;
}

namespace ui {

class DBGridModel;

struct DBGridColumn {
  std::string fieldName;  // a field of the dataset, derived fields included
  QString title;
  int width = 64;  // pixels
};

class DBGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DBGrid(QWidget* parent = nullptr);
  ~DBGrid() override;

  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const;

  // The columns, in reading order (the first one stands at the right).
  void setColumns(const std::vector<DBGridColumn>& columns);
  const std::vector<DBGridColumn>& columns() const;

  // What the grid shows: its number of rows, the text of one cell, the current row
  // (-1 when none).
  int shownRowCount() const;
  QString cellText(int row, int column) const;
  int shownCurrentRow() const;

 signals:
  void rowDoubleClicked();

 protected:
  void initViewItemOption(QStyleOptionViewItem* option) const override;

 private:
  void showCurrentRow();
  void chosenRow(int row);

  DBGridModel* model_;
  bool following_ = false;  // moving the grid to the dataset's row: not a choice
};

}  // namespace ui
