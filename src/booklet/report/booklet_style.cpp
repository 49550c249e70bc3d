#include "booklet/report/booklet_style.h"

namespace booklet::style {

QFont text(double points, bool bold) {
  QFont f(QStringLiteral("Traffic"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont heading(double points) {
  QFont f(QStringLiteral("Titr"));
  f.setPointSizeF(points);
  return f;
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
  report::Text t = cell(c, top, height, text, font, align);
  t.direction = Qt::LeftToRight;
  return t;
}

}  // namespace booklet::style
