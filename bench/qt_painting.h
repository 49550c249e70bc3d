// The yardstick of the booklet benchmarks: Qt's own painting of a report's strings.
// Every text of every page, drawn with QPainter::drawText at the point the report places
// it, in its font, into a PDF through QPdfWriter: no layout layer, no shaping cache.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <string>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/document.h"

namespace qt_painting {

struct Painted {
  std::size_t strings = 0;
  double seconds = 0;  // the painting alone (the texts are gathered before the clock starts)
};

// DOC's texts (painted from SOURCE) drawn by Qt into a PDF at PATH.
inline Painted paintTexts(const report::Document& doc, const report::BandSource& source, const std::string& path) {
  struct PlacedText {
    QPointF at;
    QString text;
    QFont font;
  };
  std::vector<std::vector<PlacedText>> pages;
  const double left = doc.setup().marginsMm.left();
  Painted out;
  for (const report::PageSpan& span : doc.pages()) {
    auto& page = pages.emplace_back();
    double top = doc.setup().marginsMm.top();
    for (std::size_t i = span.first; i < span.end; ++i) {
      const report::Band band = source.band(i);
      for (const report::Element& e : band.elements)
        if (const auto* t = std::get_if<report::Text>(&e))
          page.push_back({QPointF(left + t->rect.left(), top + t->rect.bottom()), t->text, t->font});
      top += band.heightMm;
    }
    out.strings += page.size();
  }
  const auto start = std::chrono::steady_clock::now();
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    writer.setResolution(1200);
    QPainter p(&writer);
    const double s = writer.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) writer.newPage();
      for (const PlacedText& t : pages[i]) {
        p.setFont(t.font);
        p.drawText(t.at * s, t.text);
      }
    }
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return out;
}

}  // namespace qt_painting
