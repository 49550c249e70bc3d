// The window and door type table: type codes 1 to 13 with their captions and
// U-values. Codes 1 to 3 are windows, 4 to 13 doors. A project stores the
// chosen codes (`W_K`, `W_D`, `D_K`, `D_D`); page 1 offers the table and the
// booklet prints the caption of a stored code. Constant data; any thread.
#pragma once

#include <array>
#include <string_view>

namespace calc {

struct WindowDoorType {
  int code;
  std::string_view caption;
  std::string_view uValue;  // the text written into a U-value box
};

extern const std::array<WindowDoorType, 13> kWindowDoorTypes;

// The type of a stored code (a float holding a whole number), or null for a
// code outside 1..13.
const WindowDoorType* windowDoorType(double code);

}  // namespace calc
