// The rows of the booklet's four summary pages, worked out from the one result
// tree (calc::runProject) and the title's input; nothing here calculates a load
// again, it only groups and adds up what the run returned:
//  - design conditions: climate, the project's and the units' factors, the
//    inside temperatures used by space name, the U-values of every construction
//    the walls use (with their areas);
//  - room schedule: the CSV's row of every space (room_schedule.h) with its area,
//    loads in W and load per area, and unit, floor and building subtotals;
//  - emitter schedule for ordering: radiators by model and section count, unit
//    heaters by model, per unit and for the building; a radiator over the
//    section limit split into equal radiators an installer can hang;
//  - load breakdown: walls, windows, doors, roofs, floors and infiltration of
//    the building and of each floor, in Btu/h and as shares.
//
// Rows point into the result tree (and so into its input): keep both alive
// while the rows are used. Pure; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "booklet/booklet_title.h"
#include "booklet/room_schedule.h"
#include "calc/heat_load_run.h"

namespace booklet {

// SI beside the imperial figures (the engineer's clients and the regulations use SI).
inline constexpr double kBtuhPerWatt = 3.412142;
inline constexpr double kSqmPerSqft = 0.09290304;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double watts(double btuh) { return btuh / kBtuhPerWatt; }
inline constexpr double kilowatts(double btuh) { return btuh / kBtuhPerWatt / 1000; }
inline constexpr double squareMetres(double sqft) { return sqft * kSqmPerSqft; }
inline constexpr double celsius(double fahrenheit) { return (fahrenheit - 32) * 5 / 9; }

// ---- Design conditions -------------------------------------------------------

// The project row (`Bank1.DB`) as the building tree's reader read it: the design page
// prints its Ga, Tg, To1, TAG1, Sf (a text field, %), Hi (ft), Ti1 (F) and EDMr (F).
using DesignProject = calc::ProjectRow;

struct UnitFactors {  // units sharing a safety and a height factor (%, as the booklet prints them)
  std::string Sf, Z_ertefa;
  std::size_t units = 0;
};

struct InsideTemperature {  // spaces of one name at one inside temperature
  std::string space;
  double Ti = 0;
  std::size_t spaces = 0;
};

struct Construction {  // wall rows of one kind, state and U-value(s)
  int kind = 0;        // `Id_jedar`
  int state = 0;       // `Id_njedar`
  bool falseCeiling = false;
  bool hasU = true;  // false for a floor on the ground (perimeter method)
  double u = 0;      // `Z_1`
  double u2 = 0;     // `Z_2` of a false ceiling
  std::size_t rows = 0;
  double areaSqft = 0;  // sum of `Masa1`
};

struct DesignConditions {
  std::string city;
  std::optional<CityRow> climate;  // none when the city is not in the city table
  DesignProject project;
  std::array<double, 8>
      projectU{};  // the title's eight lines: VAL_K, VAL_D, Sakf_K, Sakf_D, Win_K, Win_D, DOR_K, DOR_D
  std::vector<UnitFactors> unitFactors;        // in the order first met
  std::vector<InsideTemperature> insideTemps;  // by space name, then temperature
  std::vector<Construction> constructions;     // by kind, state, U-value
};

DesignConditions makeDesignConditions(const BookletTitleInput& title, const DesignProject& project,
                                      const calc::ProjectResult& result);

// ---- Room schedule -----------------------------------------------------------

enum class ScheduleLevel : std::uint8_t { kSpace, kUnit, kFloor, kBuilding };

struct RoomLine {
  ScheduleLevel level = ScheduleLevel::kSpace;
  std::size_t floor = 0, unit = 0, space = 0;  // indexes into the result (as far as the level goes)
  ScheduleSpace cells;                         // a space's CSV cells (empty for subtotals)
  double areaSqft = 0;                         // `A_`, or the sum of the spaces'
  double volume = 0;                           // cu.ft
  double heatLoss = 0;                         // Btu/h: the space's Qh, or the sum of the spaces'
  double load = 0;                             // Btu/h: the space's Qs, or the unit's, floor's, building's load
  std::optional<double> loadPerSqft;           // load / area; none without an area
  std::size_t spaces = 0;                      // spaces summed (1 for a space)
};

// Space lines in booklet order, a unit subtotal after each unit, a floor
// subtotal after each floor and the building's total last.
std::vector<RoomLine> makeRoomSchedule(const calc::ProjectResult& result);

// ---- Emitter schedule ----------------------------------------------------------

inline constexpr int kDefaultSectionLimit = 25;

// A radiator of `sections` hung as `pieces` equal radiators of `each` sections
// (pieces x each >= sections, each <= limit); one piece when within the limit.
struct Split {
  double pieces = 1, each = 0;
};
Split splitRadiator(double sections, int limit);

struct RadiatorOrder {  // radiators of one model and section count
  std::string model;
  double sections = 0;
  std::size_t count = 0;
  Split split;  // pieces > 1 when over the limit
};

struct UnitHeaterOrder {  // unit heaters of one catalogue model and fan speed
  std::string model;      // empty: no catalogue row large enough
  std::string fan;
  double units = 0;
};

struct EmitterGroup {
  std::size_t floor = 0, unit = 0;       // indexes into the result (a unit's group)
  std::vector<RadiatorOrder> radiators;  // by model, then sections
  std::vector<UnitHeaterOrder> heaters;  // by model, then fan
  std::size_t unsized = 0;               // spaces without sections or units
};

struct RadiatorTotal {
  std::string model;
  std::size_t radiators = 0;  // as the booklet prints them
  double pieces = 0;          // as hung, after splitting
  double sections = 0;
};

struct EmitterSchedule {
  int sectionLimit = kDefaultSectionLimit;
  std::vector<EmitterGroup> units;  // booklet order, units with any space
  std::vector<RadiatorTotal> radiatorTotals;
  std::vector<UnitHeaterOrder> heaterTotals;
  std::size_t unsized = 0;
};

EmitterSchedule makeEmitterSchedule(const calc::ProjectResult& result, int sectionLimit = kDefaultSectionLimit);

// ---- Load breakdown ------------------------------------------------------------

enum LoadPart : std::size_t { kWallsPart, kWindowsPart, kDoorsPart, kRoofsPart, kFloorsPart, kInfiltrationPart };
inline constexpr std::size_t kLoadParts = 6;

struct LoadShares {
  std::array<double, kLoadParts> btuh{};  // heat loss by part, Btu/h
  double other = 0;                       // rows of an unknown kind
  double total() const;                   // the parts and other: the sum of the spaces' heat losses
  double share(std::size_t part) const;   // of total(), 0..1; 0 when the total is 0
};

struct LoadBreakdown {
  LoadShares building;
  std::vector<LoadShares> floors;  // one per floor of the result
};

LoadBreakdown makeLoadBreakdown(const calc::ProjectResult& result);

}  // namespace booklet
