// Fixed tables of the pool calculation: surface heat loss against the water-to-air
// temperature difference, outlet and inlet pipe diameters against the filtration flow,
// and the filter constants by filter type. Pure functions, no state.
#pragma once

#include <optional>
#include <span>

namespace pool {

struct SurfaceLossRow {
  double deltaT;  // pool water minus hall air, F
  double rate;    // Btu/h per sq.ft of water surface
};

struct PipeRow {
  double flowBound;  // gpm; the row serves flows below this bound
  double diameter;   // in
};

struct FilterConstants {
  double headFt;          // pressure loss of the filter, ft of water
  double rateGpmPerSqft;  // filtration rate per sq.ft of filter area
};

// The printed rows (10.5 Btu/h per sq.ft and F, rounded to whole numbers): 5 -> 53 ... 50 -> 525.
std::span<const SurfaceLossRow> surfaceLossTable();
// Outlet pipe: 63 gpm -> 3 in ... 2500 gpm -> 12 in (7 rows).
std::span<const PipeRow> outletPipeTable();
// Inlet pipe: 12 gpm -> 1.25 in ... 1400 gpm -> 8 in (9 rows).
std::span<const PipeRow> inletPipeTable();

// Surface loss rate (Btu/h per sq.ft) for a water-to-air difference deltaT (F).
// Within 5..50 F: the row's rate at a row, linear interpolation between rows.
// Beyond the rows: 0 for deltaT <= 0 (air at least as warm as the water loses nothing
// through the surface), interpolation from (0, 0) to the first row below 5 F, and the
// table's own rule 10.5 x deltaT above 50 F.
double surfaceLossRate(double deltaT);

// Diameter of the first row whose flow bound is greater than flowGpm (a flow equal to a
// bound takes the next row). Empty when the flow is at or above the last bound: the
// table does not cover it and no diameter is made up.
std::optional<double> pipeDiameter(std::span<const PipeRow> table, double flowGpm);
std::optional<double> outletPipeDiameter(double flowGpm);
std::optional<double> inletPipeDiameter(double flowGpm);

// NoFilter below 1: sand (35 ft, 4 gpm per sq.ft); 1 or more: diatomite (80 ft, 2).
FilterConstants filterConstants(int noFilter);

}  // namespace pool
