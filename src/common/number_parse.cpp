/*
 * Converts typed text to numbers and reports failures as ConversionError. For reals, parseFloat
 * trims trailing blanks, checks the shape and lets from_chars compute the value; toFloat turns its
 * nullopt into an exception. toInteger reads the digits itself. The box readers build on these two
 * and rethrow a failure through failBox, which keeps the message but puts in the text as typed and
 * the caption.
 */
#include "common/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace common {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only the space character goes; a trailing tab or new line stays and makes the conversion fail.
std::string_view trimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Here typed() is the text converted, an added "0" included; failBox replaces it for the box
// readers.
[[noreturn]] void failFloat(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid floating point value", std::string(text));
}

[[noreturn]] void failInteger(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value", std::string(text), {}, true);
}

// E told of the box: its caption, and the text as typed (without the "0" put in front).
[[noreturn]] void failBox(const ConversionError& e, std::string_view typed, std::string_view box) {
  throw ConversionError(e.what(), std::string(typed), std::string(box), e.wholeNumber());
}

// Checks the shape of a number text; from_chars alone accepts "inf", "nan" and
// hexadecimal forms that the program must refuse.
bool isNumberShape(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while a lone point or sign
  // fails.
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent needs a digit of its own: "1e5" passes, "1e" and "1e+" do not.
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> parseFloat(std::string_view text) {
  std::string_view s = trimTrailingBlanks(text);
  if (!isNumberShape(s)) return std::nullopt;
  bool negative = false;
  // from_chars refuses a leading plus, so the sign is taken off here and applied at the end. The
  // shape check has ensured that s is not empty.
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  double value = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow to zero is harmless; overflow is not a usable number.
    const auto e = s.find_first_of("eE");
    // "1e-400" has a minus after its e and reads as 0; "1e400" has none and gives nullopt.
    const bool tiny = e != std::string_view::npos && s.size() > e + 1 && s[e + 1] == '-';
    if (!tiny) return std::nullopt;
    value = 0;
  } else if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double toFloat(std::string_view text) {
  const std::optional<double> value = parseFloat(text);
  if (!value) failFloat(text);
  return *value;
}

int toInteger(std::string_view text) {
  std::string_view s = trimTrailingBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Empty text, blanks alone and a lone sign end here.
  if (i == s.size()) failInteger(text);
  long long value = 0;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) failInteger(text);
    value = value * 10 + (s[i] - '0');
    // One more than the int maximum is let through because "-2147483648" needs it; the check after
    // the loop refuses 2147483648 without the minus. Stopping here also keeps value from
    // overflowing long long, however many digits follow.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) failInteger(text);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) failInteger(text);
  return static_cast<int>(value);
}

double readNumber(std::string_view boxText, std::string_view box) {
  try {
    // An empty box becomes "0", and "12" becomes "012", still 12; "-2" becomes "0-2", which the
    // shape check refuses.
    return toFloat("0" + std::string(boxText));
  } catch (const ConversionError& e) {
    failBox(e, boxText, box);
  }
}

int readWholeNumber(std::string_view boxText, std::string_view box) {
  try {
    return toInteger("0" + std::string(boxText));
  } catch (const ConversionError& e) {
    // failBox never returns, so the function needs no return after the catch.
    failBox(e, boxText, box);
  }
}

double readFieldNumber(std::string_view boxText, std::string_view box) {
  try {
    // Only a text of no characters counts as empty; a box of blanks goes to toFloat and fails.
    return boxText.empty() ? 0 : toFloat(boxText);
  } catch (const ConversionError& e) {
    failBox(e, boxText, box);
  }
}

}  // namespace common
