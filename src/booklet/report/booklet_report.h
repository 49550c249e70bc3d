// The calculation booklet (TReport2) as a banded report: the title page, then
// for every floor, unit and space the unit header, the space header, one line
// per wall and the space footer with its emitter block, the unit and floor
// footers, and the summary; a page footer with the page number and count on
// every page. A space's heading and column heads stand again at the top of a
// page its walls run on to, and a heading never ends a page with fewer than
// two of its rows.
//
// Every number comes from one result tree (calc::runProject, the tree that
// `garma-cli calc --json` prints); the booklet computes nothing. Bands are
// built when their page is painted, so a long booklet holds one page of
// elements at a time.
//
// The booklet keeps a reference to the result (which points into its input):
// keep both alive while the booklet is used. One thread (Qt Gui).
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "booklet/booklet_title.h"
#include "booklet/report/booklet_style.h"
#include "calc/heat_load_run.h"
#include "platform/report/band.h"

namespace booklet {

// The pictures of the booklet. A null image prints nothing in its place.
struct Pictures {
  QImage logo;
  QImage radiator;
  QImage unitHeater;
};

// The rows of the booklet in print order, named for tests and the progress gauge.
enum class Row : std::uint8_t {
  kTitle,
  kUnitHeader,
  kSpaceHeader,
  kWall,
  kSpaceFooter,
  kUnitFooter,
  kFloorFooter,
  kSummary
};

struct Entry {
  Row row;
  std::uint32_t index;  // into the result's floors, units, spaces or walls by row (0 for title and summary)
  std::uint32_t floor;  // the floor the row belongs to
};

class TReport2 : public report::BandSource {
 public:
  // FACES: the print and print-title fonts of the font theme (empty: as designed).
  TReport2(const calc::ProjectResult& result, BookletTitle title, Pictures pictures, style::Faces faces = {});

  const std::vector<Entry>& entries() const { return entries_; }
  static report::PageSetup pageSetup();

  std::size_t count() const override { return entries_.size(); }
  report::BandSpec spec(std::size_t index) const override;
  report::Band band(std::size_t index) const override;
  report::Band pageFooter(int page, int pageCount) const override;
  // A space's heading again on a page its walls run on to: its name with "(ادامه)".
  report::Band continuedBand(std::size_t index) const override;
  // Bookmarks: the title page, each floor, unit and space, and the summary.
  std::vector<report::OutlineEntry> outline(std::size_t index) const override;
  // Title, author (the engineer), subject (the project and its city).
  report::DocumentInfo info() const override;

 private:
  report::Band titleBand() const;
  report::Band unitHeader(const Entry& e) const;
  report::Band spaceHeader(const Entry& e, bool continued = false) const;
  report::Band wallLine(const Entry& e) const;
  report::Band spaceFooter(const Entry& e) const;
  report::Band unitFooter(const Entry& e) const;
  report::Band floorFooter(const Entry& e) const;
  report::Band summary() const;

  const calc::ProjectResult& result_;
  BookletTitle title_;
  Pictures pictures_;
  style::Faces faces_;
  std::vector<Entry> entries_;
};

}  // namespace booklet
