/*
 * Keeps the current row of a table view and the current row of a dataset in step, in both
 * directions. The model reads the dataset and calls back after it has followed a change, and the
 * view then moves its selection. A row chosen in the view goes the other way, from the selection
 * model's signal to the dataset. The following_ flag marks the first direction so that it does not
 * start the second.
 */
#include "platform/ui/db_grid.h"

#include <QHeaderView>

#include "platform/db/dataset.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/handler.h"

namespace ui {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);

  model_->setFollowed([this] { showCurrentRow(); });
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { chosenRow(current.row()); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit rowDoubleClicked();
  });
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(db::DataSource* source) { model_->setDataSource(source); }
db::DataSource* DBGrid::dataSource() const { return model_->dataSource(); }

void DBGrid::setColumns(const std::vector<DBGridColumn>& columns) {
  model_->setColumns(columns);
  // The model has just been reset to these columns, so their header sections exist; a width set
  // for a missing section would be dropped.
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) setColumnWidth(c, columns[c].width);
}

const std::vector<DBGridColumn>& DBGrid::columns() const { return model_->columns(); }

int DBGrid::shownRowCount() const { return model_->rowCount(); }
QString DBGrid::cellText(int row, int column) const { return model_->text(row, column); }
int DBGrid::shownCurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void DBGrid::initViewItemOption(QStyleOptionViewItem* option) const {
  QTableView::initViewItemOption(option);
  // Cells are drawn as enabled ones even while the grid takes no input.
  option->state |= QStyle::State_Enabled;
}

void DBGrid::showCurrentRow() {
  const int row = model_->currentRow();
  // Changing the current index emits currentRowChanged at once and so runs chosenRow, which
  // returns early while the flag is up.
  following_ = true;
  if (row < 0) {
    selectionModel()->clear();
  } else {
    // Keeps the column the user stood in; after a model reset no index is current and column 0
    // serves.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model_->index(row, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
  }
  following_ = false;
}

void DBGrid::chosenRow(int row) {
  if (following_ || !model_->canMoveTo(row)) return;
  db::Dataset* d = model_->dataset();
  if (static_cast<int>(d->position()) == row) return;
  guard([&] { d->moveTo(static_cast<std::size_t>(row)); }, this);
}

}  // namespace ui
