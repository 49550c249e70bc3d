/*
 * Builds a framed table of room temperatures out of constant rows. guideRows() supplies them with
 * or without the corridor, and the constructor places them one after another in a grid that has
 * two columns per building kind. A row's kind picks the column pair and a counter per kind picks
 * the grid row, so the four lists grow downwards independently. A click on the close label is
 * passed on as dismissed().
 */
#include "entry/ui/temperature_guide.h"

#include <QGridLayout>
#include <QLabel>
#include <array>

#include "platform/ui/label_button.h"

namespace entry {

namespace {

constexpr const char* kKinds[] = {
    "مسكوني- هتل",
    "تجاري -صنعتي",
    "بيمارستان",
    "محيط آموزشي",
};

// Room names given in two pieces are printed on two lines.
constexpr GuideRow kRows[] = {
    {0, "هال و پذيرايي", "72"},
    {0, "آشپزخانه و \nرختشوي خانه", "66"},
    {0, "اطاق خواب و حمام", "75-74"},
    {0, "ناهارخوري و نشيمن", "72"},
    {0, "توالت و دستشويي", "68"},
    {0, "اطاق بازي", "68-65"},
    {0, "استخر و جكوزي", "80"},
    {1, "فروشگاه", "68-65"},
    {1, "فضاهاي عمومي\nو اداري", "74-72"},
    {1, "حمام هواي گرم", "120"},
    {1, "حمام سونا", "110"},
    {1, "كارخانه و كارگاه", "65-60"},
    {1, "موتورخانه", "60-50"},
    {1, "رستوران", "70"},
    {2, "اطاق خصوصي", "74-72"},
    {2, "اطاق عمل و جراحي", "95-70"},
    {2, "بخش", "74-72"},
    {2, "آشپزخانه و \nرختشوي خانه", "66"},
    {2, "توالت و دستشويي", "68"},
    {2, "حمام", "80-70"},
    {2, "موتورخانه", "60-50"},
    {3, "كلاس", "74-72"},
    {3, "سالن اجتماعات", "72-68"},
    {3, "سالن ورزش", "65-55"},
    {3, "سالن نمايش", "75"},
    {3, "توالت و حمام", "70"},
    {3, "رختكن", "68-65"},
    {3, "آبدارخانه", "66"},
    {3, "ناهارخوري", "70-65"},
};

// Page 3's rows: the corridor after the dining room and living room.
constexpr std::size_t kCorridorAfter = 4;
// Copies kRows at compile time and slips the corridor in: at i = 3 the dining and living row takes
// slot 3, the corridor slot 4, and later rows move down by one. kCorridorAfter must lie in
// 1..std::size(kRows); otherwise the last slot would stay a value-initialised row with null texts.
constexpr auto kRowsWithCorridor = [] {
  std::array<GuideRow, std::size(kRows) + 1> rows{};
  for (std::size_t i = 0, j = 0; i < std::size(kRows); ++i) {
    rows[j++] = kRows[i];
    if (i + 1 == kCorridorAfter) rows[j++] = {0, "راهرو", "68"};
  }
  return rows;
}();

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

std::span<const char* const> guideKinds() { return kKinds; }

// Both spans view constants with static storage, so a caller may keep them.
std::span<const GuideRow> guideRows(bool withCorridor) {
  if (withCorridor) return kRowsWithCorridor;
  return kRows;
}

TemperatureGuide::TemperatureGuide(QWidget* parent, bool withCorridor) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  // A child widget paints no background by default; this keeps what lies beneath from showing
  // through the table.
  setAutoFillBackground(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 6);
  // Without gaps the boxed cells touch and read as one ruled table.
  grid->setSpacing(0);

  // Right to left: column 0 stands at the right.
  auto* title = new QLabel(QStringLiteral("راهنماي دماي خشك مكان ها"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  close_ = new ui::LabelButton(QStringLiteral("X"), this);
  close_->setFont(bold);
  const int columns = 2 * static_cast<int>(std::size(kKinds));
  grid->addWidget(title, 0, 0, 1, columns - 1);
  grid->addWidget(close_, 0, columns - 1, Qt::AlignLeft | Qt::AlignTop);

  // Grid rows 0 to 2 hold the title, the kind names and the (F) headings, so data starts at row 3.
  // The second row of kind 1 goes to grid row 4, columns 2 and 3, however many rows kind 0 has
  // used.
  int nextRow[std::size(kKinds)] = {};
  for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
    grid->addWidget(cell(QString::fromUtf8(kKinds[k]), this, true), 1, 2 * k, 1, 2);
    grid->addWidget(cell(QString(), this), 2, 2 * k);
    grid->addWidget(cell(QStringLiteral("(F)"), this, true), 2, 2 * k + 1);
    nextRow[k] = 3;
  }
  for (const GuideRow& row : guideRows(withCorridor)) {
    const int r = nextRow[row.kind]++;
    grid->addWidget(cell(QString::fromUtf8(row.room), this), r, 2 * row.kind);
    grid->addWidget(cell(QString::fromUtf8(row.fahrenheit), this), r, 2 * row.kind + 1);
  }
  // Value columns narrow, room columns share the rest.
  for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
    grid->setColumnStretch(2 * k, 3);
    grid->setColumnStretch(2 * k + 1, 1);
  }
  connect(close_, &ui::LabelButton::clicked, this, &TemperatureGuide::dismissed);
}

}  // namespace entry
