// The units conversion table: eleven quantities (length, area, volume, mass, velocity,
// density, volume flow, pressure, energy, heat-transfer coefficient, temperature), each
// with its units, and the recomputation of every unit's cell when the input changes.
//
// Each quantity but temperature has a base unit (its first) and per unit a factor: the
// number of base units in one of that unit, worked out from exact definitions and the
// NIST conversion factors (a foot is 0.3048 m, a bar 0.986923 atm). Cells show values
// rounded by this window's own RoundX, in the general number format.
// Pure functions; the window keeps the selection and the cells.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class QuantityId {
  Length,
  Area,
  Volume,
  Mass,
  Velocity,
  Density,
  VolumeFlow,
  Pressure,
  Energy,
  HeatTransfer,
  Temperature,
};

struct Unit {
  std::string_view caption;  // the unit button's caption
  std::string_view label;    // what the input label shows when the unit is chosen
  double factor;             // base units per one of this unit (unused for temperature)
};

struct Quantity {
  QuantityId id;
  std::string_view caption;   // the quantity button's caption
  std::string_view panel;     // the quantity's panel (tol, sath, ...)
  std::string_view inputBox;  // its input box (Et, Es, ...)
  std::span<const Unit> units;
};

// The eleven quantities in button order (length first, temperature last).
std::span<const Quantity> quantities();
const Quantity& quantity(QuantityId id);

// This window's rounding: 500 or more to a whole number; 1 to below 500 one decimal;
// 0.1 to below 1 two; 0.01.. three; 0.001.. four; 0.0001.. five; below 0.0001 (zero and
// every negative value included) six. Halves go to the even neighbour.
double RoundX(double x);

// The texts of every unit's cell, in unit order, after the input box of `quantity`
// changed to `inputText` with input unit `inputUnit` (0 = the first unit).
// - An empty text changes nothing: returns nullopt (the cells keep what they show).
// - The input unit's cell shows the text as typed.
// - Base input: every other cell is RoundX(x / factor).
// - Other input: the base cell is RoundX(x * factor), every remaining cell RoundX(b /
//   factor) with b read back from the base cell's text (the already rounded value).
// - Temperature (C base): C -> F, K, R; F, K, R -> C rounded first, then the others from
//   it. With input F, K or R a negative cell is written as digits followed by "-".
// Throws common::ConversionError when the text is not a number (a lone "-" or "."),
// std::out_of_range for a unit the quantity does not have.
std::optional<std::vector<std::string>> convert(QuantityId quantity, std::size_t inputUnit, std::string_view inputText);

}  // namespace tools
