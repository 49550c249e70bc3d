/*
 * Converts between code points and UTF-8 bytes, and counts or cuts text by character. One strict
 * decoder, next, decides what is well formed; sequenceLength and valid take their answers from it.
 * The functions length, prefix and positionOf only skip continuation bytes, so they give an answer
 * for malformed text too.
 */
#include "common/utf8.h"

namespace common::utf8 {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool isScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

void append(std::string& out, char32_t c) {
  // Replaced before the size is chosen, so U+FFFD itself goes through the three-byte branch and
  // comes out as EF BF BD.
  if (!isScalar(c)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encode(char32_t c) {
  std::string out;
  append(out, c);
  return out;
}

long next(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return -1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t extra;
  char32_t c;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return -1;
  }
  // The last byte needed is at pos + extra, so this keeps the loop inside the text: E2 80 alone
  // has size 2 and extra 2, and 0 + 2 >= 2 refuses it.
  if (pos + extra >= text.size()) return -1;
  for (std::size_t i = 1; i <= extra; ++i) {
    if (!isContinuation(byte(pos + i))) return -1;
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // Indexed by extra: the smallest value that needs that many continuation bytes. C0 AF decodes to
  // 0x2F, below 0x80, and is refused.
  static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kShortest[extra] || !isScalar(c)) return -1;
  pos += extra + 1;
  return static_cast<long>(c);
}

std::size_t sequenceLength(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  return next(text, end) < 0 ? 0 : end - pos;
}

bool valid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (next(text, pos) < 0) return false;
  return true;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (char ch : text)
    if (!isContinuation(static_cast<unsigned char>(ch))) ++count;
  return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Tested before counting, so the cut falls where the next character starts and the last kept
    // character retains its continuation bytes.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

Position positionOf(std::string_view text, std::size_t offset) {
  Position at;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else if (!isContinuation(static_cast<unsigned char>(text[i]))) {
      ++at.column;
    }
  }
  return at;
}

}  // namespace common::utf8
