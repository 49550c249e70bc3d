/*
 * Cuts a TrueType face down to what a PDF needs to embed it. make() copies the raw tables, checks
 * their sizes, scales the metrics to a 1000-unit em and builds the glyph-to-text map. The caller
 * then marks glyphs with use(), and subset(), widths() and toUnicode() each write their output
 * from those marks, so a glyph marked after one of them has run is absent from what it returned.
 * Glyph indexes stay the same in all three outputs, which is what keeps them in step.
 */
#include "platform/report/pdf_font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace report::pdf {

namespace {

// Font tables are big-endian. A read outside the table gives 0, so callers may follow offsets
// found in the font without checking each one first.
quint16 u16(const QByteArray& t, int at) {
  if (at < 0 || at + 2 > t.size()) return 0;
  const auto* p = reinterpret_cast<const uchar*>(t.constData()) + at;
  return static_cast<quint16>(p[0] << 8 | p[1]);
}

qint16 s16(const QByteArray& t, int at) { return static_cast<qint16>(u16(t, at)); }

quint32 u32(const QByteArray& t, int at) { return static_cast<quint32>(u16(t, at)) << 16 | u16(t, at + 2); }

// Overwrites two bytes in place without a bounds check: the table must already reach at + 2.
void put16(QByteArray& t, int at, quint16 v) {
  t[at] = static_cast<char>(v >> 8);
  t[at + 1] = static_cast<char>(v);
}

void append16(QByteArray& t, quint16 v) {
  t.append(static_cast<char>(v >> 8));
  t.append(static_cast<char>(v));
}

void append32(QByteArray& t, quint32 v) {
  append16(t, static_cast<quint16>(v >> 16));
  append16(t, static_cast<quint16>(v));
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow, with a short tail padded by
// zeros: the bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001.
quint32 checksum(const QByteArray& table) {
  quint32 sum = 0;
  for (int i = 0; i < table.size(); i += 4) {
    quint32 word = 0;
    for (int k = 0; k < 4; ++k) word = word << 8 | (i + k < table.size() ? static_cast<uchar>(table[i + k]) : 0);
    sum += word;
  }
  return sum;
}

// Code points whose glyphs a report may show, best first: a glyph shared by two
// characters (a blank and a no-break space) maps to the first. A joining form of
// an Arabic letter maps to the letter; a ligature of several letters to its
// presentation form (U+FB50 to U+FEFF), one character, which readers normalise
// to the letters: several letters behind one glyph would be turned around by
// readers that reorder a right-to-left line. (The PDF writer marks every
// right-to-left line with the text it shows, which readers take instead.)
constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0x24F},    {0x600, 0x6FF},   {0x750, 0x77F},   {0x2010, 0x2027},
    {0x2030, 0x205E}, {0x2070, 0x20CF}, {0x2100, 0x22FF}, {0x2460, 0x27BF}, {0x1F5C0, 0x1F5FF},
    {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0x200C, 0x200D},  // the joiners last: a face may draw them with a blank glyph
};

// The face's PostScript name (name 6 of its naming table), empty when absent.
QByteArray postScriptName(const QByteArray& table) {
  const int count = u16(table, 2), strings = u16(table, 4);
  for (int i = 0; i < count; ++i) {
    // Records of 12 bytes follow a 6-byte header; their string offsets count from the start of the
    // string storage, not of the table.
    const int record = 6 + 12 * i;
    if (u16(table, record + 6) != 6) continue;
    const int platform = u16(table, record), length = u16(table, record + 8);
    const int at = strings + u16(table, record + 10);
    if (at + length > table.size()) continue;
    QByteArray name;
    if (platform == 3 || platform == 0) {  // UTF-16, big-endian
      // Units of 128 and above are dropped, so a name with none below that ends up empty and the
      // search goes on to the next record.
      for (int k = 0; k + 1 < length; k += 2)
        if (u16(table, at + k) < 128) name.append(static_cast<char>(u16(table, at + k)));
    } else {
      name = table.mid(at, length);
    }
    if (!name.isEmpty()) return name;
  }
  return {};
}

}  // namespace

// Only the low 16 bits are written: 0x1F gives "001F".
void appendHex4(QByteArray& out, quint32 v) {
  static const char kDigits[] = "0123456789ABCDEF";
  out.append(kDigits[v >> 12 & 15]).append(kDigits[v >> 8 & 15]).append(kDigits[v >> 4 & 15]).append(kDigits[v & 15]);
}

std::unique_ptr<EmbeddedFace> EmbeddedFace::make(const QRawFont& font) {
  if (!font.isValid()) return nullptr;
  std::unique_ptr<EmbeddedFace> face(new EmbeddedFace);
  face->head_ = font.fontTable("head");
  face->hhea_ = font.fontTable("hhea");
  face->maxp_ = font.fontTable("maxp");
  face->loca_ = font.fontTable("loca");
  face->glyf_ = font.fontTable("glyf");
  face->hmtx_ = font.fontTable("hmtx");
  face->cvt_ = font.fontTable("cvt ");
  face->fpgm_ = font.fontTable("fpgm");
  face->prep_ = font.fontTable("prep");
  // These minimum sizes cover the fixed offsets read below (up to byte 51 of head, 35 of hhea, 5
  // of maxp) and the ones subset() overwrites in head. The cvt, fpgm and prep tables are optional
  // and may be empty.
  if (face->head_.size() < 54 || face->hhea_.size() < 36 || face->maxp_.size() < 6 || face->glyf_.isEmpty() ||
      face->loca_.isEmpty() || face->hmtx_.isEmpty())
    return nullptr;
  // A face whose licence allows no embedding (restricted, or bitmaps only).
  const QByteArray os2 = font.fontTable("OS/2");
  // A face without this table reads as 0 here and passes.
  const quint16 fsType = u16(os2, 8);
  if ((fsType & 0x000F) == 0x0002 || (fsType & 0x0200)) return nullptr;

  const double unitsPerEm = u16(face->head_, 18);
  if (unitsPerEm <= 0) return nullptr;
  face->longLoca_ = s16(face->head_, 50) == 1;
  face->numGlyphs_ = u16(face->maxp_, 4);
  // One entry more than there are glyphs, because a glyph ends where the next one starts.
  const int locaEntries = face->numGlyphs_ + 1;
  if (face->loca_.size() < locaEntries * (face->longLoca_ ? 4 : 2)) return nullptr;
  const int hMetrics = u16(face->hhea_, 34);
  if (hMetrics < 1 || face->hmtx_.size() < hMetrics * 4) return nullptr;

  const double scale = 1000.0 / unitsPerEm;
  face->advances_.resize(static_cast<std::size_t>(face->numGlyphs_));
  // Glyphs past the last full metric share its advance: with 3 metrics, glyph 7 reads entry 2. At
  // 2048 units per em, an advance of 1024 becomes 500.
  for (int g = 0; g < face->numGlyphs_; ++g)
    face->advances_[static_cast<std::size_t>(g)] = u16(face->hmtx_, std::min(g, hMetrics - 1) * 4) * scale;
  face->used_.assign(static_cast<std::size_t>(face->numGlyphs_), false);
  if (face->numGlyphs_ > 0) face->used_[0] = true;  // the missing-glyph box
  face->ascent_ = static_cast<int>(std::lround(s16(face->hhea_, 4) * scale));
  face->descent_ = static_cast<int>(std::lround(s16(face->hhea_, 6) * scale));
  for (int i = 0; i < 4; ++i) face->bbox_[i] = static_cast<int>(std::lround(s16(face->head_, 36 + 2 * i) * scale));

  QByteArray name = postScriptName(font.fontTable("name"));
  if (name.isEmpty()) name = (font.familyName() + QLatin1Char('-') + font.styleName()).toLatin1();
  // The cast matters: isalnum() is undefined for a negative char. Blanks go too, so "Some
  // Face-Bold" becomes "SomeFace-Bold".
  name.removeIf([](char c) { return !std::isalnum(static_cast<uchar>(c)) && c != '-'; });
  face->name_ = name.isEmpty() ? QByteArray("Face") : name;
  face->mapUnicode(font);
  return face;
}

// Inverts the face's character map by asking for the glyph of each code point in kRanges. The
// first code point to reach a glyph keeps it, so the order of the ranges decides what shared
// glyphs are copied as.
void EmbeddedFace::mapUnicode(const QRawFont& font) {
  unicode_.assign(static_cast<std::size_t>(numGlyphs_), QString());
  for (const auto& [first, last] : kRanges) {
    for (char32_t c = first; c <= last; ++c) {
      const QString text = QString::fromUcs4(&c, 1);
      // Two slots, since a code point above U+FFFF is two UTF-16 units.
      quint32 glyphs[2] = {0, 0};
      int count = 2;
      if (!font.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), glyphs, &count) || count < 1)
        continue;
      const quint32 g = glyphs[0];
      if (g == 0 || g >= unicode_.size() || !unicode_[g].isEmpty()) continue;
      // A joining form stands for its letter; a ligature keeps its one
      // presentation form (see kRanges).
      const bool form = (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
      // U+FE8F normalises to the single letter U+0628 and is stored as that; U+FEFB normalises to
      // two letters, so U+FEFB itself is stored.
      const QString letter = form ? text.normalized(QString::NormalizationForm_KC) : text;
      unicode_[g] = letter.size() == 1 ? letter : text;
    }
  }
}

// Rebuilds glyf and loca with the kept glyphs only, then writes a new font file around them. A
// dropped glyph keeps its loca entry with zero length, so indexes do not shift and hmtx can be
// copied unchanged.
QByteArray EmbeddedFace::subset() const {
  auto glyphRange = [&](int g, quint32* begin, quint32* end) {
    // Short entries hold half the byte offset: 150 means byte 300.
    if (longLoca_) {
      *begin = u32(loca_, g * 4);
      *end = u32(loca_, g * 4 + 4);
    } else {
      *begin = u16(loca_, g * 2) * 2u;
      *end = u16(loca_, g * 2 + 2) * 2u;
    }
    if (*end > static_cast<quint32>(glyf_.size()) || *begin > *end) *begin = *end = 0;  // a damaged entry: empty
  };
  // The parts of composite glyphs are glyphs too.
  std::vector<bool> keep = used_;
  std::vector<int> pending;
  for (int g = 0; g < numGlyphs_; ++g)
    if (keep[static_cast<std::size_t>(g)]) pending.push_back(g);
  while (!pending.empty()) {
    const int g = pending.back();
    pending.pop_back();
    quint32 begin, end;
    glyphRange(g, &begin, &end);
    // A negative contour count marks a composite glyph; a simple or empty one has no parts to
    // follow.
    if (end - begin < 10 || s16(glyf_, static_cast<int>(begin)) >= 0) continue;
    // Component records start after the 10-byte glyph header.
    int at = static_cast<int>(begin) + 10;
    for (;;) {
      if (at + 4 > static_cast<int>(end)) break;
      const quint16 flags = u16(glyf_, at);
      const quint16 part = u16(glyf_, at + 2);
      // Queuing a part only when it is newly kept ends the walk even if composites refer to each
      // other in a circle.
      if (part < keep.size() && !keep[part]) {
        keep[part] = true;
        pending.push_back(part);
      }
      // The record's length depends on its flags: flags and index take 4 bytes, the two arguments
      // 4 or 2, and an optional scale 2, 4 or 8. Flags 0x0029 give 4 + 4 + 2 = 10 bytes, with
      // another record after it.
      at += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008)
        at += 2;
      else if (flags & 0x0040)
        at += 4;
      else if (flags & 0x0080)
        at += 8;
      if (!(flags & 0x0020)) break;
    }
  }
  QByteArray glyf, loca;
  for (int g = 0; g < numGlyphs_; ++g) {
    // The offset is noted before the glyph is added, so a skipped glyph starts and ends at the
    // same place.
    append32(loca, static_cast<quint32>(glyf.size()));
    if (!keep[static_cast<std::size_t>(g)]) continue;
    quint32 begin, end;
    glyphRange(g, &begin, &end);
    glyf.append(glyf_.constData() + begin, end - begin);
    while (glyf.size() % 4) glyf.append('\0');
  }
  append32(loca, static_cast<quint32>(glyf.size()));
  QByteArray head = head_;
  // The checksum of head is defined with this field at zero, so it must be cleared before
  // checksum() runs below.
  put16(head, 8, 0);  // checksum adjustment: left 0
  put16(head, 10, 0);
  put16(head, 50, 1);  // long offsets in the new loca

  std::map<QByteArray, QByteArray> tables{{"head", head}, {"hhea", hhea_}, {"maxp", maxp_},
                                          {"loca", loca}, {"glyf", glyf},  {"hmtx", hmtx_}};
  if (!cvt_.isEmpty()) tables["cvt "] = cvt_;
  if (!fpgm_.isEmpty()) tables["fpgm"] = fpgm_;
  if (!prep_.isEmpty()) tables["prep"] = prep_;
  const auto count = static_cast<quint16>(tables.size());
  // Search fields of the directory, from the largest power of two not above the table count: 9
  // tables give power 8 and log 3, hence 128, 3 and 16.
  quint16 power = 1, log = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log;
  }
  QByteArray out;
  append32(out, 0x00010000);
  append16(out, count);
  append16(out, static_cast<quint16>(power * 16));
  append16(out, log);
  append16(out, static_cast<quint16>(count * 16 - power * 16));
  // Data starts after the 12-byte header and 16 bytes per table: 156 for 9 tables.
  quint32 offset = 12 + 16u * count;
  for (const auto& [tag, data] : tables) {  // std::map keeps the tags sorted, as the directory must be
    out.append(tag);
    append32(out, checksum(data));
    append32(out, offset);
    append32(out, static_cast<quint32>(data.size()));
    // Must round as the padding loop below does, or the later offsets miss their tables. The
    // directory itself records the unpadded size.
    offset += (static_cast<quint32>(data.size()) + 3) & ~3u;
  }
  for (const auto& [tag, data] : tables) {
    out.append(data);
    while (out.size() % 4) out.append('\0');
  }
  return out;
}

QByteArray EmbeddedFace::widths() const {
  QByteArray out("[");
  for (int g = 0; g < numGlyphs_; ++g) {
    if (!used_[static_cast<std::size_t>(g)]) continue;
    // Each glyph is written as its index and a one-element array, for example "5 [612] ".
    out.append(QByteArray::number(g))
        .append(" [")
        .append(QByteArray::number(std::lround(advances_[static_cast<std::size_t>(g)])));
    out.append("] ");
  }
  out.append(']');
  return out;
}

QByteArray EmbeddedFace::toUnicode() const {
  std::vector<int> mapped;
  for (int g = 0; g < numGlyphs_; ++g)
    if (used_[static_cast<std::size_t>(g)] && !unicode_[static_cast<std::size_t>(g)].isEmpty()) mapped.push_back(g);
  QByteArray out(
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
  // A bfchar section may hold at most 100 entries, so 250 glyphs are written as 100, 100 and 50.
  for (std::size_t i = 0; i < mapped.size(); i += 100) {
    const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
    out.append(QByteArray::number(static_cast<qulonglong>(n))).append(" beginbfchar\n");
    for (std::size_t k = i; k < i + n; ++k) {
      const int g = mapped[k];
      out.append('<');
      appendHex4(out, static_cast<quint16>(g));
      out.append("> <");
      // Written as UTF-16 units: glyph 5 showing "A" gives "<0005> <0041>", and a character above
      // U+FFFF gives eight digits.
      for (QChar c : unicode_[static_cast<std::size_t>(g)]) appendHex4(out, c.unicode());
      out.append(">\n");
    }
    out.append("endbfchar\n");
  }
  out.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
  return out;
}

}  // namespace report::pdf
