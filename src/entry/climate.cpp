#include "entry/climate.h"

#include <array>
#include <cmath>

namespace entry {

namespace {

struct DensityRow {
  double at12F;
  double at50F;
};

// Row k is the altitude 1000 x k ft. The 2000 ft value at 12 F (1.07) is higher than
// the 1000 ft one (1.06); it is kept as the table has it.
constexpr std::array<DensityRow, 10> kDensity{{
    {1.1, 1.01},
    {1.06, 0.98},
    {1.07, 0.97},
    {1.035, 0.93},
    {0.96, 0.9},
    {0.95, 0.87},
    {0.91, 0.85},
    {0.88, 0.8},
    {0.85, 0.78},
    {0.8, 0.75},
}};

struct GroundPoint {
  double outdoor;
  double ground;
};

constexpr std::array<GroundPoint, 6> kGround{{
    {-30, 40},
    {-20, 45},
    {-10, 50},
    {0, 55},
    {10, 60},
    {20, 65},
}};

double between(double lo, double hi, double fraction) { return lo + fraction * (hi - lo); }

}  // namespace

double Chegali(double altitude, double outdoorTemp) {
  if (altitude > 9000) altitude = 9000;
  DensityRow at{};
  if (!(altitude > 0)) {  // also a missing (NaN) altitude
    at = kDensity[0];
  } else if (std::fmod(altitude, 1000) == 0) {
    at = kDensity[static_cast<std::size_t>(altitude / 1000)];
  } else {
    const auto lo = static_cast<std::size_t>(std::floor(altitude / 1000));
    const double step = altitude - 1000 * static_cast<double>(lo);
    at.at12F = kDensity[lo].at12F + step * (kDensity[lo + 1].at12F - kDensity[lo].at12F) / 1000;
    at.at50F = kDensity[lo].at50F + step * (kDensity[lo + 1].at50F - kDensity[lo].at50F) / 1000;
  }
  if (outdoorTemp <= 12) return at.at12F;
  if (outdoorTemp >= 50) return at.at50F;
  return at.at12F + (outdoorTemp - 12) * (at.at50F - at.at12F) / 38;
}

double Damaz(double outdoorTemp) {
  // Segment whose upper end is the first point at or above T; the end segments extend.
  std::size_t upper = 1;
  while (upper + 1 < kGround.size() && kGround[upper].outdoor < outdoorTemp) ++upper;
  const GroundPoint& a = kGround[upper - 1];
  const GroundPoint& b = kGround[upper];
  if (outdoorTemp == a.outdoor) return a.ground;
  if (outdoorTemp == b.outdoor) return b.ground;
  return between(a.ground, b.ground, (outdoorTemp - a.outdoor) / (b.outdoor - a.outdoor));
}

}  // namespace entry
