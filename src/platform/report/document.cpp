#include "platform/report/document.h"

#include <QPaintDevice>

#include "platform/report/shaping.h"

namespace report {

namespace {

// Paints ELEMENT with its band's top-left corner at ORIGINMM on CANVAS, whose
// resolution is DPI.
void paintElement(Canvas& canvas, const Element& element, QPointF originMm, double dpi);

}  // namespace

Document::Document(const PageSetup& setup, const BandSource& source) : setup_(setup), source_(source) {
  std::vector<BandSpec> specs;
  specs.reserve(source.count());
  for (std::size_t i = 0; i < source.count(); ++i) specs.push_back(source.spec(i));
  pages_ = paginate(specs, setup.bodyHeightMm());
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    const PageSpan& span = pages_[p];
    double top = setup.marginsMm.top();
    for (std::size_t h : span.repeated) top += specs[h].heightMm;
    for (std::size_t i = span.first; i < span.end; ++i) {
      for (OutlineEntry& entry : source.outline(i))
        outline_.push_back({entry.level, std::move(entry.title), static_cast<int>(p), top});
      top += specs[i].heightMm;
    }
  }
}

void Document::paintPage(int page, Canvas& canvas) const {
  if (page < 0 || page >= pageCount()) return;
  const double dpi = canvas.dotsPerInch();
  const double left = setup_.marginsMm.left();
  double top = setup_.marginsMm.top();
  const PageSpan& span = pages_[static_cast<std::size_t>(page)];
  for (std::size_t header : span.repeated) {
    const Band band = source_.continuedBand(header);
    for (const Element& e : band.elements) paintElement(canvas, e, {left, top}, dpi);
    top += band.heightMm;
  }
  for (std::size_t i = span.first; i < span.end; ++i) {
    const Band band = source_.band(i);
    for (const Element& e : band.elements) paintElement(canvas, e, {left, top}, dpi);
    top += band.heightMm;
  }
  const Band footer = source_.pageFooter(page, pageCount());
  const double footerTop = setup_.sizeMm.height() - setup_.marginsMm.bottom() - setup_.footerHeightMm;
  for (const Element& e : footer.elements) paintElement(canvas, e, {left, footerTop}, dpi);
}

void Document::paintPage(int page, QPainter& painter) const {
  if (!painter.device()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  PainterCanvas canvas(painter);
  paintPage(page, canvas);
  painter.restore();
}

namespace {

// Letters, digits and blanks of ASCII, and the signs a number is written with,
// starting and ending with a letter or digit ("12.5", "120-", "1403/09/20"):
// text extractors keep such a run as it stands, whatever is beside it.
bool isPlainAscii(const QString& text) {
  if (text.isEmpty()) return false;
  auto letterOrDigit = [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); };
  for (QChar c : text)
    if (!letterOrDigit(c) && c != QLatin1Char(' ') && !QStringView(u"#$%+,-./:").contains(c)) return false;
  return letterOrDigit(text.front()) || text.front() == QLatin1Char('-');
}

QRectF toDevice(const QRectF& mm, QPointF origin, double s) {
  return {(mm.x() + origin.x()) * s, (mm.y() + origin.y()) * s, mm.width() * s, mm.height() * s};
}

struct ElementPainter {
  Canvas& c;
  QPointF origin;
  double s;  // device units per millimetre
  int dpi;   // device units per inch, for shaping

  void operator()(const Box& b) const {
    const QRectF r = toDevice(b.rect, origin, s);
    if (b.fill) c.fillRect(r, *b.fill);
    if (b.frameMm > 0) c.frameRect(r, b.frameMm * s);
  }
  void operator()(const Rule& r) const {
    c.line(QLineF((r.line.p1() + origin) * s, (r.line.p2() + origin) * s), r.widthMm * s);
  }
  void operator()(const Picture& pic) const {
    if (pic.image.isNull()) return;
    const QRectF box = toDevice(pic.rect, origin, s);
    QSizeF size = pic.image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    c.image(target, pic.image);
  }
  void operator()(const Text& t) const {
    if (t.text.isEmpty()) return;
    const QRectF r = toDevice(t.rect, origin, s);
    const ShapedText& shaped = shapeText(t.text, t.font, t.direction, dpi, t.wrap ? std::max(r.width(), 1.0) : 0);
    // Alignments are visual: AlignRight is the right edge in a right-to-left text too.
    double y = r.top();
    if (t.align & Qt::AlignBottom)
      y = r.bottom() - shaped.height;
    else if (t.align & Qt::AlignVCenter)
      y = r.top() + (r.height() - shaped.height) / 2;
    // A text that must keep to its box is cut at the box's sides when wider.
    bool clipped = false;
    if (t.clip)
      for (const ShapedLine& line : shaped.lines) clipped = clipped || line.width > r.width() + 0.5;
    if (clipped) c.beginClip(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3 + shaped.height));
    for (const ShapedLine& line : shaped.lines) {
      double x = r.left();
      if (t.align & Qt::AlignRight)
        x = r.right() - line.width;
      else if (t.align & Qt::AlignHCenter)
        x = r.left() + (r.width() - line.width) / 2;
      // Glyphs of a plain left-to-right number or word say their text by
      // themselves; any other line is told to the canvas as written.
      const bool plain = t.direction == Qt::LeftToRight && isPlainAscii(line.text);
      if (!plain) c.beginText(line.text);
      for (const QGlyphRun& run : line.runs) c.glyphs(QPointF(x, y), run, t.color);
      if (!plain) c.endText();
    }
    if (clipped) c.endClip();
  }
};

void paintElement(Canvas& canvas, const Element& element, QPointF originMm, double dpi) {
  std::visit(ElementPainter{canvas, originMm, dpi / 25.4, qRound(dpi)}, element);
}

}  // namespace

}  // namespace report
