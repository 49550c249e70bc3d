// What a page is painted onto. The one paint path (Document::paintPage) decides
// what goes where and hands the canvas device coordinates (origin at the
// paper's top-left corner, y downwards, dotsPerInch() units to the inch) and
// texts already shaped into glyph runs. Two canvases take it: a QPainter (the
// preview, the printer) and the PDF writer's own page, which writes the same
// strokes and glyphs as PDF operators.
#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace report {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual double dotsPerInch() const = 0;
  virtual void fillRect(const QRectF& rect, const QColor& color) = 0;
  virtual void frameRect(const QRectF& rect, double penWidth) = 0;  // black
  virtual void line(const QLineF& line, double penWidth) = 0;       // black
  // `image` scaled to fill `target` exactly.
  virtual void image(const QRectF& target, const QImage& image) = 0;
  // The run's glyph positions are baselines relative to `origin`.
  virtual void glyphs(const QPointF& origin, const QGlyphRun& run, const QColor& color) = 0;
  // The glyph runs painted between these two calls show `text`, in the order it
  // is written (logical order, the characters as the program holds them): a
  // canvas with a text layer gives this back instead of guessing letters from
  // glyphs. Not nested.
  virtual void beginText(const QString& text) {}
  virtual void endText() {}
  // What is painted between these two calls is cut to `rect`. Not nested.
  virtual void beginClip(const QRectF& rect) = 0;
  virtual void endClip() = 0;
};

// A canvas over a painter whose device is one page.
class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter& painter);
  double dotsPerInch() const override;
  void fillRect(const QRectF& rect, const QColor& color) override;
  void frameRect(const QRectF& rect, double penWidth) override;
  void line(const QLineF& line, double penWidth) override;
  void image(const QRectF& target, const QImage& image) override;
  void glyphs(const QPointF& origin, const QGlyphRun& run, const QColor& color) override;
  void beginClip(const QRectF& rect) override;
  void endClip() override;

 private:
  QPainter& p_;
};

}  // namespace report
