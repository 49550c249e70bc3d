#include "platform/report/document.h"

#include <QPaintDevice>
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
    p.setFont(t.font);
    p.setPen(t.color);
    p.setLayoutDirection(t.direction);
    const int flags = static_cast<int>(t.align) | Qt::AlignAbsolute | (t.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    p.drawText(toDevice(t.rect, origin, s), flags, t.text);
  }
};

}  // namespace

void paintElement(QPainter& painter, const Element& element, QPointF originMm, double pxPerMm) {
  std::visit(ElementPainter{painter, originMm, pxPerMm}, element);
}

}  // namespace report
