// Rounding with halves to the even neighbour, shared by every calculation and
// report of the program.
//
// What counts as a half: a binary double rarely holds a decimal half exactly
// (2.675 is stored as 2.67499999999999982...). The program shows numbers with
// 15 significant digits, and the engineer reads and types them that way, so a
// value is judged by its 15-significant-digit decimal text: 2.675 is a half and
// goes to 2.68, 2.665 goes to 2.66, and a value whose text is 2.67499999999999
// goes down. The result is the double nearest to the rounded decimal, so its
// shortest text is the rounded decimal itself ("2.68", never "2.6800000000000002").
//
// Pure functions, no state; safe from any thread.
#pragma once

namespace common {

// Rounds x to `decimals` places after the point (0 to 15), halves to even.
// Rounding at a place beyond the 15th significant digit returns x unchanged;
// NaN and infinities come back unchanged; a zero result is always +0.
double roundHalfEven(double x, int decimals = 0);

// The program's display rounding: 100 or more to a whole number, 1 to below 100
// to 2 decimals, anything below 1 (negatives included) to 3 decimals.
double RoundX(double x);

namespace detail {
// The decimal-text path of roundHalfEven without its fast paths; exposed so a
// test can check that the fast paths agree with it.
double roundHalfEvenByText(double x, int decimals);
}  // namespace detail

}  // namespace common
