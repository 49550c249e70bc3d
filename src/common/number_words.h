// Persian words for small whole numbers: the count words of the booklet's
// title (0 to 50) and the floor names (-5 to 50). Compound numbers from 21 to
// 49 carry a zero-width non-joiner (U+200C) between the tens word and "و", so
// the conjunction is written apart from the tens word.
//
// Texts are UTF-8. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The count n as a Persian word for 0 to 50 (0 is "همكف"); any other count in
// digits ("51", "-1").
std::string numberWords(long long n);

// Name of a floor number: the value rounded to a whole number (halves to even)
// names floors -5 to 50 ("همكف" for 0, "منهاي يك" for -1); any other value is
// its own general-format text ("51", "-6", "51.5"). A missing floor number is 0.
std::string floorName(double tabage);

// The zero-width non-joiner in UTF-8.
inline constexpr std::string_view kZeroWidthNonJoiner = "\xE2\x80\x8C";

}  // namespace common
