#include "calc/heat_load_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <type_traits>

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

// Keys are whole numbers in practice; NaN sorts last and ties with NaN, so the
// ordering stays a strict weak order whatever the rows hold.
bool keyLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

// Compares key tuples field by field with keyLess.
template <std::size_t N>
bool keysLess(const std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (keyLess(a[i], b[i])) return true;
    if (keyLess(b[i], a[i])) return false;
  }
  return false;
}

std::array<double, 4> unitKey(const SpaceRow& s) { return {s.Shproje, s.Shsk, s.Tabage, s.Shvahed}; }
std::array<double, 4> unitKey(const UnitRow& u) { return {u.Shproje, u.Shsk, u.Tabage, u.Shvahed}; }
std::array<double, 5> spaceKey(const WallRow& w) { return {w.Shproje, w.Shsk, w.Tabage, w.Shvahed, w.Codefaza}; }
std::array<double, 5> spaceKey(const SpaceRow& s) { return {s.Shproje, s.Shsk, s.Tabage, s.Shvahed, s.Codefaza}; }
std::array<double, 8> wallKey(const WallRow& w) {
  return {w.Shproje, w.Shsk,     w.Tabage, w.Shvahed, w.Codefaza, w.Id_jedar, static_cast<double>(w.Id_njedar),
          static_cast<double>(w.Id_gjedar)};
}

// Indices of `rows` in key order, ties in given order. Rows that come already
// ordered (a table read on the matching index) are recognised in one pass.
template <class Row, class KeyFn>
std::vector<std::size_t> orderBy(const std::vector<Row>& rows, KeyFn key) {
  std::vector<std::size_t> idx(rows.size());
  std::iota(idx.begin(), idx.end(), std::size_t{0});
  const auto less = [&](std::size_t a, std::size_t b) { return keysLess(key(rows[a]), key(rows[b])); };
  if (!std::is_sorted(idx.begin(), idx.end(), less)) std::stable_sort(idx.begin(), idx.end(), less);
  return idx;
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
  const ProjectRow& project = input.project;
  HeatLoadRun run(rotationStep);
  ProjectResult out;
  out.SHPROJE = project.SHPROJE;
  out.rotationDegrees = run.rotationStep() * 45;

  // Units of the project by floor; ties keep the given order.
  std::vector<std::size_t> units;
  for (std::size_t i = 0; i < input.units.size(); ++i)
    if (input.units[i].Shproje == project.SHPROJE) units.push_back(i);
  std::stable_sort(units.begin(), units.end(), [&](std::size_t a, std::size_t b) {
    return keyLess(input.units[a].Tabage, input.units[b].Tabage);
  });

  const auto spaceOrder = orderBy(input.spaces, [](const SpaceRow& s) { return unitKey(s); });
  const auto wallOrder = orderBy(input.walls, [](const WallRow& w) { return wallKey(w); });

  out.units.reserve(units.size());
  out.spaces.reserve(input.spaces.size());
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

      const auto key = unitKey(unitRow);
      auto [sFirst, sLast] = std::equal_range(
          spaceOrder.begin(), spaceOrder.end(), key,
          [&](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::size_t>)
              return keysLess(unitKey(input.spaces[a]), b);
            else
              return keysLess(a, unitKey(input.spaces[b]));
          });
      for (auto s = sFirst; s != sLast; ++s) {
        const SpaceRow& spaceRow = input.spaces[*s];
        const auto skey = spaceKey(spaceRow);
        auto [wFirst, wLast] = std::equal_range(
            wallOrder.begin(), wallOrder.end(), skey, [&](const auto& a, const auto& b) {
              if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::size_t>)
                return keysLess(spaceKey(input.walls[a]), b);
              else
                return keysLess(a, spaceKey(input.walls[b]));
            });
        const std::size_t firstWall = out.walls.size();
        for (auto w = wFirst; w != wLast; ++w) out.walls.push_back(run.wall(input.walls[*w], spaceRow, project));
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
  return out;
}

}  // namespace calc
