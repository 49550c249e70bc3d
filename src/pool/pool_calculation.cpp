#include "pool/pool_calculation.h"

#include <cmath>
#include <utility>

#include "common/rounding.h"
#include "pool/pool_tables.h"

namespace pool {

namespace {

// Field names with the captions of the pool data window (without unit and colon), so a
// message names the box the engineer has to correct.
struct FieldCaption {
  const char* field;
  const char* caption;
  const char* english;  // the same box named in English, for the command line
};

[[noreturn]] void fail(const std::string& message, const std::string& english, std::vector<std::string> fields) {
  throw CalculationError(message, english, std::move(fields));
}

void requireFinite(double value, const FieldCaption& f) {
  if (!std::isfinite(value))
    fail(std::string(f.caption) + " معتبر نيست", std::string(f.english) + " is not a number", {f.field});
}

void requireNotNegative(double value, const FieldCaption& f) {
  if (value < 0)
    fail(std::string(f.caption) + " نبايد منفي باشد", std::string(f.english) + " must not be negative", {f.field});
}

void requirePositive(double value, const FieldCaption& f) {
  if (!(value > 0))
    fail(std::string(f.caption) + " بايد بيشتر از صفر باشد", std::string(f.english) + " must be above zero", {f.field});
}

constexpr FieldCaption kArea{"SMPool", "مساحت استخر", "the pool area"};
constexpr FieldCaption kVolume{"HajmPool", "حجم استخر", "the pool volume"};
constexpr FieldCaption kChlorine{"MojazColor", "مقدار مجاز کلر باقي مانده", "the chlorine dose"};
constexpr FieldCaption kAlum{"MojazZaj", "مقدار مجاز زاج", "the alum dose"};
constexpr FieldCaption kPumpDistance{"Pmptasfye", "فاصله پمپ هاي تصفيه تا استخر",
                                     "the distance from the filter pumps to the pool"};
constexpr FieldCaption kPoolTemp{"TiPool", "دماي آب استخر", "the pool water temperature"};
constexpr FieldCaption kSwimmer{"VaznShena", "وزن تقريبي شناگر", "the swimmer's weight"};
constexpr FieldCaption kAirTemp{"TiMohit", "دماي محيط", "the pool hall temperature"};
constexpr FieldCaption kFeedTemp{"Tiwater1", "دماي آب تغذيه", "the make-up water temperature"};
constexpr FieldCaption kReturnTemp{"Tiwater4", "دماي آب برگشتي استخر", "the pool return water temperature"};
constexpr FieldCaption kHotIn{"Tiwater2", "دماي آبگرم ورودي به مبدل", "the hot water temperature into the exchanger"};
constexpr FieldCaption kHotOut{"Tiwater3", "دماي آبگرم خروجي از مبدل",
                               "the hot water temperature out of the exchanger"};
constexpr FieldCaption kTurnover{"MGardesh", "مدت زمان يکبار گردش کامل آب", "the turnover time"};
constexpr FieldCaption kWarmup{"NoPool", "زمان پيش راه اندازي", "the warm-up time"};
constexpr FieldCaption kSafety{"ZET", "ضريب اطمينان", "the safety factor"};

// Every check runs before any result is formed, so a failing record yields no numbers.
void validate(const PoolRecord& r) {
  const std::pair<double, FieldCaption> numbers[] = {
      {r.SMPool, kArea},       {r.HajmPool, kVolume},     {r.MojazColor, kChlorine}, {r.Pmptasfye, kPumpDistance},
      {r.TiPool, kPoolTemp},   {r.MojazZaj, kAlum},       {r.VaznShena, kSwimmer},   {r.TiMohit, kAirTemp},
      {r.Tiwater1, kFeedTemp}, {r.Tiwater4, kReturnTemp}, {r.Tiwater2, kHotIn},      {r.Tiwater3, kHotOut},
      {r.MGardesh, kTurnover}, {r.ZET, kSafety},
  };
  for (const auto& [value, field] : numbers) requireFinite(value, field);

  // Quantities that cannot be negative (the data window already refuses them).
  for (const auto& [value, field] :
       {std::pair{r.SMPool, kArea}, std::pair{r.HajmPool, kVolume}, std::pair{r.MojazColor, kChlorine},
        std::pair{r.MojazZaj, kAlum}, std::pair{r.Pmptasfye, kPumpDistance}, std::pair{r.VaznShena, kSwimmer},
        std::pair{r.ZET, kSafety}}) {
    requireNotNegative(value, field);
  }
  // Divisors.
  requirePositive(r.MGardesh, kTurnover);
  requirePositive(r.NoPool, kWarmup);

  // Make-up water warmer than the pool would make the warm-up load negative and cut
  // the exchanger below the surface load.
  if (r.Tiwater1 > r.TiPool) {
    fail("دماي آب تغذيه نبايد بيشتر از دماي آب استخر باشد", "the make-up water must not be warmer than the pool water",
         {kFeedTemp.field, kPoolTemp.field});
  }
  // The exchanger must heat at both ends: otherwise the LMTD is zero, negative, or the
  // logarithm of a non-positive ratio.
  if (!(r.Tiwater2 - r.TiPool > 0)) {
    fail("دماي آبگرم ورودي به مبدل بايد بيشتر از دماي آب استخر باشد",
         "the hot water into the exchanger must be warmer than the pool water", {kHotIn.field, kPoolTemp.field});
  }
  if (!(r.Tiwater3 - r.Tiwater4 > 0)) {
    fail("دماي آبگرم خروجي از مبدل بايد بيشتر از دماي آب برگشتي استخر باشد",
         "the hot water out of the exchanger must be warmer than the pool return water",
         {kHotOut.field, kReturnTemp.field});
  }
  // The hot-water flow divides by the drop across the exchanger.
  if (!(r.Tiwater2 > r.Tiwater3)) {
    fail("دماي آبگرم ورودي به مبدل بايد بيشتر از دماي آبگرم خروجي از مبدل باشد",
         "the hot water into the exchanger must be warmer than the hot water out of it", {kHotIn.field, kHotOut.field});
  }
}

// Nearest whole number, halves to the even neighbour, never below 2.
double countAtLeastTwo(double value) {
  const double n = common::roundHalfEven(value, 0);
  return n < 2 ? 2 : n;
}

}  // namespace

PoolResult calculate(const PoolRecord& r) {
  validate(r);

  const double A = r.SMPool;
  const double V = r.HajmPool;
  const double tturn = r.MGardesh;
  const double twarm = r.NoPool;

  PoolResult out;
  const FilterConstants filter = filterConstants(r.NoFilter);
  out.filterHeadFt = filter.headFt;
  out.filterRateGpmPerSqft = filter.rateGpmPerSqft;

  out.bathersDay = V * 24 / (tturn * tturn * tturn * kBatherCapacityDivisor);
  out.bathersNow = A / kSqftPerBather;
  out.warmupBtuh = V * kLbPerGallon * (r.TiPool - r.Tiwater1) / twarm;
  out.surfaceDeltaT = r.TiPool - r.TiMohit;
  out.surfaceRate = surfaceLossRate(out.surfaceDeltaT);
  out.surfaceBtuh = A * out.surfaceRate;
  // The table knows no heat gain from a warmer hall: the load stays 0, and the reader is
  // told why, since the exchanger is then sized on the warm-up load alone.
  out.hallWarmerThanWater = out.surfaceDeltaT < 0;
  out.filtrationGpm = V / (tturn * 60);
  out.outletPipeIn = outletPipeDiameter(out.filtrationGpm);
  out.inletPipeIn = inletPipeDiameter(out.filtrationGpm);

  out.deltaT1 = r.Tiwater2 - r.TiPool;
  out.deltaT2 = r.Tiwater3 - r.Tiwater4;
  // The logarithmic mean is the same whichever end has the larger difference (both are
  // above 0, see validate); taking the inlet difference when it is the smaller one would
  // understate the mean and oversize the exchanger.
  if (out.deltaT1 != out.deltaT2) {
    out.lmtdF = (out.deltaT1 - out.deltaT2) / std::log(out.deltaT1 / out.deltaT2);
  } else {
    out.lmtdF = out.deltaT1;  // equal differences: the mean is the difference itself
  }

  out.makeupWaterGph = out.bathersNow * r.VaznShena / kLbPerGallon;
  out.chlorineLb = V * 24 * kLbPerGallon * r.MojazColor / (tturn * 1000000);
  out.alumLb = V * 24 * kLbPerGallon * r.MojazZaj / (tturn * 1000000);
  const double load = out.warmupBtuh + out.surfaceBtuh;
  out.totalBtuh = load + load * r.ZET / 100;
  out.exchangerAreaSqft = load / (kExchangerU * out.lmtdF);
  out.hotWaterGpm = out.totalBtuh / ((r.Tiwater2 - r.Tiwater3) * kBtuhPerGpmF);
  out.filtrationGph = V / tturn;
  out.pumpHeadFt = (kPipeHeadPerFt * r.Pmptasfye + filter.headFt) * kPumpHeadMargin;
  out.filterAreaSqft = V / (tturn * 60 * filter.rateGpmPerSqft);
  out.inlets = countAtLeastTwo(out.filtrationGpm / 20);
  out.outlets = countAtLeastTwo(out.filtrationGpm / 63);
  out.safetyFactor = r.ZET;
  return out;
}

}  // namespace pool
