/*
 * Lays out a framed guide as a grid of bordered labels, built once in the constructor. Each data
 * text goes both into a label for the screen and into cells_, from which cellText answers without
 * touching the widgets. Headings go into the grid alone.
 */
#include "entry/ui/guide_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/label_button.h"

namespace entry {

namespace {

// The bold font has to be set before the width is measured, since bold text is usually wider; a
// text 40 pixels wide gets at least 54.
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
  // Room for the whole text whatever face the font resolves to.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 14);
  return label;
}

}  // namespace

GuideTable::GuideTable(const QString& title, const std::vector<GuideGroup>& groups, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 4, 6, 6);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  column->addLayout(top);
  column->addLayout(grid);
  auto* heading = new QLabel(title, this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setAlignment(Qt::AlignCenter);
  close_ = new ui::LabelButton(QStringLiteral("X"), this);
  close_->setFont(bold);
  // Group g owns table columns 2g and 2g+1, so two groups make four columns and the second fills 2
  // and 3.
  const int columns = 2 * static_cast<int>(groups.size());
  // Right to left: the title in the middle, "X" at the left end; column 0 of the table
  // stands at the right.
  top->addStretch(1);
  top->addWidget(heading);
  top->addStretch(1);
  top->addWidget(close_, 0, Qt::AlignTop);
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    grid->addWidget(cell(groups[g].heading1, this, true), 0, 2 * g);
    grid->addWidget(cell(groups[g].heading2, this, true), 0, 2 * g + 1);
    for (std::size_t r = 0; r < groups[g].rows.size(); ++r) {
      // A longer group adds rows at full width with empty texts. With groups of two and three
      // rows, the second adds row 2, whose columns 0 and 1 stay empty.
      if (cells_.size() <= r) cells_.resize(r + 1, std::vector<QString>(columns));
      const auto& [left, right] = groups[g].rows[r];
      // Grid row 0 holds the headings, so data row r sits one lower here than in cells_.
      grid->addWidget(cell(left, this), static_cast<int>(r) + 1, 2 * g);
      grid->addWidget(cell(right, this), static_cast<int>(r) + 1, 2 * g + 1);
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
