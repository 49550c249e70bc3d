// A horizontal bar chart as plain elements (boxes, rules and texts), so every
// canvas (preview, printer, PDF) draws it through the one paint path.
//
// Bars run from a base line at the right edge of the bar area towards the
// left, as a right-to-left page reads; each bar's label sits right of the base
// line, its value text left of the bar's end. Lengths are in proportion to the
// largest value; a value of 0 or below draws no bar (its text still shows).
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/elements.h"

namespace report {

struct Bar {
  QString label;      // right to left
  double value = 0;   // the length's measure
  QString valueText;  // left to right, printed beside the bar
};

struct BarChartStyle {
  QFont font;
  QColor fill{0x6b, 0x8f, 0xb8};
  double labelWidthMm = 30;  // right of the base line
  double textWidthMm = 22;   // kept free left of the longest bar for its value
  double barFraction = 0.6;  // of a row's height
};

// The chart filling `rect` (mm, relative to its band), one row per bar, top down.
std::vector<Element> barChart(const QRectF& rect, const std::vector<Bar>& bars, const BarChartStyle& style);

}  // namespace report
