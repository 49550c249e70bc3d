// One run of the heat-load calculation over a project: every wall loss, space
// load, emitter and the totals per unit, floor and building, in booklet order.
//
// Two ways in:
//  - HeatLoadRun, the row-by-row interface a report drives while it lays out
//    the booklet (start, wall, space end, unit end, floor end, end); it owns
//    the four accumulators of the run (space wall sum, unit, floor and building
//    load) and adds to them in exactly that nesting;
//  - runProject, which walks a project's building tree (rows/building_rows.h) in the
//    order it is given and drives a HeatLoadRun, returning the whole result tree.
//
// The order is the reader's: store::readProject hands over the tree as the
// booklet's cursors walk the tables (floors ascending, units of a floor, spaces of
// a unit, walls by kind, state and orientation code). The run never reorders.
//
// Sums are unrounded; only texts are rounded. Results view the input's texts:
// keep the input alive while the result is used. A run is single-threaded;
// separate runs are independent.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "calc/space_values.h"
#include "calc/wall_loss.h"
#include "common/number_text.h"
#include "rows/building_rows.h"
#include "rows/wall_codes.h"

namespace calc {

struct TotalResult {
  double load = 0;              // Btu/h, unrounded
  common::NumberText loadText;  // whole number, trailing minus
};

class HeatLoadRun {
 public:
  // Start of a run with rotation step 0..7 (0, 45, ... 315 degrees clockwise);
  // all accumulators are 0.
  explicit HeatLoadRun(int rotationStep = 0);

  // A wall row of the current space; its loss (after the zero-area rule) is
  // added to the space's wall sum.
  WallResult wall(const WallRow& wall, const SpaceRow& space, const ProjectRow& project);
  WallResult wall(WallRow&&, const SpaceRow&, const ProjectRow&) = delete;  // the result points at the row

  // End of a space: its values from the wall sum; the space load is added to
  // the unit load and the wall sum is cleared.
  SpaceResult spaceEnd(const SpaceRow& space, const UnitRow& unit, const ProjectRow& project);
  SpaceResult spaceEnd(SpaceRow&&, const UnitRow&, const ProjectRow&) = delete;  // the result views the row

  // End of a unit: its load; added to the floor load, then cleared.
  TotalResult unitEnd();

  // End of a floor: its load; added to the building load, then cleared.
  TotalResult floorEnd();

  // End of the run: the building load.
  TotalResult end() const;

  int rotationStep() const { return step_; }

 private:
  int step_;
  const RotationMap* rotation_;
  double wallSum_ = 0;
  double unitLoad_ = 0;
  double floorLoad_ = 0;
  double buildingLoad_ = 0;
};

struct UnitResult {
  double Shvahed = 0;
  double Tabage = 0;
  common::NumberText sfText;       // `Sf`, general format
  common::NumberText zErtefaText;  // `Z_ertefa`, general format
  std::size_t firstSpace = 0;
  std::size_t spaceCount = 0;
  TotalResult total;
};

struct FloorResult {
  double Tabage = 0;
  std::string name;  // floor name
  std::size_t firstUnit = 0;
  std::size_t unitCount = 0;
  TotalResult total;
};

// The result tree, held flat: each level lists its children as a range of the
// next level's vector, in booklet order.
struct ProjectResult {
  double SHPROJE = 0;
  int rotationDegrees = 0;
  int floorCount = 0;
  std::string floorCountWords;
  std::vector<FloorResult> floors;
  std::vector<UnitResult> units;
  std::vector<SpaceResult> spaces;
  std::vector<WallResult> walls;
  TotalResult total;

  std::span<const UnitResult> unitsOf(const FloorResult& f) const { return {units.data() + f.firstUnit, f.unitCount}; }
  std::span<const SpaceResult> spacesOf(const UnitResult& u) const {
    return {spaces.data() + u.firstSpace, u.spaceCount};
  }
  std::span<const WallResult> wallsOf(const SpaceResult& s) const { return {walls.data() + s.firstWall, s.wallCount}; }
};

// Runs the building tree of `input`, in its order, with rotation step 0..7.
ProjectResult runProject(const ProjectInput& input, int rotationStep = 0);
ProjectResult runProject(ProjectInput&&, int = 0) = delete;  // the result points into the input

// The same into `out`, whose vectors are cleared and reused (a repeated run,
// such as a preview made again, then needs no fresh memory).
void runProject(const ProjectInput& input, int rotationStep, ProjectResult& out);
void runProject(ProjectInput&&, int, ProjectResult&) = delete;

}  // namespace calc
