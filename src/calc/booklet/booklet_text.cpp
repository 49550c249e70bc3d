/*
 * Makes the parts of a booklet sentence and sets them in a band from the right edge. Figures are
 * marked left to right, so they keep their own order inside right-to-left words.
 */
#include "calc/booklet/booklet_text.h"

namespace booklet {

report::FlowPart words(std::string_view s, const QFont& font) { return {q(s), font, Qt::RightToLeft}; }
report::FlowPart words(const QString& s, const QFont& font) { return {s, font, Qt::RightToLeft}; }
report::FlowPart figure(std::string_view s, const QFont& font) { return {q(s), font, Qt::LeftToRight}; }

void addSentence(report::Band& band, const std::vector<report::FlowPart>& parts, double rightMm, double topMm,
                 double heightMm) {
  // Empty parts are dropped first, so the flow places only parts that have text.
  std::vector<report::FlowPart> nonEmpty;
  for (const auto& p : parts)
    if (!p.text.isEmpty()) nonEmpty.push_back(p);
  for (auto& t : report::flowRightToLeft(nonEmpty, rightMm, topMm, heightMm, kPartGapMm))
    band.elements.push_back(std::move(t));
}

}  // namespace booklet
