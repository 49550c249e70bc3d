/*
 * Lays out a horizontal bar chart as page elements, with the bars growing leftward from a vertical
 * base line near the right edge. Each bar gets an equal share of the height, its label right of
 * the line and its value text just past the bar's left end. The base line is added last.
 */
#include "platform/report/bar_chart.h"

#include <algorithm>

namespace report {

std::vector<Element> barChart(const QRectF& rect, const std::vector<Bar>& bars, const BarChartStyle& style) {
  std::vector<Element> out;
  if (bars.empty()) return out;
  double largest = 0;
  for (const Bar& b : bars) largest = std::max(largest, b.value);
  const double base = rect.right() - style.labelWidthMm;  // the bars' right edge
  const double room = std::max(0.0, base - rect.left() - style.textWidthMm);
  const double row = rect.height() / static_cast<double>(bars.size());
  const double thick = row * style.barFraction;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Bar& b = bars[i];
    const double top = rect.top() + row * static_cast<double>(i);
    Text label;
    label.rect = QRectF(base + 1, top, style.labelWidthMm - 1, row);
    label.text = b.label;
    label.font = style.font;
    out.emplace_back(std::move(label));
    // Lengths scale to the largest value: with 80 mm of room and a largest value of 40, a 10 gets
    // 20 mm. Zero and negative values get no box, but keep label and value text.
    const double length = largest > 0 && b.value > 0 ? room * b.value / largest : 0;
    if (length > 0)
      out.emplace_back(Box{QRectF(base - length, top + (row - thick) / 2, length, thick), style.fill, 0.1});
    Text value;
    value.rect = QRectF(base - length - style.textWidthMm - 0.5, top, style.textWidthMm, row);
    value.text = b.valueText;
    value.font = style.font;
    value.direction = Qt::LeftToRight;
    value.align = Qt::AlignRight | Qt::AlignVCenter;
    out.emplace_back(std::move(value));
  }
  out.emplace_back(Rule{QLineF(base, rect.top(), base, rect.bottom()), 0.3});
  return out;
}

}  // namespace report
