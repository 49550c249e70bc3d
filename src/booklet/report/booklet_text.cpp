#include "booklet/report/booklet_text.h"

#include <algorithm>

namespace booklet {

report::FlowPart words(std::string_view s, const QFont& font) { return {q(s), font, Qt::RightToLeft}; }
report::FlowPart words(const QString& s, const QFont& font) { return {s, font, Qt::RightToLeft}; }
report::FlowPart figure(std::string_view s, const QFont& font) { return {q(s), font, Qt::LeftToRight}; }

void addSentence(report::Band& band, const std::vector<report::FlowPart>& parts, double rightMm, double topMm,
                 double heightMm, double leftLimitMm) {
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
    const double scale = std::max(0.6, room / width);
    for (auto& p : nonEmpty) {
      p.font.setPointSizeF(p.font.pointSizeF() * scale);
      p.widthMm = -1;  // set smaller: measured again
    }
  }
  for (auto& t : report::flowRightToLeft(nonEmpty, rightMm, topMm, heightMm, kPartGapMm))
    band.elements.push_back(std::move(t));
}

}  // namespace booklet
