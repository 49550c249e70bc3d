// Heat emitter of a space: radiator sections or unit heaters, sized for the
// space heat loss. Holds the radiator model list and the unit heater catalogue.
//
// Values the rules leave unset are absent (empty optionals, null row). Texts of
// the result views static storage or the space row it was sized from, so a
// result must not outlive that row. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/number_text.h"
#include "rows/building_rows.h"

namespace calc {

// Radiator models of index `NRad` 0 to 5.
inline constexpr std::string_view kRadiatorModels[] = {"600*150", "500*150", "300*150",
                                                       "600*200", "500*200", "300*200"};

// One row of the unit heater catalogue, all cells as printed.
struct UnitHeaterModel {
  int row;                     // 1 to 18
  std::string_view outletAir;  // F
  std::string_view waterFlow;  // gpm
  std::string_view motor;      // hp
  std::string_view capacity;   // Btu/h
  std::string_view airFlow;    // CFM
  std::string_view sixth;      // carried, printed nowhere
  std::string_view model;
};

// Rows 1 to 9: fan at 900 rpm; rows 10 to 18: fan at 1400 rpm.
extern const std::array<UnitHeaterModel, 18> kUnitHeaterCatalogue;

inline constexpr std::string_view kFan900 = "900";
inline constexpr std::string_view kFan1400 = "1400";

struct CatalogueChoice {
  std::string_view fan;                    // group last searched
  const UnitHeaterModel* model = nullptr;  // none when no searched row qualifies
};

// The first row whose capacity is strictly greater than `required`: a fan
// choice of 1 searches rows 1 to 9 and, when none qualifies, rows 10 to 18;
// any other choice only rows 10 to 18.
CatalogueChoice chooseUnitHeater(double required, double DorFan);

struct RadiatorValues {
  double factor;    // RoundX of the correction factor
  double sections;  // even whole number above 0
  double surface;   // sq.m
  double length;    // mm
  double water;     // litres
  double weight;    // kg
  std::string_view model;
  common::NumberText factorText, sectionsText, surfaceText, lengthText, waterText, weightText;
};

struct UnitHeaterValues {
  double capacity;  // space heat loss, whole number
  double factor;    // RoundX of the correction factor
  double units;     // whole number above 0
  double required;  // rated capacity one unit needs, heat loss / (factor x units), whole number;
                    // 0 when the factor is 0 or below (no row is chosen then)
  CatalogueChoice choice;
  common::NumberText capacityText, factorText, unitsText;
};

enum class EmitterType { kRadiator, kUnitHeater };

// Why a space's emitter could not be sized or chosen, first cause found; the
// booklet says it where the values would stand.
enum class EmitterGap : std::uint8_t {
  kNone,
  kNotAsked,         // radiator: `E_Rad` 0 or less, the space asks for no sections
  kNoSectionOutput,  // radiator: `Rad1` (output of a section) 0 or less
  kNoCorrection,     // correction factor 0 or less (water too cold for the table)
  kNoLoad,           // radiator: the heat loss rounds to no section (0 or negative)
  kNoUnits,          // unit heater: `Un1` rounds to 0 or less
  kAboveCatalogue,   // unit heater: the capacity one unit needs is above every searched row
};

struct EmitterResult {
  EmitterType type = EmitterType::kRadiator;
  std::optional<RadiatorValues> radiator;      // radiator with sections > 0
  std::optional<UnitHeaterValues> unitHeater;  // unit heaters with units > 0
  EmitterGap gap = EmitterGap::kNone;          // kNone when the values (and a unit heater's row) are there
};

// Radiator sections for `heatLoss` (`NMobadel` 0 or less). When absent, `why`
// (if given) receives the cause.
std::optional<RadiatorValues> sizeRadiator(const SpaceRow& space, const ProjectRow& project, double heatLoss,
                                           EmitterGap* why = nullptr);
std::optional<RadiatorValues> sizeRadiator(SpaceRow&&, const ProjectRow&, double,
                                           EmitterGap* = nullptr) = delete;  // views `MRad`

// Unit heaters for `heatLoss` (`NMobadel` above 0). `why` (if given) receives
// why the values are absent or no catalogue row was chosen, else kNone.
std::optional<UnitHeaterValues> selectUnitHeater(const SpaceRow& space, const ProjectRow& project, double heatLoss,
                                                 EmitterGap* why = nullptr);

// The emitter the space's `NMobadel` asks for, sized for `heatLoss`.
EmitterResult sizeEmitter(const SpaceRow& space, const ProjectRow& project, double heatLoss);
EmitterResult sizeEmitter(SpaceRow&&, const ProjectRow&, double) = delete;  // views `MRad`

}  // namespace calc
