// The layered-material U-value calculator: the U-value (Btu/sq.ft F h) of a wall, roof
// or floor from the thicknesses, in inches, of up to 28 building materials.
//
// A calculator case (1..5) fixes the surface resistance added to the layers:
//   1 outside wall 0.85, 2 inside wall 1.36, 3 outside roof 0.78,
//   4 inside roof / suspended outside roof 1.22, 5 floor off the ground 1.4.
// Pure functions; the window reads its boxes and calls these.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace entry {

inline constexpr std::size_t kMaterialCount = 28;

struct Material {
  std::string_view box;      // thickness box, Edit1..Edit28
  std::string_view caption;  // caption beside the box
  double resistancePerInch;  // h sq.ft F / Btu per inch
};

// The 28 materials in box order.
std::span<const Material> materials();

// Surface resistance of a calculator case; throws std::invalid_argument outside 1..5.
double surfaceResistance(int calculatorCase);

// The U-value as the calculator answers it: S = sum of thickness x resistance over the
// layers thicker than 0; 0 when S is 0 (no layers), else 1.1 / (S + surface resistance),
// rounded to three decimals with halves to even. thicknesses[i] belongs to material i;
// fewer than 28 leave the rest empty. Throws std::invalid_argument for a case outside
// 1..5 or more than 28 thicknesses.
double UValue(int calculatorCase, std::span<const double> thicknesses);

// The thickness boxes' texts read as numbers ("0" put in front, so an empty box is 0).
// Throws common::ConversionError for a text that is not a number ("1..5").
std::array<double, kMaterialCount> layerThicknesses(std::span<const std::string> boxTexts);

}  // namespace entry
