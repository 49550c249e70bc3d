/*
 * Keeps two constant tables, the window and door types and the chooser cases, and answers lookups
 * by code. The lookups check the range first and then index directly, so a row's position must
 * stay its code minus 1. Returned pointers and spans refer to static storage and stay valid for
 * the whole run.
 */
#include "calc/window_door_types.h"

#include <array>

namespace calc {

namespace {

// Caption 5 has two blanks before its last word, as the button shows it.
constexpr std::array<WindowDoorType, 13> kTypes{{
    {1, "پنجره تك شيشه اي معمولي", "1.23", 1.23},
    {2, "پنجره با دو لايه شيشه با فاصله 0/5 اينچ", "0.65", 0.65},
    {3, "پنجره با سه لايه شيشه با فاصله 0/5 اينچ", "0.36", 0.36},
    {4, "درب تمام چوبي به ضخامت يك اينچ", "0.7", 0.7},
    {5, "درب تمام چوبي به ضخامت دو  اينچ", "0.45", 0.45},
    {6, "درب چوبي با كتيبه شيشه اي", "0.75", 0.75},
    {7, "درب تمام شيشه اي با قاب چوبي", "0.95", 0.95},
    {8, "درب تمام فلزي", "1.2", 1.2},
    {9, "درب فلزي با كتيبه شيشه اي", "1.15", 1.15},
    {10, "درب تمام شيشه اي با قاب فلزي", "1.05", 1.05},
    {11, "درب ورودي راهرو(تمام چوبي)", "0.3", 0.3},
    {12, "درب ورودي راهرو(نيمه شيشه اي)", "0.45", 0.45},
    {13, "درب ورودي راهرو(تمام شيشه اي)", "0.6", 0.6},
}};

// Rows stay in case order, because chooserCase takes case c from position c - 1.
constexpr std::array<ChooserCase, 4> kCases{{
    {1, "Win_K", "W_K"},
    {2, "Win_D", "W_D"},
    {3, "DOR_K", "D_K"},
    {4, "DOR_D", "D_D"},
}};

}  // namespace

std::span<const WindowDoorType> windowDoorTypes() { return kTypes; }

const WindowDoorType* windowDoorType(int code) {
  if (code < 1 || code > static_cast<int>(kTypes.size())) return nullptr;
  // Code 12 reads element 11; the check above keeps 0 and 14 from indexing outside the table.
  return &kTypes[static_cast<std::size_t>(code - 1)];
}

bool isWindowType(int code) { return code >= 1 && code <= 3; }
bool isDoorType(int code) { return code >= 4 && code <= 13; }

const ChooserCase* chooserCase(int c) {
  if (c < 1 || c > 4) return nullptr;
  return &kCases[static_cast<std::size_t>(c - 1)];
}

// An unknown case accepts nothing, and a known case still refuses codes outside its own range,
// such as 14 in case 3.
bool chooserAccepts(int c, int code) {
  if (c == 1 || c == 2) return isWindowType(code);
  if (c == 3 || c == 4) return isDoorType(code);
  return false;
}

}  // namespace calc
