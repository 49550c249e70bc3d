// Display fields that the unit and wall cursors compute for every row they fetch and
// never store: the floor name of a unit row (`NameT`) and the state name, orientation
// or roof type name, shown area and shown U-value of a wall row (`Nnjedar`, `Ngjedar`,
// `Mmasa`, `Z_z`).
//
// The names are the shared vocabulary of rows/wall_codes.h and common::floorName; these
// functions only decide which name and which stored value a row shows. An empty stored
// value reads as 0 (an empty `Jedare` as ""), as the cursors read empty fields.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rows/building_rows.h"

namespace store {

// `NameT` of a unit row: the floor name of `Tabage` ("همكف" for 0, "51" beyond 50).
std::string NameT(double tabage);

struct WallDisplay {
  std::string_view Nnjedar;  // empty when the state has no name
  std::string_view Ngjedar;  // empty when the code has no name
  // The area shown, rounded to a whole number (halves to even); empty when it does not
  // fit a 32-bit field (no stored area of a real building comes near).
  std::optional<std::int32_t> Mmasa;
  double Z_z = 0;  // the U-value shown
};

// The wall row's display fields. A roof (`Jedare` exactly the roof caption, no blanks)
// gets its roof type name; a false ceiling (roof type 1) shows `Masa2` and `Z_2`, every
// other row `Masa1` and `Z_1`. A floor (kind 4) gets the floor state names.
WallDisplay wallDisplay(const calc::WallRow& row);

}  // namespace store
