/*
 * Holds the fixed tables and the lookups over them. Both kinds of lookup scan from the top and
 * stop at the first row that fits, so the rows must stay in ascending order.
 */
#include "pool/pool_tables.h"

#include <array>

namespace pool {

namespace {

// There is no 45 F row: the last step is 10 F wide.
constexpr std::array<SurfaceLossRow, 9> kSurfaceLoss{{
    {5, 53},
    {10, 105},
    {15, 158},
    {20, 210},
    {25, 263},
    {30, 315},
    {35, 368},
    {40, 420},
    {50, 525},
}};

constexpr std::array<PipeRow, 7> kOutletPipe{{
    {63, 3},
    {130, 4},
    {240, 5},
    {400, 6},
    {850, 8},
    {1590, 10},
    {2500, 12},
}};

constexpr std::array<PipeRow, 9> kInletPipe{{
    {12, 1.25},
    {18, 1.5},
    {36, 2},
    {57, 2.5},
    {105, 3},
    {210, 4},
    {400, 5},
    {670, 6},
    {1400, 8},
}};

// The rule the printed rows were made from.
constexpr double kSurfaceLossPerDegree = 10.5;

}  // namespace

// The spans view constants with static storage, so they stay valid for the whole run.
std::span<const SurfaceLossRow> surfaceLossTable() { return kSurfaceLoss; }
std::span<const PipeRow> outletPipeTable() { return kOutletPipe; }
std::span<const PipeRow> inletPipeTable() { return kInletPipe; }

double surfaceLossRate(double deltaT) {
  // Written as a negated test so that a NaN difference also gives 0.
  if (!(deltaT > 0)) return 0;
  // Starting from (0, 0) lets the first interval use the same formula as the others.
  SurfaceLossRow previous{0, 0};
  for (const SurfaceLossRow& row : kSurfaceLoss) {
    // For 45 the row is 50 and previous is 40: 5 * 105 / 10 + 420 = 472.5.
    if (row.deltaT >= deltaT) {
      if (row.deltaT == deltaT) return row.rate;
      // Written in the order the interpolation has always been computed in.
      return (deltaT - previous.deltaT) * (row.rate - previous.rate) / (row.deltaT - previous.deltaT) + previous.rate;
    }
    previous = row;
  }
  return kSurfaceLossPerDegree * deltaT;
}

std::optional<double> pipeDiameter(std::span<const PipeRow> table, double flowGpm) {
  for (const PipeRow& row : table) {
    // The comparison is strict: an outlet flow of 63 skips the 3 in row and gets 4 in.
    if (row.flowBound > flowGpm) return row.diameter;
  }
  return std::nullopt;
}

std::optional<double> outletPipeDiameter(double flowGpm) { return pipeDiameter(kOutletPipe, flowGpm); }

std::optional<double> inletPipeDiameter(double flowGpm) { return pipeDiameter(kInletPipe, flowGpm); }

FilterConstants filterConstants(int noFilter) {
  if (noFilter < 1) return {35, 4};
  return {80, 2};
}

}  // namespace pool
