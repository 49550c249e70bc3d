// Helpers of the report tests: a Gui application (offscreen) with the font table,
// and the text and fonts of a PDF as poppler's tools see them.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"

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
