// UTF-8, the program's own text form: encoding one character, decoding one, checking
// and counting. Everything that turns code points into bytes or walks a text character
// by character uses these, from the table engine's code pages up to the JSON files.
//
// Who: pure functions, any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common::utf8 {

// Appends C as UTF-8. C must be a Unicode scalar value (not a surrogate, at most
// U+10FFFF); anything else appends U+FFFD.
void append(std::string& out, char32_t c);
std::string encode(char32_t c);

// Length in bytes of the well-formed sequence that starts at TEXT[POS]; 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate,
// a value past U+10FFFF, or a sequence cut short by the end of TEXT).
std::size_t sequenceLength(std::string_view text, std::size_t pos);

// The character at TEXT[POS], with POS moved past it; -1 (POS unchanged) when the
// bytes there are not a well-formed sequence.
long next(std::string_view text, std::size_t& pos);

// Whether the whole of TEXT is well-formed UTF-8.
bool valid(std::string_view text);

// How many characters TEXT holds: the bytes that are not continuation bytes (so a
// malformed text counts as its lead bytes do).
std::size_t length(std::string_view text);

// The first COUNT characters of TEXT (all of it when shorter), cut at a character
// start as length() counts them.
std::string_view prefix(std::string_view text, std::size_t count);

// The character's place in an offset: 1-based line and column of byte OFFSET of TEXT,
// counting characters, for messages that point into a file.
struct Position {
  std::size_t line = 1;
  std::size_t column = 1;
};
Position positionOf(std::string_view text, std::size_t offset);

}  // namespace common::utf8
