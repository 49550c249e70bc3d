#include "tools/unit_conversion.h"

#include <array>
#include <stdexcept>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace tools {

namespace {

constexpr double kFoot = 0.30475;  // m
constexpr double kInch = 0.025398;  // m

const std::array<Unit, 4> kLength{{
    {"(m)", "(m)", 1}, {"(cm)", "(cm)", 0.01}, {"(ft)", "(ft)", kFoot}, {"(In)", "(In)", kInch},
}};

// Area factors are the squares of the length factors, worked out when first used.
const std::array<Unit, 4> kArea{{
    {"(Sq.m)", "(Sq.m)", 1},
    {"(Sq.cm)", "(Sq.cm)", 0.01 * 0.01},
    {"(Sq.ft)", "(Sq.ft)", kFoot * kFoot},
    {"(Sq.In)", "(Sq.In)", kInch * kInch},
}};

const std::array<Unit, 4> kVolume{{
    {"(Cu.m) ", "(Cu.m) ", 1}, {"(lit)", "(lit)", 0.001},
    {"(gal.us)", "(gal.us)", 0.0037854}, {"(Cu.ft)", "(Cu.ft)", 0.0283},
}};

const std::array<Unit, 4> kMass{{
    {"(kg)", "(kg)", 1}, {"(Ton)", "(Ton)", 1000},
    {"(Lb)", "(Lb)", 0.4535}, {"(Kgrains)", "(Kgrains)", 0.06478},
}};

const std::array<Unit, 4> kVelocity{{
    {"m/s", "m/s", 1}, {"m/min", "m/min", 0.0167},
    {"ft/min", "ft/min", 0.00508}, {"ft/s", "ft/s", 0.304799},
}};

const std::array<Unit, 4> kDensity{{
    {"kg/Cu.m", "kg/Cu.m", 1}, {"Lb/Cu.ft", "Lb/Cu.ft", 16.0185},
    {"Lb/Cu.In", "Lb/Cu.In", 27679.898}, {"Lb/gal", "Lb/gal", 119.826},
}};

const std::array<Unit, 4> kVolumeFlow{{
    {"Cu.m/h", "Cu.m/h", 1}, {"lit/s", "lit/s", 3.59999},
    {"Cu.ft/min", "Cu.ft/min", 1.69901}, {"gpm", "gpm", 0.22712},
}};

const std::array<Unit, 7> kPressure{{
    {"atm", "atm", 1}, {"ft-h2O", "ft-h2O", 0.02947}, {"In-Hg", "In-Hg", 0.03342},
    {"mm-Hg", "mm-Hg", 0.0013157}, {"PSI", "PSI", 0.068048}, {"bar", "bar", 0.98022},
    {"kgf / cm2", "kgf / cm2", 0.96783},
}};

// The kj button writes "Kj" into the input label.
const std::array<Unit, 5> kEnergy{{
    {"Btu", "Btu", 1}, {"K cal", "K cal", 3.96832}, {"Kwh", "Kwh", 3412.142},
    {"Hph", "Hph", 2544.432}, {"kj", "Kj", 0.9478},
}};

const std::array<Unit, 3> kHeatTransfer{{
    {"Btu / h.ft2.F", "Btu / h.ft2.F", 1},
    {"K cal / h.m2.c", "K cal / h.m2.c", 0.204918},
    {"W / m2.k", "W / m2.k", 0.17611},
}};

const std::array<Unit, 4> kTemperature{{
    {"C", "C", 0}, {"F", "F", 0}, {"K", "K", 0}, {"R", "R", 0},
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
constexpr long double kZeroC = 273.15L;       // K
constexpr long double kZeroR = 491.67L;       // R at 0 C

std::vector<std::string> convertTemperature(std::size_t unit, std::string_view text) {
  const long double x = common::toFloat(text);
  enum { C, F, K, R };
  double c = 0;
  switch (unit) {
    case C: c = static_cast<double>(x); break;
    case F: c = RoundX(static_cast<double>((x - 32) * kFiveNinths)); break;
    case K: c = RoundX(static_cast<double>(x - kZeroC)); break;
    default: c = RoundX(static_cast<double>((x - kZeroR) * kFiveNinths)); break;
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

std::optional<std::vector<std::string>> convert(QuantityId id, std::size_t inputUnit,
                                                std::string_view inputText) {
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
