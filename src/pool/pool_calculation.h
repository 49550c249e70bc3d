// The pool calculation: occupancy, water treatment, warm-up and surface heat loads,
// heat exchanger, filtration and pipe sizes, worked out from one pool record.
//
// calculate() is pure and keeps full floating-point precision; rounding for display is
// done by pool_texts.h. Inputs that would make a result meaningless (a division by zero,
// the logarithm of a non-positive ratio, a heat exchanger that cannot heat, a negative
// area or time) throw CalculationError instead of producing a number.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rows/pool_record.h"

namespace pool {

// Fixed constants of the formulas.
inline constexpr double kLbPerGallon = 8.33;
inline constexpr double kBtuhPerGpmF = 499.8;  // 8.33 lb/gal x 60 min/h
inline constexpr double kExchangerU = 118.5;   // Btu/h per sq.ft and F
inline constexpr double kSqftPerBather = 25;
inline constexpr double kBatherCapacityDivisor = 6.25;
inline constexpr double kPipeHeadPerFt = 0.075;
inline constexpr double kPumpHeadMargin = 1.2;

// A pool record the calculation cannot work with. what() is the Persian message for the
// user (UTF-8); english() the same in English, for the command line; fields() names the
// record fields to correct, in the order to look at them.
class CalculationError : public std::runtime_error {
 public:
  CalculationError(const std::string& message, std::string english, std::vector<std::string> fields)
      : std::runtime_error(message), english_(std::move(english)), fields_(std::move(fields)) {}
  const std::string& english() const { return english_; }
  const std::vector<std::string>& fields() const { return fields_; }

 private:
  std::string english_;
  std::vector<std::string> fields_;
};

struct PoolResult {
  // Filter constants chosen by NoFilter.
  double filterHeadFt = 0;
  double filterRateGpmPerSqft = 0;

  double bathersNow = 0;               // A / 25
  double bathersDay = 0;               // V x 24 / (tturn^3 x 6.25)
  double makeupWaterGph = 0;           // bathersNow x W / 8.33
  double chlorineLb = 0;               // V x 24 x 8.33 x Ccl / (tturn x 10^6)
  double alumLb = 0;                   // the same with the alum ppm
  double warmupBtuh = 0;               // V x 8.33 x (Tpool - Tfeed) / twarm
  double surfaceDeltaT = 0;            // Tpool - Tair
  double surfaceRate = 0;              // Btu/h per sq.ft, from the surface loss table
  double surfaceBtuh = 0;              // A x surfaceRate
  bool hallWarmerThanWater = false;    // Tair above Tpool: the surface loss was taken as 0
  double totalBtuh = 0;                // (warm-up + surface) with the safety factor
  double deltaT1 = 0;                  // Thin - Tpool
  double deltaT2 = 0;                  // Thout - Tret
  double lmtdF = 0;                    // logarithmic mean temperature difference
  double exchangerAreaSqft = 0;        // (warm-up + surface) / (118.5 x LMTD), no safety factor
  double hotWaterGpm = 0;              // total / ((Thin - Thout) x 499.8), with the safety factor
  double filtrationGph = 0;            // V / tturn
  double filtrationGpm = 0;            // V / (tturn x 60): the flow of the pipe tables and counts
  double pumpHeadFt = 0;               // (0.075 x L + filter head) x 1.2
  double filterAreaSqft = 0;           // V / (tturn x 60 x filter rate)
  std::optional<double> outletPipeIn;  // empty: flow beyond the outlet pipe table
  std::optional<double> inletPipeIn;   // empty: flow beyond the inlet pipe table
  double inlets = 0;                   // filtrationGpm / 20, whole number (halves to even), at least 2
  double outlets = 0;                  // filtrationGpm / 63, whole number (halves to even), at least 2
  double safetyFactor = 0;             // ZET as stored
};

// Works out every result of the pool report. Throws CalculationError (see above).
PoolResult calculate(const PoolRecord& record);

}  // namespace pool
