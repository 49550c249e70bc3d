// The window and door type table of page 1: type codes 1 to 13 with their captions and
// U-values. Codes 1-3 are window types, 4-13 door types. A project stores the chosen
// code in W_K, W_D (windows) and D_K, D_D (doors); 0 or empty means none was chosen.
// The booklet prints the caption of a stored code, so this table is shared data.
#pragma once

#include <span>
#include <string_view>

namespace calc {

struct WindowDoorType {
  int code;                     // 1..13, the number of the type button
  std::string_view caption;     // the button's caption
  std::string_view uValueText;  // the text written into the U-value box ("1.23")
  double uValue;                // Btu/sq.ft F h
};

// The thirteen types in code order.
std::span<const WindowDoorType> windowDoorTypes();

// The type of a code, or nullptr for any code outside 1..13 (0: none chosen).
const WindowDoorType* windowDoorType(int code);

bool isWindowType(int code);  // 1..3
bool isDoorType(int code);    // 4..13

// The type choosers serve four cases: 1 outside window (Win_K, W_K), 2 inside window
// (Win_D, W_D), 3 outside door (DOR_K, D_K), 4 inside door (DOR_D, D_D).
struct ChooserCase {
  int chooserCase;
  std::string_view uValueField;
  std::string_view codeField;
};

// The fields of a chooser case, or nullptr outside 1..4.
const ChooserCase* chooserCase(int chooserCase);

// Window buttons act only in cases 1 and 2, door buttons only in cases 3 and 4.
bool chooserAccepts(int chooserCase, int code);

}  // namespace calc
