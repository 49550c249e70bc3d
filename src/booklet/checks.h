// What a reviewer of a booklet would question, found in the one result tree
// (calc::runProject) and its input rows: loads of zero or below, spaces without
// walls or without a name, rows of zero area, a window or door larger than the
// walls of its space, state and orientation, a wall area a room of the space's
// volume cannot have, radiators over the section limit, spaces whose emitter
// could not be sized (no catalogue row large enough, a correction factor of 0),
// an inside temperature at or below the outside one, and a pool hall warmer
// than its water.
//
// Each finding names its place as the booklet heads it (floor name, unit
// number, space name, and the row for a wall finding) and carries the indexes
// into the result, so a window can show the page that prints the row.
// Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/heat_load_run.h"

namespace booklet {

enum class CheckKind : std::uint8_t {
  kLoadNotPositive,        // space heat loss or load 0 or below
  kNoWalls,                // a space without wall rows
  kNoName,                 // a space without a name
  kZeroArea,               // a wall row of area 0
  kOpeningLargerThanWall,  // window or door larger than the walls of its state and orientation
  kWallAreaImplausible,    // vertical surfaces a room of this volume cannot have, or no volume
  kOverSectionLimit,       // radiator of more sections than the limit
  kNoUnitHeaterModel,      // no catalogue row large enough, or a factor of 0
  kNoRadiator,             // a radiator space without sections
  kInsideNotWarmer,        // inside temperature at or below the outside one
  kPoolHallWarmer,         // pool hall air warmer than the water
};

// A stable English name of a kind ("load-not-positive"), for --json and scripts.
std::string_view checkKey(CheckKind kind);

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

struct Finding {
  CheckKind kind = CheckKind::kLoadNotPositive;
  // Indexes into the result's floors, units, spaces and walls; kNoIndex where the
  // finding is not that deep (a pool record has none).
  std::size_t floor = kNoIndex, unit = kNoIndex, space = kNoIndex, wall = kNoIndex;
  std::string place;  // Persian: "طبقه اول، واحد 2، اطاق خواب، ديوار خارجي شمالي"
  // The parts of the place, for a table: floor name, unit number, space name, the
  // wall row (empty for a finding of the whole space); for a pool, space is its name.
  std::string floorName, unitText, spaceText, rowText;
  std::string message;  // Persian, one line
  std::string english;  // one line for the command line
};

// A pool record of the project (`Gozaresh1.DB`): its hall and water temperatures.
struct PoolHall {
  std::string NAME;
  double TiMohit = 0;  // hall air, F
  double TiPool = 0;   // pool water, F
};

// How far a space's walls, windows and doors may go: the vertical surfaces of a
// room of its floor area this many times as long as it is wide, at its height.
inline constexpr double kLongestRoom = 10;

// Every finding, in booklet order (floors, units, spaces, walls), pools last.
std::vector<Finding> checkProject(const calc::ProjectResult& result, int sectionLimit,
                                  std::span<const PoolHall> pools = {});

}  // namespace booklet
