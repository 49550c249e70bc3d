// A small framed guide table of a data-entry page: a title with an "X" close label, then
// one or more column groups side by side right to left, each with its two column
// headings and its rows (the floor-height factors of page 2, the air changes of page 3).
// A click on "X" emits dismissed(); the guide does not hide itself.
//
// Who: user-interface thread only.
#pragma once

#include <QFrame>
#include <QString>
#include <vector>

namespace ui {
class LabelButton;
}

namespace entry {

struct GuideGroup {
  QString heading1, heading2;  // right column, left column
  std::vector<std::pair<QString, QString>> rows;
};

class GuideTable : public QFrame {
  Q_OBJECT

 public:
  GuideTable(const QString& title, const std::vector<GuideGroup>& groups, QWidget* parent = nullptr);

  ui::LabelButton* closeLabel() const { return close_; }
  // The text of the cell at ROW (0 = first data row) and COLUMN (0 = rightmost) of the groups laid side by side.
  QString cellText(int row, int column) const;

 signals:
  void dismissed();

 private:
  ui::LabelButton* close_;
  std::vector<std::vector<QString>> cells_;
};

}  // namespace entry
