// A small, strict JSON reader (RFC 8259) for the command line's schema and row files.
//
// What: parseJson turns a whole document into a JsonValue tree. Objects keep their
// members in document order; a repeated member name is an error (a row naming a field
// twice is a mistake, not a choice). Strings are returned as UTF-8; input that is not
// valid UTF-8 is refused. Numbers keep their text so an integer is read exactly. The
// grammar is checked by nlohmann-json; this file adds the tree and those three rules.
//
// Who: pure functions, any thread. Errors throw JsonError: "line L, column C: ..." for
// text that is not JSON, and the member's place ("the document.fields[2]") for a name
// given twice or nesting deeper than allowed.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;  // null
  static JsonValue boolean(bool b);
  static JsonValue number(std::string text);  // TEXT is a valid JSON number
  static JsonValue string(std::string utf8);
  static JsonValue array(std::vector<JsonValue> items);
  static JsonValue object(std::vector<Member> members);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  // Accessors throw JsonError when the value is of another kind.
  bool asBool() const;
  double asDouble() const;
  // True when the number is written without fraction or exponent and fits 64 bits.
  bool isInteger() const;
  std::int64_t asInt() const;             // throws unless isInteger()
  const std::string& numberText() const;  // the number as written
  const std::string& asString() const;
  const std::vector<JsonValue>& items() const;
  const std::vector<Member>& members() const;
  // Member by exact name; nullptr when absent (or when this is not an object).
  const JsonValue* find(std::string_view name) const;

  static const char* kindName(Kind kind);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::string text_;  // string value or number text
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
};

// Parses a whole JSON document (surrounding white space allowed, nothing else after it).
// Nesting deeper than 200 levels is refused.
JsonValue parseJson(std::string_view text);

}  // namespace common
