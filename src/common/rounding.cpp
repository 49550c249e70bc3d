#include "common/rounding.h"

#include <cmath>

#include "common/significant_digits.h"

namespace common {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kDigits = kSignificantDigits;

double positiveZero(double r) { return r == 0 ? 0.0 : r; }

}  // namespace

namespace detail {

double roundHalfEvenByText(double x, int decimals) {
  if (!std::isfinite(x) || x == 0) return positiveZero(x);
  const SignificantDigits sd = significantDigits(x);
  const char* digits = sd.digits;
  const int exponent = sd.exponent;

  // Digits with a place value of 10^-decimals or more are kept.
  const int kept = exponent + 1 + decimals;
  if (kept >= kDigits) return x;  // nothing finer than the text to round away
  if (kept < 0) return 0.0;       // below a half of the last kept place

  long long mantissa = 0;
  for (int i = 0; i < kept; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
  // Compare the dropped digits with exactly one half.
  int cmp = digits[kept] < '5' ? -1 : digits[kept] > '5' ? 1 : 0;
  for (int i = kept + 1; cmp == 0 && i < kDigits; ++i)
    if (digits[i] != '0') cmp = 1;
  if (cmp > 0 || (cmp == 0 && (mantissa & 1))) ++mantissa;

  const double r = static_cast<double>(mantissa) / kPow10[decimals];
  return positiveZero(x < 0 ? -r : r);
}

}  // namespace detail

double roundHalfEven(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kDigits) decimals = kDigits;
  if (!std::isfinite(x)) return x;
  if (x == std::trunc(x)) return positiveZero(x);  // whole numbers stay as they are
  // Fast path: when the scaled value is clearly away from a half, the nearest
  // whole number is the one the decimal text gives; the margin is far wider
  // than the error of the scaling and of a 15-digit text.
  const double scaled = x * kPow10[decimals];
  const double a = std::fabs(scaled);
  if (a < 1e12) {
    const double frac = a - std::floor(a);
    if (std::fabs(frac - 0.5) > 1e-9 + a * 1e-13) {
      const double r = std::nearbyint(scaled) / kPow10[decimals];
      return positiveZero(r);
    }
  }
  return detail::roundHalfEvenByText(x, decimals);
}

double RoundX(double x) {
  if (x >= 100) return roundHalfEven(x, 0);
  if (x >= 1) return roundHalfEven(x, 2);
  return roundHalfEven(x, 3);
}

}  // namespace common
