// Several band sources printed one after another as one report: the bands of
// the first, then those of the second, and so on, with their outline entries;
// the page footer and the document information are the first source's. A
// report adds pages of its own (summaries, a check list) after another's this
// way, without either knowing the other.
//
// The chain keeps pointers to its sources: keep them alive and unchanged while
// the chain (and a Document made on it) is used.
#pragma once

#include <vector>

#include "platform/report/band.h"

namespace report {

class ChainedSource : public BandSource {
 public:
  // `sources` in print order; null entries are left out. The first (if any)
  // gives the page footer and the document information.
  explicit ChainedSource(const std::vector<const BandSource*>& sources);

  std::size_t count() const override { return ends_.empty() ? 0 : ends_.back(); }
  BandSpec spec(std::size_t index) const override;
  Band band(std::size_t index) const override;
  Band pageFooter(int page, int pageCount) const override;
  Band continuedBand(std::size_t index) const override;
  std::vector<OutlineEntry> outline(std::size_t index) const override;
  DocumentInfo info() const override;

 private:
  // The source holding band `index`, and the band's index there.
  std::pair<const BandSource*, std::size_t> locate(std::size_t index) const;

  std::vector<const BandSource*> sources_;
  std::vector<std::size_t> ends_;  // one past each source's last band, in the chain's numbering
};

}  // namespace report
