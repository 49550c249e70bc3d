// Page 2 of the pool report: the check list of the pool hall and the pool water, a
// table the engineer ticks on site.
#include "pool/report/pool_report.h"

namespace pool {

// Also the title of the second page's bookmark. Namespace-scope constants are local to their
// source file by default; the extern declarations in the included pool_report.h are what let other
// files link to these three.
const char* const kCheckListTitle = "چك ليست كنترل سالن و آب استخر";
// Same order as the widths in checkList, where index 0 is the rightmost column.
const char* const kCheckListColumns[5] = {"رديف", "موضوع", "بلي", "خير", "توضيحات"};
// The count 14 is repeated in the header's declaration and in checkList's table height and loops,
// so adding or removing a row means changing them together.
const CheckListRow kCheckListRows[14] = {
    {"دماي هواي سالن 3 درجه فارنهايت بيشتر از دماي آب استخر"},
    {"رطوبت نسبي هواي سالن 60 تا 70 درصد"},
    {"شفافيت آب 0.5 NTU"},
    {"تصفيه آب با زمان يكبار گردش كامل 5 تا 8 ساعت"},
    {"تراز آب در هنگام استفاده از استخر در حد سرريز"},
    {"جارو و نظافت استخر هر روز يا يك روز در ميان"},
    {"نظافت بهداشتي سطوح دو يا سه بار در هفته"},
    {"شاخص اشباع لانژليه بين منفي 0.3 و مثبت 0.3"},
    {"كلر آزاد 1 تا 1.5 ppm"},
    {"كلرآمين كمتر از 0.3 ppm"},
    {"ميزان pH آب 7.2 تا 7.6"},
    {"قليائيت كل 100 تا 130 ppm"},
    {"سختي كلسيمي 100 تا 200 ppm"},
    {"كل مواد جامد محلول كمتر از 800 ppm"},
};

namespace {

// The body width in mm: A4's 210 less two margins of 10. The column widths in checkList add up to
// it.
constexpr double kWidth = 190;

// ALIGN carries the horizontal part; vertical centring is added here. The direction is right to
// left, so a cell holding a number must override it.
report::Text cellText(QRectF rect, const QString& s, const QFont& font, Qt::Alignment align) {
  report::Text t;
  t.rect = rect;
  t.text = s;
  t.font = font;
  t.align = align | Qt::AlignVCenter;
  t.direction = Qt::RightToLeft;
  return t;
}

}  // namespace

// The band takes the whole body height, which puts the list on a page of its own. Positions are in
// mm from the band's top left corner.
report::Band TPoolReport::checkList() const {
  report::Band b{pageSetup().bodyHeightMm(), {}};
  // Texts, boxes and rules share one element list; forwarding lets a temporary be moved into it.
  auto add = [&b](auto&& e) { b.elements.emplace_back(std::forward<decltype(e)>(e)); };
  QFont title(QStringLiteral("Titr"));
  title.setPointSizeF(16);
  title.setBold(true);
  QFont head(QStringLiteral("Traffic"));
  head.setPointSizeF(11);
  head.setBold(true);
  QFont body(QStringLiteral("B Traffic"));
  body.setPointSizeF(10.5);

  add(cellText(QRectF(0, 4, kWidth, 12), QString::fromUtf8(kCheckListTitle), title, Qt::AlignHCenter));

  // Columns from the right: row, subject, yes, no, remarks.
  const double widths[5] = {14, 100, 16, 16, 44};
  // The table ends at 24 + 11 + 14 x 13 = 217 mm, and the note below it at 229, within the body
  // height of 269. A taller row or more rows use up that reserve.
  const double top = 24, headHeight = 11, rowHeight = 13;
  const double tableHeight = headHeight + rowHeight * 14;
  add(report::Box{QRectF(0, top, kWidth, headHeight), QColor(0xd8, 0xd8, 0xd8), 0});
  add(report::Box{QRectF(0, top, kWidth, tableHeight), std::nullopt, 0.4});
  // The right edge of the current column, moving left as the loop goes on: 190, 176, 76, 60, 44.
  double right = kWidth;
  for (int c = 0; c < 5; ++c) {
    const double left = right - widths[c];
    add(cellText(QRectF(left, top, widths[c], headHeight), QString::fromUtf8(kCheckListColumns[c]), head,
                 Qt::AlignHCenter));
    // The fifth column needs no rule, as its left edge is the frame itself at 0.
    if (c < 4) add(report::Rule{QLineF(left, top, left, top + tableHeight), 0.25});
    // Subjects and row numbers are filled in the same pass. At this column right is 176, so the
    // numbers stand between 176 and 190, in the first column.
    if (c == 1) {
      for (int r = 0; r < 14; ++r) {
        const double y = top + headHeight + rowHeight * r;
        add(cellText(QRectF(left + 1.5, y, widths[c] - 3, rowHeight), QString::fromUtf8(kCheckListRows[r].subject),
                     body, Qt::AlignRight));
        report::Text number =
            cellText(QRectF(right, y, widths[0], rowHeight), QString::number(r + 1), body, Qt::AlignHCenter);
        // Digits are set left to right, unlike the Persian text cellText is made for.
        number.direction = Qt::LeftToRight;
        number.rect.moveLeft(kWidth - widths[0]);
        add(std::move(number));
      }
    }
    right = left;
  }
  // Fifteen lines for fourteen rows: the first, thicker one closes the column titles at 35 mm and
  // the last falls on the frame's bottom edge at 217.
  for (int r = 0; r <= 14; ++r) {
    const double y = top + headHeight + rowHeight * r;
    add(report::Rule{QLineF(0, y, kWidth, y), r == 0 ? 0.4 : 0.2});
  }
  report::Text note = cellText(QRectF(0, top + tableHeight + 4, kWidth, 8),
                               QStringLiteral("اين جدول هنگام بازديد از استخر تكميل شود."), body, Qt::AlignRight);
  add(std::move(note));
  return b;
}

}  // namespace pool
