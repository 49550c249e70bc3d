// Value conversions shared by fields, parameters, keys and queries: how a value of one
// kind is read as a number, a whole number or a text, how a value is brought to a field's
// type before it is stored, and how two values compare.
//
// Rules (the desktop database conventions the program was written against):
//  - null reads as 0 (number), 0 (whole number), "" (text), false (logical);
//  - a number reads as text in its shortest decimal form of up to 15 significant digits;
//  - a number reads as a whole number rounded half to even;
//  - a text reads as a number only when, blanks trimmed, it is one ("abc", "" and "1.2.3"
//    raise ErrorKind::Convert);
//  - storing "" into a number field stores null; storing a fraction into a whole-number
//    field rounds half to even; a text longer than an A field is cut to its size.
// Who: pure functions, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/value.h"

namespace db {

// The program's number text of X (common::generalText): shortest form, up to 15
// significant digits ("0.1", "-6", "125").
std::string numberText(double x);

// Reading a value; WHAT names the field for error messages.
double toFloat(const pdx::Value& v, std::string_view what);
std::int64_t toInteger(const pdx::Value& v, std::string_view what);
std::string toText(const pdx::Value& v);
bool toBoolean(const pdx::Value& v, std::string_view what);

// V brought to FIELD's type for storing. Throws Error(Convert) when it cannot be.
pdx::Value toFieldType(const pdx::FieldDef& field, const pdx::Value& v);

// Total order used for keys, links, grouping and sorting: null first; numbers (integers,
// doubles, logicals) by value; texts byte by byte (or ignoring ASCII case); bytes last.
int compareValues(const pdx::Value& a, const pdx::Value& b, bool ignoreCase = false);
inline bool sameValue(const pdx::Value& a, const pdx::Value& b) { return compareValues(a, b) == 0; }
int compareRows(const pdx::Row& a, const pdx::Row& b, bool ignoreCase = false);

// Names: compared without regard to ASCII case.
std::string lowerAscii(std::string_view s);
bool sameName(std::string_view a, std::string_view b);
// "Shproje; Shsk;Tabage" -> {"Shproje", "Shsk", "Tabage"} (';' or ',' separated, blanks
// trimmed, empty parts dropped).
std::vector<std::string> splitNames(std::string_view list);
std::string joinNames(const std::vector<std::string>& names);

// TEXT cut to at most N characters (UTF-8 code points).
std::string truncateChars(const std::string& text, std::size_t n);

}  // namespace db
