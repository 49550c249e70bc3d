/*
 * Reads and writes the one record held by each of the two theme tables. For reading, loadThemes
 * calls readFonts and storedColors and replaces whatever fails with defaults, each theme on its
 * own. For writing, saveColors and saveFonts hand writeRecord a schema and a function that fills
 * the fields; it opens the table, rebuilds it if need be, and posts the record. The cursors
 * Table16 and Table17 belong to the data module and are shared, so a finished read or save leaves
 * its cursor closed.
 */
#include "tools/themes.h"

#include <filesystem>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/values.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "store/data_module.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// 16777215, the largest value three bytes can hold; storedColors refuses 16777216 and above.
constexpr std::int64_t kLargestColor = 0xFFFFFF;

const char* const kColorsFile = "BankColors.DB";
const char* const kFontsFile = "BankFont.DB";
// Order counts: screen, print, print title. readFonts and saveFonts pair these names with the
// members of FontTheme by position.
const char* const kFontFields[] = {"FldScreenF", "FldPrintF", "FldPrintFst"};

pdx::TableSchema colorsSchema() {
  pdx::TableSchema schema;
  for (int i = 0; i < 25; ++i) schema.fields.push_back({ColorTheme::fieldName(i), pdx::FieldType::Number, 8});
  return schema;
}

pdx::TableSchema fontsSchema() {
  pdx::TableSchema schema;
  for (const char* name : kFontFields) schema.fields.push_back({name, pdx::FieldType::Alpha, 31});
  return schema;
}

// Replaces the theme table FILE_NAME of FOLDER (whatever the case of its file names)
// by an empty one: the old one is missing or cannot be read, and held only the theme.
void recreate(const std::string& folder, const std::string& fileName, const pdx::TableSchema& schema,
              const std::string& password) {
  // Compared in lower case, so for "BankColors.DB" both bankcolors.db and BANKCOLORS.PX are
  // removed, while a file with the same stem and another extension stays.
  const std::string stem = db::lowerAscii(fs::path(fileName).stem().string());
  std::error_code ec;
  // With an error code, a folder that cannot be listed gives no entries instead of throwing here.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = db::lowerAscii(entry.path().filename().string());
    if (db::lowerAscii(entry.path().stem().string()) == stem && (name.ends_with(".db") || name.ends_with(".px")))
      fs::remove(entry.path());
  }
  pdx::CreateOptions options;
  options.password = password;
  pdx::Table::create((fs::path(folder) / fileName).string(), schema, options);
}

// Decides whether writeRecord may delete the table's files. Any other kind of error, or another
// exception type, gives false, so the file is kept and the error goes to the caller.
bool missingOrDamaged(const std::exception& e) {
  if (const auto* p = dynamic_cast<const pdx::Error*>(&e))
    return p->kind() == pdx::ErrorKind::NotFound || p->kind() == pdx::ErrorKind::Corrupt;
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->kind() == db::ErrorKind::NotFound;
  return false;
}

// Opens TABLE for writing its one record, recreating a missing or damaged table, then
// puts that record (a new one in an empty table) into edit, lets FILL set it and posts.
template <class Fill>
void writeRecord(store::TDM1& DM1, db::Table& table, const char* fileName, const pdx::TableSchema& schema,
                 const std::string& password, Fill fill) {
  // Must come before open, which needs the password for a protected table.
  DM1.registerSessionPassword(password);
  table.close();
  try {
    table.open();
    // The fields are looked up for nothing but the check: a lookup that throws does so inside this
    // try, before any record is touched, and missingOrDamaged then decides about a rebuild.
    for (const pdx::FieldDef& f : schema.fields) table.fieldByName(f.name);
  } catch (const std::exception& e) {
    // Closed before recreate, which deletes the very file this cursor was opened on.
    table.close();
    if (!missingOrDamaged(e)) throw;
    recreate(DM1.Database1.directory(), fileName, schema, password);
    table.open();
  }
  try {
    table.first();
    // A table just recreated has no record yet, so the first save appends one; later saves edit
    // that same record and the table keeps a single row.
    if (table.isEmpty()) {
      table.append();
    } else {
      table.edit();
    }
    fill(table);
    table.post();
  } catch (...) {
    table.close();  // drops the unposted change
    throw;
  }
  table.close();
}

// Leaves the table open on return and on a throw alike; loadThemes closes it.
FontTheme readFonts(db::Table& table) {
  table.open();
  table.first();
  if (table.isEmpty()) throw std::runtime_error("BankFont.DB holds no record");
  return {table.fieldByName(kFontFields[0]).asString(), table.fieldByName(kFontFields[1]).asString(),
          table.fieldByName(kFontFields[2]).asString()};
}

}  // namespace

// Builds the theme in a local and returns it only when all 25 values have passed, so a caller
// never receives half a theme.
ColorTheme storedColors(store::TDM1& DM1) {
  db::Table& table = DM1.Table16;
  table.close();
  try {
    table.open();
    table.first();
    if (table.isEmpty()) throw std::runtime_error("BankColors.DB holds no record");
    ColorTheme theme;
    for (int i = 0; i < 25; ++i) {
      db::Field& field = table.fieldByName(ColorTheme::fieldName(i));
      // Null becomes -1 and is refused by the same range check as a negative number.
      const std::int64_t value = field.isNull() ? -1 : field.asInteger();
      if (value < 0 || value > kLargestColor)
        throw std::runtime_error("BankColors.DB: " + ColorTheme::fieldName(i) + " is not a colour");
      theme.values[i] = value;
    }
    table.close();
    return theme;
  } catch (...) {
    table.close();
    throw;
  }
}

ThemeLoad loadThemes(store::TDM1& DM1, ColorTheme& colors, FontTheme& fonts) {
  ThemeLoad load;
  try {
    fonts = readFonts(DM1.Table17);
  } catch (const std::exception&) {
    fonts = defaultFonts();
    load.fontsFellBack = true;
  }
  // Runs after success and after fallback, because readFonts does not close the table.
  DM1.Table17.close();
  try {
    colors = storedColors(DM1);
  } catch (const std::exception&) {
    colors = defaultColors();
    load.colorsFellBack = true;
  }
  return load;
}

// The columns are Number fields, so the colours go in as doubles, which hold integers of this size
// exactly.
void saveColors(store::TDM1& DM1, const std::string& password, const ColorTheme& colors) {
  writeRecord(DM1, DM1.Table16, kColorsFile, colorsSchema(), password, [&](db::Table& t) {
    for (int i = 0; i < 25; ++i)
      t.fieldByName(ColorTheme::fieldName(i)).setValue(static_cast<double>(colors.values[i]));
  });
}

void saveFonts(store::TDM1& DM1, const std::string& password, const FontTheme& fonts) {
  writeRecord(DM1, DM1.Table17, kFontsFile, fontsSchema(), password, [&](db::Table& t) {
    const std::string* names[] = {&fonts.screen, &fonts.print, &fonts.printTitle};
    for (int i = 0; i < 3; ++i) t.fieldByName(kFontFields[i]).setString(*names[i]);
  });
}

// Works on a copy of the live theme, so nothing changes until the caller uses the result. An empty
// box cannot clear a name.
FontTheme withFontBoxes(FontTheme live, const std::string& screen, const std::string& print,
                        const std::string& printTitle) {
  if (!screen.empty()) live.screen = screen;
  if (!print.empty()) live.print = print;
  if (!printTitle.empty()) live.printTitle = printTitle;
  return live;
}

}  // namespace tools
