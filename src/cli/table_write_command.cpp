// garma-cli table create / insert: make a Paradox table from a JSON schema and add rows
// from a JSON file, all rows of one call in one transaction.
//
//   table create FILE --schema SCHEMA.json [--rows ROWS.json] [--password P]
//   table insert FILE --rows ROWS.json [--password P]
//
// SCHEMA: {"fields": [{"name": "Name", "type": "A", "size": 20}, ...], "keys": 1}; "size"
// only for the types that have one (A, Y: 1-255; M, B, F, O, G: leader + 10; #: decimals).
// ROWS: [{"Name": value, ...}, ...]; a field left out is empty. Values: null, true/false,
// numbers, UTF-8 texts; dates "YYYY-MM-DD", times "HH:MM:SS[.mmm]", timestamps
// "YYYY-MM-DD HH:MM:SS[.mmm]" (or their day / millisecond numbers); bytes (Y, B, O, G)
// as base64 texts.
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/day_text.h"
#include "cli/passwords.h"
#include "cli/table_command.h"
#include "cli/wording.h"
#include "common/json_reader.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "platform/pdx/writer.h"

namespace cli {

namespace {

using common::JsonValue;

// Turns JSON files into Paradox tables and rows. Both commands parse their JSON before they touch
// the table; schemaOf checks the schema, and rowsOf matches each row's members to the open table's
// fields and converts them with valueOf. insertRows then adds the rows of one call in a single
// transaction, so a failing row keeps the others out as well. tableCreate makes the table first
// and removes its files again if adding the rows fails. Messages gain their context on the way up:
// valueOf names the field, rowsOf and insertRows the row.
JsonValue readJson(const std::string& path) {
  std::string text = pdx::Env::real().readFile(path, 512ull << 20);
  try {
    return common::parseJson(text);
  } catch (const common::JsonError& e) {
    // The parser sees just the text, so the path is added here; a create can read two JSON files,
    // and the user must know which one is meant.
    throw std::runtime_error(path + ": " + e.what());
  }
}

// Checks the document member by member and builds the schema in the order of the "fields" array.
// The type letter is settled first, because it decides whether "size" is required or refused.
pdx::TableSchema schemaOf(const JsonValue& doc) {
  if (!doc.isObject()) throw std::runtime_error("the schema is not a JSON object");
  // Unknown members are refused so that a misspelt "keys" fails instead of being passed over.
  for (const auto& [name, value] : doc.members())
    if (name != "fields" && name != "keys") throw std::runtime_error("unknown schema member \"" + name + "\"");
  const JsonValue* fields = doc.find("fields");
  if (!fields || !fields->isArray()) throw std::runtime_error("the schema needs a \"fields\" array");
  pdx::TableSchema schema;
  for (const JsonValue& f : fields->items()) {
    if (!f.isObject()) throw std::runtime_error("each field is a JSON object");
    const JsonValue* name = f.find("name");
    const JsonValue* type = f.find("type");
    if (!name || !name->isString() || !type || !type->isString())
      throw std::runtime_error("each field needs a \"name\" and a \"type\"");
    for (const auto& [member, value] : f.members())
      if (member != "name" && member != "type" && member != "size")
        throw std::runtime_error("field \"" + name->asString() + "\": unknown member \"" + member + "\"");
    const std::string& letter = type->asString();
    // The length is tested first, so letter[0] is not read from an empty text and a longer one
    // such as "AB" counts as unknown.
    auto t = letter.size() == 1 ? pdx::typeFromLetter(letter[0]) : std::nullopt;
    if (!t) throw std::runtime_error("field \"" + name->asString() + "\": unknown type \"" + letter + "\"");
    pdx::FieldDef def{name->asString(), *t, 0};
    const JsonValue* size = f.find("size");
    if (pdx::hasDeclaredSize(*t)) {
      if (!size || !size->isInteger())
        throw std::runtime_error("field \"" + def.name + "\": type " + letter + " needs a whole \"size\"");
      const std::int64_t s = size->asInt();
      // Checked while still 64 bits wide, so the cast to int below cannot change the value.
      if (s < 0 || s > 255) throw std::runtime_error("field \"" + def.name + "\": size out of range");
      def.size = static_cast<int>(s);
    } else if (size) {
      throw std::runtime_error("field \"" + def.name + "\": type " + letter + " takes no \"size\"");
    }
    schema.fields.push_back(def);
  }
  if (const JsonValue* keys = doc.find("keys")) {
    if (!keys->isInteger()) throw std::runtime_error("\"keys\" is a whole number");
    const std::int64_t k = keys->asInt();
    // "keys" is a count, not a list of names, and may equal the number of fields. The field count
    // is cast to signed so that the comparison with k stays signed.
    if (k < 0 || k > static_cast<std::int64_t>(schema.fields.size())) throw std::runtime_error("\"keys\" out of range");
    schema.keyFields = static_cast<int>(k);
  }
  return schema;
}

// Decodes strictly: blanks and line breaks are refused, and an empty text gives no bytes. Each
// character adds 6 bits, and a byte is taken whenever 8 are there. For "Qk0=" the values are 16,
// 36 and 52: after two characters 12 bits hold 1060, and 1060 >> 4 is 66 ('B'); after the third,
// the next 8 bits give 77 ('M'), and the 2 bits left over are dropped.
std::vector<std::uint8_t> base64(const std::string& text) {
  std::vector<std::uint8_t> out;
  unsigned buffer = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=') {
      ++padding;
      continue;
    } else {
      throw std::runtime_error("bytes are given as base64 text");
    }
    // Once a '=' has been seen, no data character may follow.
    if (padding) throw std::runtime_error("bytes are given as base64 text");
    // Old bits run out at the top of the unsigned buffer, which is well defined; no more than the
    // lowest 12 bits are still needed, and the mask below cuts out one byte.
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  // The length includes the padding, so "Qk0" without its '=' is refused, and so is "A===" with
  // three.
  if ((text.size() % 4) != 0 || padding > 2) throw std::runtime_error("bytes are given as base64 text");
  return out;
}

// The Value of a JSON value for a field of type TYPE.
pdx::Value valueOf(const pdx::FieldDef& field, const JsonValue& v) {
  using pdx::FieldType;
  // Builds the exception but leaves the throw to the caller, so the compiler sees that those
  // branches end there.
  auto bad = [&](const std::string& what) -> std::runtime_error {
    return std::runtime_error("field \"" + field.name + "\": " + what);
  };
  // Comes before the switch, so null means an empty value for a field of any type.
  if (v.isNull()) return {};
  if (v.isBool()) return v.asBool();
  switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::FmtMemo:
      if (!v.isString()) throw bad("needs a text");
      return v.asString();
    case FieldType::Bytes:
    case FieldType::Binary:
    case FieldType::Ole:
    case FieldType::Graphic:
      if (!v.isString()) throw bad("needs bytes as base64 text");
      return pdx::Bytes{base64(v.asString())};
    case FieldType::Bcd:
      // Passes the digits on as text, because a double cannot hold most decimal fractions exactly;
      // 1.25 arrives as "1.25".
      if (v.isNumber()) return v.numberText();
      if (v.isString()) return v.asString();
      throw bad("needs a number");
    case FieldType::Date: {
      // A text that is no date, such as "2023-02-29", gives no day, is not an integer either, and
      // so reaches the throw. A whole number is taken as the day number itself.
      if (const auto day = v.isString() ? parseDate(v.asString()) : std::nullopt) return *day;
      if (v.isInteger()) return v.asInt();
      throw bad("needs a date YYYY-MM-DD");
    }
    case FieldType::Time: {
      if (const auto ms = v.isString() ? parseTime(v.asString()) : std::nullopt) return *ms;
      if (v.isInteger()) return v.asInt();
      throw bad("needs a time HH:MM:SS");
    }
    case FieldType::Timestamp: {
      if (v.isString()) {
        const std::string& s = v.asString();
        const std::size_t blank = s.find(' ');
        // Splits at the first blank; a date without a time is refused.
        const auto day = blank == std::string::npos ? std::nullopt : parseDate(std::string_view(s).substr(0, blank));
        const auto ms = day ? parseTime(std::string_view(s).substr(blank + 1)) : std::nullopt;
        // Milliseconds on the same day count as dates: "2024-03-20 13:45:30" is day 738965 and
        // 49530000 ms, which makes 63846625530000. That is well below 2^53, so the double holds it
        // exactly.
        if (day && ms) return static_cast<double>(*day * 86400000LL + *ms);
        throw bad("needs a timestamp YYYY-MM-DD HH:MM:SS");
      }
      if (v.isNumber()) return v.asDouble();
      throw bad("needs a timestamp");
    }
    case FieldType::Number:
    case FieldType::Money:
      if (!v.isNumber()) throw bad("needs a number");
      return v.asDouble();
    default:  // S, I, +
      if (!v.isNumber()) throw bad("needs a whole number");
      if (!v.isInteger()) {
        const double d = v.asDouble();
        return d;  // the table refuses it unless it is whole
      }
      return v.asInt();
  }
}

// Converts all rows before the first insert, so a wrong name or value is found while the table is
// still unchanged.
std::vector<pdx::Row> rowsOf(const JsonValue& doc, const pdx::Table& table) {
  if (!doc.isArray()) throw std::runtime_error("the rows are a JSON array of objects");
  std::vector<pdx::Row> rows;
  std::size_t number = 0;
  for (const JsonValue& r : doc.items()) {
    ++number;
    try {
      if (!r.isObject()) throw std::runtime_error("not a JSON object");
      // Starts with an empty Value for each field of the table; fields the object leaves out stay
      // that way.
      pdx::Row row(table.fields().size());
      for (const auto& [name, value] : r.members()) {
        const int f = table.fieldIndex(name);
        if (f < 0) throw std::runtime_error("no field \"" + name + "\"");
        row[static_cast<std::size_t>(f)] = valueOf(table.fields()[static_cast<std::size_t>(f)], value);
      }
      rows.push_back(std::move(row));
    } catch (const std::runtime_error& e) {
      // Rows count from 1. The prefix goes before the field's own message, as in: row 1: field
      // "Masa1": needs a number.
      throw std::runtime_error("row " + std::to_string(number) + ": " + e.what());
    }
  }
  return rows;
}

// Inserts ROWS into the table at PATH in one transaction; returns how many.
std::size_t insertRows(const std::string& path, const JsonValue& rowsDoc, const std::vector<std::string>& passwords) {
  pdx::OpenOptions options;
  options.writable = true;
  options.passwords = passwords;
  options.lockWaitMs = pdx::kLockWaitMs;  // another writer's commit is waited for, not refused at once
  auto table = pdx::Table::open(path, options);
  // The table has to be open first, since its fields decide how each JSON value is read.
  const std::vector<pdx::Row> rows = rowsOf(rowsDoc, *table);
  pdx::Transaction t;
  // Joined before the first insert, so that all inserts belong to this transaction.
  t.join(*table);
  std::size_t number = 0;
  for (const pdx::Row& row : rows) {
    ++number;
    try {
      table->insert(row);
    } catch (const pdx::Error& e) {
      // Leaves the function before t.commit(), so the rows already inserted by this call are not
      // committed.
      throw std::runtime_error("row " + std::to_string(number) + ": " + e.what());
    }
  }
  t.commit();
  return rows.size();
}

}  // namespace

int tableCreate(const Parsed& args, std::ostream& out) {
  const std::string& path = args.words.at(0);
  const std::string schemaPath = option(args, "--schema");
  const std::string rowsPath = option(args, "--rows");
  const std::string password = newTablePassword(args);
  // Both files are read and the schema is checked before create, so an error in them leaves no
  // table file behind.
  const pdx::TableSchema schema = schemaOf(readJson(schemaPath));
  const JsonValue rows = rowsPath.empty() ? JsonValue::array({}) : readJson(rowsPath);
  pdx::CreateOptions options;
  options.password = password;
  // Stays outside the try: if it fails because the file already exists, the clean-up below must
  // not delete that table.
  pdx::Table::create(path, schema, options);
  std::size_t inserted = 0;
  try {
    inserted =
        insertRows(path, rows, password.empty() ? std::vector<std::string>{} : std::vector<std::string>{password});
  } catch (...) {
    // All or nothing: the table made above goes again.
    pdx::Transaction t;
    // By now insertRows has been unwound, and its table and transaction objects are gone. Not
    // every table has all three files, hence the exists test. The table file is removed under the
    // path as given, the others under names derived from it.
    for (const char* ext : {".DB", ".PX", ".MB"}) {
      const std::string file = ext == std::string(".DB") ? path : pdx::siblingPath(path, ext);
      if (pdx::Env::real().exists(file)) t.stageRemove(file);
    }
    t.commit();
    // Passes on the error that stopped the rows, after the removal has been committed.
    throw;
  }
  out << "created " << path << " (" << counted(schema.fields.size(), "field", "fields") << ", "
      << counted(static_cast<std::size_t>(schema.keyFields), "key field", "key fields") << ", "
      << counted(inserted, "row", "rows") << ")\n";
  return 0;
}

int tableInsert(const Parsed& args, std::ostream& out) {
  const std::string& path = args.words.at(0);
  // The rows file is parsed while the arguments are built, so broken JSON is reported before the
  // table is opened for writing.
  const std::size_t inserted = insertRows(path, readJson(option(args, "--rows")), givenPasswords(args));
  out << "inserted " << counted(inserted, "row", "rows") << " into " << path << "\n";
  return 0;
}

}  // namespace cli
