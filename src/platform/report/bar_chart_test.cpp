// The bar chart as elements: lengths in proportion to the largest value, from the base
// line towards the left, a value text beside each bar, no bar for 0 or below.
#include "platform/report/bar_chart.h"

#include <gtest/gtest.h>

namespace report {
namespace {

std::vector<Box> boxes(const std::vector<Element>& elements) {
  std::vector<Box> out;
  for (const Element& e : elements)
    if (const auto* b = std::get_if<Box>(&e)) out.push_back(*b);
  return out;
}

std::vector<Text> texts(const std::vector<Element>& elements) {
  std::vector<Text> out;
  for (const Element& e : elements)
    if (const auto* t = std::get_if<Text>(&e)) out.push_back(*t);
  return out;
}

TEST(BarChart, LengthsInProportionFromTheBaseLine) {
  BarChartStyle style;
  style.labelWidthMm = 20;
  style.textWidthMm = 10;
  // 100 mm wide: base line at 80, 70 mm of room for the longest bar.
  const QRectF rect(0, 0, 100, 40);
  const auto elements = barChart(rect,
                                 {{QStringLiteral("الف"), 50, QStringLiteral("50 %")},
                                  {QStringLiteral("ب"), 25, QStringLiteral("25 %")},
                                  {QStringLiteral("پ"), 0, QStringLiteral("0 %")},
                                  {QStringLiteral("ت"), -5, QStringLiteral("5- %")}},
                                 style);
  const auto bars = boxes(elements);
  ASSERT_EQ(bars.size(), 2u) << "no bar for 0 or below";
  struct Expect {
    double left, width, top;
  };
  const Expect expected[] = {{10, 70, 2}, {45, 35, 12}};  // rows of 10 mm, bars 6 mm thick, centred
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bars[i].rect.left(), expected[i].left, 1e-9);
    EXPECT_NEAR(bars[i].rect.width(), expected[i].width, 1e-9);
    EXPECT_NEAR(bars[i].rect.right(), 80, 1e-9);
    EXPECT_NEAR(bars[i].rect.top(), expected[i].top, 1e-9);
    EXPECT_NEAR(bars[i].rect.height(), 6, 1e-9);
  }
  const auto t = texts(elements);
  ASSERT_EQ(t.size(), 8u) << "a label and a value a row, the zero and negative ones too";
  EXPECT_EQ(t[0].text, QStringLiteral("الف"));
  EXPECT_GE(t[0].rect.left(), 80);
  EXPECT_EQ(t[1].text, QStringLiteral("50 %"));
  EXPECT_EQ(t[1].direction, Qt::LeftToRight);
  EXPECT_LE(t[1].rect.right(), 10) << "the value left of its bar";
  EXPECT_NEAR(t[5].rect.right(), 80 - 0.5, 1e-9) << "a value without a bar stands at the base line";
}

TEST(BarChart, NothingToDrawWithoutBarsAndAllZeroDrawsNoBox) {
  EXPECT_TRUE(barChart(QRectF(0, 0, 50, 20), {}, {}).empty());
  EXPECT_TRUE(boxes(barChart(QRectF(0, 0, 50, 20), {{QString(), 0, QString()}}, {})).empty());
}

}  // namespace
}  // namespace report
