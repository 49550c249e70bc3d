#include "tools/unit_conversion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_parse.h"
#include "common/number_text.h"

namespace tools {
namespace {

using Cells = std::vector<std::string>;

Cells cells(QuantityId q, std::size_t unit, std::string_view text) {
  auto out = convert(q, unit, text);
  EXPECT_TRUE(out.has_value());
  return out.value_or(Cells{});
}

// Four significant figures, never fewer whole digits, halves to the even neighbour.
TEST(ConversionRoundX, FourSignificantFiguresWithHalvesToEven) {
  const struct {
    double x, rounded;
  } cases[] = {
      {12345.678, 12346},
      {1000.5, 1000},
      {1001.5, 1002},
      {999.96, 1000},
      {500.55, 500.6},
      {118.11, 118.1},
      {3.28084, 3.281},
      {3.2805, 3.280},
      {3.2815, 3.282},
      {1, 1},
      {0.99995, 1},
      {0.125, 0.125},
      {0.012345, 0.01234},
      {0.0012355, 0.001236},
      {0.000012345, 0.00001234},
      {1.23456e-14, 1.235e-14},
      {0, 0},
      {-17.2222, -17.22},
      {-3.28137841, -3.281},
      {-1000.5, -1000},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundX(c.x), c.rounded) << c.x;
}

// Results of typing into each quantity: input unit, typed text, expected cells.
struct Typed {
  QuantityId q;
  std::size_t unit;
  const char* text;
  Cells expected;
};

class Conversion : public testing::TestWithParam<Typed> {};

TEST_P(Conversion, EveryCellFromTheTypedValueToFourFigures) {
  EXPECT_EQ(cells(GetParam().q, GetParam().unit, GetParam().text), GetParam().expected);
}

// Expected cells worked out by hand from the definitions, not from the program's table:
//   length: 1 ft = 0.3048 m and 1 in = 0.0254 m exactly (international yard and pound
//     agreement, 1959); area and volume their squares and cubes; 1 US gallon = 231 cu.in
//     = 3.785411784 L exactly;
//   mass: 1 lb = 0.45359237 kg exactly (the same agreement), 1 grain = 1/7000 lb =
//     64.79891 mg exactly;
//   pressure: 1 atm = 101325 Pa exactly, 1 bar = 10^5 Pa, standard gravity 9.80665 m/s2
//     (3rd CGPM, 1901), conventional columns of water 1000 kg/m3 and mercury 13595.1 kg/m3
//     (NIST Special Publication 811, 2008, B.8: 1 mmHg = 133.3224 Pa, 1 inHg = 3386.389
//     Pa, 1 ftH2O = 2989.067 Pa);
//   energy and power: International Table Btu = 1055.05585262 J and kcal = 4186.8 J exactly
//     (Fifth International Conference on the Properties of Steam, 1956); 1 hp = 550
//     ft.lbf/s; 1 ton of refrigeration = 12000 Btu/h by definition; 1 boiler horsepower =
//     9809.50 W (NIST SP 811, B.8);
//   heat transfer: 1 Btu/(h.ft2.F) = 5.678263 W/(m2.K) (NIST SP 811, B.8).
INSTANTIATE_TEST_SUITE_P(
    Quantities, Conversion,
    testing::Values(Typed{QuantityId::Length, 0, "1", {"1", "100", "1000", "3.281", "39.37"}},
                    // 10 ft is 120 in exactly (a rounded metre value in between made it 118.1).
                    Typed{QuantityId::Length, 3, "10", {"3.048", "304.8", "3048", "10", "120"}},
                    Typed{QuantityId::Length, 4, "12", {"0.3048", "30.48", "304.8", "1", "12"}},
                    Typed{QuantityId::Length, 2, "250", {"0.25", "25", "250", "0.8202", "9.843"}},
                    Typed{QuantityId::Area, 0, "1", {"1", "10000", "10.76", "1550"}},
                    Typed{QuantityId::Area, 2, "100", {"9.29", "92903", "100", "14400"}},
                    Typed{QuantityId::Volume, 0, "1", {"1", "1000", "264.2", "35.31"}},
                    Typed{QuantityId::Volume, 2, "100", {"0.3785", "378.5", "100", "13.37"}},
                    // 100 lb is 700 kgrain exactly (701 before).
                    Typed{QuantityId::Mass, 2, "100", {"45.36", "0.04536", "100", "700"}},
                    Typed{QuantityId::Mass, 1, "2", {"2000", "2", "4409", "30865"}},
                    Typed{QuantityId::Velocity, 0, "1", {"1", "60", "196.9", "3.281"}},
                    Typed{QuantityId::Density, 0, "1000", {"1000", "62.43", "0.03613", "8.345"}},
                    Typed{QuantityId::VolumeFlow, 3, "100", {"22.71", "6.309", "13.37", "100"}},
                    Typed{QuantityId::Pressure, 0, "1", {"1", "33.9", "29.92", "760", "14.7", "1.013", "1.033"}},
                    // 1 bar is 750.06 mmHg (752 before).
                    Typed{QuantityId::Pressure, 5, "1", {"0.9869", "33.46", "29.53", "750.1", "14.5", "1", "1.02"}},
                    // 1000 kcal is 1.163 kWh exactly (1.2 before).
                    Typed{QuantityId::Energy, 1, "1000", {"3968", "1000", "1.163", "1.56", "4187"}},
                    Typed{QuantityId::Energy, 2, "1", {"3412", "859.8", "1", "1.341", "3600"}},
                    Typed{QuantityId::HeatTransfer, 0, "1", {"1", "4.882", "5.678"}},
                    Typed{QuantityId::Power, 1, "1", {"1000", "1", "3412", "859.8", "0.2843", "0.1019"}},
                    Typed{QuantityId::Power, 2, "100000", {"29307", "29.31", "100000", "25200", "8.333", "2.988"}},
                    Typed{QuantityId::Power, 4, "1", {"3517", "3.517", "12000", "3024", "1", "0.3585"}},
                    Typed{QuantityId::Power, 5, "1", {"9810", "9.81", "33471", "8435", "2.789", "1"}},
                    // Below 0.0001 the general format writes an exponent; negative values keep their
                    // leading minus.
                    Typed{QuantityId::Length, 1, "0.001", {"1E-5", "0.001", "0.01", "3.281E-5", "0.0003937"}},
                    Typed{QuantityId::Length, 0, "-1", {"-1", "-100", "-1000", "-3.281", "-39.37"}},
                    // Text as typed stays in the input cell.
                    Typed{QuantityId::Length, 0, "1.50", {"1.50", "150", "1500", "4.921", "59.06"}}));

TEST(Conversion, TemperatureFromCelsius) {
  // K = C + 273.15 and R = K x 9/5 exactly (ITS-90 and the definition of the rankine).
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "100"), (Cells{"100", "212", "373.2", "671.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "0"), (Cells{"0", "32", "273.2", "491.7"}));
  // With input C a negative result keeps its leading minus.
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-40"), (Cells{"-40", "-40", "233.2", "419.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-300"), (Cells{"-300", "-508", "-26.85", "-48.33"}));
}

TEST(Conversion, TemperatureFromOtherScalesUsesTrailingMinus) {
  // 14 F is -10 C, shown right to left as "10-".
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "14"), (Cells{"10-", "14", "263.2", "473.7"}));
  // 1 F is -17.22 C: every scale from the typed value, none from a rounded Celsius.
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "1"), (Cells{"17.22-", "1", "255.9", "460.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "-40"), (Cells{"40-", "-40", "233.2", "419.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "212"), (Cells{"100", "212", "373.2", "671.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 2, "0"), (Cells{"273.2-", "459.7-", "0", "0"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 3, "491.67"), (Cells{"0", "32", "273.2", "491.67"}));
}

TEST(Conversion, EmptyTextChangesNothing) {
  EXPECT_EQ(convert(QuantityId::Length, 0, ""), std::nullopt);
  EXPECT_EQ(convert(QuantityId::Temperature, 2, ""), std::nullopt);
}

TEST(Conversion, TextThatIsNotANumberFails) {
  for (const char* text : {"-", ".", "1..2", "1a", " 1"}) {
    EXPECT_THROW(convert(QuantityId::Length, 0, text), common::ConversionError) << text;
    EXPECT_THROW(convert(QuantityId::Temperature, 1, text), common::ConversionError) << text;
  }
}

TEST(Conversion, UnitOutsideTheQuantity) {
  EXPECT_THROW(convert(QuantityId::Length, 5, "1"), std::out_of_range);
  EXPECT_NO_THROW(convert(QuantityId::Power, 5, "1"));
  EXPECT_NO_THROW(convert(QuantityId::Pressure, 6, "1"));
  EXPECT_THROW(convert(QuantityId::HeatTransfer, 3, "1"), std::out_of_range);
}

TEST(Quantities, ButtonsPanelsAndUnits) {
  const auto q = quantities();
  ASSERT_EQ(q.size(), 12u);
  const struct {
    const char* caption;
    const char* panel;
    const char* box;
    std::size_t units;
  } expected[] = {
      {"طول", "tol", "Et", 5},         {"سطح", "sath", "Es", 4},
      {"حجم", "hajm", "Eh1", 4},       {"جرم", "jerm", "Ej1", 4},
      {"سرعت", "sorat", "Es1", 4},     {"چگالي", "shegali", "Esh1", 4},
      {"دبي حجمي", "debe", "Edb1", 4}, {"فشار", "feshar", "Ef1", 7},
      {"انرژي", "Enerje", "Ee1", 5},   {"هدايت حرارتي", "hedayat", "Ehe1", 3},
      {"دما", "dama", "Ed1", 4},       {"توان", "tavan", "Ep1", 6},
  };
  for (std::size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(q[i].id), i);
    EXPECT_EQ(q[i].caption, expected[i].caption);
    EXPECT_EQ(q[i].panel, expected[i].panel);
    EXPECT_EQ(q[i].inputBox, expected[i].box);
    EXPECT_EQ(q[i].units.size(), expected[i].units);
    if (q[i].id != QuantityId::Temperature) {
      EXPECT_EQ(q[i].units[0].factor, 1);
    }
  }
  EXPECT_EQ(quantity(QuantityId::Volume).units[0].caption, "(Cu.m) ");  // with its blank
  EXPECT_EQ(quantity(QuantityId::Energy).units[4].caption, "kj");
  EXPECT_EQ(quantity(QuantityId::Energy).units[4].label, "Kj");
}

// Every unit of every quantity against the published value of its factor: NIST Special
// Publication 811 (2008), Appendix B, and the exact definitions it lists. Each factor is
// the number of base units in one of the unit, written here from those tables (to seven
// significant digits or more where it is not exact), independently of how the program works it out.
struct Published {
  QuantityId q;
  std::size_t unit;
  double baseUnits;  // base units in one of `unit`
};

const Published kPublished[] = {
    {QuantityId::Length, 1, 0.01},
    {QuantityId::Length, 2, 0.001},
    {QuantityId::Length, 3, 0.3048},
    {QuantityId::Length, 4, 0.0254},
    {QuantityId::Area, 1, 1e-4},
    {QuantityId::Area, 2, 0.09290304},
    {QuantityId::Area, 3, 6.4516e-4},
    {QuantityId::Volume, 1, 0.001},
    {QuantityId::Volume, 2, 3.785412e-3},
    {QuantityId::Volume, 3, 2.831685e-2},
    {QuantityId::Mass, 1, 1000},
    {QuantityId::Mass, 2, 0.45359237},
    {QuantityId::Mass, 3, 0.06479891},
    {QuantityId::Velocity, 1, 1 / 60.0},
    {QuantityId::Velocity, 2, 5.08e-3},
    {QuantityId::Velocity, 3, 0.3048},
    {QuantityId::Density, 1, 16.01846},
    {QuantityId::Density, 2, 27679.9047},
    {QuantityId::Density, 3, 119.8264},
    {QuantityId::VolumeFlow, 1, 3.6},
    {QuantityId::VolumeFlow, 2, 1.699011},
    {QuantityId::VolumeFlow, 3, 0.2271247},
    // Pressure in standard atmospheres of 101325 Pa.
    {QuantityId::Pressure, 1, 2989.067 / 101325},  // foot of water, conventional
    {QuantityId::Pressure, 2, 3386.389 / 101325},  // inch of mercury, conventional
    {QuantityId::Pressure, 3, 133.3224 / 101325},  // millimetre of mercury, conventional
    {QuantityId::Pressure, 4, 6894.757 / 101325},  // pound-force per square inch
    {QuantityId::Pressure, 5, 100000.0 / 101325},  // bar
    {QuantityId::Pressure, 6, 98066.5 / 101325},   // kilogram-force per square centimetre
    // Energy in International Table Btu of 1055.05585262 J (exact).
    {QuantityId::Energy, 1, 4186.8 / 1055.05585262},            // kilocalorie (IT)
    {QuantityId::Energy, 2, 3.6e6 / 1055.05585262},             // kilowatt hour
    {QuantityId::Energy, 3, 745.69987 * 3600 / 1055.05585262},  // horsepower hour (550 ft.lbf/s)
    {QuantityId::Energy, 4, 1000 / 1055.05585262},              // kilojoule
    // Btu/(h.ft2.F) is 5.678263 W/(m2.K); a kcal/(h.m2.C) is 4186.8/3600 W/(m2.K).
    {QuantityId::HeatTransfer, 1, 1.163 / 5.678263},
    {QuantityId::HeatTransfer, 2, 1 / 5.678263},
    // Power in watts.
    {QuantityId::Power, 1, 1000},
    {QuantityId::Power, 2, 0.2930711},  // Btu (IT) per hour
    {QuantityId::Power, 3, 1.163},      // kilocalorie (IT) per hour
    {QuantityId::Power, 4, 3516.853},   // ton of refrigeration (12 000 Btu/h)
    {QuantityId::Power, 5, 9809.50},    // horsepower (boiler)
};

std::string shown(double x) { return common::generalText(RoundX(x)).str(); }

TEST(Conversion, EveryUnitFollowsThePublishedFactor) {
  for (const Published& p : kPublished) {
    const auto& unit = quantity(p.q).units[p.unit];
    SCOPED_TRACE(std::string(quantity(p.q).caption) + " " + std::string(unit.caption));
    // One of the unit in base units, and one base unit in the unit.
    EXPECT_EQ(cells(p.q, p.unit, "1")[0], shown(p.baseUnits));
    EXPECT_EQ(cells(p.q, 0, "1")[p.unit], shown(1 / p.baseUnits));
    // A large value shows the factor to more digits: 1000 of the unit.
    EXPECT_EQ(cells(p.q, p.unit, "1000")[0], shown(1000 * p.baseUnits));
  }
}

}  // namespace
}  // namespace tools
