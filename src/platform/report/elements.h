// What a band is drawn from: texts, boxes (shaded and/or framed), rules and
// pictures, each placed in millimetres relative to its band's top-left corner
// (x from the left edge of the page body). A band's elements are plain values:
// a report builds them when a page is painted and drops them after.
//
// Texts are laid out by Qt's text layout (shaping, bidi): a right-to-left text
// is shaped and ordered as Persian is written; a left-to-right text (numbers,
// units) keeps its characters in the order given, so "120-" prints as it reads.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace report {

struct Text {
  QRectF rect;  // mm
  QString text;
  QFont font;  // point size in printer's points (1/72 inch)
  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
  Qt::LayoutDirection direction = Qt::RightToLeft;
  bool wrap = false;  // break into lines inside rect (else one line, however long)
  bool clip = false;  // cut what runs past the rect's left or right side
  QColor color = Qt::black;
};

struct Box {
  QRectF rect;                 // mm
  std::optional<QColor> fill;  // shaded when set
  double frameMm = 0.25;       // frame width; 0 draws no frame
};

struct Rule {
  QLineF line;  // mm
  double widthMm = 0.25;
};

struct Picture {
  QRectF rect;   // mm; the image is scaled into it keeping its aspect ratio, centred
  QImage image;  // a null image draws nothing
};

using Element = std::variant<Box, Rule, Picture, Text>;

// Millimetres per printer's point.
inline constexpr double kMmPerPoint = 25.4 / 72.0;

// Width in mm of `text` set in `font` (one line, as drawn).
double textWidthMm(const QString& text, const QFont& font);

// Parts of one sentence written right to left: the first part's right edge at
// `rightMm`, each next part `gapMm` left of the one before, by its printed
// width. Returns the texts; `leftMm` (when given) receives the left edge of
// the last part.
struct FlowPart {
  QString text;
  QFont font;
  Qt::LayoutDirection direction = Qt::RightToLeft;
  double widthMm = -1;  // textWidthMm(text, font) when already measured, else below 0
};
std::vector<Text> flowRightToLeft(const std::vector<FlowPart>& parts, double rightMm, double topMm, double heightMm,
                                  double gapMm, double* leftMm = nullptr);

}  // namespace report
