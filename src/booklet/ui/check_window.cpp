/*
 * Shows a job's findings as a list and opens the booklet preview at the page of the chosen one. A
 * line's position in the list is also its index in job.findings(), and every lookup relies on
 * that. showRow asks pageOf for the page; pageOf turns the finding into a band, and pageOfBand
 * turns the band into a page. A result of -1 at any stage means there is nothing to show, and no
 * preview opens.
 */
#include "booklet/ui/check_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/ui/preview_window.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"

namespace booklet {

int pageOfBand(const report::Document& document, std::size_t band) {
  const std::vector<report::PageSpan>& pages = document.pages();
  // Finds the first page whose end lies beyond the band, which needs the page ends in ascending
  // order. With pages [0,5) and [5,9), band 5 is not below 5 but is below 9, so the answer is page
  // 1.
  const auto at = std::upper_bound(pages.begin(), pages.end(), band,
                                   [](std::size_t b, const report::PageSpan& p) { return b < p.end; });
  // A band past the last page, or in a gap before the page found, is on no page.
  if (at == pages.end() || band < at->first) return -1;
  return static_cast<int>(at - pages.begin());
}

TCheckWindow::TCheckWindow(const Job& job, QWidget* parent) : QDialog(parent), job_(job) {
  setWindowTitle(QStringLiteral("بررسي"));
  setLayoutDirection(Qt::RightToLeft);
  resize(760, 480);
  auto* layout = new QVBoxLayout(this);
  const std::vector<Finding>& found = job.findings();
  auto* heading = new QLabel(found.empty() ? QStringLiteral("موردي براي بررسي يافت نشد.")
                                           : QString::number(found.size()) + QStringLiteral(" مورد براي بررسي؛ ") +
                                                 QStringLiteral("با Enter صفحه آن را ببينيد."),
                             this);
  layout->addWidget(heading);
  list = new QTreeWidget(this);
  list->setColumnCount(2);
  list->setHeaderLabels({QStringLiteral("محل"), QStringLiteral("مورد")});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // Items are added in the order of the findings. Sorting the list would break the match between
  // row and finding.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(found.size()));
  for (const Finding& f : found)
    items.push_back(
        new QTreeWidgetItem(QStringList{QString::fromStdString(f.place), QString::fromStdString(f.message)}));
  list->addTopLevelItems(items);
  if (!items.isEmpty()) list->setCurrentItem(items.front());
  layout->addWidget(list);

  auto* buttons = new QHBoxLayout;
  showButton = new QPushButton(QStringLiteral("نمايش صفحه"), this);
  closeButton = new QPushButton(QStringLiteral("بازگشت"), this);
  // The button has nothing to open when there are no findings.
  showButton->setEnabled(!found.empty());
  // An auto-default button in a dialog is pressed by Enter, which here must only activate the
  // list's line.
  showButton->setAutoDefault(false);
  closeButton->setAutoDefault(false);
  buttons->addWidget(showButton);
  buttons->addWidget(closeButton);
  buttons->addStretch();
  layout->addLayout(buttons);
  setTabOrder(list, showButton);
  setTabOrder(showButton, closeButton);
  list->setFocus();

  // Enter on a line activates it, as a double click does.
  connect(list, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item, int) { ui::guard([&] { showRow(list->indexOfTopLevelItem(item)); }, this); });
  // showRow is called without a row, so it takes the list's current line.
  connect(showButton, &QPushButton::clicked, this, [this] { ui::guard([this] { showRow(); }, this); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TCheckWindow::pageOf(int row) const {
  const std::vector<Finding>& found = job_.findings();
  if (row < 0 || static_cast<std::size_t>(row) >= found.size()) return -1;
  const Finding& f = found[static_cast<std::size_t>(row)];
  std::size_t band = bookletBandOf(job_.report(), f);
  if (band == kNoIndex && job_.summary()) {  // its line on the checks page
    const auto& entries = job_.summary()->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].kind == SummaryPages::Kind::kCheck && entries[i].index == static_cast<std::uint32_t>(row)) {
        // The summary's bands follow the report's in the document, so entry 4 after a report of
        // 300 bands is band 304.
        band = job_.report().count() + i;
        break;
      }
  }
  return band == kNoIndex ? -1 : pageOfBand(job_.document(), band);
}

void TCheckWindow::showRow(int row) {
  // With no current line the index is -1, and pageOf turns that into no page.
  if (row < 0) row = list->indexOfTopLevelItem(list->currentItem());
  const int page = pageOf(row);
  if (page < 0) return;
  report::PreviewWindow preview(job_.document(), QStringLiteral("دفترچه محاسبات بار ساختمان"), this);
  preview.showPage(page);
  ui::dialogs().runModal(preview);
  // Focus returns to the list, so the arrow keys and Enter go on from the same line.
  list->setFocus();
}

}  // namespace booklet
