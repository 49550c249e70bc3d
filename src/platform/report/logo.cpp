/*
 * Loads the picture for a report's head: a typed path that is not blank is the only one tried,
 * with no fallback to the default.
 */
#include "platform/report/logo.h"

#include <QDir>
#include <QImageReader>

namespace report {

QImage readPicture(const QString& path, QSize svgSize) {
  QImageReader reader(path);
  // The size must be set before read(); other formats keep their own pixels.
  if (svgSize.isValid() && reader.format() == "svg") reader.setScaledSize(svgSize);
  return reader.read();
}

Logo loadLogo(const QString& chosenPath, const QString& programFolder, const QString& reportName, QSize svgSize) {
  Logo logo;
  const QString chosen = chosenPath.trimmed();
  if (!chosen.isEmpty()) {
    logo.image = readPicture(chosen, svgSize);
    // The path is joined after arg(), so a "%1" in it stays as typed.
    if (logo.image.isNull()) logo.note = QStringLiteral("آرم خوانده نشد و %1 بدون آرم است: ").arg(reportName) + chosen;
    return logo;
  }
  logo.image = readPicture(QDir(programFolder).filePath(QString::fromLatin1(kDefaultLogo)), svgSize);
  if (logo.image.isNull())
    logo.note = QStringLiteral("آرم پيش فرض (%1) در پوشه برنامه خوانده نشد و %2 بدون آرم است.")
                    .arg(QString::fromLatin1(kDefaultLogo), reportName);
  return logo;
}

}  // namespace report
