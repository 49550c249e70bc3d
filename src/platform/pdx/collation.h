// Key order of raw records: how primary keys, secondary indexes and lookups compare.
//
// What: a KeyOrder compares two records of one table (raw record bytes, as stored) over
// a list of fields. Numbers, dates, logicals, BCD and bytes compare by their stored bytes
// (the key encoding makes unsigned byte order the numeric order, and an empty field the
// lowest). Alpha fields compare up to their first NUL: case-sensitive = the table code
// page's byte order; case-insensitive = the same after folding cased letters to lower
// case (Latin letters, and the code page's other cased letters such as Greek or
// Cyrillic where it has them). Arabic and Persian letters have no case; they compare in
// code-page byte order (see doc/formats/paradox-writing.md for why, and what that means
// for Persian alphabetical order).
//
// Who: immutable after construction; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pdx/value.h"

namespace pdx {

// One field of a key: where it lies in the record and how it compares.
struct KeyPart {
  int offset = 0;           // byte offset in the record
  int size = 0;             // stored size in bytes
  bool text = false;        // alpha: the value ends at the first NUL
  bool foldCase = false;    // case-insensitive text
  bool descending = false;  // reverse order for this field
};

// Byte -> byte mapping that folds upper-case letters of CODEPAGE to lower case; identity
// for bytes without case. Code pages that cannot be converted fold ASCII only.
const std::array<std::uint8_t, 256>& caseFoldTable(int codePage);

class KeyOrder {
 public:
  KeyOrder() = default;
  KeyOrder(std::vector<KeyPart> parts, int codePage);
  // Over FIELDNUMBERS (0-based) of a table with FIELDS.
  static KeyOrder over(const std::vector<FieldDef>& fields, const std::vector<int>& fieldNumbers, bool caseInsensitive,
                       int codePage, bool descending = false);

  // <0, 0, >0 as record A sorts before, with, or after record B over every part.
  int compare(const char* a, const char* b) const { return compare(a, b, parts_.size()); }
  // Over the first PARTS parts only (a prefix of the key).
  int compare(const char* a, const char* b, std::size_t parts) const;
  int compare(std::string_view a, std::string_view b) const { return compare(a.data(), b.data()); }

  const std::vector<KeyPart>& parts() const { return parts_; }
  std::size_t size() const { return parts_.size(); }

 private:
  std::vector<KeyPart> parts_;
  const std::array<std::uint8_t, 256>* fold_ = nullptr;
};

}  // namespace pdx
