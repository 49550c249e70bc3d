#include "platform/report/pagination.h"

#include <algorithm>
#include <climits>

namespace report {

namespace {

constexpr double kEpsilonMm = 1e-6;  // sums of decimal heights may miss by a rounding

bool isHeader(const BandSpec& b) { return b.kind == BandKind::kGroupHeader; }
bool isFooter(const BandSpec& b) { return b.kind == BandKind::kGroupFooter; }

// The group headers open before each band, as the bands are walked in order.
class OpenGroups {
 public:
  explicit OpenGroups(std::span<const BandSpec> bands) : bands_(bands) {}

  // Moves past band `i` (called for every band, in order).
  void pass(std::size_t i) {
    const BandSpec& b = bands_[i];
    if (isHeader(b)) {
      close(b.level);
      open_.push_back(i);
    } else if (isFooter(b)) {
      close(b.level);
    }
  }
  // The open headers that repeat on a page starting at band `next`, outermost
  // first: a header there closes the groups of its level and deeper, a footer
  // those deeper than its own.
  std::vector<std::size_t> repeated(std::size_t next) const {
    int below = INT_MAX;  // headers of this level or deeper are closed by `next`
    if (next < bands_.size() && isHeader(bands_[next])) below = bands_[next].level;
    if (next < bands_.size() && isFooter(bands_[next])) below = bands_[next].level + 1;
    std::vector<std::size_t> out;
    for (std::size_t h : open_)
      if (bands_[h].repeatOnNewPage && bands_[h].level < below) out.push_back(h);
    return out;
  }

 private:
  void close(int level) {
    while (!open_.empty() && bands_[open_.back()].level >= level) open_.pop_back();
  }
  std::span<const BandSpec> bands_;
  std::vector<std::size_t> open_;
};

// The end of the block that starts at `i` and its height.
std::size_t blockEnd(std::span<const BandSpec> bands, std::size_t i, double* height) {
  *height = bands[i].heightMm;
  std::size_t end = i + 1;
  int need = bands[i].keepWithNext ? std::max(1, bands[i].keepWithNextCount) : 0;
  int needLevel = bands[i].level;  // a count ends where the header's group does
  while (end < bands.size()) {
    const BandSpec& next = bands[end];
    if (next.newPage) break;  // a new part is never held to the page before it
    // A count ends where the group of the band that set it does.
    if (need > 0 && ((isHeader(next) && next.level <= needLevel) || (isFooter(next) && next.level < needLevel)))
      need = 0;
    if (need == 0 && !bands[end - 1].keepWithNext && !next.keepWithPrevious) break;
    *height += next.heightMm;
    need = std::max(need - 1, 0);
    if (isFooter(next) && next.level <= needLevel) need = 0;  // the group's own footer closes it
    if (next.keepWithNext && std::max(1, next.keepWithNextCount) > need) {
      need = std::max(1, next.keepWithNextCount);
      needLevel = next.level;
    }
    ++end;
  }
  return end;
}

}  // namespace

std::vector<PageSpan> paginate(std::span<const BandSpec> bands, double bodyHeightMm) {
  std::vector<PageSpan> pages;
  PageSpan page;
  double used = 0;
  double start = 0;  // what the repeated headers take at the top of this page
  OpenGroups groups(bands);
  std::size_t passed = 0;  // bands `groups` has moved past
  auto headersBefore = [&](std::size_t at) {
    while (passed < at) groups.pass(passed++);
    return groups.repeated(at);
  };
  auto heightOf = [&](const std::vector<std::size_t>& headers) {
    double h = 0;
    for (std::size_t k : headers) h += bands[k].heightMm;
    return h;
  };
  auto newPage = [&](std::size_t at) {
    page.end = at;
    pages.push_back(std::move(page));
    page = {at, at, headersBefore(at)};
    start = used = heightOf(page.repeated);
  };

  std::size_t i = 0;
  while (i < bands.size()) {
    if (bands[i].newPage && i > page.first) newPage(i);
    double block = 0;
    const std::size_t end = blockEnd(bands, i, &block);

    if (used + block <= bodyHeightMm + kEpsilonMm) {  // the whole block fits here
      used += block;
      i = end;
      continue;
    }
    if (used > start) {
      // Would it fit on a new page, under the headers that page repeats?
      const double room = bodyHeightMm - heightOf(headersBefore(i));
      if (block <= room + kEpsilonMm) {
        newPage(i);
        continue;
      }
    }
    // Taller than a page: band by band.
    if (used > start && used + bands[i].heightMm > bodyHeightMm + kEpsilonMm) newPage(i);
    used += bands[i].heightMm;
    ++i;
  }
  page.end = bands.size();
  pages.push_back(std::move(page));
  return pages;
}

}  // namespace report
