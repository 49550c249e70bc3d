// The booklet's pictures: the logo (a file the engineer chose, else the
// default "Ziv_Irav.jpg" in the program's folder) and the radiator and unit
// heater pictures built into the program. A logo that cannot be read, or a
// missing default, leaves the logo's place empty and says so in `note` (a
// Persian sentence the preview shows); the booklet is made all the same.
#pragma once

#include <QString>

#include "booklet/report/booklet_report.h"

namespace booklet {

struct LoadedPictures {
  Pictures pictures;
  QString note;  // empty when every picture was read
};

// `logoPath` as typed (empty for the default); `programFolder` holds the default.
LoadedPictures loadPictures(const QString& logoPath, const QString& programFolder);

}  // namespace booklet
