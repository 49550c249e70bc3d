#include "platform/report/elements.h"

#include <QFontMetricsF>

namespace report {

double textWidthMm(const QString& text, const QFont& font) {
  // Measured with a pixel standing for a sixteenth of a point and no hinting,
  // so the width does not depend on the screen or the zoom.
  constexpr double kScale = 16;
  QFont f(font);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setPixelSize(qRound(font.pointSizeF() * kScale));
  return QFontMetricsF(f).horizontalAdvance(text) / kScale * kMmPerPoint;
}

std::vector<Text> flowRightToLeft(const std::vector<FlowPart>& parts, double rightMm, double topMm, double heightMm,
                                  double gapMm, double* leftMm) {
  std::vector<Text> out;
  out.reserve(parts.size());
  double right = rightMm;
  for (const FlowPart& part : parts) {
    const double width = part.widthMm >= 0 ? part.widthMm : textWidthMm(part.text, part.font);
    Text t;
    t.rect = QRectF(right - width - 0.5, topMm, width + 1.0, heightMm);  // half a millimetre of air each side
    t.text = part.text;
    t.font = part.font;
    t.direction = part.direction;
    t.align = Qt::AlignRight | Qt::AlignVCenter;
    out.push_back(std::move(t));
    right -= width + gapMm;
  }
  if (leftMm) *leftMm = right + gapMm;
  return out;
}

}  // namespace report
