/*
 * Builds a tree from the document's outline in one pass and turns a choice in it back into a place
 * in the document. Each item stores its entry's index, which choose looks up again in document_
 * before it emits entryChosen. The outline must therefore keep its order while the list lives.
 */
#include "platform/report/ui/outline_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <vector>

namespace report {

namespace {

constexpr int kEntryRole = Qt::UserRole;

}  // namespace

OutlineList::OutlineList(const Document& document, QWidget* parent) : QTreeWidget(parent), document_(document) {
  setColumnCount(1);
  header()->hide();
  setLayoutDirection(Qt::RightToLeft);
  setUniformRowHeights(true);  // a tower has thousands of entries
  const std::vector<OutlineItem>& items = document.outline();
  std::vector<QTreeWidgetItem*> open;  // the chain of items the next one may belong under
  std::vector<int> levels;
  // Entries at the same level or deeper are closed before an item is placed, so the last one left
  // open is its parent. With levels 0, 1, 1, 0 the third entry closes the second and hangs under
  // the first, and the fourth closes both and starts a new top-level item.
  for (std::size_t i = 0; i < items.size(); ++i) {
    while (!levels.empty() && levels.back() >= items[i].level) {
      levels.pop_back();
      open.pop_back();
    }
    auto* item = open.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(open.back());
    item->setText(0, items[i].title);
    item->setData(0, kEntryRole, static_cast<int>(i));
    open.push_back(item);
    levels.push_back(items[i].level);
  }
  if (items.empty()) hide();
  setMinimumWidth(160);
  setMaximumWidth(220);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });
}

void OutlineList::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      event->ignore();  // to the window
      return;
    default:
      QTreeWidget::keyPressEvent(event);
  }
}

int OutlineList::entryOf(const QTreeWidgetItem* item) const { return item ? item->data(0, kEntryRole).toInt() : -1; }

void OutlineList::choose(QTreeWidgetItem* item) {
  const int entry = entryOf(item);
  const std::vector<OutlineItem>& items = document_.outline();
  if (entry < 0 || entry >= static_cast<int>(items.size())) return;
  emit entryChosen(items[static_cast<std::size_t>(entry)].page, items[static_cast<std::size_t>(entry)].topMm);
}

}  // namespace report
