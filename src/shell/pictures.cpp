/*
 * Draws the program's pictures in code, with text read from built-in Markdown resources. Both
 * public drawing functions follow one path: sharpPixmap makes a pixmap for the screen's pixel
 * density, fillPaper and drawFrame lay the ground, parse splits the text into title, subtitle and
 * body, and the helpers paint these with a flame and a room. All coordinates are logical pixels.
 * Later shapes cover earlier ones, so the order of the calls is part of the drawing.
 * drawMainPicture scales with its size, while drawPagePicture has a fixed heading and fits the
 * room under the text.
 */
#include "shell/pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QtMath>

#include "platform/ui/rtl_document.h"

namespace shell {

namespace {

const QColor kInk(60, 30, 20);
const QColor kPaper(252, 247, 235);
const QColor kRust(158, 52, 28);
const QColor kGold(196, 150, 60);
const QColor kSteel(70, 90, 110);

struct PictureText {
  QString title;
  QString subtitle;
  QString body;  // Markdown
};

// Takes the first "# " line as the title, and the first "> " line as the subtitle if nothing but
// blank lines has gone to the body before it. All other lines stay in the body, so later headings
// and quotes are still Markdown there. "# A", "> B", a blank line and "C" give A, B and C; an
// empty text gives three empty parts.
PictureText parse(const QString& text) {
  PictureText out;
  QStringList body;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (out.title.isEmpty() && line.startsWith(QLatin1String("# "))) {
      out.title = line.mid(2).trimmed();
    } else if (out.subtitle.isEmpty() && body.join(QString()).trimmed().isEmpty() &&
               line.startsWith(QLatin1String("> "))) {
      out.subtitle = line.mid(2).trimmed();
    } else {
      body << line;
    }
  }
  out.body = body.join(QLatin1Char('\n')).trimmed();
  return out;
}

// Sizes are in pixels, not points, so the text keeps its proportion to the drawing whatever the
// screen's dots per inch.
QFont face(const char* family, int pixels, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void drawCentred(QPainter& p, const QRect& box, const QString& text, const QFont& font, const QColor& color) {
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A right-to-left text document of `markdown`, `width` wide.
void layOut(QTextDocument& document, const QString& markdown, int width, const QFont& font) {
  document.setDefaultFont(font);
  // Without a margin the whole width is the text's, and the document's height is that of the text
  // alone.
  document.setDocumentMargin(0);
  document.setMarkdown(markdown);
  // setMarkdown replaces the whole content, so the paragraphs can be given their direction only
  // after it.
  ui::rightToLeftParagraphs(document, 6);
  // Wraps the lines; drawPagePicture then reads the resulting height from the document's size.
  document.setTextWidth(width);
}

// The layout paints from the origin, so the painter is moved to the place first; save and restore
// keep that shift from the shapes drawn later. The text colour goes in through the context's
// palette, because the layout does not take it from the painter's pen.
void drawDocument(QPainter& p, QTextDocument& document, const QPointF& at, const QColor& color) {
  p.save();
  p.translate(at);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, color);
  document.documentLayout()->draw(&p, context);
  p.restore();
}

// An eight-pointed star, the corner ornament of the frames.
void drawStar(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill) {
  QPainterPath path;
  // Sixteen corners, 22.5 degrees apart, starting straight up: even ones are the tips at the full
  // radius, odd ones the notches at 0.55 of it. A radius of 13 puts the notches at 7.15.
  for (int i = 0; i < 16; ++i) {
    const qreal r = i % 2 == 0 ? radius : radius * 0.55;
    const qreal a = M_PI / 8 * i - M_PI / 2;
    const QPointF point(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  p.setPen(QPen(kRust, 1.2));
  p.setBrush(fill);
  p.drawPath(path);
  p.setBrush(kPaper);
  p.drawEllipse(centre, radius * 0.22, radius * 0.22);
}

void drawFrame(QPainter& p, const QRectF& outer) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kRust, 3));
  p.drawRect(outer);
  const QRectF inner = outer.adjusted(9, 9, -9, -9);
  p.setPen(QPen(kGold, 1.5));
  p.drawRect(inner);
  // A row of small lozenges between the two lines.
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  auto lozenge = [&](QPointF c) {
    QPolygonF d;
    d << QPointF(c.x(), c.y() - 2.5) << QPointF(c.x() + 2.5, c.y()) << QPointF(c.x(), c.y() + 2.5)
      << QPointF(c.x() - 2.5, c.y());
    p.drawPolygon(d);
  };
  // The lozenges run 4.5 pixels inside the outer line, halfway to the inner one 9 pixels in. They
  // start 30 pixels from the corner because a corner star reaches 25 pixels in: its centre is 12
  // from the edge and its radius 13.
  for (qreal x = outer.left() + 30; x < outer.right() - 25; x += 16) {
    lozenge({x, outer.top() + 4.5});
    lozenge({x, outer.bottom() - 4.5});
  }
  for (qreal y = outer.top() + 30; y < outer.bottom() - 25; y += 16) {
    lozenge({outer.left() + 4.5, y});
    lozenge({outer.right() - 4.5, y});
  }
  // The stars come last, to cover the corners of both lines. The sign of each 12 moves the centre
  // inwards from its corner.
  for (const QPointF& corner : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
    drawStar(p,
             corner + QPointF(corner.x() < outer.center().x() ? 12 : -12, corner.y() < outer.center().y() ? 12 : -12),
             13, kGold);
  }
}

// A panel radiator under a window, warm air rising from it up to `rise` above it.
void drawRadiator(QPainter& p, const QRectF& box, qreal rise) {
  const int sections = 9;
  const qreal gap = 3;
  // Nine sections have eight gaps of 3 between them: a box 132 wide gives (132 - 24) / 9 = 12 for
  // each section. The box must be wider than 24 for the sections to have any width.
  const qreal w = (box.width() - gap * (sections - 1)) / sections;
  // The gradient spans the whole box, so the sections share one shading from left to right instead
  // of repeating it.
  QLinearGradient shade(box.topLeft(), box.topRight());
  shade.setColorAt(0, QColor(235, 235, 232));
  shade.setColorAt(1, QColor(205, 208, 210));
  p.setPen(QPen(kSteel, 1.2));
  p.setBrush(shade);
  for (int i = 0; i < sections; ++i) {
    const QRectF s(box.left() + i * (w + gap), box.top(), w, box.height());
    p.drawRoundedRect(s, w / 2.5, w / 2.5);
  }
  // Headers and feet.
  p.setBrush(QColor(190, 194, 198));
  p.drawRect(QRectF(box.left() - 4, box.top() + 8, box.width() + 8, 5));
  p.drawRect(QRectF(box.left() - 4, box.bottom() - 13, box.width() + 8, 5));
  // The feet reach 8 pixels below the box and the pipes 30 pixels to its right, so the caller must
  // leave that room around it.
  p.drawRect(QRectF(box.left() + 6, box.bottom(), 6, 8));
  p.drawRect(QRectF(box.right() - 12, box.bottom(), 6, 8));
  // Pipes: hot red supply, cooler blue return.
  p.setPen(QPen(QColor(200, 40, 30), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.right() + 4, box.top() + 10), QPointF(box.right() + 30, box.top() + 10));
  p.setPen(QPen(QColor(40, 90, 190), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.right() + 4, box.bottom() - 10), QPointF(box.right() + 30, box.bottom() - 10));
  // Warm air.
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const qreal x = box.left() + box.width() * (0.2 + 0.2 * i);
    // Each wave is three curves, each starting where the last one ended. A rise of 40 gives steps
    // of 10, from 6 to 36 pixels above the box, which ends 4 short of the rise. The floor of 9
    // keeps the waves visible when there is hardly any rise.
    const qreal step = qMax(rise - 10, 9.0) / 3;
    QPainterPath wave(QPointF(x, box.top() - 6));
    for (int k = 0; k < 3; ++k) {
      const qreal y = box.top() - 6 - k * step;
      wave.cubicTo(QPointF(x - 7, y - step / 3), QPointF(x + 7, y - 2 * step / 3), QPointF(x, y - step));
    }
    QColor warm(210, 80, 40);
    warm.setAlpha(150 - i * 20);
    p.setPen(QPen(warm, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
  }
}

// A flame, for the title bands.
void drawFlame(QPainter& p, const QPointF& base, qreal height) {
  // The outline goes up the left side from the base to the tip and back down the right. The
  // lighter inner flame has the same base and 0.55 of the height, and is painted over it.
  QPainterPath outer(base);
  outer.cubicTo(base + QPointF(-height * 0.45, -height * 0.25), base + QPointF(-height * 0.2, -height * 0.7),
                base + QPointF(0, -height));
  outer.cubicTo(base + QPointF(height * 0.25, -height * 0.65), base + QPointF(height * 0.45, -height * 0.3), base);
  QLinearGradient fire(base, base - QPointF(0, height));
  fire.setColorAt(0, QColor(200, 40, 20));
  fire.setColorAt(1, QColor(250, 170, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(fire);
  p.drawPath(outer);
  QPainterPath inner(base);
  const qreal h = height * 0.55;
  inner.cubicTo(base + QPointF(-h * 0.4, -h * 0.3), base + QPointF(-h * 0.1, -h * 0.7), base + QPointF(0, -h));
  inner.cubicTo(base + QPointF(h * 0.25, -h * 0.6), base + QPointF(h * 0.4, -h * 0.3), base);
  p.setBrush(QColor(255, 225, 120));
  p.drawPath(inner);
}

// A room in section: wall, window and a radiator beneath it.
void drawRoom(QPainter& p, const QRectF& box) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(245, 236, 214));
  p.drawRect(box);
  // Everything in the room is a share of its box. In a room 200 high the window runs from 24 to
  // 100 and the radiator from 124 to 176, which leaves 24 for the warm air.
  const QRectF window(box.left() + box.width() * 0.3, box.top() + box.height() * 0.12, box.width() * 0.4,
                      box.height() * 0.38);
  QLinearGradient sky(window.topLeft(), window.bottomLeft());
  sky.setColorAt(0, QColor(170, 200, 230));
  sky.setColorAt(1, QColor(225, 235, 245));
  p.setBrush(sky);
  p.setPen(QPen(kSteel, 3));
  p.drawRect(window);
  p.drawLine(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()));
  // Snowflakes outside.
  p.setPen(QPen(Qt::white, 1.5));
  for (int i = 0; i < 7; ++i) {
    // The flakes step across the window from 0.1 to 0.88 of its width, and i % 3 spreads them over
    // three heights. Each is three strokes through its centre, 60 degrees apart, which makes six
    // arms.
    const QPointF c(window.left() + window.width() * (0.1 + 0.13 * i),
                    window.top() + window.height() * (0.2 + 0.25 * (i % 3)));
    for (int k = 0; k < 3; ++k) {
      const qreal a = M_PI / 3 * k;
      p.drawLine(c + QPointF(5 * qCos(a), 5 * qSin(a)), c - QPointF(5 * qCos(a), 5 * qSin(a)));
    }
  }
  const QRectF radiator(window.left() + 6, box.top() + box.height() * 0.62, window.width() - 12, box.height() * 0.26);
  drawRadiator(p, radiator, radiator.top() - window.bottom());
}

void fillPaper(QPainter& p, const QRect& area) {
  QLinearGradient paper(area.topLeft(), area.bottomLeft());
  paper.setColorAt(0, kPaper);
  paper.setColorAt(1, QColor(244, 232, 208));
  p.fillRect(area, paper);
}

}  // namespace

QString pictureText(const QString& name) {
  QFile f(QStringLiteral(":/pictures/") + name + QStringLiteral(".md"));
  // A name with no resource gives an empty string; parse turns that into empty parts, and the
  // picture is drawn without words.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

namespace {

// A pixmap of SIZE logical pixels for a screen of PIXEL_RATIO.
QPixmap sharpPixmap(const QSize& size, qreal pixelRatio) {
  // A ratio of zero or less counts as 1. The size is rounded to whole pixels: 637 x 618 at 1.5
  // gives 956 x 927. With the ratio set on the pixmap, a painter on it works in logical pixels.
  // The new pixmap's content is undefined until the caller paints the paper.
  const qreal ratio = pixelRatio > 0 ? pixelRatio : 1;
  QPixmap pixmap((QSizeF(size) * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace

// Places and font sizes are shares of the size, so the picture keeps its arrangement at other
// sizes. At a height of 618 the title's font is 52 pixels and the list's 16; a height under 38
// would bring the list's font to 0, which QFont does not accept.
QPixmap drawMainPicture(const QSize& size, qreal pixelRatio) {
  QPixmap pixmap = sharpPixmap(size, pixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect area(QPoint(0, 0), size);
  fillPaper(p, area);
  drawFrame(p, QRectF(area).adjusted(8, 8, -8, -8));
  const PictureText text = parse(pictureText(QStringLiteral("main")));
  const int w = size.width();
  const int h = size.height();

  drawFlame(p, QPointF(w / 2.0, h * 0.17), h * 0.09);
  drawCentred(p, QRect(0, int(h * 0.17), w, int(h * 0.13)), text.title, face("Titr", int(h * 0.085), true), kRust);
  drawCentred(p, QRect(40, int(h * 0.30), w - 80, int(h * 0.07)), text.subtitle, face("Zar", int(h * 0.032), true),
              kInk);
  drawRoom(p, QRectF(w * 0.22, h * 0.40, w * 0.56, h * 0.32));

  QTextDocument list;
  // A width of 0.62 starting at 0.19 leaves 0.19 on the other side, so the list is centred.
  layOut(list, text.body, int(w * 0.62), face("mitra", int(h * 0.027)));
  drawDocument(p, list, QPointF(w * 0.19, h * 0.75), kInk);
  return pixmap;
}

QPixmap drawPagePicture(const QString& name, int width, int height, qreal pixelRatio) {
  QPixmap pixmap = sharpPixmap(QSize(width, height), pixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect area(0, 0, width, height);
  fillPaper(p, area);
  drawFrame(p, QRectF(area).adjusted(10, 10, -10, -10));
  const PictureText text = parse(pictureText(name));

  // Title band.
  drawFlame(p, QPointF(width / 2.0, 120), 70);
  drawCentred(p, QRect(30, 125, width - 60, 70), text.title, face("Titr", 44, true), kRust);
  drawCentred(p, QRect(50, 195, width - 100, 40), text.subtitle, face("Zar", 22, true), kInk);
  p.setPen(QPen(kGold, 2));
  p.drawLine(QPointF(width * 0.2, 245), QPointF(width * 0.8, 245));
  drawStar(p, QPointF(width / 2.0, 245), 9, kGold);

  // Body text, then the drawing in the room that is left.
  const int margin = 60;
  QTextDocument body;
  layOut(body, text.body, width - 2 * margin, face("mitra", 19));
  const qreal top = 275;
  drawDocument(p, body, QPointF(margin, top), kInk);
  const qreal textBottom = top + body.size().height();
  const qreal spare = height - 60 - textBottom;
  // The room is drawn only where more than 160 pixels are left above the 60 kept free at the
  // bottom, so it is more than 120 high. In a picture 703 x 1830 whose text ends at 1000, 770 are
  // spare: the height is capped at 420, and the width of 630 is cut to the text's 583. The room
  // then starts at 1175, midway in the space.
  if (spare > 160) {
    const qreal roomHeight = qMin(spare - 40, 420.0);
    const qreal roomWidth = qMin(roomHeight * 1.5, width - 2.0 * margin);
    drawRoom(p, QRectF((width - roomWidth) / 2, textBottom + (spare - roomHeight) / 2, roomWidth, roomHeight));
  }
  return pixmap;
}

}  // namespace shell
