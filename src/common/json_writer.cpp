/*
 * Turns a series of calls into JSON text on a stream, holding no document in memory. stack_ has
 * one Level per open container; its empty flag tells whether a comma is needed, and keyDue whether
 * an object waits for a name or a value. Values and new containers first pass through beforeValue,
 * which settles the separator, except that inside an object key has already written it. Misuse is
 * thrown before the call writes anything or changes state.
 */
#include "common/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/utf8.h"

namespace common {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  // The loop header has no step: each branch moves i itself, by one byte or by a whole UTF-8
  // sequence. The continue statements go on with this loop, while the default's break leaves only
  // the switch.
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
      ++i;
      continue;
    }
    // Length 0 is taken as an invalid byte: one U+FFFD is written and one byte skipped, so the cut
    // sequence E2 82 gives two of them.
    const std::size_t n = utf8::sequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  out += '"';
  return out;
}

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  if (value == 0) return "0";  // also for -0
  char buffer[64];
  // to_chars writes no ending NUL, so result.ptr marks the end. The shortest form of a double
  // needs about 24 characters at most, well within the buffer.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

JsonWriter::JsonWriter(std::ostream& out, bool pretty) : out_(out), pretty_(pretty) {}

void JsonWriter::newLine(std::size_t depth) {
  out_ << '\n';
  for (std::size_t i = 0; i < depth; ++i) out_ << "  ";
}

void JsonWriter::beforeValue() {
  if (stack_.empty()) {
    if (wroteTop_) throw std::logic_error("JSON: a second top-level value");
    wroteTop_ = true;
    return;
  }
  Level& level = stack_.back();
  // key has already written the comma, the name and the colon, so here the turn only passes back
  // to the next key.
  if (level.object) {
    if (level.keyDue) throw std::logic_error("JSON: a value where a key is due");
    level.keyDue = true;
    return;
  }
  if (!level.empty) out_ << ',';
  if (level.oneLine) {
    if (!level.empty && pretty_) out_ << ' ';
  } else if (pretty_) {
    newLine(stack_.size());
  }
  level.empty = false;
}

void JsonWriter::key(std::string_view name) {
  if (stack_.empty() || !stack_.back().object || !stack_.back().keyDue)
    throw std::logic_error("JSON: a key outside an object or where a value is due");
  Level& level = stack_.back();
  if (!level.empty) out_ << ',';
  if (level.oneLine) {
    if (!level.empty && pretty_) out_ << ' ';
  } else if (pretty_) {
    newLine(stack_.size());
  }
  level.empty = false;
  level.keyDue = false;
  out_ << jsonString(name) << (pretty_ ? ": " : ":");
}

void JsonWriter::begin(bool object, bool oneLine) {
  beforeValue();
  // A container inside a one-line one is one-line too, whatever the caller asked. This must be
  // worked out before the push, while back() is still the parent.
  const bool inline_ = oneLine || !pretty_ || (!stack_.empty() && stack_.back().oneLine);
  stack_.push_back(Level{object, inline_});
  out_ << (object ? '{' : '[');
}

void JsonWriter::end(bool object) {
  if (stack_.empty() || stack_.back().object != object) throw std::logic_error("JSON: unbalanced end");
  if (object && !stack_.back().keyDue) throw std::logic_error("JSON: a key without a value");
  // Copied because pop_back destroys it. After the pop, stack_.size() is the parent's depth, so
  // the closing bracket lines up with the line that opened the container; an empty one closes at
  // once, as {} or [].
  const Level level = stack_.back();
  stack_.pop_back();
  if (!level.oneLine && pretty_ && !level.empty) newLine(stack_.size());
  out_ << (object ? '}' : ']');
  if (stack_.empty() && pretty_) out_ << '\n';
}

void JsonWriter::beginObject(bool oneLine) { begin(true, oneLine); }
void JsonWriter::endObject() { end(true); }
void JsonWriter::beginArray(bool oneLine) { begin(false, oneLine); }
void JsonWriter::endArray() { end(false); }

void JsonWriter::value(std::string_view text) {
  beforeValue();
  out_ << jsonString(text);
}

// A string literal converts to bool more readily than to string_view; the const char* overload in
// the header keeps literals from landing here.
void JsonWriter::value(bool b) {
  beforeValue();
  out_ << (b ? "true" : "false");
}

void JsonWriter::value(std::int64_t n) {
  beforeValue();
  out_ << n;
}

void JsonWriter::value(double d) {
  beforeValue();
  out_ << jsonNumber(d);
}

void JsonWriter::null() {
  beforeValue();
  out_ << "null";
}

// The text is not checked. Its spelling survives, so -12.50 keeps the last zero that a double
// would lose.
void JsonWriter::rawNumber(std::string_view text) {
  beforeValue();
  out_ << text;
}

}  // namespace common
