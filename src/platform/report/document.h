// A paginated report: a band source laid out on pages of a page setup, and the
// one paint path that serves the preview, the printer and the PDF.
//
// paintPage paints one page onto a canvas (canvas.h) whose device is that page
// (origin at the paper's top-left corner): millimetres become device units by
// the canvas's resolution, and fonts keep their point sizes. A zoomed preview
// therefore renders into an image whose dots per metre carry the zoom; paper
// (QPrinter with full page) and the PDF writer's page need nothing.
//
// The document keeps a reference to its source: keep the source alive and
// unchanged while the document is used. paintPage may run on several threads at
// once (a preview on screen while a PDF is written elsewhere) as long as the
// source's band() and pageFooter() only read.
#pragma once

#include <QPainter>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/canvas.h"
#include "platform/report/pagination.h"

namespace report {

// An outline entry placed: the page (0-based) and the distance from the
// paper's top edge (mm) of the band that gave it.
struct OutlineItem {
  int level = 0;
  QString title;
  int page = 0;
  double topMm = 0;
};

class Document {
 public:
  // Paginates at once (from the bands' specs only) and places the outline.
  Document(const PageSetup& setup, const BandSource& source);

  const PageSetup& setup() const { return setup_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<PageSpan>& pages() const { return pages_; }
  // The source's outline entries in band order (so by page), each with its place.
  const std::vector<OutlineItem>& outline() const { return outline_; }
  DocumentInfo info() const { return source_.info(); }

  // Paints page `page` (0-based; outside the range paints nothing).
  void paintPage(int page, Canvas& canvas) const;
  void paintPage(int page, QPainter& painter) const;  // through a PainterCanvas

 private:
  PageSetup setup_;
  const BandSource& source_;
  std::vector<PageSpan> pages_;
  std::vector<OutlineItem> outline_;
};

}  // namespace report
