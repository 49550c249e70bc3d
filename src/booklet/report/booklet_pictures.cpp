/*
 * Collects the booklet's two drawings from the Qt resources built into the program and the logo
 * found by loadLogo, whose note is handed on to the caller with the pictures.
 */
#include "booklet/report/booklet_pictures.h"

#include "platform/report/logo.h"

namespace booklet {

LoadedPictures loadPictures(const QString& logoPath, const QString& programFolder) {
  LoadedPictures out;
  out.pictures.radiator = report::readPicture(QStringLiteral(":/booklet/radiator.svg"), QSize(900, 540));
  out.pictures.unitHeater = report::readPicture(QStringLiteral(":/booklet/unit_heater.svg"), QSize(900, 600));
  report::Logo logo = report::loadLogo(logoPath, programFolder, QStringLiteral("دفترچه"));
  out.pictures.logo = std::move(logo.image);
  out.note = std::move(logo.note);
  return out;
}

}  // namespace booklet
