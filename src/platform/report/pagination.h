// Which band goes on which page: a pure function of the bands' heights, keep
// and repeat flags and the height of the page body.
//
// Rules, in order:
//  1. Bands are stacked top to bottom; a band that does not fit in what is left
//     of the page moves whole to the next page (bands are never split).
//  2. Bands joined by keepWithNext / keepWithPrevious form a block (a group
//     header with the first band of its group, a group footer with the band
//     before it, footers of several levels with each other). A header whose
//     keepWithNextCount is N takes the next N bands of its group into its block
//     (all of them when the group has fewer), so it is never left at a page's
//     foot with fewer. A block that does not fit in what is left of the page
//     but fits on an empty page starts the next page, so a footer is never
//     alone at the top of a page, away from its group, when the block fits.
//  3. A block taller than a page is broken: its first band is placed (on this
//     page when it fits, else on the next), and the rest is laid out again by
//     these rules.
//  4. A band taller than the page body gets a page of its own (and is cut at
//     the foot): the report goes on.
//  5. A page that starts inside a group whose header has repeatOnNewPage
//     starts with that header again (outer groups first), and the repeated
//     headers take their height from the page. A group runs from its header
//     to its footer of the same level, or to the next header of its level or
//     an outer one.
//  6. A band marked newPage starts a new page unless it is already first on one.
// An empty report has one empty page (the page footer still prints).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/report/band.h"

namespace report {

struct PageSpan {
  std::size_t first = 0;  // bands [first, end) of the page
  std::size_t end = 0;
  std::vector<std::size_t> repeated;  // headers printed again above `first`, outermost first
  friend bool operator==(const PageSpan&, const PageSpan&) = default;
};

std::vector<PageSpan> paginate(std::span<const BandSpec> bands, double bodyHeightMm);

}  // namespace report
