// libFuzzer target: the writer's round trip. Reads a table made of the fuzz input (as
// fuzz_files.h reads it), writes its rows into a new table of the same fields
// and key, reads that back: the rows must be the same, except where the engine changes
// them by definition: an AutoInc field given as null is assigned the table's next number
// on insert (a table read from elsewhere may hold such a null), and a BCD value is
// written with its field's number of decimals. A refusal (pdx::Error) at
// the first read or at the write is an expected outcome; rows that come back different, a
// table the engine wrote and cannot read, a crash or a sanitizer report are findings.
//
// Seeds: src/platform/pdx/fuzz/seeds/writer (scripts/fuzz.sh).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/fuzz/fuzz_files.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace {

// A BCD value's text by its value: a stored value carries its own number of decimals,
// which may differ from its field's, and the engine writes every value at the field's
// (refusing one that would lose a non-zero digit), so 6.000 may come back as 6.
std::string decimalValue(std::string text) {
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

// One row as bytes, NaN spelled one way, BCD by value, so rows compare as sets.
std::string spell(const std::vector<pdx::FieldDef>& fields, const pdx::Row& row) {
  std::string out;
  for (std::size_t f = 0; f < row.size(); ++f) {
    const pdx::Value& v = row[f];
    out += static_cast<char>('0' + v.index());
    const auto* text = std::get_if<std::string>(&v);
    if (text && f < fields.size() && fields[f].type == pdx::FieldType::Bcd) {
      out += decimalValue(*text);
    } else if (const auto* d = std::get_if<double>(&v)) {
      double x = std::isnan(*d) ? NAN : *d;
      out.append(reinterpret_cast<const char*>(&x), sizeof x);
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
      out.append(reinterpret_cast<const char*>(i), sizeof *i);
    } else if (const auto* b = std::get_if<bool>(&v)) {
      out += *b ? '1' : '0';
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      out += std::to_string(s->size()) + ":" + *s;
    } else if (const auto* bytes = std::get_if<pdx::Bytes>(&v)) {
      out += std::to_string(bytes->data.size()) + ":" + std::string(bytes->data.begin(), bytes->data.end());
    }
    out += '|';
  }
  return out;
}

// A spelled row with its bytes outside printable ASCII as \xNN.
std::string printable(const std::string& spelled) {
  std::string out;
  for (unsigned char c : spelled) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// What insert stores for ROW, as the engine defines it: each AutoInc field given as null
// takes the number after the highest one the table handed out or was given so far
// (COUNTER, carried from row to row in insertion order); one given keeps its value and
// raises the counter when higher. The copy starts from the new table's own counter, so
// this does not assume where numbering starts.
pdx::Row asInserted(const std::vector<pdx::FieldDef>& fields, pdx::Row row, std::int64_t& counter) {
  for (std::size_t f = 0; f < fields.size() && f < row.size(); ++f) {
    if (fields[f].type != pdx::FieldType::AutoInc) continue;
    if (pdx::isNull(row[f])) {
      row[f] = pdx::Value(++counter);
    } else if (const auto* given = std::get_if<std::int64_t>(&row[f])) {
      counter = std::max(counter, *given);
    }
  }
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pdx::MemoryEnv env;
  addFuzzFiles(env, data, size);
  std::vector<std::string> before;
  pdx::TableSchema schema;
  try {
    pdx::TableImage image = pdx::readTable(env, "/f/T.DB", {"123", "72630"});
    schema.fields = image.fields;
    schema.keyFields = image.keyFields;
    pdx::CreateOptions create;
    create.env = &env;
    pdx::Table::create("/g/U.DB", schema, create);
    pdx::OpenOptions open;
    open.env = &env;
    open.writable = true;
    auto copy = pdx::Table::open("/g/U.DB", open);
    std::int64_t counter = copy->info().autoIncrement;
    pdx::Transaction t(&env);
    t.join(*copy);
    for (std::size_t r = 0; r < image.records.size(); ++r) {
      pdx::Row row = pdx::decodeRow(image, r);
      before.push_back(spell(schema.fields, asInserted(schema.fields, row, counter)));
      copy->insert(row);
    }
    t.commit();
  } catch (const pdx::Error&) {
    return 0;  // refused on the way in: expected
  }
  std::vector<std::string> after;
  try {
    auto back = pdx::Table::open("/g/U.DB", pdx::OpenOptions{{}, false, 0, &env});
    for (pdx::RowId id : back->scan()) after.push_back(spell(back->fields(), back->row(id)));
  } catch (const pdx::Error& e) {
    std::fprintf(stderr, "the table written cannot be read: %s\n", e.what());
    std::abort();
  }
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  if (before != after) {
    std::fprintf(stderr, "rows differ after the round trip (%zu before, %zu after)\n", before.size(), after.size());
    // The rows found on one side only, so a finding says what changed.
    std::vector<std::string> gone, come;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
    for (const std::string& row : gone) std::fprintf(stderr, "  expected: %s\n", printable(row).c_str());
    for (const std::string& row : come) std::fprintf(stderr, "  read back: %s\n", printable(row).c_str());
    std::abort();
  }
  return 0;
}
