// Water and pipe facts the plant sizing rests on (doc/plant-methods.md, sections 2 and 6):
// the density and viscosity of water by temperature, the inside diameters of the
// standard pipe sizes, Darcy-Weisbach friction with the Swamee-Jain friction factor,
// and the smallest standard size within a velocity and a friction limit.
//
// Units as the formulas state them (°F, ft, in, gpm); every function is pure and keeps
// full precision. Ranges: water 32 to 250 °F (Kell's density holds 0 to 150 °C).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace plant {

// Density of air-free water at one atmosphere, kg/m³ (Kell 1975), t in °F.
double waterDensityKgM3(double tF);
// Specific volume, ft³/lb.
double waterSpecificVolume(double tF);
// Dynamic viscosity, Pa·s (Vogel's equation), t in °F.
double waterViscosityPaS(double tF);

enum class PipeKind { kSteel40 = 0, kCopperL = 1 };

struct PipeSize {
  std::string_view nominal;  // inches as the trade writes it: "1-1/4"
  int dn;                    // metric nominal size DN
  double insideIn;           // inside diameter, in
};

// The standard sizes of a kind, smallest first: steel schedule 40 (ASME B36.10M),
// copper type L (ASTM B88).
std::span<const PipeSize> pipeSizes(PipeKind kind);
// Absolute roughness, ft: commercial steel 0.00015, drawn copper 0.000005.
double pipeRoughnessFt(PipeKind kind);
// Linear thermal expansion of the pipe metal, 1/°F: steel 6.5e-6, copper 9.5e-6.
double pipeExpansionPerF(PipeKind kind);

// Water flowing in one pipe.
struct PipeFlow {
  double velocityFtS = 0;   // ft/s
  double reynolds = 0;      // -
  double friction = 0;      // Darcy friction factor
  double headPer100Ft = 0;  // ft of water per 100 ft of pipe
};
PipeFlow pipeFlow(double gpm, double insideIn, double roughnessFt, double waterF);

// Water held by one foot of pipe, gallons.
double gallonsPerFt(double insideIn);

struct PipeChoice {
  const PipeSize* size = nullptr;  // none: no standard size is within both limits
  PipeFlow flow;
};
// The smallest size of KIND whose velocity and friction at GPM are both within the
// limits (ft/s, ft per 100 ft). A flow of 0 or less takes the smallest size.
PipeChoice choosePipe(PipeKind kind, double gpm, double waterF, double maxVelocityFtS, double maxHeadPer100Ft);

}  // namespace plant
