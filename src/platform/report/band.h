// Bands of a banded report and the page they are printed on.
//
// A report is a sequence of bands (title, group headers and footers per level,
// details, summary) printed top to bottom inside the page body, and a page
// footer printed at the foot of every page. Pagination (pagination.h) needs
// only each band's BandSpec; a band's elements are asked for when its page is
// painted, so a long report costs memory for one page at a time.
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/report/elements.h"

namespace report {

enum class BandKind { kTitle, kGroupHeader, kDetail, kGroupFooter, kSummary };

struct BandSpec {
  BandKind kind = BandKind::kDetail;
  int level = 0;  // group level (0 outermost) of headers and footers
  double heightMm = 0;
  bool keepWithNext = false;      // never last on a page when the next band could follow it
  bool keepWithPrevious = false;  // never first on a page when the band before could come along
  // With keepWithNext: how many of the bands after it (within its group) must
  // stand on its page; a group with fewer keeps all of them.
  int keepWithNextCount = 1;
  // A group header printed again, by BandSource::continuedBand, at the top of
  // every page its group runs on to (a table's heading and column heads).
  bool repeatOnNewPage = false;
  bool newPage = false;  // starts a page of its own (a new part of the report)
};

// What a document says of itself (a PDF's document information); empty parts
// are left out.
struct DocumentInfo {
  QString title;
  QString author;
  QString subject;
};

// An entry of the document's outline (the PDF's bookmarks, the preview's side
// list): `level` 0 is outermost; an entry belongs under the last entry before it
// of a lower level.
struct OutlineEntry {
  int level = 0;
  QString title;
};

struct Band {
  double heightMm = 0;
  std::vector<Element> elements;
};

struct PageSetup {
  QSizeF sizeMm{210, 297};              // A4 portrait
  QMarginsF marginsMm{10, 10, 10, 10};  // left, top, right, bottom
  double footerHeightMm = 8;            // page footer, inside the bottom margin's body

  double bodyWidthMm() const { return sizeMm.width() - marginsMm.left() - marginsMm.right(); }
  // Height left for the bands once the page footer has its place.
  double bodyHeightMm() const { return sizeMm.height() - marginsMm.top() - marginsMm.bottom() - footerHeightMm; }
};

// The bands of one report. Implementations hold their data (a result tree, the
// title texts) and build a band's elements on demand; count() and spec() must
// be cheap, band() is called only for the bands of a page being painted.
class BandSource {
 public:
  virtual ~BandSource() = default;
  virtual std::size_t count() const = 0;
  virtual BandSpec spec(std::size_t index) const = 0;
  virtual Band band(std::size_t index) const = 0;
  // The footer of page `page` (0-based) of `pageCount`, its height the page
  // setup's footerHeightMm.
  virtual Band pageFooter(int page, int pageCount) const = 0;
  // A header with repeatOnNewPage as printed at the top of a page its group
  // continues on (for example its title with "continued"); as high as its spec.
  virtual Band continuedBand(std::size_t index) const { return band(index); }
  // The outline entries that start at band `index` (none by default; a band
  // that opens a floor and a unit gives both, outermost first). Called once a
  // band when a document is made, so keep it cheap for bands that give none.
  virtual std::vector<OutlineEntry> outline(std::size_t index) const { return {}; }
  // Title, author and subject of the whole report.
  virtual DocumentInfo info() const { return {}; }
};

}  // namespace report
