/*
 * Turns a flow, a pipe kind and a water temperature into velocity, friction and a pipe size.
 * choosePipe walks the size table of the kind and asks pipeFlow about each entry; pipeFlow in turn
 * takes density and viscosity at the given temperature and converts them to foot-pound units
 * before it forms the Reynolds number. The functions share just the constant tables and factors
 * below, so they can be called in any order.
 */
#include "plant/plant_water.h"

#include <array>
#include <cmath>
#include <numbers>

namespace plant {

namespace {

constexpr double kKgM3PerLbFt3 = 16.018463;
constexpr double kGallonsPerFt3 = 7.480519;  // 231 cubic inches a gallon
constexpr double kGravity = 32.174;          // ft/s²
constexpr double kPaSPerLbFtS = 1.488164;    // 1 lb/(ft·s) in Pa·s

double celsius(double tF) { return (tF - 32) / 1.8; }

// Must stay in ascending diameter, because choosePipe stops at the first entry that fits.
constexpr std::array<PipeSize, 14> kSteel40 = {{{"1/2", 15, 0.622},
                                                {"3/4", 20, 0.824},
                                                {"1", 25, 1.049},
                                                {"1-1/4", 32, 1.380},
                                                {"1-1/2", 40, 1.610},
                                                {"2", 50, 2.067},
                                                {"2-1/2", 65, 2.469},
                                                {"3", 80, 3.068},
                                                {"4", 100, 4.026},
                                                {"5", 125, 5.047},
                                                {"6", 150, 6.065},
                                                {"8", 200, 7.981},
                                                {"10", 250, 10.020},
                                                {"12", 300, 11.938}}};

// Ends at 8 in while the steel table runs to 12 in, so a large flow can find a steel size and no
// copper one.
constexpr std::array<PipeSize, 12> kCopperL = {{{"1/2", 15, 0.545},
                                                {"3/4", 20, 0.785},
                                                {"1", 25, 1.025},
                                                {"1-1/4", 32, 1.265},
                                                {"1-1/2", 40, 1.505},
                                                {"2", 50, 1.985},
                                                {"2-1/2", 65, 2.465},
                                                {"3", 80, 2.945},
                                                {"4", 100, 3.905},
                                                {"5", 125, 4.875},
                                                {"6", 150, 5.845},
                                                {"8", 200, 7.725}}};

}  // namespace

// The polynomial works in °C, hence the conversion first; 212 °F enters it as 100.
double waterDensityKgM3(double tF) {
  const double t = celsius(tF);
  const double num = 999.83952 + 16.945176 * t - 7.9870401e-3 * t * t - 46.170461e-6 * t * t * t +
                     105.56302e-9 * t * t * t * t - 280.54253e-12 * t * t * t * t * t;
  return num / (1 + 16.879850e-3 * t);
}

double waterSpecificVolume(double tF) { return kKgM3PerLbFt3 / waterDensityKgM3(tF); }

// The formula wants kelvin: 68 °F is 293.15 K, which gives about 0.0010 Pa·s.
double waterViscosityPaS(double tF) {
  const double kelvin = celsius(tF) + 273.15;
  return 2.414e-5 * std::pow(10.0, 247.8 / (kelvin - 140));
}

// The span points into a table that lives as long as the program, so callers may keep it. A kind
// other than copper gets the steel table.
std::span<const PipeSize> pipeSizes(PipeKind kind) {
  if (kind == PipeKind::kCopperL) return kCopperL;
  return kSteel40;
}

double pipeRoughnessFt(PipeKind kind) { return kind == PipeKind::kCopperL ? 0.000005 : 0.00015; }

double pipeExpansionPerF(PipeKind kind) { return kind == PipeKind::kCopperL ? 9.5e-6 : 6.5e-6; }

PipeFlow pipeFlow(double gpm, double insideIn, double roughnessFt, double waterF) {
  PipeFlow f;
  if (gpm <= 0 || insideIn <= 0) return f;
  const double d = insideIn / 12;                               // ft
  const double q = gpm / kGallonsPerFt3 / 60;                   // ft³/s
  f.velocityFtS = q / (std::numbers::pi / 4 * d * d);           // ft/s
  const double rho = waterDensityKgM3(waterF) / kKgM3PerLbFt3;  // lb/ft³
  const double mu = waterViscosityPaS(waterF) / kPaSPerLbFtS;   // lb/(ft·s)
  f.reynolds = rho * f.velocityFtS * d / mu;
  // Laminar flow below 2000, Swamee-Jain from there on. The two do not meet: friction goes from
  // 0.032 to about 0.05 or more at the boundary.
  if (f.reynolds < 2000) {
    f.friction = 64 / f.reynolds;
  } else {
    const double l = std::log10(roughnessFt / (3.7 * d) + 5.74 / std::pow(f.reynolds, 0.9));
    f.friction = 0.25 / (l * l);
  }
  f.headPer100Ft = f.friction * (100 / d) * f.velocityFtS * f.velocityFtS / (2 * kGravity);
  return f;
}

double gallonsPerFt(double insideIn) {
  const double d = insideIn / 12;
  return std::numbers::pi / 4 * d * d * kGallonsPerFt3;
}

// A null size comes with an all-zero flow, so test the size before using the figures. A found size
// points into the constant table and needs no freeing.
PipeChoice choosePipe(PipeKind kind, double gpm, double waterF, double maxVelocityFtS, double maxHeadPer100Ft) {
  PipeChoice choice;
  for (const PipeSize& size : pipeSizes(kind)) {
    const PipeFlow flow = pipeFlow(gpm, size.insideIn, pipeRoughnessFt(kind), waterF);
    if (flow.velocityFtS <= maxVelocityFtS && flow.headPer100Ft <= maxHeadPer100Ft) {
      choice.size = &size;
      choice.flow = flow;
      return choice;
    }
  }
  return choice;
}

}  // namespace plant
