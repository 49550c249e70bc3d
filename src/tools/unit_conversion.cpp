#include "tools/unit_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace tools {

namespace {

// Every factor below is worked out from exact definitions or from the conversion
// factors of NIST Special Publication 811 (2008), Appendix B; each line names its own.
// The Btu and the calorie are the International Table ones (the fifth International
// Conference on the Properties of Steam, 1956), which define them through the joule.
// (The program's first table carried rounded or mistyped factors, 0.30475 m to the foot
// and 0.98022 atm to the bar among them; a converted 100 bar was 0.7 % off.)
constexpr double kFoot = 0.3048;                                 // m, exact (international foot)
constexpr double kInch = 0.0254;                                 // m, exact
constexpr double kCubicFoot = kFoot * kFoot * kFoot;             // m3, exact (0.028316846592)
constexpr double kGallonUS = 3.785411784e-3;                     // m3, exact (231 cubic inches)
constexpr double kPound = 0.45359237;                            // kg, exact (avoirdupois)
constexpr double kGrain = 64.79891e-6;                           // kg, exact
constexpr double kGravity = 9.80665;                             // m/s2, standard acceleration of gravity
constexpr double kAtmosphere = 101325;                           // Pa, standard atmosphere, exact
constexpr double kWaterDensity = 1000;                           // kg/m3, conventional water column
constexpr double kMercuryDensity = 13595.1;                      // kg/m3, conventional mercury column
constexpr double kBtu = 1055.05585262;                           // J, exact (International Table Btu)
constexpr double kKilocalorie = 4186.8;                          // J, exact (International Table kcal)
constexpr double kHorsepower = 550 * kFoot * kPound * kGravity;  // W, 550 ft.lbf/s
constexpr double kBtuPerHour = kBtu / 3600;                      // W
constexpr double kTonOfRefrigeration = 12000 * kBtuPerHour;      // W, 12 000 Btu/h by definition (3516.853)
constexpr double kBoilerHorsepower = 9809.50;                    // W, NIST SP 811 B.8 (about 33 472 Btu/h)

const std::array<Unit, 5> kLength{{
    {"(m)", "(m)", 1},
    {"(cm)", "(cm)", 0.01},
    {"(mm)", "(mm)", 0.001},
    {"(ft)", "(ft)", kFoot},
    {"(In)", "(In)", kInch},
}};

// Area factors are the squares of the length factors, worked out when first used.
const std::array<Unit, 4> kArea{{
    {"(Sq.m)", "(Sq.m)", 1},
    {"(Sq.cm)", "(Sq.cm)", 0.01 * 0.01},
    {"(Sq.ft)", "(Sq.ft)", kFoot* kFoot},
    {"(Sq.In)", "(Sq.In)", kInch* kInch},
}};

const std::array<Unit, 4> kVolume{{
    {"(Cu.m) ", "(Cu.m) ", 1},
    {"(lit)", "(lit)", 0.001},
    {"(gal.us)", "(gal.us)", kGallonUS},
    {"(Cu.ft)", "(Cu.ft)", kCubicFoot},
}};

const std::array<Unit, 4> kMass{{
    {"(kg)", "(kg)", 1},
    {"(Ton)", "(Ton)", 1000},
    {"(Lb)", "(Lb)", kPound},
    {"(Kgrains)", "(Kgrains)", 1000 * kGrain},
}};

const std::array<Unit, 4> kVelocity{{
    {"m/s", "m/s", 1},
    {"m/min", "m/min", 1.0 / 60},
    {"ft/min", "ft/min", kFoot / 60},
    {"ft/s", "ft/s", kFoot},
}};

const std::array<Unit, 4> kDensity{{
    {"kg/Cu.m", "kg/Cu.m", 1},
    {"Lb/Cu.ft", "Lb/Cu.ft", kPound / kCubicFoot},
    {"Lb/Cu.In", "Lb/Cu.In", kPound / (kInch * kInch * kInch)},
    {"Lb/gal", "Lb/gal", kPound / kGallonUS},
}};

const std::array<Unit, 4> kVolumeFlow{{
    {"Cu.m/h", "Cu.m/h", 1},
    {"lit/s", "lit/s", 3.6},
    {"Cu.ft/min", "Cu.ft/min", kCubicFoot * 60},
    {"gpm", "gpm", kGallonUS * 60},
}};

const std::array<Unit, 7> kPressure{{
    {"atm", "atm", 1},
    {"ft-h2O", "ft-h2O", kFoot* kWaterDensity* kGravity / kAtmosphere},   // 2989.067 Pa
    {"In-Hg", "In-Hg", kInch* kMercuryDensity* kGravity / kAtmosphere},   // 3386.389 Pa
    {"mm-Hg", "mm-Hg", 0.001 * kMercuryDensity* kGravity / kAtmosphere},  // 133.3224 Pa
    {"PSI", "PSI", kPound* kGravity / (kInch * kInch) / kAtmosphere},     // 6894.757 Pa
    {"bar", "bar", 1e5 / kAtmosphere},                                    // exact
    {"kgf / cm2", "kgf / cm2", kGravity * 1e4 / kAtmosphere},             // 98066.5 Pa
}};

// The kj button writes "Kj" into the input label.
const std::array<Unit, 5> kEnergy{{
    {"Btu", "Btu", 1},
    {"K cal", "K cal", kKilocalorie / kBtu},
    {"Kwh", "Kwh", 3.6e6 / kBtu},
    {"Hph", "Hph", kHorsepower * 3600 / kBtu},
    {"kj", "Kj", 1000 / kBtu},
}};

// One Btu/(h.ft2.F) in J/(h.m2.K): 5.678263 W/(m2.K) (NIST SP 811) times 3600 s.
constexpr double kBtuPerHourSqFtF = kBtu / (kFoot * kFoot * (5.0 / 9));

const std::array<Unit, 3> kHeatTransfer{{
    {"Btu / h.ft2.F", "Btu / h.ft2.F", 1},
    {"K cal / h.m2.c", "K cal / h.m2.c", kKilocalorie / kBtuPerHourSqFtF},
    {"W / m2.k", "W / m2.k", 3600 / kBtuPerHourSqFtF},
}};

const std::array<Unit, 4> kTemperature{{
    {"C", "C", 0},
    {"F", "F", 0},
    {"K", "K", 0},
    {"R", "R", 0},
}};

// Heating loads as the engineer meets them: boilers and emitters in W, kW, Btu/h or
// kcal/h, chillers in tons of refrigeration, steam boilers in boiler horsepower.
const std::array<Unit, 6> kPower{{
    {"W", "W", 1},
    {"kW", "kW", 1000},
    {"Btu/h", "Btu/h", kBtuPerHour},
    {"kcal/h", "kcal/h", kKilocalorie / 3600},  // 1.163 W, exact
    {"Ton.R", "Ton.R", kTonOfRefrigeration},
    {"BHP", "BHP", kBoilerHorsepower},
}};

const std::array<Quantity, 12> kQuantities{{
    {QuantityId::Length, "طول", "tol", "Et", kLength},
    {QuantityId::Area, "سطح", "sath", "Es", kArea},
    {QuantityId::Volume, "حجم", "hajm", "Eh1", kVolume},
    {QuantityId::Mass, "جرم", "jerm", "Ej1", kMass},
    {QuantityId::Velocity, "سرعت", "sorat", "Es1", kVelocity},
    {QuantityId::Density, "چگالي", "shegali", "Esh1", kDensity},
    {QuantityId::VolumeFlow, "دبي حجمي", "debe", "Edb1", kVolumeFlow},
    {QuantityId::Pressure, "فشار", "feshar", "Ef1", kPressure},
    {QuantityId::Energy, "انرژي", "Enerje", "Ee1", kEnergy},
    {QuantityId::HeatTransfer, "هدايت حرارتي", "hedayat", "Ehe1", kHeatTransfer},
    {QuantityId::Temperature, "دما", "dama", "Ed1", kTemperature},
    {QuantityId::Power, "توان", "tavan", "Ep1", kPower},
}};

std::string cell(double x) { return common::generalText(RoundX(x)).str(); }

// Temperature constants held in extended precision: 0 C is 273.15 K exactly, a kelvin
// is 9/5 of a rankine and of a Fahrenheit degree, 0 R is 0 K.
constexpr long double kFiveNinths = 5.0L / 9;
constexpr long double kZeroC = 273.15L;  // K

std::vector<std::string> convertTemperature(std::size_t unit, std::string_view text) {
  const long double x = common::toFloat(text);
  enum { C, F, K, R };
  // Every scale from the typed value: kelvin first, exactly, then the others from it.
  long double kelvin = 0;
  switch (unit) {
    case C:
      kelvin = x + kZeroC;
      break;
    case F:
      kelvin = (x - 32) * kFiveNinths + kZeroC;
      break;
    case K:
      kelvin = x;
      break;
    default:
      kelvin = x * kFiveNinths;
      break;
  }
  // A difference of two nearly equal temperatures (491.67 R less 0 C's 491.67) keeps the
  // typed text's own representation error, some 1E-14; what lies that far below the
  // temperatures themselves is 0.
  const long double noise = 1e-12L * std::max({std::fabs(x), std::fabs(kelvin), 1.0L});
  auto shown = [noise](long double v) { return RoundX(std::fabs(v) < noise ? 0.0 : static_cast<double>(v)); };
  double values[4] = {};
  values[C] = shown(kelvin - kZeroC);
  values[F] = shown((kelvin - kZeroC) / kFiveNinths + 32);
  values[K] = shown(kelvin);
  values[R] = shown(kelvin / kFiveNinths);

  std::vector<std::string> cells(4);
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == unit) {
      cells[i] = std::string(text);
    } else if (unit == C) {
      cells[i] = common::generalText(values[i]).str();
    } else {
      // Right to left, a minus in front would read as a trailing one.
      cells[i] = common::generalTextTrailingMinus(values[i]).str();
    }
  }
  return cells;
}

}  // namespace

std::span<const Quantity> quantities() { return kQuantities; }

const Quantity& quantity(QuantityId id) { return kQuantities[static_cast<std::size_t>(id)]; }

double RoundX(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  // Four significant figures: the decimals that leave three digits after the first one.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  const int decimals = std::max(3 - magnitude, 0);
  if (decimals <= 15) return common::roundHalfEven(x, decimals);
  const double scale = std::pow(10.0, decimals);  // below 1e-12: the nearest, halves to even
  return std::nearbyint(x * scale) / scale;
}

std::optional<std::vector<std::string>> convert(QuantityId id, std::size_t inputUnit, std::string_view inputText) {
  const Quantity& q = quantity(id);
  if (inputUnit >= q.units.size()) throw std::out_of_range("no such unit in this quantity");
  if (inputText.empty()) return std::nullopt;
  if (id == QuantityId::Temperature) return convertTemperature(inputUnit, inputText);

  const double x = common::toFloat(inputText);
  std::vector<std::string> cells(q.units.size());
  // In base units, unrounded: every cell is worked out from what was typed.
  const double base = x * q.units[inputUnit].factor;
  for (std::size_t i = 0; i < q.units.size(); ++i)
    cells[i] = i == inputUnit ? std::string(inputText) : cell(base / q.units[i].factor);
  return cells;
}

}  // namespace tools
