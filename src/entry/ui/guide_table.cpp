#include "entry/ui/guide_table.h"

#include "platform/ui/label_button.h"

#include <QGridLayout>
#include <QLabel>

namespace entry {

namespace {

QLabel* cell(const QString& text, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  label->setMargin(1);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  return label;
}

}  // namespace

GuideTable::GuideTable(const QString& title, const std::vector<GuideGroup>& groups, QWidget* parent)
    : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 6);
  grid->setSpacing(0);
  auto* heading = new QLabel(title, this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setAlignment(Qt::AlignCenter);
  close_ = new ui::LabelButton(QStringLiteral("X"), this);
  close_->setFont(bold);
  const int columns = 2 * static_cast<int>(groups.size());
  // Right to left: column 0 stands at the right.
  grid->addWidget(heading, 0, 0, 1, columns - 1);
  grid->addWidget(close_, 0, columns - 1, Qt::AlignLeft | Qt::AlignTop);
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    grid->addWidget(cell(groups[g].heading1, this, true), 1, 2 * g);
    grid->addWidget(cell(groups[g].heading2, this, true), 1, 2 * g + 1);
    for (std::size_t r = 0; r < groups[g].rows.size(); ++r) {
      if (cells_.size() <= r) cells_.resize(r + 1, std::vector<QString>(columns));
      const auto& [left, right] = groups[g].rows[r];
      grid->addWidget(cell(left, this), static_cast<int>(r) + 2, 2 * g);
      grid->addWidget(cell(right, this), static_cast<int>(r) + 2, 2 * g + 1);
      cells_[r][2 * g] = left;
      cells_[r][2 * g + 1] = right;
    }
    grid->setColumnStretch(2 * g, 3);
    grid->setColumnStretch(2 * g + 1, 1);
  }
  connect(close_, &ui::LabelButton::clicked, this, &GuideTable::dismissed);
}

QString GuideTable::cellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(cells_.size())) return {};
  if (column < 0 || column >= static_cast<int>(cells_[row].size())) return {};
  return cells_[row][column];
}

}  // namespace entry
