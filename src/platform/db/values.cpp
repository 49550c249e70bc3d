/*
 * Converts values between null, logical, number, text and bytes, fits them to a field's type and
 * puts them in order. The switches work on the variant's index: 0 null, 1 logical, 2 integer, 3
 * double, 4 text, then bytes, so a change in the order of pdx::Value's alternatives must be
 * matched here. Texts become numbers through parseNumber; toFieldType builds on the plain readers
 * and adds the empty-text rule and the range checks. compareValues ranks the kinds first and looks
 * at contents only within one rank. A failed conversion throws Error of kind Convert, and nothing
 * is remembered between calls.
 */
#include "platform/db/values.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/utf8.h"
#include "platform/db/error.h"

namespace db {

namespace {

// Not "quoted": with <iomanip> in sight (through <filesystem>, say) a call with a
// std::string would find std::quoted by argument-dependent lookup instead.
std::string inQuotes(std::string_view what) { return "'" + std::string(what) + "'"; }

// Trims spaces and tabs only; a line break stays part of the text. The result points into the
// caller's characters and must not outlive them.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A text read as a number (blanks around it allowed); false when it is not one.
bool parseNumber(std::string_view text, double& out) {
  const std::optional<double> value = common::parseFloat(trimBlanks(text));
  // On failure out keeps the value it had.
  if (!value) return false;
  out = *value;
  return true;
}

std::int64_t roundToInteger(double d, std::string_view what) {
  double r = std::nearbyint(d);  // default rounding mode: halves to even
  // Written as a negated test so that NaN, which fails both comparisons, is rejected as well.
  // 9.2e18 lies just below 2^63 (about 9.223e18), so the cast below stays within what an int64 can
  // hold.
  if (!(r >= -9.2e18 && r <= 9.2e18))
    throw Error(ErrorKind::Convert, numberText(d) + " is out of range for " + inQuotes(what));
  return static_cast<std::int64_t>(r);
}

// Logicals, integers and doubles share one rank, so compareValues weighs them by value: true, 1
// and 1.0 are equal. Values of different ranks are never converted: the text "5" sorts after the
// number 9.
int typeRank(const pdx::Value& v) {
  switch (v.index()) {
    case 0:
      return 0;  // null
    case 1:
    case 2:
    case 3:
      return 1;  // logical and numbers
    case 4:
      return 2;  // text
    default:
      return 3;  // bytes
  }
}

// Only for values of rank 1 (see typeRank): for null, text or bytes the last std::get throws
// std::bad_variant_access.
double numeric(const pdx::Value& v) {
  if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::get<double>(v);
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string numberText(double x) { return common::generalText(x).str(); }

double toFloat(const pdx::Value& v, std::string_view what) {
  switch (v.index()) {
    case 0:
      return 0;
    case 1:
    case 2:
    case 3:
      return numeric(v);
    case 4: {
      double d = 0;
      const std::string& s = std::get<std::string>(v);
      if (!parseNumber(s, d))
        throw Error(ErrorKind::Convert, inQuotes(s) + " is not a valid number (" + inQuotes(what) + ")");
      return d;
    }
    default:
      throw Error(ErrorKind::Convert, inQuotes(what) + " holds bytes, not a number");
  }
}

std::int64_t toInteger(const pdx::Value& v, std::string_view what) {
  // An integer is returned as it is, without passing through double, so values above 2^53 keep
  // their last digits.
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto s = std::get_if<std::string>(&v)) {
    double d = 0;
    // A text must be whole already: "3.0" gives 3 and "3.5" throws, while the double 3.5 reaches
    // the last line and is rounded to 4.
    if (!parseNumber(*s, d) || d != std::floor(d))
      throw Error(ErrorKind::Convert, inQuotes(*s) + " is not a valid whole number (" + inQuotes(what) + ")");
    return roundToInteger(d, what);
  }
  return roundToInteger(toFloat(v, what), what);
}

std::string toText(const pdx::Value& v) {
  switch (v.index()) {
    case 0:
      return {};
    case 1:
      return std::get<bool>(v) ? "True" : "False";
    case 2:
      return std::to_string(std::get<std::int64_t>(v));
    case 3:
      return numberText(std::get<double>(v));
    case 4:
      return std::get<std::string>(v);
    default: {
      // The bytes are copied one for one; no code page is applied.
      const auto& data = std::get<pdx::Bytes>(v).data;
      return std::string(data.begin(), data.end());
    }
  }
}

bool toBoolean(const pdx::Value& v, std::string_view what) {
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (pdx::isNull(v)) return false;
  if (auto s = std::get_if<std::string>(&v)) {
    // Lower-casing lets the "True" and "False" that toText writes be read back. Digits are not
    // among the accepted words, so the text "1" throws although the number 1 reads as true.
    std::string t = lowerAscii(trimBlanks(*s));
    if (t == "true" || t == "t" || t == "yes" || t == "y") return true;
    if (t == "false" || t == "f" || t == "no" || t == "n") return false;
    throw Error(ErrorKind::Convert, inQuotes(*s) + " is not a valid logical value (" + inQuotes(what) + ")");
  }
  return toFloat(v, what) != 0;
}

pdx::Value toFieldType(const pdx::FieldDef& field, const pdx::Value& v) {
  using T = pdx::FieldType;
  if (pdx::isNull(v)) return v;
  // An empty text means "no value" for every field that is not itself a text.
  bool textField = field.type == T::Alpha || field.type == T::Memo || field.type == T::FmtMemo;
  if (!textField) {
    // Runs before the switch because the readers below would throw on a blank text instead of
    // giving null.
    if (auto s = std::get_if<std::string>(&v); s && trimBlanks(*s).empty()) return {};
  }
  switch (field.type) {
    case T::Alpha: {
      std::string s = toText(v);
      // The size counts characters, not bytes; a size of 0 or less leaves the text uncut.
      return field.size > 0 ? truncateChars(s, static_cast<std::size_t>(field.size)) : s;
    }
    case T::Memo:
    case T::FmtMemo:
      return toText(v);
    case T::Number:
    case T::Money:
    case T::Timestamp:
      return toFloat(v, field.name);
    case T::Short:
    case T::Long:
    case T::AutoInc:
    case T::Date:
    case T::Time: {
      // Texts go around toInteger, which refuses fractions: "2.5" is read as the number 2.5 and
      // rounded to 2.
      std::int64_t i = std::holds_alternative<std::string>(v) ? roundToInteger(toFloat(v, field.name), field.name)
                                                              : toInteger(v, field.name);
      // Each lower bound is one above the smallest 16-bit or 32-bit integer, so -32768 is refused
      // for a Short field just as 32768 is.
      std::int64_t lo = field.type == T::Short ? -32767 : -2147483647;
      std::int64_t hi = field.type == T::Short ? 32767 : 2147483647;
      if (i < lo || i > hi)
        throw Error(ErrorKind::Convert, std::to_string(i) + " is out of range for " + inQuotes(field.name));
      return i;
    }
    case T::Logical:
      return toBoolean(v, field.name);
    case T::Bcd: {
      if (auto s = std::get_if<std::string>(&v)) {
        double d = 0;
        if (!parseNumber(*s, d))
          throw Error(ErrorKind::Convert, inQuotes(*s) + " is not a valid number (" + inQuotes(field.name) + ")");
        // The number is parsed only as a check. The text itself is stored, so digits beyond the 15
        // that numberText would keep survive.
        return std::string(trimBlanks(*s));
      }
      return numberText(toFloat(v, field.name));
    }
    default: {  // bytes and blobs: bytes as given, texts as their bytes
      if (std::holds_alternative<pdx::Bytes>(v)) return v;
      std::string s = toText(v);
      return pdx::Bytes{std::vector<std::uint8_t>(s.begin(), s.end())};
    }
  }
}

int compareValues(const pdx::Value& a, const pdx::Value& b, bool ignoreCase) {
  int ra = typeRank(a), rb = typeRank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0:
      return 0;
    case 1: {
      // Two integers are compared as integers, because 9007199254740992 and 9007199254740993
      // become the same double.
      if (a.index() == 2 && b.index() == 2) {
        auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
      }
      double x = numeric(a), y = numeric(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
      const std::string& x = std::get<std::string>(a);
      const std::string& y = std::get<std::string>(b);
      std::size_t n = std::min(x.size(), y.size());
      for (std::size_t i = 0; i < n; ++i) {
        // The cast to unsigned makes bytes from 0x80 up, such as those of UTF-8 Persian letters,
        // sort after ASCII even where char is signed.
        unsigned char cx = static_cast<unsigned char>(ignoreCase ? foldAscii(x[i]) : x[i]);
        unsigned char cy = static_cast<unsigned char>(ignoreCase ? foldAscii(y[i]) : y[i]);
        if (cx != cy) return cx < cy ? -1 : 1;
      }
      // With an equal beginning the shorter text comes first: "ab" before "abc".
      return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
    }
    default: {
      const auto& x = std::get<pdx::Bytes>(a).data;
      const auto& y = std::get<pdx::Bytes>(b).data;
      return x == y ? 0 : (x < y ? -1 : 1);
    }
  }
}

// The first differing column decides. When all shared columns are equal the shorter row comes
// first, so a partial key sorts ahead of the full keys that begin with it.
int compareRows(const pdx::Row& a, const pdx::Row& b, bool ignoreCase) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (int c = compareValues(a[i], b[i], ignoreCase)) return c;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = foldAscii(c);
  return out;
}

bool sameName(std::string_view a, std::string_view b) {
  // Folding ASCII letters never changes a length, so names of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

std::vector<std::string> splitNames(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The test includes list.size() so that a last part after a separator is looked at too; substr
  // accepts that position and yields an empty part. With no separator left, end is the list's size
  // and the next start ends the loop.
  while (start <= list.size()) {
    std::size_t end = list.find_first_of(";,", start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view part = trimBlanks(list.substr(start, end - start));
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ';';
    out += n;
  }
  return out;
}

std::string truncateChars(const std::string& text, std::size_t n) { return std::string(common::utf8::prefix(text, n)); }

}  // namespace db
