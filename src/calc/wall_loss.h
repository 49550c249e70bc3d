// Heat loss of one wall row (wall, window, door, roof or floor) and the texts
// of its booklet line.
//
// Temperatures: Ti is the space's `Ti_` as stored; To is the row's `To_` and Tw
// the row's `Ti_`, each rounded to a whole number (halves to even).
//   false ceiling (roof of effective type 1): two surfaces in series, room side
//     C1 = Masa1*Z_1 at Tw, far side C2 = Masa2*Z_2 at To; the void settles at
//     Tv = (Tw*C1 + To*C2) / (C1 + C2) and the loss is C1 * (Tw - Tv);
//   floor on the ground: 0.6 * perimeter (Masa2) * (Ti - To) + 0.05 * `A_` * (Ti - `Tg`);
//   floor off the ground: Masa1 * Z_1 * (Ti - To);
//   every other row: Masa1 * Z_1 * (Ti - To) * `ZaribJ`.
// A row whose area text is "0" (an area of 0) loses nothing and prints no loss.
//
// The result holds numbers only (its texts are made on demand, so a run over a
// million walls writes no text) and points at its input row (for `Jedare` and
// the codes) and views static names; it must not outlive the row. No allocation.
// Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "common/number_text.h"
#include "rows/building_rows.h"
#include "rows/wall_codes.h"

namespace calc {

struct WallResult {
  const WallRow* row = nullptr;    // the input row
  int Dv_gJedar = 0;               // effective orientation or roof type
  bool hasU = true;                // false for a floor on the ground: the line shows no U-value
  double ZaribJ = 1.0;             // orientation factor
  double loss = 0;                 // Btu/h, after the zero-area rule
  double area = 0;                 // sq.ft as the line shows it (`Masa2` for a false ceiling of state 1)
  double u = 0;                    // U-value as the line shows it (`Z_2` for a false ceiling)
  double dt = 0;                   // F, the whole-number difference the line shows
  std::optional<double> voidTemp;  // false ceilings only, F

  // Texts of the booklet line, made from the numbers above when asked for, so
  // that a run over a large project formats nothing.
  common::NumberText areaText() const { return common::generalText(area); }
  // Empty without a U-value.
  common::NumberText uText() const { return hasU ? common::generalText(u) : common::NumberText(); }
  // Whole number, trailing minus when negative.
  common::NumberText dtText() const { return common::wholeTextTrailingMinus(dt); }
  // Whole number, trailing minus; empty for a zero area (only 0 and -0 read "0").
  common::NumberText lossText() const {
    return area == 0 ? common::NumberText() : common::wholeTextTrailingMinus(loss);
  }

  // State name; empty for a state without a name.
  std::string_view Nnjedar() const { return stateName(wholeCode(row->Id_jedar), row->Id_njedar); }
  // Orientation or roof type name; empty for a code without a name.
  std::string_view Ngjedar() const { return orientationName(row->Jedare, Dv_gJedar); }
};

// Evaluates one wall row of `space` under the run's rotation.
WallResult evaluateWall(const WallRow& wall, const SpaceRow& space, const ProjectRow& project,
                        const RotationMap& rotation);
// The result points at its row: a temporary row would leave it dangling.
WallResult evaluateWall(WallRow&&, const SpaceRow&, const ProjectRow&, const RotationMap&) = delete;

}  // namespace calc
