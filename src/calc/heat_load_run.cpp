/*
 * Adds heat losses up through four nested sums, from walls to space, unit, floor and building, and
 * fills a flat result tree from them. Closing a level hands its sum to the level above and zeroes
 * it, so calls must go innermost first. `runProject` keeps that order while walking the input and
 * records each parent's children as a start index and a count.
 */
#include "calc/heat_load_run.h"

#include "common/number_words.h"

namespace calc {

// A step outside 0 to 7 falls back to 0. `step_` must stay declared before `rotation_`, whose
// initialiser reads it.
HeatLoadRun::HeatLoadRun(int rotationStep)
    : step_(rotationStep >= 0 && rotationStep < 8 ? rotationStep : 0), rotation_(&rotationMap(step_)) {}

WallResult HeatLoadRun::wall(const WallRow& wall, const SpaceRow& space, const ProjectRow& project) {
  WallResult r = evaluateWall(wall, space, project, *rotation_);
  wallSum_ += r.loss;
  return r;
}

SpaceResult HeatLoadRun::spaceEnd(const SpaceRow& space, const UnitRow& unit, const ProjectRow& project) {
  SpaceResult r = evaluateSpace(space, unit, project, wallSum_);
  // The unit receives `Qs`, not the plain heat loss `Qh`, so unit, floor and building totals carry
  // the unit's percentages and the appliance deduction.
  unitLoad_ += r.Qs;
  wallSum_ = 0;
  return r;
}

namespace {

TotalResult total(double load) { return {load, common::wholeTextTrailingMinus(load)}; }

}  // namespace

TotalResult HeatLoadRun::unitEnd() {
  const TotalResult r = total(unitLoad_);
  floorLoad_ += unitLoad_;
  unitLoad_ = 0;
  return r;
}

TotalResult HeatLoadRun::floorEnd() {
  const TotalResult r = total(floorLoad_);
  buildingLoad_ += floorLoad_;
  floorLoad_ = 0;
  return r;
}

// Clears nothing, and counts only floors already closed by `floorEnd`.
TotalResult HeatLoadRun::end() const { return total(buildingLoad_); }

ProjectResult runProject(const ProjectInput& input, int rotationStep) {
  ProjectResult out;
  runProject(input, rotationStep, out);
  return out;
}

void runProject(const ProjectInput& input, int rotationStep, ProjectResult& out) {
  const ProjectRow& project = input.project;
  HeatLoadRun run(rotationStep);
  out.floors.clear();
  out.units.clear();
  out.spaces.clear();
  out.walls.clear();
  out.SHPROJE = project.SHPROJE;
  // Uses the step the run accepted, not the argument: 9 reports 0 degrees, matching the map in
  // use.
  out.rotationDegrees = run.rotationStep() * 45;

  // Counted first so that the vectors are allocated at most once each.
  std::size_t units = 0, spaces = 0, walls = 0;
  for (const FloorInput& f : input.floors) {
    units += f.units.size();
    for (const UnitInput& u : f.units) {
      spaces += u.spaces.size();
      for (const SpaceInput& s : u.spaces) walls += s.walls.size();
    }
  }
  out.floors.reserve(input.floors.size());
  out.units.reserve(units);
  out.spaces.reserve(spaces);
  out.walls.reserve(walls);

  for (const FloorInput& floorIn : input.floors) {
    FloorResult floor;
    floor.Tabage = floorIn.Tabage;
    floor.name = common::floorName(floorIn.Tabage);
    floor.firstUnit = out.units.size();
    for (const UnitInput& unitIn : floorIn.units) {
      const UnitRow& unitRow = unitIn.row;
      UnitResult unit;
      unit.Shvahed = unitRow.Shvahed;
      unit.Tabage = unitRow.Tabage;
      unit.sfText = common::generalText(unitRow.Sf);
      unit.zErtefaText = common::generalText(unitRow.Z_ertefa);
      unit.firstSpace = out.spaces.size();
      for (const SpaceInput& spaceIn : unitIn.spaces) {
        // Taken before the walls are appended. After 2 earlier walls, a space with 4 gets start 2
        // and count 4; a wall-less one next gets 6 and 0.
        const std::size_t firstWall = out.walls.size();
        for (const WallRow& w : spaceIn.walls) out.walls.push_back(run.wall(w, spaceIn.row, project));
        SpaceResult space = run.spaceEnd(spaceIn.row, unitRow, project);
        space.firstWall = firstWall;
        space.wallCount = out.walls.size() - firstWall;
        out.spaces.push_back(space);
      }
      unit.spaceCount = out.spaces.size() - unit.firstSpace;
      unit.total = run.unitEnd();
      out.units.push_back(unit);
    }
    floor.unitCount = out.units.size() - floor.firstUnit;
    floor.total = run.floorEnd();
    out.floors.push_back(std::move(floor));
  }

  out.floorCount = static_cast<int>(out.floors.size());
  out.floorCountWords = common::numberWords(out.floorCount);
  out.total = run.end();
}

}  // namespace calc
