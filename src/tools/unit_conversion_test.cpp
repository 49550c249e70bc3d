#include "tools/unit_conversion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_parse.h"

namespace tools {
namespace {

using Cells = std::vector<std::string>;

Cells cells(QuantityId q, std::size_t unit, std::string_view text) {
  auto out = convert(q, unit, text);
  EXPECT_TRUE(out.has_value());
  return out.value_or(Cells{});
}

TEST(ConversionRoundX, ThresholdsAndHalves) {
  const struct { double x, rounded; } cases[] = {
      {500, 500},          {500.5, 500},       {501.5, 502},       {12345.678, 12346},
      {499.95, 500},       {499.94, 499.9},    {3.25, 3.2},        {3.35, 3.4},
      {1, 1},              {0.99999, 1},       {0.995, 1},         {0.125, 0.12},
      {0.135, 0.14},       {0.1, 0.1},         {0.0999, 0.1},   {0.01, 0.01},
      {0.012345, 0.012},  {0.0012345, 0.0012}, {0.00012345, 0.00012},
      {0.000012345, 0.000012}, {0.0000125, 0.000012}, {0.0000135, 0.000014},
      {0, 0},              {-3.28137841, -3.281378}, {-1000.5, -1000.5},
      {-0.0000005, 0},     {-0.0000015, -0.000002},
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
    testing::Values(
        Typed{QuantityId::Length, 0, "1", {"1", "100", "3.3", "39.4"}},
        // The others come from the rounded metre value 0.3, not from 0.30475.
        Typed{QuantityId::Length, 2, "1", {"0.3", "30", "1", "11.8"}},
        Typed{QuantityId::Length, 3, "12", {"0.3", "30", "0.98", "12"}},
        Typed{QuantityId::Area, 0, "1", {"1", "10000", "10.8", "1550"}},
        Typed{QuantityId::Volume, 0, "1", {"1", "1000", "264.2", "35.3"}},
        Typed{QuantityId::Volume, 2, "100", {"0.38", "380", "100", "13.4"}},
        Typed{QuantityId::Mass, 0, "1", {"1", "0.001", "2.2", "15.4"}},
        Typed{QuantityId::Mass, 1, "2", {"2000", "2", "4410", "30874"}},
        Typed{QuantityId::Velocity, 0, "1", {"1", "59.9", "196.9", "3.3"}},
        Typed{QuantityId::Density, 0, "1000", {"1000", "62.4", "0.036", "8.3"}},
        Typed{QuantityId::VolumeFlow, 3, "100", {"22.7", "6.3", "13.4", "100"}},
        Typed{QuantityId::Pressure, 0, "1",
              {"1", "33.9", "29.9", "760", "14.7", "1", "1"}},
        Typed{QuantityId::Energy, 2, "1", {"3412", "860", "1", "1.3", "3600"}},
        Typed{QuantityId::HeatTransfer, 0, "1", {"1", "4.9", "5.7"}},
        // Tiny and negative results keep six decimals; below 0.0001 the general format
        // writes an exponent.
        Typed{QuantityId::Length, 1, "0.001", {"1E-5", "0.001", "3.3E-5", "0.00039"}},
        Typed{QuantityId::Length, 0, "-1", {"-1", "-100", "-3.281378", "-39.373179"}},
        // Text as typed stays in the input cell.
        Typed{QuantityId::Length, 0, "1.50", {"1.50", "150", "4.9", "59.1"}}));

TEST(Conversion, TemperatureFromCelsius) {
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "100"), (Cells{"100", "212", "373.2", "672"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "0"), (Cells{"0", "32", "273.2", "491.7"}));
  // With input C a negative result keeps its leading minus.
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-40"), (Cells{"-40", "-40", "233.2", "419.7"}));
  EXPECT_EQ(cells(QuantityId::Temperature, 0, "-300"),
            (Cells{"-300", "-508", "-26.85", "-48.33"}));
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
  const struct { const char* caption; const char* panel; const char* box; std::size_t units; } expected[] = {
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
  EXPECT_EQ(quantity(QuantityId::Length).units[2].factor, 0.30475);
  EXPECT_EQ(quantity(QuantityId::Area).units[2].factor, 0.30475 * 0.30475);
  EXPECT_EQ(quantity(QuantityId::Pressure).units[5].factor, 0.98022);
  EXPECT_EQ(quantity(QuantityId::VolumeFlow).units[1].factor, 3.59999);
}

}  // namespace
}  // namespace tools
