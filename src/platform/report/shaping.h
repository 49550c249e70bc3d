// Texts shaped into glyph runs by Qt's text layout (Persian joined and ordered
// right to left, numbers left to right), once per text, font, direction,
// resolution and wrapping width: a booklet repeats its words and numbers
// thousands of times, and shaping is most of the cost of drawing text.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <vector>

namespace report {

struct ShapedLine {
  QList<QGlyphRun> runs;  // glyph positions: baselines, x from the line's left edge, y from the text's top
  double width = 0;       // printed width
  QString text;           // the characters the line shows, in logical order
};

struct ShapedText {
  std::vector<ShapedLine> lines;  // top to bottom
  double height = 0;              // of all lines
};

// `text` laid out at `dpi` in device units; `wrapWidth` > 0 breaks it into lines
// no wider (at word boundaries), otherwise it is one line. The result stays valid
// until the next call on the same thread (each thread has its own cache: glyph
// runs hold font engines that belong to the thread that made them).
const ShapedText& shapeText(const QString& text, const QFont& font, Qt::LayoutDirection direction, int dpi,
                            double wrapWidth = 0);

}  // namespace report
