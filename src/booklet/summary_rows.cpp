/*
 * Regroups a finished calculation into the rows of the summary pages. The makers are independent
 * of each other and keep no state between calls; they walk the result's flat vectors, by index
 * range or through its unitsOf, spacesOf and wallsOf helpers, from floor to unit to space. Areas,
 * heat losses and emitter counts are added up here, while the loads of subtotals are copied from
 * the run's own totals.
 */
#include "booklet/summary_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace booklet {

using namespace calc;  // the result tree it reads is calc's

// ---- Design conditions -------------------------------------------------------

DesignConditions makeDesignConditions(const BookletTitleInput& title, const DesignProject& project,
                                      const ProjectResult& r) {
  DesignConditions d;
  d.city = title.SHAHR;
  d.climate = title.city;
  d.project = project;
  d.projectU = {title.VAL_K, title.VAL_D, title.Sakf_K, title.Sakf_D,
                title.Win_K, title.Win_D, title.DOR_K,  title.DOR_D};

  // Factors are matched by their text, so two units share an entry when both texts are equal. The
  // linear search keeps the order in which pairs are first met, which a map would lose.
  for (const UnitResult& u : r.units) {
    auto same = std::find_if(d.unitFactors.begin(), d.unitFactors.end(), [&](const UnitFactors& f) {
      return f.Sf == u.sfText.view() && f.Z_ertefa == u.zErtefaText.view();
    });
    if (same == d.unitFactors.end())
      d.unitFactors.push_back({u.sfText.str(), u.zErtefaText.str(), 1});
    else
      ++same->units;
  }

  // The map both counts and sorts: by name first, then temperature. Temperatures match only when
  // exactly equal, so one name at 70 and 70.5 gives two entries.
  std::map<std::pair<std::string, double>, std::size_t> temps;
  for (const SpaceResult& s : r.spaces) ++temps[{std::string(s.Faza), s.row->Ti_}];
  for (const auto& [key, n] : temps) d.insideTemps.push_back({key.first, key.second, n});

  using Key = std::tuple<int, int, bool, bool, double, double>;
  std::map<Key, Construction> kinds;
  for (const WallResult& w : r.walls) {
    const int kind = wholeCode(w.row->Id_jedar);
    // The false-ceiling flag counts only on a roof; on another kind a value of 1 is ignored, so it
    // cannot split that kind into two entries.
    const bool falseCeiling = kind == kRoof && w.Dv_gJedar == 1;
    // U-values that do not apply enter the key as 0. Otherwise floors without a U-value would fall
    // into separate entries because of an unused number left in Z_1, and likewise roofs without a
    // false ceiling because of Z_2.
    const Key key{kind,   w.row->Id_njedar,          falseCeiling,
                  w.hasU, w.hasU ? w.row->Z_1 : 0.0, falseCeiling ? w.row->Z_2 : 0.0};
    // The first wall of a key creates an entry with zero rows and area. Later walls rewrite the
    // same descriptive fields and only add to the sums: walls of 100 and 50 sq.ft with equal keys
    // give 2 rows and 150 sq.ft.
    Construction& c = kinds[key];
    c.kind = kind;
    c.state = w.row->Id_njedar;
    c.falseCeiling = falseCeiling;
    c.hasU = w.hasU;
    c.u = std::get<4>(key);
    c.u2 = std::get<5>(key);
    ++c.rows;
    c.areaSqft += w.row->Masa1;
  }
  for (auto& entry : kinds) d.constructions.push_back(entry.second);
  return d;
}

// ---- Room schedule -----------------------------------------------------------

namespace {

// Call this once load and area are final. Without an area the quotient stays unset, which avoids a
// division by zero.
void finishLine(RoomLine& line) {
  if (line.areaSqft > 0) line.loadPerSqft = line.load / line.areaSqft;
}

// The load is left out on purpose: the caller sets it from the run's total for that level. The
// load per area is not additive and is worked out afresh by finishLine().
void addTo(RoomLine& total, const RoomLine& part) {
  total.areaSqft += part.areaSqft;
  total.volume += part.volume;
  total.heatLoss += part.heatLoss;
  total.spaces += part.spaces;
}

}  // namespace

std::vector<RoomLine> makeRoomSchedule(const ProjectResult& r) {
  std::vector<RoomLine> lines;
  // One line for each space, unit and floor plus the building: 3 + 2 + 2 + 1 = 8 for the two-floor
  // fixture.
  lines.reserve(r.spaces.size() + r.units.size() + r.floors.size() + 1);
  RoomLine building;
  building.level = ScheduleLevel::kBuilding;
  for (std::size_t f = 0; f < r.floors.size(); ++f) {
    const FloorResult& floor = r.floors[f];
    RoomLine floorLine;
    floorLine.level = ScheduleLevel::kFloor;
    floorLine.floor = f;
    for (std::size_t ui = floor.firstUnit; ui < floor.firstUnit + floor.unitCount; ++ui) {
      const UnitResult& unit = r.units[ui];
      RoomLine unitLine;
      unitLine.level = ScheduleLevel::kUnit;
      unitLine.floor = f;
      unitLine.unit = ui;
      for (std::size_t si = unit.firstSpace; si < unit.firstSpace + unit.spaceCount; ++si) {
        const SpaceResult& s = r.spaces[si];
        RoomLine line;
        line.floor = f;
        line.unit = ui;
        line.space = si;
        line.cells = scheduleSpace(floor, unit, s);
        line.areaSqft = s.row->A_;
        line.volume = s.row->V_;
        line.heatLoss = s.Qh;
        line.load = s.Qs;
        line.spaces = 1;
        finishLine(line);
        // Add to the subtotal before the line is moved into the vector.
        addTo(unitLine, line);
        lines.push_back(std::move(line));
      }
      // The load has to be in place before finishLine() divides it by the area summed from the
      // spaces.
      unitLine.load = unit.total.load;
      finishLine(unitLine);
      addTo(floorLine, unitLine);
      lines.push_back(std::move(unitLine));
    }
    floorLine.load = floor.total.load;
    finishLine(floorLine);
    addTo(building, floorLine);
    lines.push_back(std::move(floorLine));
  }
  building.load = r.total.load;
  finishLine(building);
  lines.push_back(std::move(building));
  return lines;
}

// ---- Emitter schedule ----------------------------------------------------------

Split splitRadiator(double sections, int limit) {
  // A limit below 1 means no limit, which also keeps zero out of the division below.
  if (limit < 1 || sections <= limit) return {1, sections};
  // Rounding up twice keeps the pieces equal and large enough. For 52 sections and a limit of 25,
  // 52 / 25 = 2.08 gives 3 pieces and 52 / 3 = 17.3 gives 18 each. As the limit is a whole number,
  // the second rounding cannot exceed it.
  const double pieces = std::ceil(sections / limit);
  return {pieces, std::ceil(sections / pieces)};
}

namespace {

// The split belongs to one radiator, not to the whole order, so it is worked out once and holds
// for later radiators of the same model and section count.
void addRadiator(std::vector<RadiatorOrder>& orders, std::string_view model, double sections, int limit) {
  for (RadiatorOrder& o : orders)
    if (o.model == model && o.sections == sections) {
      ++o.count;
      return;
    }
  orders.push_back({std::string(model), sections, 1, splitRadiator(sections, limit)});
}

// Serves both the groups of a unit and the building's totals: it adds the given number of units,
// not one per call.
void addHeaters(std::vector<UnitHeaterOrder>& orders, std::string_view model, std::string_view fan, double units) {
  for (UnitHeaterOrder& o : orders)
    if (o.model == model && o.fan == fan) {
      o.units += units;
      return;
    }
  orders.push_back({std::string(model), std::string(fan), units});
}

}  // namespace

EmitterSchedule makeEmitterSchedule(const ProjectResult& r, int sectionLimit) {
  EmitterSchedule out;
  out.sectionLimit = sectionLimit;
  for (std::size_t f = 0; f < r.floors.size(); ++f) {
    const FloorResult& floor = r.floors[f];
    for (std::size_t ui = floor.firstUnit; ui < floor.firstUnit + floor.unitCount; ++ui) {
      const UnitResult& unit = r.units[ui];
      // Units without spaces get no group, so a position in out.units may differ from the unit's
      // index in the result; g.unit holds the latter.
      if (unit.spaceCount == 0) continue;
      EmitterGroup g;
      g.floor = f;
      g.unit = ui;
      for (const SpaceResult& s : r.spacesOf(unit)) {
        const EmitterResult& e = s.emitter;
        if (e.radiator) {
          addRadiator(g.radiators, e.radiator->model, e.radiator->sections, sectionLimit);
        } else if (e.unitHeater) {
          // A null model means none was chosen. Such heaters are kept under an empty model name,
          // so their number still reaches the totals.
          const UnitHeaterModel* m = e.unitHeater->choice.model;
          addHeaters(g.heaters, m ? m->model : std::string_view(), e.unitHeater->choice.fan, e.unitHeater->units);
        } else {
          ++g.unsized;
        }
      }
      std::sort(g.radiators.begin(), g.radiators.end(), [](const RadiatorOrder& a, const RadiatorOrder& b) {
        return std::tie(a.model, a.sections) < std::tie(b.model, b.sections);
      });
      std::sort(g.heaters.begin(), g.heaters.end(), [](const UnitHeaterOrder& a, const UnitHeaterOrder& b) {
        return std::tie(a.model, a.fan) < std::tie(b.model, b.fan);
      });
      for (const RadiatorOrder& o : g.radiators) {
        auto t = std::find_if(out.radiatorTotals.begin(), out.radiatorTotals.end(),
                              [&](const RadiatorTotal& x) { return x.model == o.model; });
        if (t == out.radiatorTotals.end()) {
          RadiatorTotal fresh;
          fresh.model = o.model;
          // insert() may move the vector's storage, so its returned iterator replaces the old one
          // for the additions below.
          t = out.radiatorTotals.insert(t, std::move(fresh));
        }
        t->radiators += o.count;
        // Two radiators of 28 sections, each split in 2, add 4 pieces. Sections are added as
        // sized, not as split: one of 52 adds 52, though it hangs as 3 x 18 = 54.
        t->pieces += static_cast<double>(o.count) * o.split.pieces;
        t->sections += static_cast<double>(o.count) * o.sections;
      }
      for (const UnitHeaterOrder& o : g.heaters) addHeaters(out.heaterTotals, o.model, o.fan, o.units);
      out.unsized += g.unsized;
      out.units.push_back(std::move(g));
    }
  }
  std::sort(out.radiatorTotals.begin(), out.radiatorTotals.end(),
            [](const RadiatorTotal& a, const RadiatorTotal& b) { return a.model < b.model; });
  std::sort(out.heaterTotals.begin(), out.heaterTotals.end(), [](const UnitHeaterOrder& a, const UnitHeaterOrder& b) {
    return std::tie(a.model, a.fan) < std::tie(b.model, b.fan);
  });
  return out;
}

// ---- Load breakdown ------------------------------------------------------------

double LoadShares::total() const {
  // Starting from the unknown kinds keeps the total equal to all the losses collected; the shares
  // of the known parts then add up to less than 1.
  double sum = other;
  for (double v : btuh) sum += v;
  return sum;
}

double LoadShares::share(std::size_t part) const {
  const double t = total();
  // A negative total, possible when outside is warmer than inside, also gives 0, as does a part
  // out of range.
  return t > 0 && part < kLoadParts ? btuh[part] / t : 0;
}

LoadBreakdown makeLoadBreakdown(const ProjectResult& r) {
  LoadBreakdown out;
  out.floors.resize(r.floors.size());
  for (std::size_t f = 0; f < r.floors.size(); ++f) {
    LoadShares& shares = out.floors[f];
    for (const UnitResult& u : r.unitsOf(r.floors[f]))
      for (const SpaceResult& s : r.spacesOf(u)) {
        for (const WallResult& w : r.wallsOf(s)) {
          const int kind = wholeCode(w.row->Id_jedar);
          // The wall kinds run in the same order as the first five load parts, so the kind serves
          // directly as the index. The range check must come before the cast; changing either
          // enum's order would book losses under the wrong part.
          if (kind >= kWall && kind <= kFloor)
            shares.btuh[static_cast<std::size_t>(kind)] += w.loss;
          else
            shares.other += w.loss;
        }
        // Infiltration belongs to the space, so it is added once, outside the wall loop.
        shares.btuh[kInfiltrationPart] += s.Qi;
      }
    // Each floor is added to the building after its last space, when its shares are complete.
    for (std::size_t p = 0; p < kLoadParts; ++p) out.building.btuh[p] += shares.btuh[p];
    out.building.other += shares.other;
  }
  return out;
}

}  // namespace booklet
