#include "calc/heat_load_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "calc/key_index.h"
#include "common/number_words.h"

namespace calc {

HeatLoadRun::HeatLoadRun(int rotationStep)
    : step_(rotationStep >= 0 && rotationStep < 8 ? rotationStep : 0), rotation_(&rotationMap(step_)) {}

WallResult HeatLoadRun::wall(const WallRow& wall, const SpaceRow& space, const ProjectRow& project) {
  WallResult r = evaluateWall(wall, space, project, *rotation_);
  wallSum_ += r.loss;
  return r;
}

SpaceResult HeatLoadRun::spaceEnd(const SpaceRow& space, const UnitRow& unit, const ProjectRow& project) {
  SpaceResult r = evaluateSpace(space, unit, project, wallSum_);
  unitLoad_ += r.Qs;
  wallSum_ = 0;
  return r;
}

namespace {

TotalResult total(double load) { return {load, common::wholeTextTrailingMinus(load)}; }

// Floor numbers are whole numbers in practice; NaN sorts last and ties with
// NaN, so the ordering stays a strict weak order whatever the rows hold.
bool keyLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

std::array<double, 4> unitKey(const UnitRow& u) { return {u.Shproje, u.Shsk, u.Tabage, u.Shvahed}; }
std::array<double, 4> unitKey(const SpaceRow& s) { return {s.Shproje, s.Shsk, s.Tabage, s.Shvahed}; }
std::array<double, 5> spaceKey(const SpaceRow& s) { return {s.Shproje, s.Shsk, s.Tabage, s.Shvahed, s.Codefaza}; }
std::array<double, 5> spaceKey(const WallRow& w) { return {w.Shproje, w.Shsk, w.Tabage, w.Shvahed, w.Codefaza}; }

// Rows grouped under parent ids: the rows of group g are
// order[start[g] .. start[g + 1]), in the order they were given.
struct Groups {
  std::vector<std::uint32_t> start;
  std::vector<std::uint32_t> order;
};

// Groups `rows` by the parent id that `parentOf` gives (KeyIndex::kNone: no
// parent, left out). A counting sort: two passes, no allocation per row.
template <class Row, class ParentOf>
Groups groupRows(const std::vector<Row>& rows, std::size_t groups, ParentOf parentOf) {
  Groups g;
  std::vector<std::uint32_t> parent(rows.size());
  g.start.assign(groups + 1, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    parent[i] = parentOf(rows[i]);
    if (parent[i] != KeyIndex<1>::kNone) ++g.start[parent[i] + 1];
  }
  for (std::size_t i = 0; i < groups; ++i) g.start[i + 1] += g.start[i];
  g.order.resize(g.start[groups]);
  std::vector<std::uint32_t> next(g.start.begin(), g.start.end() - 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (parent[i] != KeyIndex<1>::kNone) g.order[next[parent[i]]++] = static_cast<std::uint32_t>(i);
  return g;
}

// Within a space, walls come by kind, state and orientation code (ties in given order).
bool wallLess(const WallRow& a, const WallRow& b) {
  if (a.Id_jedar != b.Id_jedar) return keyLess(a.Id_jedar, b.Id_jedar);
  if (a.Id_njedar != b.Id_njedar) return a.Id_njedar < b.Id_njedar;
  return a.Id_gjedar < b.Id_gjedar;
}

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
  out.rotationDegrees = run.rotationStep() * 45;

  // Units of the project by floor; ties keep the given order.
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i < input.units.size(); ++i)
    if (input.units[i].Shproje == project.SHPROJE) units.push_back(static_cast<std::uint32_t>(i));
  std::stable_sort(units.begin(), units.end(), [&](std::uint32_t a, std::uint32_t b) {
    return keyLess(input.units[a].Tabage, input.units[b].Tabage);
  });

  // Spaces under the distinct unit keys, walls under the distinct space keys.
  KeyIndex<4> unitIds(units.size());
  for (std::uint32_t u : units) unitIds.insert(unitKey(input.units[u]));
  const Groups spaceGroups =
      groupRows(input.spaces, unitIds.size(), [&](const SpaceRow& s) { return unitIds.find(unitKey(s)); });

  KeyIndex<5> spaceIds(spaceGroups.order.size());
  for (std::uint32_t s : spaceGroups.order) spaceIds.insert(spaceKey(input.spaces[s]));
  std::array<double, 5> lastKey{};
  std::uint32_t lastId = KeyIndex<5>::kNone;
  Groups wallGroups = groupRows(input.walls, spaceIds.size(), [&](const WallRow& w) {
    const auto key = spaceKey(w);
    if (lastId == KeyIndex<5>::kNone || key != lastKey) {  // walls of one space mostly come together
      lastKey = key;
      lastId = spaceIds.find(key);
    }
    return lastId;
  });
  // Ties keep the given order: the row number breaks them, so an in-place sort
  // (no buffer to allocate per space) gives the stable order.
  const auto byIndexOrder = [&](std::uint32_t a, std::uint32_t b) {
    if (wallLess(input.walls[a], input.walls[b])) return true;
    if (wallLess(input.walls[b], input.walls[a])) return false;
    return a < b;
  };
  // (Each group is put in order just before its space is walked, while its rows are in cache.)

  out.units.reserve(units.size());
  out.spaces.reserve(spaceGroups.order.size());
  out.walls.reserve(input.walls.size());

  for (std::size_t u = 0; u < units.size();) {
    // One floor: the units that share its `Tabage`.
    const double tabage = input.units[units[u]].Tabage;
    FloorResult floor;
    floor.Tabage = tabage;
    floor.name = common::floorName(tabage);
    floor.firstUnit = out.units.size();
    for (; u < units.size() && !keyLess(tabage, input.units[units[u]].Tabage); ++u) {
      const UnitRow& unitRow = input.units[units[u]];
      UnitResult unit;
      unit.Shvahed = unitRow.Shvahed;
      unit.Tabage = unitRow.Tabage;
      unit.sfText = common::generalText(unitRow.Sf);
      unit.zErtefaText = common::generalText(unitRow.Z_ertefa);
      unit.firstSpace = out.spaces.size();

      const std::uint32_t ug = unitIds.find(unitKey(unitRow));
      for (std::uint32_t si = ug == KeyIndex<4>::kNone ? 0 : spaceGroups.start[ug];
           ug != KeyIndex<4>::kNone && si < spaceGroups.start[ug + 1]; ++si) {
        const SpaceRow& spaceRow = input.spaces[spaceGroups.order[si]];
        const std::uint32_t wg = spaceIds.find(spaceKey(spaceRow));
        const std::size_t firstWall = out.walls.size();
        if (wg != KeyIndex<5>::kNone) {
          const auto first = wallGroups.order.begin() + wallGroups.start[wg];
          const auto last = wallGroups.order.begin() + wallGroups.start[wg + 1];
          if (!std::is_sorted(first, last, byIndexOrder)) std::sort(first, last, byIndexOrder);
          for (auto wi = first; wi != last; ++wi) out.walls.push_back(run.wall(input.walls[*wi], spaceRow, project));
        }
        SpaceResult space = run.spaceEnd(spaceRow, unitRow, project);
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
