// Numbers as the program writes them: the general format (shortest text of up
// to 15 significant digits, no digit grouping), whole-number texts, and the
// trailing-minus display used in right-to-left boxes and report cells.
//
// General format: fixed notation ("1234.5", "0.0001", "-3") for values whose
// decimal exponent lies in -4..14; outside that range (below 0.0001 or from
// 1e15 on) the mantissa and exponent ("1E-5", "1.5E15", "2E-7"). Zero, negative
// zero included, is "0"; NaN is "NAN", infinities "INF" and "-INF".
//
// Texts are built in a fixed buffer (NumberText) so a calculation can make
// millions of them without touching the heap. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// A short text held by value (at most 23 bytes, enough for any number text).
class NumberText {
 public:
  NumberText() = default;
  explicit NumberText(std::string_view text);
  std::string_view view() const { return {buf_, len_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return len_ == 0; }
  std::size_t size() const { return len_; }
  friend bool operator==(const NumberText& a, const NumberText& b) { return a.view() == b.view(); }
  friend bool operator==(const NumberText& a, std::string_view b) { return a.view() == b; }

 private:
  friend class NumberTextBuilder;
  char buf_[23] = {};
  unsigned char len_ = 0;
};

// General format of x (see above).
NumberText generalText(double x);

// x rounded to a whole number (halves to even) in general format; a negative
// value keeps its leading minus ("-120").
NumberText wholeText(double x);

// x rounded to a whole number (halves to even); a negative value is written as
// its digits followed by "-" ("120-"), as right-to-left cells show it.
NumberText wholeTextTrailingMinus(double x);

// General format of x with the trailing-minus display when negative ("5.5-").
NumberText generalTextTrailingMinus(double x);

// Display form of a typed or stored text: when it holds a "-", the first "-"
// is removed and one "-" is appended ("-5" -> "5-"). Other texts are unchanged.
std::string trailingMinus(std::string_view text);

// Stored form of a displayed text: when it holds a "-", the first "-" is
// removed and one "-" is put in front ("5-" -> "-5"). Other texts are unchanged.
std::string leadingMinus(std::string_view text);

}  // namespace common
