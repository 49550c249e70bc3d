#include "calc/emitter.h"

#include <cmath>

#include "calc/correction_tables.h"
#include "common/rounding.h"

namespace calc {

using common::generalText;
using common::roundHalfEven;
using common::RoundX;

const std::array<UnitHeaterModel, 18> kUnitHeaterCatalogue = {{
    {1, "109", "3.2", "0.12", "28623", "531", "1", "K-U20"},
    {2, "109", "6.8", "0.25", "67230", "1250", "2.3", "K-U40"},
    {3, "111", "10.8", "0.33", "87900", "1600", "3.07", "K-U60"},
    {4, "110", "13.6", "0.5", "131000", "2358", "4.57", "K-U80"},
    {5, "114", "17.8", "0.75", "173320", "2860", "6.05", "K-U100"},
    {6, "127", "8.9", "0.25", "90123", "1250", "3.14", "K-U40"},
    {7, "130", "13", "0.33", "125460", "1600", "4.38", "K-U60"},
    {8, "129", "16.2", "0.5", "176970", "2358", "6.18", "K-U80"},
    {9, "128", "19.8", "0.75", "249870", "3440", "8.72", "K-U100"},
    {10, "110", "5.8", "0.25", "43960", "800", "1.53", "K-U20"},
    {11, "110", "8.2", "0.33", "98870", "1800", "3.45", "K-U40"},
    {12, "110", "14.1", "0.5", "121230", "2200", "4.23", "K-U60"},
    {13, "108", "17.3", "0.75", "158790", "3200", "5.54", "K-U80"},
    {14, "110", "20.5", "0.75", "250050", "4500", "8.735", "K-U100"},
    {15, "130", "11", "0.33", "137920", "1800", "4.81", "K-U40"},
    {16, "130", "16.8", "0.5", "168680", "2200", "5.89", "K-U60"},
    {17, "130", "20", "0.75", "248540", "3200", "8.68", "K-U80"},
    {18, "125", "23", "0.75", "389960", "5600", "13.62", "K-U100"},
}};

namespace {

// Capacities read as numbers once; the catalogue cells are plain digits.
struct Capacities {
  std::array<double, 18> value{};
  Capacities() {
    for (std::size_t i = 0; i < value.size(); ++i) {
      double v = 0;
      for (char c : kUnitHeaterCatalogue[i].capacity) v = v * 10 + (c - '0');
      value[i] = v;
    }
  }
};

const Capacities& capacities() {
  static const Capacities c;
  return c;
}

const UnitHeaterModel* firstAbove(double required, int from, int to) {  // rows, 1-based, inclusive
  const auto& cap = capacities().value;
  for (int r = from; r <= to; ++r)
    if (cap[r - 1] > required) return &kUnitHeaterCatalogue[r - 1];
  return nullptr;
}

}  // namespace

CatalogueChoice chooseUnitHeater(double required, double DorFan) {
  if (roundHalfEven(DorFan, 0) == 1) {
    if (const auto* m = firstAbove(required, 1, 9)) return {kFan900, m};
  }
  return {kFan1400, firstAbove(required, 10, 18)};
}

std::optional<RadiatorValues> sizeRadiator(const SpaceRow& space, const ProjectRow& project, double heatLoss,
                                           EmitterGap* why) {
  auto absent = [why](EmitterGap gap) {
    if (why) *why = gap;
    return std::nullopt;
  };
  const double f = radiatorCorrection(space.Ti_, project.TAG1);
  // A correction factor of 0 (water at 0 F) or below, or a section without
  // output, can carry no load: no sections rather than a division by zero.
  const double perSection = space.Rad1 * f;
  if (space.E_Rad <= 0) return absent(EmitterGap::kNotAsked);
  if (space.Rad1 <= 0) return absent(EmitterGap::kNoSectionOutput);
  if (!(perSection > 0)) return absent(EmitterGap::kNoCorrection);
  double n = roundHalfEven(heatLoss / perSection, 0);
  if (!std::isfinite(n) || n <= 0) return absent(EmitterGap::kNoLoad);
  if (why) *why = EmitterGap::kNone;
  if (std::fmod(n, 2) != 0) n += 1;

  RadiatorValues r{};
  r.factor = RoundX(f);
  r.sections = n;
  r.surface = RoundX(space.Rad2 * n);
  r.length = RoundX(space.Rad3 * n);
  r.water = RoundX(space.Rad5 * n);
  r.weight = RoundX(space.Rad4 * n);
  // An index outside the list names no listed model: the typed text stands.
  r.model = (space.NRad >= 0 && space.NRad <= 5) ? kRadiatorModels[space.NRad] : std::string_view(space.MRad);
  r.factorText = generalText(r.factor);
  r.sectionsText = generalText(r.sections);
  r.surfaceText = generalText(r.surface);
  r.lengthText = generalText(r.length);
  r.waterText = generalText(r.water);
  r.weightText = generalText(r.weight);
  return r;
}

std::optional<UnitHeaterValues> selectUnitHeater(const SpaceRow& space, const ProjectRow& project, double heatLoss,
                                                 EmitterGap* why) {
  const double n = roundHalfEven(space.Un1, 0);
  if (!(n > 0)) {
    if (why) *why = EmitterGap::kNoUnits;
    return std::nullopt;
  }
  const double enteringAir = (space.Ti_ + project.To1) / 2;
  const double f = unitHeaterCorrection(project.TAG1, enteringAir);
  // The factor multiplies a unit's rated output (1 at 180 F water and 60 F air,
  // more with hotter water), so the rated capacity each unit needs is the loss
  // divided by the factor, as the radiator rule divides its section output.
  // Multiplying instead would pick, at 150 F water, a unit rated 0.75 Qh that
  // delivers about 0.56 Qh. A factor of 0 or below can carry nothing: no row.
  const bool carries = f > 0;
  const double required = carries ? roundHalfEven(heatLoss / (f * n), 0) : 0;

  UnitHeaterValues u{};
  u.capacity = roundHalfEven(heatLoss, 0);
  u.factor = RoundX(f);
  u.units = n;
  u.required = required;
  u.choice = carries ? chooseUnitHeater(required, space.DorFan) : CatalogueChoice{kFan1400, nullptr};
  u.capacityText = generalText(u.capacity);
  u.factorText = generalText(u.factor);
  u.unitsText = generalText(u.units);
  if (why)
    *why = !carries ? EmitterGap::kNoCorrection : u.choice.model ? EmitterGap::kNone : EmitterGap::kAboveCatalogue;
  return u;
}

EmitterResult sizeEmitter(const SpaceRow& space, const ProjectRow& project, double heatLoss) {
  EmitterResult e;
  if (space.NMobadel > 0) {
    e.type = EmitterType::kUnitHeater;
    e.unitHeater = selectUnitHeater(space, project, heatLoss, &e.gap);
  } else {
    e.type = EmitterType::kRadiator;
    e.radiator = sizeRadiator(space, project, heatLoss, &e.gap);
  }
  return e;
}

}  // namespace calc
