#include "tools/unit_conversion.h"

#include <array>
#include <stdexcept>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace tools {

namespace {

// Every factor below is worked out from exact definitions or from the conversion
// factors of NIST Special Publication 811 (2008), Appendix B; each line names its own.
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

const std::array<Unit, 4> kLength{{
    {"(m)", "(m)", 1},
    {"(cm)", "(cm)", 0.01},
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

const std::array<Quantity, 11> kQuantities{{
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
}};

std::string cell(double x) { return common::generalText(RoundX(x)).str(); }

// Temperature constants held in extended precision.
constexpr long double kOffsetF = 160.0L / 9;  // 32 x 5/9
constexpr long double kFiveNinths = 5.0L / 9;
constexpr long double kZeroC = 273.15L;  // K
constexpr long double kZeroR = 491.67L;  // R at 0 C

std::vector<std::string> convertTemperature(std::size_t unit, std::string_view text) {
  const long double x = common::toFloat(text);
  enum { C, F, K, R };
  double c = 0;
  switch (unit) {
    case C:
      c = static_cast<double>(x);
      break;
    case F:
      c = RoundX(static_cast<double>((x - 32) * kFiveNinths));
      break;
    case K:
      c = RoundX(static_cast<double>(x - kZeroC));
      break;
    default:
      c = RoundX(static_cast<double>((x - kZeroR) * kFiveNinths));
      break;
  }
  double values[4] = {};
  values[C] = c;
  values[F] = RoundX(static_cast<double>((c + kOffsetF) / kFiveNinths));
  values[K] = RoundX(static_cast<double>(c + kZeroC));
  values[R] = RoundX(static_cast<double>((c + kZeroC) / kFiveNinths));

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
  int decimals = 6;
  if (x >= 500) {
    decimals = 0;
  } else if (x >= 1) {
    decimals = 1;
  } else if (x >= 0.1) {
    decimals = 2;
  } else if (x >= 0.01) {
    decimals = 3;
  } else if (x >= 0.001) {
    decimals = 4;
  } else if (x >= 0.0001) {
    decimals = 5;
  }
  return common::roundHalfEven(x, decimals);
}

std::optional<std::vector<std::string>> convert(QuantityId id, std::size_t inputUnit, std::string_view inputText) {
  const Quantity& q = quantity(id);
  if (inputUnit >= q.units.size()) throw std::out_of_range("no such unit in this quantity");
  if (inputText.empty()) return std::nullopt;
  if (id == QuantityId::Temperature) return convertTemperature(inputUnit, inputText);

  const double x = common::toFloat(inputText);
  std::vector<std::string> cells(q.units.size());
  cells[inputUnit] = std::string(inputText);
  double base = x;
  if (inputUnit != 0) {
    cells[0] = cell(x * q.units[inputUnit].factor);
    // The other units follow the base value as shown, not the unrounded product.
    base = common::toFloat(cells[0]);
  }
  for (std::size_t i = 1; i < q.units.size(); ++i) {
    if (i != inputUnit) cells[i] = cell(base / q.units[i].factor);
  }
  return cells;
}

}  // namespace tools
