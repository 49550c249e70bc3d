/*
 * Passes paint calls on to a borrowed QPainter, which must outlive the canvas; pens and brushes
 * set here stay set on it until a restore.
 */
#include "platform/report/canvas.h"

#include <QPaintDevice>
#include <QPen>

namespace report {

PainterCanvas::PainterCanvas(QPainter& painter) : p_(painter) {}

double PainterCanvas::dotsPerInch() const { return p_.device() ? p_.device()->logicalDpiX() : 96; }

void PainterCanvas::fillRect(const QRectF& rect, const QColor& color) { p_.fillRect(rect, color); }

void PainterCanvas::frameRect(const QRectF& rect, double penWidth) {
  p_.setPen(QPen(Qt::black, penWidth));
  // A brush left on the painter would fill the frame and cover the shading painted beneath it.
  p_.setBrush(Qt::NoBrush);
  p_.drawRect(rect);
}

void PainterCanvas::line(const QLineF& line, double penWidth) {
  p_.setPen(QPen(Qt::black, penWidth));
  p_.drawLine(line);
}

void PainterCanvas::image(const QRectF& target, const QImage& image) { p_.drawImage(target, image); }

void PainterCanvas::glyphs(const QPointF& origin, const QGlyphRun& run, const QColor& color) {
  p_.setPen(color);
  p_.drawGlyphRun(origin, run);
}

void PainterCanvas::beginClip(const QRectF& rect) {
  p_.save();
  // Intersecting keeps a clip the painter already had in force.
  p_.setClipRect(rect, Qt::IntersectClip);
}

void PainterCanvas::endClip() { p_.restore(); }

}  // namespace report
