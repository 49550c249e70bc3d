// The logo at the top of a printed report: the picture file the engineer chose, else
// the default "Ziv_Irav.jpg" in the program's folder. A logo that cannot be read leaves
// its place empty and says so in `note`, a Persian sentence the preview shows; the
// report is made all the same (an engineer should not lose the preview to a picture).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace report {

inline constexpr const char* kDefaultLogo = "Ziv_Irav.jpg";

struct Logo {
  QImage image;  // null when it could not be read
  QString note;  // empty when it was read
};

// `chosenPath` as typed (blank for the default); `programFolder` holds the default;
// `reportName` names the report in the note ("دفترچه", "گزارش"). An SVG is rendered at
// `svgSize` so that it stays sharp on paper.
Logo loadLogo(const QString& chosenPath, const QString& programFolder, const QString& reportName,
              QSize svgSize = QSize(640, 440));

// Reads a picture file; an SVG at `svgSize` when that is valid. Null when unreadable.
QImage readPicture(const QString& path, QSize svgSize = QSize());

}  // namespace report
