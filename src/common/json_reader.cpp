/*
 * Parses JSON text into a tree of JsonValue nodes and gives checked access to them. parseJson runs
 * nlohmann-json's event parser with a TreeBuilder as its handler: an opening bracket pushes a
 * Frame, finished values gather in the top Frame, and a closing bracket pops it and hands the
 * built node to the Frame beneath. A handler that returns false stops the parse, and the text it
 * left in problem_ becomes the JsonError. The typed accessors test kind_ before they touch a
 * field, since only the field for that kind is filled.
 */
#include "common/json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/utf8.h"

namespace common {

JsonValue JsonValue::boolean(bool b) {
  JsonValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = b;
  return v;
}

// The text is stored unconverted and unchecked; asDouble and asInt convert it anew on each call.
JsonValue JsonValue::number(std::string text) {
  JsonValue v;
  v.kind_ = Kind::Number;
  v.text_ = std::move(text);
  return v;
}

JsonValue JsonValue::string(std::string utf8) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(utf8);
  return v;
}

JsonValue JsonValue::array(std::vector<JsonValue> items) {
  JsonValue v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

JsonValue JsonValue::object(std::vector<Member> members) {
  JsonValue v;
  v.kind_ = Kind::Object;
  v.members_ = std::move(members);
  return v;
}

const char* JsonValue::kindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
  // when a new Kind is not handled.
  return "?";
}

namespace {

[[noreturn]] void wrongKind(JsonValue::Kind want, JsonValue::Kind have) {
  throw JsonError(std::string("expected ") + JsonValue::kindName(want) + ", found " + JsonValue::kindName(have));
}

}  // namespace

bool JsonValue::asBool() const {
  if (kind_ != Kind::Bool) wrongKind(Kind::Bool, kind_);
  return bool_;
}

double JsonValue::asDouble() const {
  if (kind_ != Kind::Number) wrongKind(Kind::Number, kind_);
  // strtod leaves errno alone on success, so an old ERANGE would otherwise be taken for this
  // call's.
  errno = 0;
  double d = std::strtod(text_.c_str(), nullptr);
  // ERANGE can mean underflow as well as overflow. Overflow returns a huge value of either sign
  // and is refused; a result near zero, as for 1e-400, passes.
  if (errno == ERANGE && (d > 1 || d < -1)) throw JsonError("number out of range: " + text_);
  return d;
}

bool JsonValue::isInteger() const {
  if (kind_ != Kind::Number) return false;
  // Judged by the spelling, so 1.0 and 1e2 are not integers though their values are whole.
  if (text_.find_first_of(".eE") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  // Called only for its range check: 99999999999999999999 sets ERANGE and is refused,
  // 9223372036854775807 still fits.
  std::strtoll(text_.c_str(), &end, 10);
  return errno != ERANGE;
}

std::int64_t JsonValue::asInt() const {
  if (kind_ != Kind::Number) wrongKind(Kind::Number, kind_);
  if (!isInteger()) throw JsonError("expected a whole number, found " + text_);
  return std::strtoll(text_.c_str(), nullptr, 10);
}

const std::string& JsonValue::numberText() const {
  if (kind_ != Kind::Number) wrongKind(Kind::Number, kind_);
  return text_;
}

const std::string& JsonValue::asString() const {
  if (kind_ != Kind::String) wrongKind(Kind::String, kind_);
  return text_;
}

const std::vector<JsonValue>& JsonValue::items() const {
  if (kind_ != Kind::Array) wrongKind(Kind::Array, kind_);
  return items_;
}

const std::vector<JsonValue::Member>& JsonValue::members() const {
  if (kind_ != Kind::Object) wrongKind(Kind::Object, kind_);
  return members_;
}

// Scans in document order and returns the first match. The pointer leads into members_, so it
// holds only while this value lives unchanged.
const JsonValue* JsonValue::find(std::string_view name) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const Member& m : members_)
    if (m.first == name) return &m.second;
  return nullptr;
}

namespace {

// Counts open containers: the 200th still opens, the 201st is refused. A JsonValue holds its
// children in vectors, so destroying a tree recurses once per level, and this bound limits that
// too.
constexpr std::size_t kMaxDepth = 200;

// Builds our tree from the library's parse events. The library checks the grammar,
// the escapes and the UTF-8; this adds what it leaves to its caller: a member name
// that appears twice is refused, integers keep their exact value as text, and nesting
// is bounded.
class TreeBuilder {
 public:
  using json = nlohmann::json;

  // Keeps a view, not a copy: the text must outlive the builder, since parse_error goes back to it
  // for the position.
  explicit TreeBuilder(std::string_view text) : text_(text) {}

  // Moves the tree out, so call it once, after a successful parse.
  JsonValue take() { return std::move(root_); }
  const std::string& problem() const { return problem_; }

  bool null() { return add(JsonValue()); }
  bool boolean(bool b) { return add(JsonValue::boolean(b)); }
  // The text is made anew from the value, so -0 is kept as 0.
  bool number_integer(json::number_integer_t n) { return add(JsonValue::number(std::to_string(n))); }
  bool number_unsigned(json::number_unsigned_t n) { return add(JsonValue::number(std::to_string(n))); }
  // The library hands over the number as written (also an integer too long for 64 bits).
  bool number_float(json::number_float_t, const std::string& written) { return add(JsonValue::number(written)); }
  bool string(std::string& s) { return add(JsonValue::string(std::move(s))); }
  bool binary(json::binary_t&) { return add(JsonValue()); }  // not produced by JSON text

  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool key(std::string& name) {
    // The parser reports a name only inside an object, so there is a top Frame. Names arrive with
    // their escapes decoded, so two spellings of one name count as a repetition.
    Frame& f = frames_.back();
    for (const auto& m : f.members)
      if (m.first == name) {
        problem_ = "member \"" + name + "\" appears twice in " + path();
        return false;
      }
    f.key = std::move(name);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // POSITION counts the bytes read, the offending one included.
    const auto at = utf8::positionOf(text_, position > 0 ? position - 1 : 0);
    std::string what = e.what();
    if (auto column = what.find("column "); column != std::string::npos) {
      if (auto colon = what.find(": ", column); colon != std::string::npos) what.erase(0, colon + 2);
    }
    problem_ = "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + what;
    return false;
  }

 private:
  // One open container: an object uses members and key, an array uses items.
  struct Frame {
    bool object = false;
    std::vector<JsonValue> items;
    std::vector<JsonValue::Member> members;
    std::string key;  // of the member whose value comes next
  };

  bool open(bool object) {
    if (frames_.size() >= kMaxDepth) {
      problem_ = "nesting too deep in " + path();
      return false;
    }
    frames_.push_back(Frame{object, {}, {}, {}});
    return true;
  }

  bool close() {
    // Moved out before pop_back destroys it. The pop must come before add, which then sees the
    // parent as the top Frame, or no Frame when this was the outermost container.
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    return add(f.object ? JsonValue::object(std::move(f.members)) : JsonValue::array(std::move(f.items)));
  }

  bool add(JsonValue v) {
    if (frames_.empty()) {
      root_ = std::move(v);
    } else if (Frame& f = frames_.back(); f.object) {
      // This leaves key moved-from; the next key() sets it again before another value can arrive.
      f.members.emplace_back(std::move(f.key), std::move(v));
    } else {
      f.items.push_back(std::move(v));
    }
    return true;
  }

  // Where the parser is, as a reader would name it: the document, then member names
  // and array positions ("the document.fields[2]").
  std::string path() const {
    // For a name repeated in the second object of "fields", the outer Frame gives ".fields", the
    // array with one finished item gives "[1]", and the innermost object adds nothing. The count
    // of finished items is the index of the one being read.
    std::string out = "the document";
    for (const Frame& f : frames_) {
      if (&f == &frames_.back() && f.object) break;  // the member being named
      out += f.object ? "." + f.key : "[" + std::to_string(f.items.size()) + "]";
    }
    return out;
  }

  std::string_view text_;
  std::vector<Frame> frames_;
  JsonValue root_;
  std::string problem_;
};

}  // namespace

JsonValue parseJson(std::string_view text) {
  TreeBuilder builder(text);
  // False means a syntax error or a refusal by key or open, each of which sets problem_ first.
  // Text after the document, as in "[1] 2", is a syntax error too.
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
    throw JsonError(builder.problem().empty() ? "not a JSON document" : builder.problem());
  }
  return builder.take();
}

}  // namespace common
