/*
 * Sets one line of mixed Persian words and numbers into a band, from a right edge towards the
 * left. Each part carries its own direction, so that a number keeps its digits in order inside a
 * right-to-left sentence. Both setters measure the text first and shrink the font when it is too
 * wide, then leave the placing of sentence parts and captions to flowRightToLeft.
 */
#include "booklet/report/booklet_text.h"

#include <algorithm>

namespace booklet {

report::FlowPart words(std::string_view s, const QFont& font) { return {q(s), font, Qt::RightToLeft}; }
report::FlowPart words(const QString& s, const QFont& font) { return {s, font, Qt::RightToLeft}; }
report::FlowPart figure(std::string_view s, const QFont& font) { return {q(s), font, Qt::LeftToRight}; }

void addSentence(report::Band& band, const std::vector<report::FlowPart>& parts, double rightMm, double topMm,
                 double heightMm, double leftLimitMm) {
  // Empty parts are dropped here, so a missing name leaves no double gap in the sentence.
  std::vector<report::FlowPart> nonEmpty;
  double width = 0;
  for (const auto& p : parts)
    if (!p.text.isEmpty()) {
      nonEmpty.push_back(p);
      nonEmpty.back().widthMm = report::textWidthMm(p.text, p.font);  // measured once, used by the flow
      width += nonEmpty.back().widthMm + kPartGapMm;
    }
  const double room = rightMm - leftLimitMm;
  if (width > room && width > 0) {
    // With 150 mm of room, a sentence 200 mm wide is set at 0.75 of its size; one of 400 mm would
    // need 0.375 and stops at 0.6.
    const double scale = std::max(0.6, room / width);
    for (auto& p : nonEmpty) {
      p.font.setPointSizeF(p.font.pointSizeF() * scale);
      p.widthMm = -1;  // set smaller: measured again
    }
  }
  for (auto& t : report::flowRightToLeft(nonEmpty, rightMm, topMm, heightMm, kPartGapMm))
    band.elements.push_back(std::move(t));
}

void addCaptioned(report::Band& band, std::string_view caption, const QString& value, const QFont& font, double rightMm,
                  double topMm, double heightMm, double leftLimitMm) {
  double captionLeft = rightMm;
  // The flow also reports where the caption ends, and the value's box is measured from there.
  for (auto& t : report::flowRightToLeft({words(caption, font)}, rightMm, topMm, heightMm, kPartGapMm, &captionLeft))
    band.elements.push_back(std::move(t));
  if (value.isEmpty()) return;
  // Where the flow would put the name's right edge (with its half millimetre of air).
  const double right = captionLeft - kPartGapMm + 0.5;
  QFont f = font;
  const double width = report::textWidthMm(value, f), room = right - leftLimitMm - 0.5;
  if (width > room && room > 0) f.setPointSizeF(f.pointSizeF() * std::max(0.6, room / width));
  report::Text t;
  // A caption that reaches the left limit leaves a box of zero width, never a negative one.
  t.rect = QRectF(leftLimitMm, topMm, std::max(right - leftLimitMm, 0.0), heightMm);
  t.text = value;
  t.font = f;
  t.align = Qt::AlignRight | Qt::AlignVCenter;
  t.direction = Qt::RightToLeft;
  t.clip = true;
  band.elements.push_back(std::move(t));
}

}  // namespace booklet
