#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/rounding.h"
#include "common/significant_digits.h"

namespace common {

class NumberTextBuilder {
 public:
  void put(char c) {
    if (t_.len_ < sizeof t_.buf_) t_.buf_[t_.len_++] = c;
  }
  void put(std::string_view s) {
    for (char c : s) put(c);
  }
  NumberText take() { return t_; }

 private:
  NumberText t_;
};

NumberText::NumberText(std::string_view text) {
  len_ = static_cast<unsigned char>(std::min(text.size(), sizeof buf_));
  std::memcpy(buf_, text.data(), len_);
}

namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Fast path for the common case, a value with few decimals in fixed notation:
// the smallest k for which some whole m gives m / 10^k == |x| exactly (both
// correctly rounded doubles) names the decimal m * 10^-k; with m below 10^15 it
// has at most 15 digits and lies far closer to x than the 15-digit spacing, so
// it is the 15-digit text of x, and the smallest k leaves no trailing zeros.
bool putFixedFast(NumberTextBuilder& out, double x) {
  const double a = std::fabs(x);
  if (!(a >= 1e-4 && a < 1e15)) return false;
  for (int k = (a == std::trunc(a)) ? 0 : 1; k <= 8; ++k) {
    const double scaled = a * kPow10[k];
    if (scaled >= 1e15) return false;
    const double m = std::nearbyint(scaled);
    if (m / kPow10[k] != a) continue;
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(m));
    const int n = static_cast<int>(res.ptr - digits);
    if (x < 0) out.put('-');
    if (n <= k) {
      out.put("0.");
      for (int i = n; i < k; ++i) out.put('0');
      out.put(std::string_view(digits, n));
    } else {
      out.put(std::string_view(digits, n - k));
      if (k > 0) {
        out.put('.');
        out.put(std::string_view(digits + n - k, k));
      }
    }
    return true;
  }
  return false;
}

void putGeneral(NumberTextBuilder& out, double x) {
  if (std::isnan(x)) return out.put("NAN");
  if (std::isinf(x)) return out.put(x < 0 ? "-INF" : "INF");
  if (x == 0) return out.put('0');
  if (putFixedFast(out, x)) return;

  const SignificantDigits sd = significantDigits(x);
  const char* digits = sd.digits;
  const int exponent = sd.exponent;
  int n = kSignificantDigits;
  while (n > 1 && digits[n - 1] == '0') --n;  // shortest form

  if (x < 0) out.put('-');
  if (exponent >= -4 && exponent <= 14) {
    if (exponent < 0) {
      out.put("0.");
      for (int i = -1; i > exponent; --i) out.put('0');
      for (int i = 0; i < n; ++i) out.put(digits[i]);
    } else {
      for (int i = 0; i <= exponent; ++i) out.put(i < n ? digits[i] : '0');
      if (n > exponent + 1) {
        out.put('.');
        for (int i = exponent + 1; i < n; ++i) out.put(digits[i]);
      }
    }
    return;
  }
  out.put(digits[0]);
  if (n > 1) {
    out.put('.');
    for (int i = 1; i < n; ++i) out.put(digits[i]);
  }
  out.put('E');
  char ebuf[8];
  auto e = std::to_chars(ebuf, ebuf + sizeof ebuf, exponent);
  out.put(std::string_view(ebuf, e.ptr - ebuf));
}

NumberText withTrailingMinus(double x) {
  NumberTextBuilder out;
  if (x < 0) {
    putGeneral(out, -x);
    out.put('-');
  } else {
    putGeneral(out, x);
  }
  return out.take();
}

}  // namespace

NumberText generalText(double x) {
  NumberTextBuilder out;
  putGeneral(out, x);
  return out.take();
}

NumberText wholeText(double x) { return generalText(roundHalfEven(x, 0)); }

NumberText wholeTextTrailingMinus(double x) { return withTrailingMinus(roundHalfEven(x, 0)); }

NumberText generalTextTrailingMinus(double x) { return withTrailingMinus(x); }

std::string trailingMinus(std::string_view text) {
  const auto pos = text.find('-');
  if (pos == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, pos));
  out += text.substr(pos + 1);
  out += '-';
  return out;
}

std::string leadingMinus(std::string_view text) {
  const auto pos = text.find('-');
  if (pos == std::string_view::npos) return std::string(text);
  std::string out = "-";
  out += text.substr(0, pos);
  out += text.substr(pos + 1);
  return out;
}

}  // namespace common
