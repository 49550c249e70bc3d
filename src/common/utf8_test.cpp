/*
 * Checks the UTF-8 functions against hand-written byte sequences. One table drives the decoder,
 * the length, the validity check and the encoder together, so they have to agree on what is well
 * formed. The other tests cover replacement of invalid code points, walking and cutting a
 * mixed-width text, and line and column positions.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace common::utf8 {
namespace {

struct Sequence {
  // Read up to its terminating NUL, so a case cannot contain a zero byte.
  const char* bytes;
  long character;  // -1: not a well-formed sequence
  const char* why;
};

TEST(Utf8, DecodesWellFormedSequencesAndRefusesTheRest) {
  const Sequence cases[] = {
      {"A", 'A', "ASCII"},
      {"\xD9\xBE", 0x067E, "two bytes (peh)"},
      {"\xE2\x80\x8C", 0x200C, "three bytes (ZWNJ)"},
      {"\xF0\x9F\x98\x80", 0x1F600, "four bytes"},
      {"\xDF\xBF", 0x7FF, "last two-byte value"},
      {"\xEF\xBF\xBF", 0xFFFF, "last three-byte value"},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, "last scalar value"},
      {"\x80", -1, "stray continuation byte"},
      {"\xC0\xAF", -1, "overlong slash"},
      {"\xE0\x80\xAF", -1, "overlong in three bytes"},
      {"\xED\xA0\x80", -1, "surrogate"},
      {"\xF4\x90\x80\x80", -1, "past U+10FFFF"},
      {"\xD9", -1, "cut short at the end"},
      {"\xE2\x80", -1, "cut short after two of three"},
      {"\xD9\x41", -1, "continuation missing"},
      {"\xF8\x88\x80\x80\x80", -1, "five-byte form"},
  };
  for (const Sequence& c : cases) {
    const std::string_view text(c.bytes);
    std::size_t pos = 0;
    EXPECT_EQ(next(text, pos), c.character) << c.why;
    // A refused sequence must leave pos where it was; an accepted one must use up the whole text,
    // so each well-formed case holds exactly one character.
    EXPECT_EQ(pos, c.character < 0 ? 0 : text.size()) << c.why;
    EXPECT_EQ(sequenceLength(text, 0), c.character < 0 ? 0 : text.size()) << c.why;
    EXPECT_EQ(valid(text), c.character >= 0) << c.why;
    // Only accepted cases make the round trip: -1 cast to char32_t is no scalar value and would
    // encode as U+FFFD.
    if (c.character >= 0) {
      EXPECT_EQ(encode(static_cast<char32_t>(c.character)), text) << c.why;
    }
  }
}

TEST(Utf8, EncodesOnlyScalarValues) {
  EXPECT_EQ(encode(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(encode(0x110000), "\xEF\xBF\xBD");
  std::string out = "x";
  append(out, 0x0645);
  EXPECT_EQ(out, "x\xD9\x85");
}

TEST(Utf8, WalksATextCharacterByCharacter) {
  // The hex escape before the final z ends there because z is not a hex digit; a letter from a to
  // f would be absorbed into it.
  const std::string text = "a\xD9\xBE\xE2\x80\x8C\xF0\x9F\x98\x80z";  // a, peh, ZWNJ, emoji, z
  std::size_t pos = 0;
  std::u32string seen;
  while (pos < text.size()) seen += static_cast<char32_t>(next(text, pos));
  EXPECT_EQ(seen, U"a\u067E\u200C\U0001F600z");
  EXPECT_EQ(length(text), 5u);
  EXPECT_EQ(prefix(text, 0), "");
  EXPECT_EQ(prefix(text, 2), "a\xD9\xBE");
  EXPECT_EQ(prefix(text, 4), "a\xD9\xBE\xE2\x80\x8C\xF0\x9F\x98\x80");
  EXPECT_EQ(prefix(text, 9), text);
  EXPECT_FALSE(valid("ok\xFF"));
}

TEST(Utf8, PositionsCountLinesAndCharacters) {
  const std::string text = "{\n  \"\xD9\xBE\xD9\xBE\": x";
  // The x is 10 bytes but only 8 characters into its line, so counting bytes would give column 11
  // instead of 9.
  const auto at = positionOf(text, text.find('x'));
  EXPECT_EQ(at.line, 2u);
  EXPECT_EQ(at.column, 9u);  // two blanks, quote, two letters, quote, colon, blank
  EXPECT_EQ(positionOf(text, 0).column, 1u);
}

}  // namespace
}  // namespace common::utf8
