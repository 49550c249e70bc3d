// The design temperature guide: a framed table of recommended indoor dry-bulb
// temperatures (F) by building kind and room, the four kinds side by side right to
// left, with a small "X" close label. A click on "X" emits dismissed(); the guide does
// not hide itself.
//
// Who: user-interface thread only.
#pragma once

#include <QFrame>
#include <QString>
#include <span>

namespace ui {
class LabelButton;
}

namespace entry {

struct GuideRow {
  int kind;          // 0..3, the building kind (column group)
  const char* room;  // room name; "\n" where it is printed on two lines
  const char* fahrenheit;
};

// The building kinds in their order, right to left.
std::span<const char* const> guideKinds();
// The rows, kind by kind, in table order; page 3's guide has one more row, the corridor,
// in the first kind between the dining room and the toilet.
std::span<const GuideRow> guideRows(bool withCorridor = false);

class TemperatureGuide : public QFrame {
  Q_OBJECT

 public:
  explicit TemperatureGuide(QWidget* parent = nullptr, bool withCorridor = false);

  ui::LabelButton* closeLabel() const { return close_; }

 signals:
  void dismissed();

 private:
  ui::LabelButton* close_;
};

}  // namespace entry
