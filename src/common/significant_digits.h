// The fifteen significant digits the program shows of a number: the one decimal
// reading that rounding (what counts as a half) and number text (the shortest
// form) both start from. Pure; any thread.
#pragma once

#include <charconv>
#include <cmath>

namespace common {

inline constexpr int kSignificantDigits = 15;

struct SignificantDigits {
  char digits[kSignificantDigits];  // '0'-'9', correctly rounded, trailing zeros kept
  int exponent = 0;                 // decimal exponent of digits[0]
};

// X must be finite and not zero; its sign is ignored.
inline SignificantDigits significantDigits(double x) {
  // d.dddddddddddddde[+-]xx
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, kSignificantDigits - 1);
  SignificantDigits out;
  int n = 0;
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.digits[n++] = *p;
  std::from_chars(p + 1 + (p[1] == '+'), res.ptr, out.exponent);
  return out;
}

}  // namespace common
