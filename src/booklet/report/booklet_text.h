// Small helpers the booklet's bands share: program texts to QString, and a
// sentence of parts flowing right to left, each part a small gap left of the
// one before, as the booklet's sentences are set.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/band.h"

namespace booklet {

inline QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A part of a sentence: Persian words (right to left) or a number (left to right).
report::FlowPart words(std::string_view s, const QFont& font);
report::FlowPart words(const QString& s, const QFont& font);
report::FlowPart figure(std::string_view s, const QFont& font);

// 2 px of the screen the booklet was drawn on would be half a millimetre, which
// runs two Persian words into one on paper; a millimetre keeps them apart.
inline constexpr double kPartGapMm = 1.0;

// Adds the parts to `band` from `rightMm`, one line at `topMm`. A sentence that
// would run past `leftLimitMm` (a long project name) is set in a smaller size,
// down to 60 % of its own, so that it stays inside its box.
void addSentence(report::Band& band, const std::vector<report::FlowPart>& parts, double rightMm, double topMm,
                 double heightMm, double leftLimitMm = 1);

// A caption and a name the user typed after it, flowing right to left from
// `rightMm` as addSentence sets them; a name too long for the room left of the
// caption down to `leftLimitMm` is set smaller (down to 60 %) and cut there.
void addCaptioned(report::Band& band, std::string_view caption, const QString& value, const QFont& font, double rightMm,
                  double topMm, double heightMm, double leftLimitMm);

}  // namespace booklet
