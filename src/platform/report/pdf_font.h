// One TrueType face as a PDF embeds it: a composite font (Identity-H, the glyph
// index is the character code) whose program is a subset of the face, with the
// widths of the glyphs used and a Unicode map, so the PDF's text can be searched
// and copied.
//
// The Unicode of a glyph is read back from the face's own character map: a
// letter's joining forms are the glyphs the face maps the Arabic presentation
// forms to, and stand for the letter; a ligature keeps its presentation form.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

namespace report::pdf {

// V as four upper-case hex digits (a glyph index or a UTF-16 unit in a PDF string).
void appendHex4(QByteArray& out, quint32 v);

class EmbeddedFace {
 public:
  // Null when the face cannot be embedded: its outlines are not TrueType, a
  // table is missing or damaged, or its licence forbids embedding. Its glyphs
  // are then drawn as outlines.
  static std::unique_ptr<EmbeddedFace> make(const QRawFont& font);

  // Advance of `glyph` in thousandths of the em (0 for a glyph the face lacks).
  double advance(quint32 glyph) const { return glyph < advances_.size() ? advances_[glyph] : 0; }
  bool hasGlyph(quint32 glyph) const { return glyph < advances_.size(); }
  void use(quint32 glyph) {
    if (glyph < used_.size()) used_[glyph] = true;
  }

  // The font program: every glyph used (and the parts of composite glyphs),
  // the others empty, glyph indexes unchanged.
  QByteArray subset() const;
  // "/W" array of the glyphs used.
  QByteArray widths() const;
  // The ToUnicode CMap of the glyphs used that have a Unicode.
  QByteArray toUnicode() const;

  // Name without the subset tag (PostScript-safe letters only).
  const QByteArray& name() const { return name_; }
  // Font descriptor metrics, in thousandths of the em.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  const int* bbox() const { return bbox_; }

 private:
  EmbeddedFace() = default;
  void mapUnicode(const QRawFont& font);

  QByteArray head_, hhea_, maxp_, loca_, glyf_, hmtx_, cvt_, fpgm_, prep_;
  int numGlyphs_ = 0;
  bool longLoca_ = false;
  std::vector<double> advances_;
  std::vector<bool> used_;
  std::vector<QString> unicode_;  // by glyph, empty when unknown
  QByteArray name_;
  int ascent_ = 0, descent_ = 0;
  int bbox_[4] = {0, 0, 0, 0};
};

}  // namespace report::pdf
