/*
 * Loads the booklet's two emitter drawings from the program's resources and its logo from the
 * given path, or the default logo when that path is blank. A logo that can't be read leaves a null
 * image and a note instead of stopping the load.
 */
#include "calc/booklet/booklet_pictures.h"

#include <QDir>
#include <QImageReader>

namespace booklet {

namespace {

// Pictures drawn as SVG are rendered at a size that stays sharp on paper.
QImage read(const QString& path, QSize svgSize = QSize()) {
  QImageReader reader(path);
  // The size must be set before read(). A bitmap logo keeps its own pixels, as does any picture
  // read without a size.
  if (svgSize.isValid() && reader.format() == "svg") reader.setScaledSize(svgSize);
  return reader.read();
}

}  // namespace

LoadedPictures loadPictures(const QString& logoPath, const QString& programFolder) {
  LoadedPictures out;
  out.pictures.radiator = read(QStringLiteral(":/booklet/radiator.svg"), QSize(900, 540));
  out.pictures.unitHeater = read(QStringLiteral(":/booklet/unit_heater.svg"), QSize(900, 600));
  const QString trimmed = logoPath.trimmed();
  // A path of spaces only counts as no path.
  if (!trimmed.isEmpty()) {
    out.pictures.logo = read(trimmed, QSize(640, 440));
    if (out.pictures.logo.isNull()) out.note = QStringLiteral("آرم خوانده نشد و دفترچه بدون آرم است: ") + trimmed;
  } else {
    const QString path = QDir(programFolder).filePath(QString::fromLatin1(kDefaultLogo));
    out.pictures.logo = read(path);
    if (out.pictures.logo.isNull())
      out.note = QStringLiteral("آرم پيش فرض (%1) در پوشه برنامه خوانده نشد و دفترچه بدون آرم است.")
                     .arg(QString::fromLatin1(kDefaultLogo));
  }
  return out;
}

}  // namespace booklet
