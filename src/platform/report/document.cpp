#include "platform/report/document.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QTextLayout>

#include <unordered_map>
#include <QPen>

namespace report {

Document::Document(const PageSetup& setup, const BandSource& source) : setup_(setup), source_(source) {
  std::vector<BandSpec> specs;
  specs.reserve(source.count());
  for (std::size_t i = 0; i < source.count(); ++i) specs.push_back(source.spec(i));
  pages_ = paginate(specs, setup.bodyHeightMm());
}

void Document::paintPage(int page, QPainter& painter) const {
  if (page < 0 || page >= pageCount() || !painter.device()) return;
  const double pxPerMm = painter.device()->logicalDpiX() / 25.4;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double left = setup_.marginsMm.left();
  double top = setup_.marginsMm.top();
  const PageSpan& span = pages_[static_cast<std::size_t>(page)];
  for (std::size_t i = span.first; i < span.end; ++i) {
    const Band band = source_.band(i);
    for (const Element& e : band.elements) paintElement(painter, e, {left, top}, pxPerMm);
    top += band.heightMm;
  }
  const Band footer = source_.pageFooter(page, pageCount());
  const double footerTop = setup_.sizeMm.height() - setup_.marginsMm.bottom() - setup_.footerHeightMm;
  for (const Element& e : footer.elements) paintElement(painter, e, {left, footerTop}, pxPerMm);
  painter.restore();
}

namespace {

QRectF toDevice(const QRectF& mm, QPointF origin, double s) {
  return {(mm.x() + origin.x()) * s, (mm.y() + origin.y()) * s, mm.width() * s, mm.height() * s};
}

struct ElementPainter {
  QPainter& p;
  QPointF origin;
  double s;

  void operator()(const Box& b) const {
    const QRectF r = toDevice(b.rect, origin, s);
    if (b.fill) p.fillRect(r, *b.fill);
    if (b.frameMm > 0) {
      p.setPen(QPen(Qt::black, b.frameMm * s));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
    }
  }
  void operator()(const Rule& r) const {
    p.setPen(QPen(Qt::black, r.widthMm * s));
    p.drawLine(QLineF((r.line.p1() + origin) * s, (r.line.p2() + origin) * s));
  }
  void operator()(const Picture& pic) const {
    if (pic.image.isNull()) return;
    const QRectF box = toDevice(pic.rect, origin, s);
    QSizeF size = pic.image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    p.drawImage(target, pic.image);
  }
  void operator()(const Text& t) const {
    if (t.text.isEmpty()) return;
    p.setPen(t.color);
    const QRectF r = toDevice(t.rect, origin, s);
    if (t.wrap) {
      p.setFont(t.font);
      p.setLayoutDirection(t.direction);
      p.drawText(r, static_cast<int>(t.align) | Qt::AlignAbsolute | Qt::TextWordWrap, t.text);
      return;
    }
    // One line: shaped once per text, font, direction and resolution, then
    // drawn as glyph runs (a booklet repeats its words and numbers thousands
    // of times, and shaping is most of the cost of drawing text).
    const ShapedLine& line = shaped(t, p.device()->logicalDpiY());
    double x = r.left();
    if (t.align & Qt::AlignRight) x = r.right() - line.width;
    else if (t.align & Qt::AlignHCenter) x = r.left() + (r.width() - line.width) / 2;
    double y = r.top();
    if (t.align & Qt::AlignBottom) y = r.bottom() - line.height;
    else if (t.align & Qt::AlignVCenter) y = r.top() + (r.height() - line.height) / 2;
    for (const QGlyphRun& run : line.runs) p.drawGlyphRun(QPointF(x, y), run);
  }

  struct ShapedLine {
    QList<QGlyphRun> runs;
    double width = 0, height = 0;
  };

  static const ShapedLine& shaped(const Text& t, int dpi) {
    struct Key {
      QString text, font;
      int direction, dpi;
      bool operator==(const Key&) const = default;
    };
    struct KeyHash {
      std::size_t operator()(const Key& k) const { return qHash(k.text) ^ (qHash(k.font) * 31) ^ (k.direction * 7) ^ (k.dpi * 131); }
    };
    static std::unordered_map<Key, ShapedLine, KeyHash> cache;
    if (cache.size() > 50000) cache.clear();  // a bound on memory, above one booklet's distinct texts
    Key key{t.text, t.font.key(), static_cast<int>(t.direction), dpi};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QImage probe(1, 1, QImage::Format_ARGB32);  // a device of the resolution, for the layout's metrics
    probe.setDotsPerMeterX(qRound(dpi / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    QTextLayout layout(t.text, t.font, &probe);
    QTextOption option;
    option.setTextDirection(t.direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(1e6);
    layout.endLayout();
    ShapedLine line;
    line.width = l.naturalTextWidth();
    line.height = l.height();
    // The runs sit at the line's own x; shift them to start at 0.
    const double shift = l.naturalTextRect().left();
    for (QGlyphRun run : l.glyphRuns()) {
      QList<QPointF> positions = run.positions();
      for (QPointF& pos : positions) pos.rx() -= shift;
      run.setPositions(positions);
      line.runs.push_back(run);
    }
    return cache.emplace(std::move(key), std::move(line)).first->second;
  }
};

}  // namespace

void paintElement(QPainter& painter, const Element& element, QPointF originMm, double pxPerMm) {
  std::visit(ElementPainter{painter, originMm, pxPerMm}, element);
}

}  // namespace report
