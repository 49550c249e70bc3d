/*
 * Joins several band sources under one running index. The constructor records where each source's
 * bands end, and the per-band calls use locate() to turn a chain index into a source and its own
 * index. Counts are read just once, so a source that grows later would be misnumbered.
 */
#include "platform/report/chained_source.h"

#include <algorithm>

namespace report {

ChainedSource::ChainedSource(const std::vector<const BandSource*>& sources) {
  std::size_t end = 0;
  for (const BandSource* s : sources) {
    if (!s) continue;
    sources_.push_back(s);
    end += s->count();
    ends_.push_back(end);
  }
}

std::pair<const BandSource*, std::size_t> ChainedSource::locate(std::size_t index) const {
  // Finds the first end above index: with ends {3, 3, 7}, index 3 gives k = 2 and local index 0,
  // passing over the empty second source. An index of count() or more would run past sources_.
  const auto at = std::upper_bound(ends_.begin(), ends_.end(), index);
  const auto k = static_cast<std::size_t>(at - ends_.begin());
  const std::size_t start = k == 0 ? 0 : ends_[k - 1];
  return {sources_[k], index - start};
}

BandSpec ChainedSource::spec(std::size_t index) const {
  const auto [source, i] = locate(index);
  return source->spec(i);
}

Band ChainedSource::band(std::size_t index) const {
  const auto [source, i] = locate(index);
  return source->band(i);
}

Band ChainedSource::continuedBand(std::size_t index) const {
  const auto [source, i] = locate(index);
  return source->continuedBand(i);
}

std::vector<OutlineEntry> ChainedSource::outline(std::size_t index) const {
  const auto [source, i] = locate(index);
  return source->outline(i);
}

Band ChainedSource::pageFooter(int page, int pageCount) const {
  return sources_.empty() ? Band{} : sources_.front()->pageFooter(page, pageCount);
}

DocumentInfo ChainedSource::info() const { return sources_.empty() ? DocumentInfo{} : sources_.front()->info(); }

}  // namespace report
