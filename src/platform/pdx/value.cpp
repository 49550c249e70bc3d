/*
 * Answers questions about field types by scanning one small table that pairs a type with its
 * letter and its fixed byte count. Lookups by type go through a shared helper, while the letter
 * and code lookups walk the table themselves.
 */
#include "platform/pdx/value.h"

namespace pdx {

namespace {

struct TypeRow {
  FieldType type;
  char letter;
  int fixedSize;  // 0 = the declared size counts
};

// Bcd is fixed at 17 bytes here although it also has a declared size, which counts digits and not
// bytes.
constexpr TypeRow kTypes[] = {
    {FieldType::Alpha, 'A', 0},   {FieldType::Date, 'D', 4},      {FieldType::Short, 'S', 2},
    {FieldType::Long, 'I', 4},    {FieldType::Money, '$', 8},     {FieldType::Number, 'N', 8},
    {FieldType::Logical, 'L', 1}, {FieldType::Memo, 'M', 0},      {FieldType::Binary, 'B', 0},
    {FieldType::FmtMemo, 'F', 0}, {FieldType::Ole, 'O', 0},       {FieldType::Graphic, 'G', 0},
    {FieldType::Time, 'T', 4},    {FieldType::Timestamp, '@', 8}, {FieldType::AutoInc, '+', 4},
    {FieldType::Bcd, '#', 17},    {FieldType::Bytes, 'Y', 0},
};

const TypeRow* rowOf(FieldType type) {
  for (const TypeRow& row : kTypes)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

char typeLetter(FieldType type) {
  const TypeRow* row = rowOf(type);
  return row ? row->letter : '?';
}

std::optional<FieldType> typeFromLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const TypeRow& row : kTypes)
    if (row.letter == letter) return row.type;
  return std::nullopt;
}

std::optional<FieldType> typeFromCode(std::uint8_t code) {
  // Comparing against the rows, instead of casting the byte, turns a code without a type, such as
  // 0x07, into nullopt.
  for (const TypeRow& row : kTypes)
    if (static_cast<std::uint8_t>(row.type) == code) return row.type;
  return std::nullopt;
}

bool isBlob(FieldType type) {
  switch (type) {
    case FieldType::Memo:
    case FieldType::Binary:
    case FieldType::FmtMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
      return true;
    default:
      return false;
  }
}

bool hasDeclaredSize(FieldType type) {
  return type == FieldType::Alpha || type == FieldType::Bytes || type == FieldType::Bcd || isBlob(type);
}

// An Alpha field of size 20 takes 20 bytes, while a Bcd field of size 2 still takes 17.
int storedSize(const FieldDef& field) {
  const TypeRow* row = rowOf(field.type);
  if (row && row->fixedSize > 0) return row->fixedSize;
  return field.size;
}

}  // namespace pdx
