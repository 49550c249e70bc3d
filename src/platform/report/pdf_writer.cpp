#include "platform/report/pdf_writer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/report/pdf_font.h"

namespace report {

namespace {

// A number in a content stream: at most two decimals, no exponent.
void appendNumber(QByteArray& out, double v) {
  long long n = std::llround(v * 100);
  if (n < 0) {
    out.append('-');
    n = -n;
  }
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n / 100);
  out.append(buffer, end - buffer);
  const int fraction = static_cast<int>(n % 100);
  if (fraction) {
    out.append('.').append(static_cast<char>('0' + fraction / 10));
    if (fraction % 10) out.append(static_cast<char>('0' + fraction % 10));
  }
}

// A text of the document information: UTF-16 with its byte order mark, in hex.
QByteArray textString(const QString& text) {
  QByteArray out("<FEFF");
  for (QChar c : text) pdf::appendHex4(out, c.unicode());
  return out.append('>');
}

// A span's replacement text as text extractors read it back. They (poppler's
// pdftotext among them) take a line's characters as they stand on the page,
// left to right, and turn around the right-to-left stretches: from the right,
// a stretch up to the next letter or digit of a left-to-right run is turned
// around, then the run (with any marks and blanks to its left, up to a
// right-to-left letter) is kept as it stands; signs such as "." ":" "/" "-"
// count as digits there. So the written text is stored in
// the order that reading gives back, and a mark that reads as right to left
// and prints nothing (U+061C) follows every left-to-right run that is not
// followed by a right-to-left letter: without it the blanks and brackets after
// the run (the ")" of "( ft )", the blank of "12 متر") would be read before it.
QString readerOrder(const QString& written) {
  auto rtl = [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; };
  // Letters and digits of a left-to-right run, and the signs readers take as
  // part of a number ("12.5", "120-", "50%", "1403/09/20", "3:30", the Arabic comma,
  // the degree of "°C").
  auto strong = [](QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN ||
           QStringView(u"#$%+,-./:\u060C\u00B0").contains(c);
  };
  constexpr QChar kMark(0x061C);
  // A text that does not start with a right-to-left letter starts with the
  // mark, so that a left-to-right run of the text before it on the line (a
  // number) does not take this text's first signs along.
  const QString text = written.isEmpty() || rtl(written.front()) ? written : kMark + written;
  std::vector<QString> pieces;  // alternately a right-to-left stretch (turned) and a left-to-right run
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype j = i;
    while (j < n && !strong(text[j])) ++j;
    QString stretch = text.mid(i, j - i);
    std::reverse(stretch.begin(), stretch.end());
    if (!pieces.empty() && !stretch.isEmpty()) stretch.append(kMark);  // after the run before it
    pieces.push_back(std::move(stretch));
    if (j >= n) break;
    i = j;
    qsizetype last = i;
    for (; j < n && !rtl(text[j]); ++j)
      if (strong(text[j])) last = j;
    pieces.push_back(text.mid(i, last + 1 - i));
    i = last + 1;
  }
  if (pieces.size() % 2 == 0) pieces.emplace_back(kMark);  // the text ends with a run
  QString out;
  out.reserve(n + static_cast<qsizetype>(pieces.size()));
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
  return out;
}

// The same as a literal string of UTF-16 bytes: half the size of the hex form,
// for texts written once a line of a page.
QByteArray literalTextString(const QString& text) {
  QByteArray out("(\xFE\xFF");
  auto put = [&out](char byte) {
    // A carriage return in a literal would be read as an end of line.
    if (byte == '(' || byte == ')' || byte == '\\') out.append('\\');
    if (byte == '\r')
      out.append("\\r");
    else
      out.append(byte);
  };
  for (QChar c : text) {
    put(static_cast<char>(c.unicode() >> 8));
    put(static_cast<char>(c.unicode() & 0xFF));
  }
  return out.append(')');
}

QByteArray deflated(const QByteArray& data, int level) {
  return qCompress(data, level).mid(4);
}  // qCompress prefixes the length

// Objects written one after another, with the table of their offsets at the end.
class PdfFile {
 public:
  // DEVICE is open for writing; its flush (a file's) is checked at the end.
  explicit PdfFile(QIODevice& device) : device_(device) { write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }

  bool ok() const { return !failed_; }
  QString error() const { return device_.errorString(); }

  int reserve() {
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
  }
  void object(int number, const QByteArray& body) {
    begin(number);
    write(body);
    write("\nendobj\n");
  }
  // `dictionary` without its brackets; the data deflated at `level` (0: as is).
  void stream(int number, const QByteArray& dictionary, const QByteArray& data, int level) {
    const QByteArray packed = level > 0 ? deflated(data, level) : data;
    begin(number);
    write("<< ");
    write(dictionary);
    if (level > 0) write(" /Filter /FlateDecode");
    write(" /Length " + QByteArray::number(packed.size()) + " >>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");
  }
  bool finish(int catalog, int info) {
    const qint64 xref = position_;
    QByteArray table =
        "xref\n0 " + QByteArray::number(static_cast<qulonglong>(offsets_.size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : offsets_) {
      // Each entry exactly 20 bytes; an offset has at most ten digits (files under 10 GB).
      table.append(QByteArray::number(std::clamp<qint64>(offset, 0, 9999999999)).rightJustified(10, '0'));
      table.append(" 00000 n \n");
    }
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(offsets_.size()) + 1) + " /Root " +
          QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
    if (auto* file = qobject_cast<QFileDevice*>(&device_); file && !file->flush()) failed_ = true;
    return ok();
  }

 private:
  void begin(int number) {
    offsets_[static_cast<std::size_t>(number - 1)] = position_;
    write(QByteArray::number(number) + " 0 obj\n");
  }
  void write(const QByteArray& data) {
    if (failed_) return;
    if (device_.write(data) != data.size()) failed_ = true;
    position_ += data.size();
  }

  QIODevice& device_;
  qint64 position_ = 0;
  std::vector<qint64> offsets_;  // of objects 1, 2, ...
  bool failed_ = false;
};

// The fonts and pictures of the whole document, shared by every page.
class Resources {
 public:
  explicit Resources(PdfFile& file) : file_(file) {}

  struct Face {
    std::unique_ptr<pdf::EmbeddedFace> embedded;  // null: drawn as outlines
    int object = 0;                               // the font dictionary
    QByteArray name;                              // "/F0"
    std::map<std::pair<quint32, int>, QByteArray>
        outlines;  // by glyph and size (1/64 px), for a face drawn as outlines
  };

  Face& face(const QRawFont& raw) {
    auto known = byRawFont_.constFind(raw);
    if (known != byRawFont_.constEnd()) return *faces_[*known];
    // Sizes of one face share its embedding.
    const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                        QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(raw.style());
    int index = byName_.value(key, -1);
    if (index < 0) {
      auto face = std::make_unique<Face>();
      face->embedded = pdf::EmbeddedFace::make(raw);
      if (face->embedded) {
        face->object = file_.reserve();
        face->name = "/F" + QByteArray::number(static_cast<qulonglong>(embeddedCount_++));
      }
      index = static_cast<int>(faces_.size());
      faces_.push_back(std::move(face));
      byName_.insert(key, index);
    }
    byRawFont_.insert(raw, index);
    return *faces_[static_cast<std::size_t>(index)];
  }

  // The operator opening a span whose replacement text is `text` (a booklet
  // repeats its words thousands of times: each is worked out once).
  const QByteArray& span(const QString& text) {
    auto known = spans_.constFind(text);
    if (known != spans_.constEnd()) return *known;
    if (spans_.size() > 100000) spans_.clear();  // a bound on memory
    return *spans_.insert(text, "/Span << /ActualText " + literalTextString(readerOrder(text)) + " >> BDC\n");
  }

  // The name of `image` as a picture of the document, written on first use.
  QByteArray image(const QImage& image) {
    auto known = byCacheKey_.constFind(image.cacheKey());
    if (known != byCacheKey_.constEnd()) return *known;
    // The same picture loaded again for another page is still one picture.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(rgb.width() * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    QByteArray alpha;
    if (image.hasAlphaChannel()) {
      const QImage a = image.convertToFormat(QImage::Format_Alpha8);
      for (int y = 0; y < a.height(); ++y) alpha.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
    }
    const QByteArray content = QByteArray::number(rgb.width()) + 'x' + QByteArray::number(rgb.height()) + ':' +
                               QByteArray::number(qHash(pixels)) + ':' + QByteArray::number(qHash(alpha));
    QByteArray name = byContent_.value(content);
    if (name.isEmpty()) {
      const QByteArray size =
          " /Width " + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height());
      int mask = 0;
      if (!alpha.isEmpty()) {
        mask = file_.reserve();
        file_.stream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray /BitsPerComponent 8" + size, alpha,
                     6);
      }
      const int object = file_.reserve();
      QByteArray dictionary = "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8" + size;
      if (mask) dictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
      file_.stream(object, dictionary, pixels, 6);
      name = "/Im" + QByteArray::number(static_cast<qulonglong>(images_.size()));
      images_.push_back({name, object});
      byContent_.insert(content, name);
    }
    byCacheKey_.insert(image.cacheKey(), name);
    return name;
  }

  // The fonts (now that every glyph is known) and the dictionary every page names.
  void write(int resources) {
    QByteArray fonts;
    int tag = 0;
    for (const auto& face : faces_) {
      if (!face->embedded) continue;
      const pdf::EmbeddedFace& e = *face->embedded;
      QByteArray prefix(6, 'A');  // a subset's name starts with six capitals of its own
      for (int i = 5, n = tag++; i >= 0 && n > 0; --i, n /= 26) prefix[i] = static_cast<char>('A' + n % 26);
      const QByteArray baseName = "/" + prefix + "+" + e.name();
      const QByteArray program = e.subset();
      const int fontFile = file_.reserve();
      file_.stream(fontFile, "/Length1 " + QByteArray::number(program.size()), program, 6);
      const int descriptor = file_.reserve();
      const int* box = e.bbox();
      file_.object(descriptor, "<< /Type /FontDescriptor /FontName " + baseName + " /Flags 4 /FontBBox [" +
                                   QByteArray::number(box[0]) + ' ' + QByteArray::number(box[1]) + ' ' +
                                   QByteArray::number(box[2]) + ' ' + QByteArray::number(box[3]) +
                                   "] /ItalicAngle 0 /Ascent " + QByteArray::number(e.ascent()) + " /Descent " +
                                   QByteArray::number(e.descent()) + " /CapHeight " + QByteArray::number(e.ascent()) +
                                   " /StemV 80 /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>");
      const int cidFont = file_.reserve();
      file_.object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseName +
                                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                " /FontDescriptor " +
                                QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + e.widths() +
                                " >>");
      const int unicode = file_.reserve();
      file_.stream(unicode, "", e.toUnicode(), 6);
      file_.object(face->object, "<< /Type /Font /Subtype /Type0 /BaseFont " + baseName +
                                     " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                                     " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R >>");
      fonts += face->name + ' ' + QByteArray::number(face->object) + " 0 R ";
    }
    QByteArray xobjects;
    for (const auto& [name, object] : images_) xobjects += name + ' ' + QByteArray::number(object) + " 0 R ";
    file_.object(resources,
                 "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fonts + ">> /XObject << " + xobjects + ">> >>");
  }

 private:
  PdfFile& file_;
  std::vector<std::unique_ptr<Face>> faces_;
  QHash<QRawFont, int> byRawFont_;
  QHash<QString, int> byName_;
  int embeddedCount_ = 0;
  std::vector<std::pair<QByteArray, int>> images_;
  QHash<qint64, QByteArray> byCacheKey_;
  QHash<QByteArray, QByteArray> byContent_;
  QHash<QString, QByteArray> spans_;
};

// One page's content: device units of the canvas (y downwards) are turned into
// the PDF's points once, by the page's first transformation.
class PageCanvas : public Canvas {
 public:
  PageCanvas(Resources& resources, double dpi, double pageHeightPt) : resources_(resources), dpi_(dpi) {
    const double s = 72.0 / dpi;
    content_.append("q ");
    appendNumber6(s);
    content_.append(" 0 0 ");
    appendNumber6(-s);
    content_.append(" 0 ");
    appendNumber(content_, pageHeightPt);
    content_.append(" cm\n");
  }

  QByteArray finish() {
    content_.append("Q\n");
    return std::move(content_);
  }

  double dotsPerInch() const override { return dpi_; }

  void fillRect(const QRectF& r, const QColor& color) override {
    setFill(color);
    rect(r);
    content_.append("f\n");
  }
  void frameRect(const QRectF& r, double penWidth) override {
    setLineWidth(penWidth);
    rect(r);
    content_.append("S\n");
  }
  void line(const QLineF& l, double penWidth) override {
    setLineWidth(penWidth);
    point(l.p1());
    content_.append("m ");
    point(l.p2());
    content_.append("l S\n");
  }
  void image(const QRectF& target, const QImage& image) override {
    const QByteArray name = resources_.image(image);
    content_.append("q ");
    appendNumber(content_, target.width());
    content_.append(" 0 0 ");
    appendNumber(content_, -target.height());
    content_.append(' ');
    point(QPointF(target.left(), target.bottom()));
    content_.append("cm ").append(name).append(" Do Q\n");
  }

  // The text a reader's tool gives back for the glyphs that follow: the
  // characters as written, instead of what the glyphs' Unicode map says (a
  // joining form, a letter shared by one glyph, a mirrored parenthesis).
  void beginText(const QString& text) override {
    if (text.isEmpty()) return;
    content_.append(resources_.span(text));
    spanOpen_ = true;
  }
  void endText() override {
    if (!spanOpen_) return;
    content_.append("EMC\n");
    spanOpen_ = false;
  }
  void beginClip(const QRectF& r) override {
    saved_ = {font_, fontSize_, fill_, lineWidth_};
    content_.append("q ");
    rect(r);
    content_.append("W n\n");
  }
  void endClip() override {
    content_.append("Q\n");
    // The graphics state is back to what it was before the clip.
    std::tie(font_, fontSize_, fill_, lineWidth_) = saved_;
  }

  void glyphs(const QPointF& origin, const QGlyphRun& run, const QColor& color) override {
    const QRawFont raw = run.rawFont();
    Resources::Face& face = resources_.face(raw);
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(indexes.size(), positions.size());
    if (count == 0) return;
    setFill(color);
    if (!face.embedded) {
      outlines(face, raw, origin, indexes, positions);
      return;
    }
    // Glyphs in visual order, left to right, as a reader of the page meets them.
    order_.resize(static_cast<std::size_t>(count));
    std::iota(order_.begin(), order_.end(), 0);
    if (!std::is_sorted(order_.begin(), order_.end(),
                        [&](int a, int b) { return positions[a].x() < positions[b].x(); }))
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return positions[a].x() < positions[b].x(); });

    const double size = raw.pixelSize();
    if (size <= 0) return;
    if (&face != font_ || size != fontSize_) {
      content_.append(face.name).append(' ');
      appendNumber(content_, size);
      content_.append(" Tf\n");
      font_ = &face;
      fontSize_ = size;
    }
    pdf::EmbeddedFace& e = *face.embedded;
    double penX = 0, lineY = 0;
    bool open = false;
    for (int i : order_) {
      const quint32 glyph = indexes[i];
      if (!e.hasGlyph(glyph)) continue;
      e.use(glyph);
      const QPointF at = positions[i] + origin;
      if (!open || std::abs(at.y() - lineY) > 0.01) {
        content_.append(open ? ">] TJ 1 0 0 -1 " : "BT 1 0 0 -1 ");
        point(at);
        content_.append("Tm [<");
        penX = at.x();
        lineY = at.y();
        open = true;
      } else {
        // Glyph positions come from the layout (kerning, joining, marks); the
        // font's own advance is the default, and a shift says the difference.
        const long shift = std::lround((penX - at.x()) * 1000 / size);
        if (shift != 0) {
          content_.append('>').append(QByteArray::number(static_cast<qlonglong>(shift))).append('<');
          penX -= shift * size / 1000;
        }
      }
      pdf::appendHex4(content_, glyph);
      penX += e.advance(glyph) * size / 1000;
    }
    if (open) content_.append(">] TJ ET\n");
    if (run.underline()) {
      // Under the run, where the face says and as thick.
      double left = 1e300, right = -1e300;
      for (int i : order_) {
        const double x = positions[i].x() + origin.x();
        left = std::min(left, x);
        right = std::max(right, x + e.advance(indexes[i]) * size / 1000);
      }
      const double thickness = std::max(raw.lineThickness(), 0.5);
      rect(QRectF(left, positions[order_.front()].y() + origin.y() + raw.underlinePosition() - thickness / 2,
                  right - left, thickness));
      content_.append("f\n");
    }
  }

 private:
  void appendNumber6(double v) { content_.append(QByteArray::number(v, 'f', 6)); }
  void point(const QPointF& p) {
    appendNumber(content_, p.x());
    content_.append(' ');
    appendNumber(content_, p.y());
    content_.append(' ');
  }
  void rect(const QRectF& r) {
    point(r.topLeft());
    appendNumber(content_, r.width());
    content_.append(' ');
    appendNumber(content_, r.height());
    content_.append(" re ");
  }
  void setFill(const QColor& color) {
    const QRgb rgb = color.rgb();
    if (rgb == fill_) return;
    fill_ = rgb;
    for (int c : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
      content_.append(QByteArray::number(c / 255.0, 'f', 3));
      content_.append(' ');
    }
    content_.append("rg\n");
  }
  void setLineWidth(double width) {
    if (width == lineWidth_) return;
    lineWidth_ = width;
    appendNumber(content_, width);
    content_.append(" w\n");
  }
  // A face that cannot be embedded: its glyphs filled as paths (they print,
  // but cannot be searched).
  void outlines(Resources::Face& face, const QRawFont& raw, const QPointF& origin, const QList<quint32>& indexes,
                const QList<QPointF>& positions) {
    for (qsizetype i = 0; i < std::min(indexes.size(), positions.size()); ++i) {
      const std::pair<quint32, int> key(indexes[i], qRound(raw.pixelSize() * 64));
      auto it = face.outlines.find(key);
      if (it == face.outlines.end()) {
        QByteArray ops;
        const QPainterPath path = raw.pathForGlyph(indexes[i]);
        for (int k = 0; k < path.elementCount(); ++k) {
          const QPainterPath::Element el = path.elementAt(k);
          if (el.isCurveTo() && k + 2 < path.elementCount()) {
            for (int j = 0; j < 3; ++j) {
              const QPainterPath::Element c = path.elementAt(k + j);
              appendNumber(ops, c.x);
              ops.append(' ');
              appendNumber(ops, c.y);
              ops.append(' ');
            }
            ops.append("c ");
            k += 2;
          } else {
            appendNumber(ops, el.x);
            ops.append(' ');
            appendNumber(ops, el.y);
            ops.append(el.isMoveTo() ? " m " : " l ");
          }
        }
        it = face.outlines.emplace(key, ops).first;
      }
      if (it->second.isEmpty()) continue;
      content_.append("q 1 0 0 1 ");
      point(positions[i] + origin);
      content_.append("cm ").append(it->second).append("f Q\n");
    }
  }

  Resources& resources_;
  double dpi_;
  QByteArray content_;
  std::vector<int> order_;
  const Resources::Face* font_ = nullptr;
  double fontSize_ = 0;
  QRgb fill_ = qRgb(0, 0, 0);
  double lineWidth_ = 1;
  bool spanOpen_ = false;
  std::tuple<const Resources::Face*, double, QRgb, double> saved_;
};

// The document's outline as the PDF's bookmarks, each entry under the last
// entry before it of a lower level, pointing at its band's top. Returns the
// outline's object, or 0 when the document has none. The top entries show;
// the entries under them are folded until opened.
int writeOutline(PdfFile& file, const Document& document, const std::vector<int>& pageObjects, double pageHeightPt) {
  const std::vector<OutlineItem>& items = document.outline();
  if (items.empty() || pageObjects.empty()) return 0;
  const int root = file.reserve();
  const std::size_t n = items.size();
  std::vector<int> object(n), parent(n, -1), prev(n, -1), next(n, -1), first(n, -1), last(n, -1), descendants(n, 0);
  for (std::size_t i = 0; i < n; ++i) object[i] = file.reserve();
  std::vector<int> open;  // the chain of entries the next one may belong under
  int rootFirst = -1, rootLast = -1, rootCount = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (!open.empty() && items[static_cast<std::size_t>(open.back())].level >= items[i].level) open.pop_back();
    const int up = open.empty() ? -1 : open.back();
    parent[i] = up;
    int& firstOf = up < 0 ? rootFirst : first[static_cast<std::size_t>(up)];
    int& lastOf = up < 0 ? rootLast : last[static_cast<std::size_t>(up)];
    if (firstOf < 0) firstOf = static_cast<int>(i);
    if (lastOf >= 0) {
      next[static_cast<std::size_t>(lastOf)] = static_cast<int>(i);
      prev[i] = lastOf;
    }
    lastOf = static_cast<int>(i);
    if (up < 0) ++rootCount;
    for (int a : open) ++descendants[static_cast<std::size_t>(a)];
    open.push_back(static_cast<int>(i));
  }
  auto ref = [&](int i) { return QByteArray::number(object[static_cast<std::size_t>(i)]) + " 0 R"; };
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineItem& item = items[i];
    const int page = std::clamp(item.page, 0, static_cast<int>(pageObjects.size()) - 1);
    QByteArray top;
    appendNumber(top, pageHeightPt - item.topMm / 25.4 * 72);
    QByteArray body = "<< /Title " + textString(item.title) + " /Parent " +
                      (parent[i] < 0 ? QByteArray::number(root) + " 0 R" : ref(parent[i])) + " /Dest [" +
                      QByteArray::number(pageObjects[static_cast<std::size_t>(page)]) + " 0 R /XYZ 0 " + top + " null]";
    if (prev[i] >= 0) body += " /Prev " + ref(prev[i]);
    if (next[i] >= 0) body += " /Next " + ref(next[i]);
    if (first[i] >= 0)
      body += " /First " + ref(first[i]) + " /Last " + ref(last[i]) + " /Count -" + QByteArray::number(descendants[i]);
    file.object(object[i], body + " >>");
  }
  file.object(root, "<< /Type /Outlines /First " + ref(rootFirst) + " /Last " + ref(rootLast) + " /Count " +
                        QByteArray::number(rootCount) + " >>");
  return root;
}

}  // namespace

QString writePdf(const Document& document, const QString& path, const PdfOptions& options, const Progress& progress) {
  QFile device(path);
  if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QStringLiteral("cannot write %1: %2").arg(path, device.errorString());
  const QString failure = writePdf(document, device, options, progress);
  device.close();
  if (failure.isEmpty()) return {};
  // The partial file goes; a device or pipe named as the file is left alone.
  if (QFileInfo(path).isFile()) QFile::remove(path);
  return failure == QLatin1String("stopped") ? failure : QStringLiteral("cannot write %1: %2").arg(path, failure);
}

QString writePdf(const Document& document, QIODevice& device, const PdfOptions& options, const Progress& progress) {
  PdfFile file(device);
  const int catalog = file.reserve(), pageTree = file.reserve(), resourcesObject = file.reserve(),
            info = file.reserve();
  Resources resources(file);
  const QSizeF pt = document.setup().sizeMm / 25.4 * 72;
  QByteArray mediaBox = "[0 0 ";
  appendNumber(mediaBox, pt.width());
  mediaBox += ' ';
  appendNumber(mediaBox, pt.height());
  mediaBox += ']';
  const QByteArray pageTail =
      " 0 R /MediaBox " + mediaBox + " /Resources " + QByteArray::number(resourcesObject) + " 0 R /Contents ";

  const double dpi = options.resolution > 0 ? options.resolution : 1200;
  QByteArray kids;
  const int pages = document.pageCount();
  std::vector<int> pageObjects;
  pageObjects.reserve(static_cast<std::size_t>(pages));
  bool stopped = false;
  for (int page = 0; page < pages && file.ok(); ++page) {
    PageCanvas canvas(resources, dpi, pt.height());
    document.paintPage(page, canvas);
    const int content = file.reserve();
    // Content is mostly repeated operators and numbers: the fastest level packs it nearly as well.
    file.stream(content, "", canvas.finish(), 1);
    const int object = file.reserve();
    file.object(object, "<< /Type /Page /Parent " + QByteArray::number(pageTree) + pageTail +
                            QByteArray::number(content) + " 0 R >>");
    kids += QByteArray::number(object) + " 0 R ";
    pageObjects.push_back(object);
    if (progress && !progress(page + 1, pages)) {
      stopped = true;
      break;
    }
  }
  if (!stopped) {
    resources.write(resourcesObject);
    file.object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    const int outline = writeOutline(file, document, pageObjects, pt.height());
    file.object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R" +
                             (outline ? " /Outlines " + QByteArray::number(outline) + " 0 R /PageMode /UseOutlines"
                                      : QByteArray()) +
                             " >>");
    // The source's own words first; the options stand in for what it leaves out.
    const DocumentInfo said = document.info();
    const QString title = said.title.isEmpty() ? options.title : said.title;
    const QString author = said.author.isEmpty() ? options.author : said.author;
    const QString subject = said.subject.isEmpty() ? options.subject : said.subject;
    QByteArray information = "<< /Title " + textString(title);
    if (!author.isEmpty()) information += " /Author " + textString(author);
    if (!subject.isEmpty()) information += " /Subject " + textString(subject);
    information +=
        " /Creator " + textString(options.creator) + " /Producer " + textString(QStringLiteral("Garma")) +
        " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
        "Z) >>";
    file.object(info, information);
    file.finish(catalog, info);
  }
  if (stopped) return QStringLiteral("stopped");
  if (!file.ok()) return file.error();
  return {};
}

}  // namespace report
