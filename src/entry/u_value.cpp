/*
 * Works out the U-value of a layered wall, roof or floor from a fixed table of materials. Box
 * texts become thicknesses in layerThicknesses, and UValue multiplies each by the resistance at
 * the same index, adds the surface resistance of the calculator case and inverts the sum. The
 * index is the only link between boxes, thicknesses and materials, so the order of the table must
 * match the order of the boxes.
 */
#include "entry/u_value.h"

#include <stdexcept>

#include "common/number_parse.h"
#include "common/rounding.h"

namespace entry {

namespace {

// Captions as the right-to-left labels show them: the parentheses of Edit2 and the
// colon of Edit9 read correctly only in that direction.
constexpr std::array<Material, kMaterialCount> kMaterials{{
    {"Edit1", ":آجر معمولي", 0.2},
    {"Edit2", ":(آجر نما (روكار", 0.11},
    {"Edit3", ":آجر مجوف", 0.24},
    {"Edit4", ":بلوك سيماني", 0.17},
    {"Edit5", ":اندود گچ", 0.28},
    {"Edit6", ":اندود سيمان", 0.2},
    {"Edit7", ":ملات سيمان", 0.2},
    {"Edit8", ":بتن سنگين", 0.2},
    {"Edit9", "بتن سبك:", 0.6},
    {"Edit10", ":كاشي لعابي", 0.18},
    {"Edit11", ":سراميك", 0.18},
    {"Edit12", ":آسفالت سبك", 0.12},
    {"Edit13", ":آسفالت سنگين", 0.44},
    {"Edit14", ":چوب سخت", 0.49},
    {"Edit15", ":چوب نرم", 0.62},
    {"Edit16", ":كفپوش", 0.05},
    {"Edit17", ":پشم شيشه", 2.5},
    {"Edit18", ":قيرگوني با ايزوگام", 0.05},
    {"Edit19", ":پوكه سقف", 0.6},
    {"Edit20", ":طاق ضربي", 0.8},
    {"Edit21", ":شن خشك", 0.37},
    {"Edit22", ":اندود زير گچ", 0.22},
    {"Edit23", ":سنگ طبيعي", 0.09},
    {"Edit24", ":تيرچه بلوك 20", 2.72},
    {"Edit25", ":ورق موجدار آزبست", 0.08},
    {"Edit26", ":ورق موجدار گالوانيزه", 0.002},
    {"Edit27", ":آهن", 0.003},
    {"Edit28", ":نئوپان", 0.68},
}};

// Case 1 is at index 0, hence the subtraction in surfaceResistance.
constexpr std::array<double, 5> kSurfaceResistance{0.85, 1.36, 0.78, 1.22, 1.4};

}  // namespace

std::span<const Material> materials() { return kMaterials; }

double surfaceResistance(int calculatorCase) {
  if (calculatorCase < 1 || calculatorCase > 5) {
    throw std::invalid_argument("calculator case must be 1 to 5, not " + std::to_string(calculatorCase));
  }
  return kSurfaceResistance[static_cast<std::size_t>(calculatorCase - 1)];
}

// The case is checked first, so a bad one throws even when no layer was entered. Example: case 2
// with 1 inch of the material at index 23 gives 1.1 / (2.72 + 1.36) = 0.2696, answered as 0.27.
double UValue(int calculatorCase, std::span<const double> thicknesses) {
  const double surface = surfaceResistance(calculatorCase);
  if (thicknesses.size() > kMaterialCount) {
    throw std::invalid_argument("at most 28 layer thicknesses");
  }
  double layers = 0;
  for (std::size_t i = 0; i < thicknesses.size(); ++i) {
    // Skipping negative thicknesses keeps the sum from falling below 0, so the divisor further
    // down is always positive.
    if (thicknesses[i] > 0) layers += thicknesses[i] * kMaterials[i].resistancePerInch;
  }
  // No layer at all means nothing was entered, not a bare surface film.
  if (layers == 0) return 0;
  return common::roundHalfEven(1.1 / (layers + surface), 3);
}

std::array<double, kMaterialCount> layerThicknesses(std::span<const std::string> boxTexts) {
  // Starts at zero, so materials without a text count as not entered; texts beyond the 28th are
  // ignored.
  std::array<double, kMaterialCount> out{};
  for (std::size_t i = 0; i < boxTexts.size() && i < kMaterialCount; ++i) {
    std::string_view caption = kMaterials[i].caption;  // named without its colon
    if (caption.starts_with(':')) caption.remove_prefix(1);
    out[i] = common::readNumber(boxTexts[i], caption);
  }
  return out;
}

}  // namespace entry
