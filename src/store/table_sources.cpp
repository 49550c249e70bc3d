/*
 * Turns JSON schema texts and CSV texts into the table definitions and typed rows of a data
 * folder. A schema goes through parseTableSource, whether it was read from a folder or compiled
 * in; a CSV goes through parseCsv and then tableRows, which needs the parsed schema to give each
 * cell its type. The compiled-in schemas are parsed once and kept for the life of the process, and
 * the lookups by table, field and file name read that list. Table names are compared in lower case
 * and without their extension. Malformed text ends in a std::runtime_error that begins with the
 * caller's WHERE.
 */
#include "store/table_sources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/json_reader.h"
#include "common/number_parse.h"
#include "platform/db/values.h"

namespace store {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Turns the nullptr of an absent member into an error, so callers can chain asString() or items()
// on the result without a check.
const common::JsonValue& member(const common::JsonValue& object, const char* name, const std::string& where) {
  const common::JsonValue* v = object.find(name);
  if (!v) fail(where, std::string("no \"") + name + "\"");
  return *v;
}

// Cuts at the last dot only: "Bankvh.db" gives "bankvh", a name without a dot is just lowered, and
// "a.b.db" keeps "a.b".
std::string baseName(std::string_view name) {
  std::string s(name);
  auto dot = s.rfind('.');
  if (dot != std::string::npos) s.erase(dot);
  return db::lowerAscii(s);
}

}  // namespace

TableSource parseTableSource(std::string_view json, const std::string& where) {
  common::JsonValue doc;
  try {
    doc = common::parseJson(json);
  } catch (const common::JsonError& e) {
    fail(where, e.what());
  }
  if (!doc.isObject()) fail(where, "not a JSON object");
  // The as...() and items() calls below raise JsonError on a value of the wrong kind, such as
  // "keys": "1"; the catch at the end puts the file's name in front of it.
  try {
    TableSource t;
    t.fileName = member(doc, "table", where).asString();
    if (const common::JsonValue* title = doc.find("title")) t.title = title->asString();
    for (const common::JsonValue& f : member(doc, "fields", where).items()) {
      pdx::FieldDef def;
      def.name = member(f, "name", where).asString();
      // One note is added per field even when the schema gives it no texts, because
      // shippedFieldNote finds the note by the field's position. The reference holds until the
      // next emplace_back, so it is used within this round only.
      FieldNote& note = t.notes.emplace_back();
      // The first entry spells out std::pair to fix the element type for the braced entries after
      // it.
      for (auto [key, text] : {std::pair{"caption", &note.caption}, {"unit", &note.unit}, {"label", &note.label}})
        if (const common::JsonValue* v = f.find(key)) *text = v->asString();
      const std::string& letter = member(f, "type", where).asString();
      // A type text of any length but one yields nullopt and is refused in the same way as an
      // unknown letter.
      auto type = letter.size() == 1 ? pdx::typeFromLetter(letter[0]) : std::nullopt;
      if (!type) fail(where, "field " + def.name + ": unknown type '" + letter + "'");
      def.type = *type;
      // A size in the schema wins. Without one, a type that must declare its size is refused, and
      // the others take their stored width: "+" gets 4 and "N" gets 8. def.type has to be set
      // before this, since storedSize works from def.
      if (const common::JsonValue* size = f.find("size"))
        def.size = static_cast<int>(size->asInt());
      else if (pdx::hasDeclaredSize(def.type))
        fail(where, "field " + def.name + " needs a size");
      else
        def.size = pdx::storedSize(def);
      t.schema.fields.push_back(def);
    }
    if (const common::JsonValue* keys = doc.find("keys")) t.schema.keyFields = static_cast<int>(keys->asInt());
    // Checked once the fields are read, as they set the upper limit: with one field, 0 and 1 pass
    // and 2 is refused.
    if (t.schema.keyFields < 0 || t.schema.keyFields > static_cast<int>(t.schema.fields.size()))
      fail(where, "key count outside the fields");
    if (const common::JsonValue* indexes = doc.find("indexes")) {
      for (const common::JsonValue& ix : indexes->items()) {
        pdx::IndexSpec spec;
        spec.name = member(ix, "name", where).asString();
        for (const common::JsonValue& f : member(ix, "fields", where).items()) spec.fields.push_back(f.asString());
        if (const common::JsonValue* ci = ix.find("caseInsensitive")) spec.caseInsensitive = ci->asBool();
        t.indexes.push_back(std::move(spec));
      }
    }
    if (const common::JsonValue* pw = doc.find("password")) t.password = pw->asBool();
    if (const common::JsonValue* later = doc.find("optional")) t.optional = later->asBool();
    return t;
  } catch (const common::JsonError& e) {
    fail(where, e.what());
  }
}

// Binary mode keeps the bytes as they are in the file; parseCsv deals with CR LF itself.
std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on TEXT, not badbit on IN, so it is returned as "" and is not an
  // error here.
  if (in.bad()) throw std::runtime_error(path + ": read error");
  return text.str();
}

TableSource readTableSource(const std::string& path) { return parseTableSource(readTextFile(path), path); }

std::vector<TableSource> readTableSources(const std::string& schemaDir) {
  std::error_code ec;
  // The error_code overload makes a missing folder come out as false, so the message is ours and
  // not a filesystem_error.
  if (!fs::is_directory(schemaDir, ec)) throw std::runtime_error(schemaDir + ": no such folder");
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(schemaDir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path().string());
  // directory_iterator gives no fixed order; sorting makes the result the same on each system.
  std::sort(paths.begin(), paths.end());
  std::vector<TableSource> sources;
  for (const std::string& p : paths) sources.push_back(readTableSource(p));
  return sources;
}

const std::vector<TableSource>& dataFolderTables() {
  // Parsed on the first call, and the language guards that against concurrent callers. The list
  // never changes afterwards, so pointers into it, as shippedFieldNote returns, stay valid while
  // the program runs.
  static const std::vector<TableSource> tables = [] {
    std::vector<TableSource> out;
    for (const ShippedSchema& s : shippedSchemaTexts()) {
      TableSource t = parseTableSource(s.json, std::string("data/schema/") + s.file);
      if (baseName(t.fileName) != "program") out.push_back(std::move(t));
    }
    return out;
  }();
  return tables;
}

const FieldNote* shippedFieldNote(std::string_view table, std::string_view field) {
  const TableSource* source = findTableSource(dataFolderTables(), table);
  if (!source) return nullptr;
  const std::string want = db::lowerAscii(std::string(field));
  const auto& fields = source->schema.fields;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (db::lowerAscii(fields[i].name) == want) return &source->notes[i];
  return nullptr;
}

std::size_t requiredDataFolderTables() {
  std::size_t n = 0;
  for (const TableSource& t : dataFolderTables()) n += t.optional ? 0 : 1;
  return n;
}

bool isDataFolderTableFile(std::string_view name) {
  const std::string lower = db::lowerAscii(std::string(name));
  const std::size_t dot = lower.find('.');
  // Exactly one dot is allowed, which keeps out "bankjd.DB.bak" and "garma-bankjd.db.lock".
  if (dot == std::string::npos || lower.find('.', dot + 1) != std::string::npos) return false;
  const std::string ext = lower.substr(dot + 1);
  // An index extension has three characters: "xg0" passes, "x1" is too short and "x0!" ends in no
  // letter or digit. The casts are needed because isalnum is undefined for a negative char.
  const bool tableExt =
      ext == "db" || ext == "px" || ext == "mb" ||
      (ext.size() == 3 && (ext[0] == 'x' || ext[0] == 'y') && std::isalnum(static_cast<unsigned char>(ext[1])) &&
       std::isalnum(static_cast<unsigned char>(ext[2])));
  if (!tableExt) return false;
  const std::string stem = lower.substr(0, dot);
  for (const TableSource& t : dataFolderTables())
    if (baseName(t.fileName) == stem) return true;
  return false;
}

// The result points into SOURCES and must not outlive it; of two equal names the first is found.
const TableSource* findTableSource(const std::vector<TableSource>& sources, std::string_view tableName) {
  const std::string want = baseName(tableName);
  for (const TableSource& s : sources)
    if (baseName(s.fileName) == want) return &s;
  return nullptr;
}

CsvFile parseCsv(std::string_view text, const std::string& where) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> row;
  std::string cell;
  // cellStarted is set by a value's first character or its opening quote; lineHasText by anything
  // but a line end. So ",," is a row of three empty values and a lone "" is a row of one, while a
  // blank line is dropped.
  bool quoted = false, cellStarted = false, lineHasText = false;
  int line = 1;
  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    cellStarted = false;
  };
  // The last value of a line has no comma after it, so it is closed here. The row is cleared even
  // when the line is skipped, or its one empty cell would lead the next row.
  auto endRow = [&] {
    endCell();
    if (lineHasText) lines.push_back(std::move(row));  // a line without any character is skipped
    row.clear();
    lineHasText = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one: "he said ""hi""" becomes he said "hi". The second is
        // stepped over, or it would close the value.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    if (c != '\n' && c != '\r') lineHasText = true;
    if (c == '"') {
      if (cellStarted) fail(where + ":" + std::to_string(line), "quote inside an unquoted value");
      quoted = true;
      cellStarted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\n' || c == '\r') {
      // CR LF is taken as one line end; otherwise the line number in messages would run ahead.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
      ++line;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (quoted) fail(where, "a quoted value is not closed");
  // The last line may lack a line end.
  if (lineHasText) endRow();
  if (lines.empty()) fail(where, "no header line");
  CsvFile csv;
  csv.header = std::move(lines.front());
  // Row numbers count kept rows from 1 after the header, not lines of the file: "a,b" followed by
  // "1,2,3" is reported as row 1 with 3 values for 2 fields.
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].size() != csv.header.size())
      fail(where + ": row " + std::to_string(n),
           std::to_string(lines[n].size()) + " values for " + std::to_string(csv.header.size()) + " fields");
    csv.rows.push_back(std::move(lines[n]));
  }
  return csv;
}

std::vector<pdx::Row> tableRows(const TableSource& source, const CsvFile& csv, const std::string& where) {
  const auto& fields = source.schema.fields;
  if (csv.header.size() != fields.size()) fail(where, "the header does not list the fields of " + source.fileName);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (csv.header[i] != fields[i].name)
      fail(where, "column " + std::to_string(i + 1) + " is \"" + csv.header[i] + "\", the table has " + fields[i].name);
  std::vector<pdx::Row> rows;
  rows.reserve(csv.rows.size());
  for (std::size_t n = 0; n < csv.rows.size(); ++n) {
    pdx::Row row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string& text = csv.rows[n][i];
      const std::string at = where + ": row " + std::to_string(n + 1) + " " + fields[i].name;
      // Tested before the type, so an empty text is null in an Alpha field too, quoted or not:
      // parseCsv does not pass on the quotes.
      if (text.empty()) {
        row.emplace_back();
        continue;
      }
      switch (fields[i].type) {
        case pdx::FieldType::Alpha:
        case pdx::FieldType::Memo:
        case pdx::FieldType::FmtMemo:
          row.emplace_back(text);
          break;
        case pdx::FieldType::Number:
        case pdx::FieldType::Money:
          try {
            row.emplace_back(common::toFloat(text));
          } catch (const common::ConversionError&) {
            fail(at, "\"" + text + "\" is not a number");
          }
          break;
        case pdx::FieldType::Short:
        case pdx::FieldType::Long:
        case pdx::FieldType::AutoInc:
          try {
            row.emplace_back(static_cast<std::int64_t>(common::toInteger(text)));
          } catch (const common::ConversionError&) {
            fail(at, "\"" + text + "\" is not a whole number");
          }
          break;
        case pdx::FieldType::Logical:
          if (text != "true" && text != "false") fail(at, "\"" + text + "\" is not true or false");
          row.emplace_back(text == "true");
          break;
        // Reached only by a cell with text; an empty one of such a type has already become null.
        default:
          fail(at, "a CSV cannot fill a field of this type");
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace store
