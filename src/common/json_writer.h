// A small streaming JSON writer (RFC 8259) for the command line's output.
//
// What: values are written as they come; the writer adds commas, colons and, when
// pretty, new lines and indentation. A container begun with oneLine = true is written
// on one line with everything inside it. Strings are escaped (quote, backslash, control
// characters; invalid UTF-8 becomes U+FFFD); doubles are written in the shortest form
// that reads back to the same double, and NaN or infinity (which JSON lacks) as null.
// Misuse (a value where a key is due, unbalanced ends) throws std::logic_error.
//
// Who: one writer per stream, one thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// TEXT as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);
// VALUE as a JSON number (shortest round-trip form); "null" for NaN and infinities.
std::string jsonNumber(double value);

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out, bool pretty = true);

  void beginObject(bool oneLine = false);
  void endObject();
  void beginArray(bool oneLine = false);
  void endArray();
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(bool b);
  void value(std::int64_t n);
  void value(int n) { value(static_cast<std::int64_t>(n)); }
  void value(double d);
  void null();
  // A number already in valid JSON form (e.g. an exact decimal text), written as is.
  void rawNumber(std::string_view text);

  // True when every container begun has been ended.
  bool complete() const { return stack_.empty() && wroteTop_; }

 private:
  struct Level {
    bool object;
    bool oneLine;
    bool empty = true;
    bool keyDue = true;  // objects: a key comes next
  };
  void beforeValue();
  void newLine(std::size_t depth);
  void begin(bool object, bool oneLine);
  void end(bool object);

  std::ostream& out_;
  bool pretty_;
  bool wroteTop_ = false;
  std::vector<Level> stack_;
};

}  // namespace common
