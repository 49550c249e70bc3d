#include "platform/report/pagination.h"

namespace report {

namespace {

constexpr double kEpsilonMm = 1e-6;  // sums of decimal heights may miss by a rounding

bool joined(const BandSpec& before, const BandSpec& after) { return before.keepWithNext || after.keepWithPrevious; }

}  // namespace

std::vector<PageSpan> paginate(std::span<const BandSpec> bands, double bodyHeightMm) {
  std::vector<PageSpan> pages;
  PageSpan page;
  double used = 0;
  auto newPage = [&](std::size_t at) {
    page.end = at;
    pages.push_back(page);
    page = {at, at};
    used = 0;
  };

  std::size_t i = 0;
  while (i < bands.size()) {
    if (bands[i].newPage && i > page.first) newPage(i);
    std::size_t end = i + 1;
    double block = bands[i].heightMm;
    while (end < bands.size() && !bands[end].newPage && joined(bands[end - 1], bands[end]))
      block += bands[end++].heightMm;

    if (used + block <= bodyHeightMm + kEpsilonMm) {  // the whole block fits here
      used += block;
      i = end;
      continue;
    }
    if (used > 0 && block <= bodyHeightMm + kEpsilonMm) {  // it fits on an empty page
      newPage(i);
      continue;
    }
    // Taller than a page: band by band.
    if (used > 0 && used + bands[i].heightMm > bodyHeightMm + kEpsilonMm) newPage(i);
    used += bands[i].heightMm;
    ++i;
  }
  page.end = bands.size();
  pages.push_back(page);
  return pages;
}

}  // namespace report
