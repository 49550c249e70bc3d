#include "platform/report/shaping.h"

#include <QImage>
#include <QTextLayout>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {

struct Key {
  QString text, font;
  int direction, dpi, wrap;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return qHash(k.text) ^ (qHash(k.font) * 31) ^ (k.direction * 7) ^ (k.dpi * 131) ^ (k.wrap * 8191);
  }
};

// Keys of QFont are slow to make (a text of every attribute); a booklet uses a
// handful of fonts, so remember the last few.
const QString& fontKey(const QFont& font) {
  struct Known {
    QFont font;
    QString key;
  };
  thread_local std::vector<Known> known;
  for (const Known& k : known)
    if (k.font == font) return k.key;
  if (known.size() > 32) known.clear();
  known.push_back({font, font.key()});
  return known.back().key;
}

ShapedText layOut(const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpi, double wrapWidth) {
  QImage probe(1, 1, QImage::Format_ARGB32);  // a device of the resolution, for the layout's metrics
  probe.setDotsPerMeterX(qRound(dpi / 0.0254));
  probe.setDotsPerMeterY(qRound(dpi / 0.0254));
  QTextLayout layout(text, font, &probe);
  QTextOption option;
  option.setTextDirection(direction);
  option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  for (;;) {
    QTextLine l = layout.createLine();
    if (!l.isValid()) break;
    l.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e6);
    l.setPosition(QPointF(0, y));
    y += l.height();
  }
  layout.endLayout();
  ShapedText shaped;
  shaped.height = y;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine l = layout.lineAt(i);
    ShapedLine line;
    line.width = l.naturalTextWidth();
    // A wrapped line ends at the blank it broke at: the blank is not shown.
    line.text = text.mid(l.textStart(), l.textLength());
    while (!line.text.isEmpty() && line.text.back().isSpace()) line.text.chop(1);
    // The runs sit at the line's own x; shift them to start at 0.
    const double shift = l.naturalTextRect().left();
    for (QGlyphRun run : l.glyphRuns()) {
      QList<QPointF> positions = run.positions();
      for (QPointF& pos : positions) pos.rx() -= shift;
      run.setPositions(positions);
      line.runs.push_back(run);
    }
    shaped.lines.push_back(std::move(line));
  }
  return shaped;
}

}  // namespace

const ShapedText& shapeText(const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpi,
                            double wrapWidth) {
  thread_local std::unordered_map<Key, ShapedText, KeyHash> cache;
  if (cache.size() > 50000) cache.clear();  // a bound on memory, above one booklet's distinct texts
  Key key{text, fontKey(font), static_cast<int>(direction), dpi,
          wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth)) : 0};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  ShapedText shaped = layOut(text, font, direction, dpi, key.wrap);
  return cache.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace report
