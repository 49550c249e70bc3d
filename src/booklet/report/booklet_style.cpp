/*
 * Turns a font theme's face names into sized fonts and a table column with a vertical span into a
 * positioned text element. Both font calls go through one fallback, and number() builds on cell().
 */
#include "booklet/report/booklet_style.h"

namespace booklet::style {

namespace {

QFont face(const QString& themed, const QString& designed, double points, bool bold) {
  // A theme name made only of spaces counts as empty, so the designed face is used.
  QFont f(themed.trimmed().isEmpty() ? designed : themed.trimmed());
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

QFont text(const Faces& faces, double points, bool bold) {
  return face(faces.print, QStringLiteral("Traffic"), points, bold);
}

QFont heading(const Faces& faces, double points, bool bold) {
  return face(faces.title, QStringLiteral("Titr"), points, bold);
}

report::Text cell(const Column& c, double top, double height, const QString& text, const QFont& font,
                  Qt::Alignment align) {
  report::Text t;
  t.rect = QRectF(c.left, top, c.width, height);
  t.text = text;
  t.font = font;
  t.align = align;
  t.direction = Qt::RightToLeft;
  return t;
}

report::Text number(const Column& c, double top, double height, const QString& text, const QFont& font,
                    Qt::Alignment align) {
  // Only the direction differs, so any change to cell() reaches numbers too.
  report::Text t = cell(c, top, height, text, font, align);
  t.direction = Qt::LeftToRight;
  return t;
}

}  // namespace booklet::style
