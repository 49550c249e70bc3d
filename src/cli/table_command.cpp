/*
 * Prints the rows of a table as CSV or JSON, and its header facts, fields and indexes as labelled
 * text. A dump runs in two steps: each record is decoded and cellOf settles how its values are
 * shown, then csvCell or jsonCell writes them, so both formats rest on the same choice. Both
 * commands read through pdx::readCommittedTable and let failures leave as exceptions. Only the
 * info command recovers from one, a password error, by reading the header alone.
 */
#include "cli/table_command.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/day_text.h"
#include "cli/passwords.h"
#include "common/json_writer.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/reader.h"

namespace cli {

namespace {

// Splits milliseconds into whole days and the rest of the day: 90000000 is day 1 and 3600000 ms,
// one hour into it. MS must not be negative, since division and remainder round towards zero;
// cellOf sees to that.
std::string timestampText(double ms) {
  const auto whole = static_cast<std::int64_t>(ms);
  return dateText(whole / 86400000) + " " + timeText(whole % 86400000);
}

// Dates and times as text; every other value keeps its kind.
enum class Shown { Null, Bool, Integer, Double, Decimal, Text, Blob };

// Only the member that belongs to kind has a meaning; the others keep their defaults. A new Cell
// is a null.
struct Cell {
  Shown kind = Shown::Null;
  bool b = false;
  std::int64_t i = 0;
  double d = 0;
  std::string text;  // Decimal, Text
  std::size_t bytes = 0;
};

Cell cellOf(const pdx::FieldDef& field, const pdx::Value& v) {
  Cell c;
  if (pdx::isNull(v)) return c;
  using pdx::FieldType;
  if (auto* b = std::get_if<bool>(&v)) {
    c.kind = Shown::Bool;
    c.b = *b;
  } else if (auto* i = std::get_if<std::int64_t>(&v)) {
    if (field.type == FieldType::Date || field.type == FieldType::Time) {
      c.kind = Shown::Text;
      c.text = field.type == FieldType::Date ? dateText(*i) : timeText(*i);
    } else {
      c.kind = Shown::Integer;
      c.i = *i;
    }
  } else if (auto* d = std::get_if<double>(&v)) {
    // Values outside this range stay plain numbers. The lower bound keeps the split into days
    // right, the upper one keeps the cast to a 64-bit integer in range, and a NaN fails both
    // comparisons.
    if (field.type == FieldType::Timestamp && *d >= 0 && *d < 9e17) {
      c.kind = Shown::Text;
      c.text = timestampText(*d);
    } else {
      c.kind = Shown::Double;
      c.d = *d;
    }
  } else if (auto* s = std::get_if<std::string>(&v)) {
    // A Bcd value arrives as text and stays text, so its digits are not rounded by a trip through
    // double.
    c.kind = field.type == FieldType::Bcd ? Shown::Decimal : Shown::Text;
    c.text = *s;
  } else if (auto* bytes = std::get_if<pdx::Bytes>(&v)) {
    c.kind = Shown::Blob;
    // Only the length is kept; neither format shows the contents.
    c.bytes = bytes->data.size();
  }
  return c;
}

// Quotes a field only when a comma, quote or line break makes it necessary, and doubles the quotes
// inside: a"b,c becomes "a""b,c".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::string csvCell(const Cell& c) {
  switch (c.kind) {
    case Shown::Null:
      // A null and an empty text both come out as an empty field; the JSON form keeps them apart.
      return "";
    case Shown::Bool:
      return c.b ? "true" : "false";
    case Shown::Integer:
      return std::to_string(c.i);
    case Shown::Double:
      return common::jsonNumber(c.d);
    case Shown::Decimal:
      return c.text;
    case Shown::Text:
      return csvField(c.text);
    case Shown::Blob:
      return "(" + std::to_string(c.bytes) + " bytes)";
  }
  return "";
}

void jsonCell(common::JsonWriter& w, const Cell& c) {
  switch (c.kind) {
    case Shown::Null:
      w.null();
      break;
    case Shown::Bool:
      w.value(c.b);
      break;
    case Shown::Integer:
      w.value(c.i);
      break;
    case Shown::Double:
      w.value(c.d);
      break;
    case Shown::Decimal:
      // Written as a number straight from its text, with all its digits, where a Text cell becomes
      // a quoted string.
      w.rawNumber(c.text);
      break;
    case Shown::Text:
      w.value(c.text);
      break;
    case Shown::Blob:
      // A blob becomes an object with its length, so it cannot be mistaken for a text value.
      w.beginObject(true);
      w.key("bytes");
      w.value(static_cast<std::int64_t>(c.bytes));
      w.endObject();
      break;
  }
}

// The type letter, followed by the size where the type declares one: letter A with size 30 gives
// A30.
std::string typeText(const pdx::FieldDef& f) {
  std::string text(1, pdx::typeLetter(f.type));
  if (pdx::hasDeclaredSize(f.type)) text += std::to_string(f.size);
  return text;
}

}  // namespace

int tableDump(const Parsed& args, std::ostream& out) {
  const std::string& file = args.words.at(0);
  std::string format = option(args, "--format");
  if (format.empty()) format = "csv";
  // Checked before the table is read, so a mistyped format is reported as a usage error even when
  // the file is damaged or missing.
  if (format != "csv" && format != "json") throw UsageError("unknown format '" + format + "' (csv or json)");
  const pdx::TableImage image = pdx::readCommittedTable(pdx::Env::real(), file, givenPasswords(args));
  // Decode everything first, so a damaged value fails the command before any output.
  std::vector<std::vector<Cell>> rows;
  rows.reserve(image.records.size());
  for (std::size_t r = 0; r < image.records.size(); ++r) {
    pdx::Row row = pdx::decodeRow(image, r);
    std::vector<Cell> cells;
    // Row values and image.fields run in the same order, so one index serves both here and in the
    // writers below.
    for (std::size_t f = 0; f < row.size(); ++f) cells.push_back(cellOf(image.fields[f], row[f]));
    rows.push_back(std::move(cells));
  }
  if (format == "csv") {
    for (std::size_t f = 0; f < image.fields.size(); ++f) out << (f ? "," : "") << csvField(image.fields[f].name);
    out << "\n";
    for (const auto& cells : rows) {
      for (std::size_t f = 0; f < cells.size(); ++f) out << (f ? "," : "") << csvCell(cells[f]);
      out << "\n";
    }
    return 0;
  }
  common::JsonWriter w(out);
  w.beginObject();
  w.key("fields");
  w.beginArray();
  for (const pdx::FieldDef& f : image.fields) {
    w.beginObject(true);
    w.key("name");
    w.value(f.name);
    w.key("type");
    w.value(std::string(1, pdx::typeLetter(f.type)));
    if (pdx::hasDeclaredSize(f.type)) {
      w.key("size");
      w.value(f.size);
    }
    w.endObject();
  }
  w.endArray();
  w.key("keys");
  w.value(image.keyFields);
  w.key("records");
  w.beginArray();
  for (const auto& cells : rows) {
    w.beginObject(true);
    for (std::size_t f = 0; f < cells.size(); ++f) {
      w.key(image.fields[f].name);
      jsonCell(w, cells[f]);
    }
    w.endObject();
  }
  w.endArray();
  w.endObject();
  return 0;
}

namespace {

// DIGITS is the least width, filled with zeros: 11 with two digits gives 0x0B. A 32-bit value
// needs at most 0x, eight digits and the final zero, 11 characters, so the buffer has room for the
// widths used here.
std::string hex(std::uint32_t v, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, v);
  return buffer;
}

// The limits are tested in rising order: 5 to 9 give 4.x, 10 and 11 give 5.x, and everything from
// 12 up gives 7.x.
const char* levelName(int version) {
  if (version <= 3) return "3.0";
  if (version == 4) return "3.5";
  if (version <= 9) return "4.x";
  if (version <= 11) return "5.x";
  return "7.x";
}

}  // namespace

int tableInfo(const Parsed& args, std::ostream& out) {
  const std::string& file = args.words.at(0);
  pdx::ReadDetails details;
  pdx::TableImage image;
  bool locked = false;
  try {
    image = pdx::readCommittedTable(pdx::Env::real(), file, givenPasswords(args), &details);
  } catch (const pdx::Error& e) {
    // Only a missing or wrong password is handled here. Any other error is thrown on unchanged.
    if (e.kind() != pdx::ErrorKind::Password) throw;
    image = pdx::readCommittedHeader(pdx::Env::real(), file);
    locked = true;
  }
  const pdx::TableInfo& i = image.info;
  out << "file:         " << image.path << "\n";
  out << "level:        " << levelName(i.fileVersionId) << " (version byte " << i.fileVersionId << ")\n";
  out << "kind:         " << (i.fileType == 0 ? "keyed" : "unkeyed") << " (file type " << i.fileType << ")\n";
  if (locked)
    out << "records:      unknown (password-protected; give its password)\n";
  else
    out << "records:      " << image.records.size() << "\n";
  out << "record size:  " << i.recordSize << "\n";
  out << "block size:   " << i.blockSize << "\n";
  out << "header size:  " << i.headerSize << "\n";
  out << "code page:    " << i.codePage << "\n";
  out << "sort order:   " << hex(static_cast<std::uint32_t>(i.sortOrder), 2)
      << (i.sortOrderId.empty() ? "" : " " + i.sortOrderId) << "\n";
  out << "encrypted:    " << (i.encrypted ? "yes (" + hex(image.cipherKey, 8) + ")" : "no") << "\n";
  out << "autoincrement: " << i.autoIncrement << "\n";
  out << "fields:       " << image.fields.size() << "\n";
  for (std::size_t f = 0; f < image.fields.size(); ++f) {
    out << "  " << (f + 1) << ". " << image.fields[f].name << " " << typeText(image.fields[f]);
    // The key fields are the first ones of the table: with keyFields 2, fields 1 and 2 are marked.
    if (static_cast<int>(f) < image.keyFields) out << " (key)";
    out << "\n";
  }
  out << "keys:         " << image.keyFields << "\n";
  // Blobs, indexes and warnings come from the full read, so they are left out when only the header
  // could be read.
  if (!locked) {
    out << "blobs in .MB: " << image.blobs.size() << "\n";
    out << "indexes:      " << image.indexes.size() << "\n";
    for (const pdx::SecondaryIndex& x : image.indexes) {
      out << "  " << x.info.name << " (" << x.info.fileName << "):";
      // Index fields are stored as positions counted from 0 in image.fields, while the list above
      // numbers the fields from 1.
      for (int f : x.info.fields) out << " " << image.fields[f].name;
      out << (x.info.maintained ? "; maintained" : "; not maintained");
      if (x.info.caseInsensitive) out << ", case-insensitive";
      if (x.info.descending) out << ", descending";
      if (x.info.unique) out << ", unique";
      if (x.stale) out << ", out of date";
      out << "\n";
    }
    for (const std::string& w : details.warnings) out << "warning:      " << w << "\n";
  }
  return 0;
}

}  // namespace cli
