// The units conversion table: twelve quantities (length, area, volume, mass, velocity,
// density, volume flow, pressure, energy, heat-transfer coefficient, temperature and
// power), each with its units, and the recomputation of every unit's cell when the
// input changes.
//
// Each quantity but temperature has a base unit (its first) and per unit a factor: the
// number of base units in one of that unit, worked out from exact definitions and the
// NIST conversion factors (a foot is 0.3048 m, a bar 0.986923 atm). Every cell is worked
// out from the typed value itself (never from another cell's rounded text) and shown to
// four significant figures or more by this window's own RoundX, in the general number
// format. Pure functions; the window keeps the selection and the cells.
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
  Power,  // added after the others, so the first eleven keep their places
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

// The twelve quantities in button order (length first, then as QuantityId lists them).
std::span<const Quantity> quantities();
const Quantity& quantity(QuantityId id);

// This window's rounding: four significant figures, never fewer whole digits than the
// value has. 1000 or more (in size) to a whole number; 100 to below 1000 one decimal; 10..
// two; 1.. three; 0.1.. four; and so on, one more decimal for each tenfold smaller
// value. Negative values by their size; zero, NaN and infinities as they are. Halves go
// to the even neighbour.
double RoundX(double x);

// The texts of every unit's cell, in unit order, after the input box of `quantity`
// changed to `inputText` with input unit `inputUnit` (0 = the first unit).
// - An empty text changes nothing: returns nullopt (the cells keep what they show).
// - The input unit's cell shows the text as typed.
// - Every other cell is RoundX(x * input factor / its factor), x being the typed number:
//   no cell is worked out from another's rounded value.
// - Temperature: every scale from the typed one through the exact offsets (273.15 K,
//   459.67 R, 32 F) and the ratio 5/9. With input F, K or R a negative cell is written
//   as digits followed by "-".
// Throws common::ConversionError when the text is not a number (a lone "-" or "."),
// std::out_of_range for a unit the quantity does not have.
std::optional<std::vector<std::string>> convert(QuantityId quantity, std::size_t inputUnit, std::string_view inputText);

}  // namespace tools
