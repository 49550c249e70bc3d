// Fonts, heights and the columns of the booklet's wall table, in millimetres
// across the page body (190 mm wide: A4 less two 10 mm margins), x from the
// left. The wall table's columns run right to left; the space's own block
// (name, temperature, height) sits at the right, the loss column at the left.
#pragma once

#include <QFont>
#include <QString>

#include "platform/report/elements.h"

namespace booklet::style {

inline constexpr double kWidth = 190;

// The booklet's two faces as the font theme names them: the print font for its labels
// and data texts, the print-title font for its headings. An empty name keeps the
// designed face ("Traffic", "Titr"); the font table maps the names to installed
// Persian faces.
struct Faces {
  QString print;
  QString title;
};

// A label or data text in the print face; a heading in the title face. Sizes and
// styles are the booklet's own, whatever the faces.
QFont text(const Faces& faces, double points = 10, bool bold = true);
QFont heading(const Faces& faces, double points, bool bold = false);

// Band heights.
inline constexpr double kTitle = 230;
inline constexpr double kUnitHeader = 10;
inline constexpr double kSpaceHeader = 17;
inline constexpr double kWallLine = 5.5;
inline constexpr double kSpaceFooter = 61;
inline constexpr double kUnitFooter = 15;
inline constexpr double kFloorFooter = 10;
inline constexpr double kSummary = 42;
inline constexpr double kPageFooter = 8;

// A column of the wall table: [left, left + width).
struct Column {
  double left, width;
  double right() const { return left + width; }
};
inline constexpr Column kSpaceBlock{156, 34};
inline constexpr Column kName{140, 16};
inline constexpr Column kState{118, 24};
inline constexpr Column kSide{96, 22};
inline constexpr Column kArea{78, 18};
inline constexpr Column kU{56, 22};
inline constexpr Column kDt{36, 20};
inline constexpr Column kFactor{20, 16};
inline constexpr Column kLoss{0, 20};

// A text in a cell: right to left (Persian) or left to right (numbers).
report::Text cell(const Column& c, double top, double height, const QString& text, const QFont& font,
                  Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter);
report::Text number(const Column& c, double top, double height, const QString& text, const QFont& font,
                    Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter);

}  // namespace booklet::style
