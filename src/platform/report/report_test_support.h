// Helpers of the report tests: a Gui application (offscreen) with the font table,
// and the text and fonts of a PDF as poppler's tools see them.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/report/document.h"
#include "platform/report/shaping.h"

namespace report::testing {

inline void application() {
  static int argc = 1;
  static char name[] = "garma_report_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)app;
  fonts::installFontSubstitutes();
}

// Standard output of a shell command.
inline std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

inline std::string pdfText(const std::string& path) { return run("pdftotext -enc UTF-8 '" + path + "' -"); }
// Text with Arabic presentation forms folded to their letters (NFKC).
inline QString normalized(const std::string& text) {
  return QString::fromStdString(text).normalized(QString::NormalizationForm_KC);
}

inline std::string pdfFonts(const std::string& path) { return run("pdffonts '" + path + "'"); }

// The value of a field of the PDF's document information as pdfinfo shows it
// ("Title", "Author", ...), empty when absent.
inline std::string pdfInfoField(const std::string& path, const std::string& field) {
  std::istringstream lines(run("pdfinfo -enc UTF-8 '" + path + "'"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return {};
}

// A text with its runs of blanks made one blank and its ends trimmed: a
// layout's text puts blanks of its own between and around the texts of a page.
inline QString collapsed(const QString& text) { return text.simplified(); }

// The text layer as `pdftotext -layout` gives it, without the directional
// marks it and the writer put around stretches of one direction (U+061C,
// U+200E, U+200F, U+202A to U+202E: they print nothing), blanks collapsed.
inline QString layoutText(const std::string& path) {
  QString text = QString::fromStdString(run("pdftotext -layout -enc UTF-8 '" + path + "' -"));
  text.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E);
  });
  return collapsed(text);
}

// The characters of `text` that are Arabic presentation forms (U+FB50 to
// U+FDFF, U+FE70 to U+FEFF), as their code points; empty when there is none.
inline std::string presentationForms(const QString& text) {
  std::string found;
  for (QChar c : text)
    if ((c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) || (c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF))
      found += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0')).toStdString();
  return found;
}

// Every text the document paints, page by page (repeated headers and page
// footers included), each as a line of it shows when the text wraps, blanks
// collapsed.
inline std::vector<QString> paintedTexts(const Document& document, const BandSource& source, int dpi = 1200) {
  std::vector<QString> out;
  auto take = [&](const Band& band) {
    for (const Element& e : band.elements) {
      const auto* t = std::get_if<Text>(&e);
      if (!t || t->text.trimmed().isEmpty()) continue;
      if (!t->wrap) {
        out.push_back(collapsed(t->text));
        continue;
      }
      const double width = t->rect.width() / 25.4 * dpi;
      for (const ShapedLine& line : shapeText(t->text, t->font, t->direction, dpi, std::max(width, 1.0)).lines)
        if (!line.text.trimmed().isEmpty()) out.push_back(collapsed(line.text));
    }
  };
  for (int page = 0; page < document.pageCount(); ++page) {
    const PageSpan& span = document.pages()[static_cast<std::size_t>(page)];
    for (std::size_t h : span.repeated) take(source.continuedBand(h));
    for (std::size_t i = span.first; i < span.end; ++i) take(source.band(i));
    take(source.pageFooter(page, document.pageCount()));
  }
  return out;
}

// The painted texts the text layer does not hold as written, one a line; empty
// when it holds them all.
inline std::string textsMissingFromLayer(const Document& document, const BandSource& source, const QString& layer) {
  std::string missing;
  for (const QString& t : paintedTexts(document, source))
    if (!layer.contains(t)) missing += t.toStdString() + "\n";
  return missing;
}

// Fonts of pdffonts' table that are not embedded or have no Unicode map
// (columns "emb" and "uni"); empty when every font is embedded with its map.
// A table without fonts counts as a failure too.
inline std::string fontsLackingEmbeddingOrUnicode(const std::string& table) {
  std::istringstream lines(table);
  std::string line, lacking;
  int row = 0, fonts = 0;
  while (std::getline(lines, line)) {
    if (++row <= 2) continue;  // heading and rule
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.size() < 6) continue;
    ++fonts;
    const std::string& emb = w[w.size() - 5];
    const std::string& uni = w[w.size() - 3];
    if (emb != "yes" || uni != "yes") lacking += line + "\n";
  }
  return fonts == 0 ? std::string("no fonts") : lacking;
}

}  // namespace report::testing
