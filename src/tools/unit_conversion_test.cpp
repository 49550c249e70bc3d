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

TEST(ConversionRoundX, ThresholdsAndHalves) {
  const struct {
    double x, rounded;
  } cases[] = {
      {500, 500},
      {500.5, 500},
      {501.5, 502},
      {12345.678, 12346},
      {499.95, 500},
      {499.94, 499.9},
      {3.25, 3.2},
      {3.35, 3.4},
      {1, 1},
      {0.99999, 1},
      {0.995, 1},
      {0.125, 0.12},
      {0.135, 0.14},
      {0.1, 0.1},
      {0.0999, 0.1},
      {0.01, 0.01},
      {0.012345, 0.012},
      {0.0012345, 0.0012},
      {0.00012345, 0.00012},
      {0.000012345, 0.000012},
      {0.0000125, 0.000012},
      {0.0000135, 0.000014},
      {0, 0},
      {-3.28137841, -3.281378},
      {-1000.5, -1000.5},
      {-0.0000005, 0},
      {-0.0000015, -0.000002},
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

TEST_P(Conversion, CellsShowRoundedValues) {
  EXPECT_EQ(cells(GetParam().q, GetParam().unit, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, Conversion,
    testing::Values(Typed{QuantityId::Length, 0, "1", {"1", "100", "3.3", "39.4"}},
                    // The others come from the rounded metre value 0.3, not from 0.3048.
                    Typed{QuantityId::Length, 2, "1", {"0.3", "30", "1", "11.8"}},
                    Typed{QuantityId::Length, 3, "12", {"0.3", "30", "0.98", "12"}},
                    Typed{QuantityId::Area, 0, "1", {"1", "10000", "10.8", "1550"}},
                    Typed{QuantityId::Volume, 0, "1", {"1", "1000", "264.2", "35.3"}},
                    Typed{QuantityId::Volume, 2, "100", {"0.38", "380", "100", "13.4"}},
                    Typed{QuantityId::Mass, 0, "1", {"1", "0.001", "2.2", "15.4"}},
                    Typed{QuantityId::Mass, 1, "2", {"2000", "2", "4409", "30865"}},
                    Typed{QuantityId::Velocity, 0, "1", {"1", "60", "196.9", "3.3"}},
                    Typed{QuantityId::Density, 0, "1000", {"1000", "62.4", "0.036", "8.3"}},
                    Typed{QuantityId::VolumeFlow, 3, "100", {"22.7", "6.3", "13.4", "100"}},
                    Typed{QuantityId::Pressure, 0, "1", {"1", "33.9", "29.9", "760", "14.7", "1", "1"}},
                    // 100 bar is 98.69 atm (the old factor 0.98022 made it 98.0).
                    Typed{QuantityId::Pressure, 5, "100", {"98.7", "3346", "2953", "75012", "1450", "100", "102"}},
                    Typed{QuantityId::Energy, 2, "1", {"3412", "860", "1", "1.3", "3600"}},
                    Typed{QuantityId::HeatTransfer, 0, "1", {"1", "4.9", "5.7"}},
                    // Tiny and negative results keep six decimals; below 0.0001 the general format
                    // writes an exponent.
                    Typed{QuantityId::Length, 1, "0.001", {"1E-5", "0.001", "3.3E-5", "0.00039"}},
                    Typed{QuantityId::Length, 0, "-1", {"-1", "-100", "-3.28084", "-39.370079"}},
                    // Text as typed stays in the input cell.
                    Typed{QuantityId::Length, 0, "1.50", {"1.50", "150", "4.9", "59.1"}}));

TEST(Conversion, TemperatureFromCelsius) {
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "100"), (Cells{"100", "212", "373.2", "672"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "0"), (Cells{"0", "32", "273.2", "491.7"}));
  // With input C a negative result keeps its leading minus.
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-40"), (Cells{"-40", "-40", "233.2", "419.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-300"), (Cells{"-300", "-508", "-26.85", "-48.33"}));
}

TEST(Conversion, TemperatureFromOtherScalesUsesTrailingMinus) {
  // 14 F is -10 C, shown right to left as "10-".
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "14"), (Cells{"10-", "14", "263.2", "473.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "-40"), (Cells{"40-", "-40", "233.2", "419.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 1, "212"), (Cells{"100", "212", "373.2", "672"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 2, "0"), (Cells{"273.15-", "459.67-", "0", "0"}));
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
  EXPECT_THROW(convert(QuantityId::Length, 4, "1"), std::out_of_range);
  EXPECT_NO_THROW(convert(QuantityId::Pressure, 6, "1"));
  EXPECT_THROW(convert(QuantityId::HeatTransfer, 3, "1"), std::out_of_range);
}

TEST(Quantities, ButtonsPanelsAndUnits) {
  const auto q = quantities();
  ASSERT_EQ(q.size(), 11u);
  const struct {
    const char* caption;
    const char* panel;
    const char* box;
    std::size_t units;
  } expected[] = {
      {"طول", "tol", "Et", 4},         {"سطح", "sath", "Es", 4},
      {"حجم", "hajm", "Eh1", 4},       {"جرم", "jerm", "Ej1", 4},
      {"سرعت", "sorat", "Es1", 4},     {"چگالي", "shegali", "Esh1", 4},
      {"دبي حجمي", "debe", "Edb1", 4}, {"فشار", "feshar", "Ef1", 7},
      {"انرژي", "Enerje", "Ee1", 5},   {"هدايت حرارتي", "hedayat", "Ehe1", 3},
      {"دما", "dama", "Ed1", 4},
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
    {QuantityId::Length, 2, 0.3048},
    {QuantityId::Length, 3, 0.0254},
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
