// Field types, field descriptors and values of Paradox tables.
//
// A Value is what one field of one record holds, already decoded: texts are UTF-8,
// numbers are host numbers, blobs are their bytes. The field's type says how a value
// is to be read (a Date and a Long both arrive as an integer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pdx {

enum class FieldType : std::uint8_t {
  Alpha = 0x01,      // A: text, size 1-255
  Date = 0x02,       // D: day number, 0001-01-01 = 1
  Short = 0x03,      // S: 16-bit integer
  Long = 0x04,       // I: 32-bit integer
  Money = 0x05,      // $: double
  Number = 0x06,     // N: double
  Logical = 0x09,    // L: true / false
  Memo = 0x0C,       // M: text blob
  Binary = 0x0D,     // B: binary blob
  FmtMemo = 0x0E,    // F: formatted memo blob (shown as text)
  Ole = 0x0F,        // O: OLE blob
  Graphic = 0x10,    // G: picture blob
  Time = 0x14,       // T: milliseconds since midnight
  Timestamp = 0x15,  // @: milliseconds since day 0 (double)
  AutoInc = 0x16,    // +: 32-bit number handed out by the table
  Bcd = 0x17,        // #: packed decimal, size = digits after the point
  Bytes = 0x18,      // Y: raw bytes, size 1-255
};

// The format's one-letter name of a type ('A', 'N', '+', ...).
char typeLetter(FieldType type);
// The type for a letter; nullopt for an unknown letter.
std::optional<FieldType> typeFromLetter(char letter);
// The type for a header code byte; nullopt for an unknown code.
std::optional<FieldType> typeFromCode(std::uint8_t code);
bool isBlob(FieldType type);  // M, B, F, O, G
// True where the declared size is chosen by the schema (A, Y, blobs, BCD).
bool hasDeclaredSize(FieldType type);

struct FieldDef {
  std::string name;  // UTF-8
  FieldType type = FieldType::Alpha;
  int size = 0;  // the header's size byte (BCD: digits after the point)
};

// Bytes a field occupies in a record (BCD: always 17).
int storedSize(const FieldDef& field);

struct Bytes {
  std::vector<std::uint8_t> data;
  bool operator==(const Bytes&) const = default;
};

// null | logical | integer (S, I, +, D as day number, T as ms) | double (N, $, @)
// | text (A, M, F, and # as its exact decimal text) | bytes (Y, B, O, G).
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

using Row = std::vector<Value>;  // one value per field, in field order

}  // namespace pdx
