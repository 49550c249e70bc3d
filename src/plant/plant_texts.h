// The plant's figures as the window, the booklet page and garma-cli print them: one
// list of lines (a Persian label, an English label, the imperial value and unit, the SI
// value and unit) and one row per main pipe, all from one PlantResult. Numbers go
// through the program's display rounding RoundX and the general number format; the SI
// value is converted from the unrounded figure. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "plant/plant_calculation.h"

namespace plant {

// Conversions of the SI column (doc/plant-methods.md, section 1).
inline constexpr double kKwPerBtuh = 0.00029307107;
inline constexpr double kM3hPerGpm = 0.22712471;
inline constexpr double kKpaPerFtWater = 2.98907;
inline constexpr double kKpaPerPsi = 6.8947573;
inline constexpr double kMPerFt = 0.3048;

enum class Section { kBoiler, kCirculators, kTank, kPipes };

struct PlantLine {
  Section section;
  std::string key;      // JSON key: "boiler_required"
  std::string persian;  // label of the window and the booklet
  std::string english;  // label of the command line
  std::string value, unit;
  std::string si, siUnit;  // empty where the figure has no unit
};

// Section captions, Persian and English.
std::string sectionPersian(Section s);
std::string sectionEnglish(Section s);

std::vector<PlantLine> plantLines(const PlantResult& result);

// A main pipe: the building's main first, then every floor's riser in floor order.
struct PipeRow {
  std::string key;      // "main", "riser_0", "riser_-1"
  std::string persian;  // "لوله اصلي ساختمان", "طبقه همكف"
  std::string english;  // "building main", "floor 0"
  std::string load;     // Btu/h
  std::string gpm, m3h;
  std::string size;      // nominal inches "1-1/4", or "-" when no standard size is within the limits
  std::string dn;        // "DN32" or "-"
  std::string velocity;  // ft/s
  std::string friction;  // ft per 100 ft
};
std::vector<PipeRow> pipeRows(const PlantResult& result);

// The pipe kind as printed: "فولادي سري 40" / "steel schedule 40", "مسي نوع L" / "copper type L".
std::string pipeKindPersian(int Lole);
std::string pipeKindEnglish(int Lole);

}  // namespace plant
