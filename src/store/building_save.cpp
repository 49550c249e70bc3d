/*
 * Writes a project, unit, space or wall row together with the rows that depend on it. Each save
 * takes a cursor already in insert or edit state, finds its database and does its writes inside
 * db::inOneTransaction, so they stand or fall together. Dependent rows are tied to their parent by
 * key values alone, so a changed key is carried through separate cursors before the parent's own
 * row is posted. The lookups at the top serve the callers' duplicate tests, and spaceCode also
 * gives saveSpace the code of a name.
 */
#include "store/building_save.h"

#include "common/rounding.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/values.h"
#include "store/name_lookup.h"
#include "store/row_fields.h"

namespace store {

namespace {

void set(db::Dataset& d, const char* field, double value) { d.fieldByName(field).setFloat(value); }
double num(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }

// The values must stand in the field order of the index searched: project, building, floor, unit,
// then the space code. The four-value form matches every row of a unit even on an index that goes
// on with the code.
pdx::Row keyRow(const UnitKeys& k) { return {k.Shproje, k.Shsk, k.Tabage, k.Shvahed}; }
pdx::Row keyRow(const UnitKeys& k, double code) { return {k.Shproje, k.Shsk, k.Tabage, k.Shvahed, code}; }

void setUnitKeys(db::Dataset& d, const UnitKeys& k) {
  set(d, "Shproje", k.Shproje);
  set(d, "Shsk", k.Shsk);
  set(d, "Tabage", k.Tabage);
  set(d, "Shvahed", k.Shvahed);
}

// Each save calls this before its transaction starts, so a cursor without a database fails with
// nothing written.
db::Database& databaseOf(db::Table& cursor) {
  if (!cursor.database()) throw db::Error(db::ErrorKind::NotOpen, cursor.name() + ": no database");
  return *cursor.database();
}

// A cursor of its own on TABLE of DATABASE, in the order of INDEX.
void openOn(db::Table& cursor, const char* table, const char* index) {
  // Table and index are named before the open, so the cursor is in key order from its first row.
  cursor.setTableName(table);
  cursor.setIndexName(index);
  cursor.open();
}

// Every row of TABLE whose leading INDEX fields equal FROM gets the unit keys TO (and,
// when CODE_FIELD is given, that field NEW_CODE). Rows leave the key as they are
// rewritten, so the first remaining match is sought again each time.
void carryRows(db::Database& database, const char* table, const char* index, const pdx::Row& from, const UnitKeys& to,
               const char* codeField = nullptr, double newCode = 0) {
  db::Table rows(database, std::string("carry ") + table);
  openOn(rows, table, index);
  // The new key must differ from FROM: a row rewritten to the same key would be found again and
  // the loop would not end. The callers therefore compare old and new keys first.
  while (rows.findKey(from)) {
    rows.edit();
    setUnitKeys(rows, to);
    if (codeField) set(rows, codeField, newCode);
    rows.post();
  }
}

// Leaves SECOND open and on INDEX, so it should be a cursor whose order and position nobody else
// relies on.
bool exists(db::Table& second, const char* index, const pdx::Row& key) {
  second.open();
  second.setIndexName(index);
  return second.findKey(key);
}

}  // namespace

UnitKeys unitKeysOf(db::Dataset& rows) {
  return {num(rows, "Shproje"), num(rows, "Shsk"), num(rows, "Tabage"), num(rows, "Shvahed")};
}

bool unitExists(db::Table& second, double project, double floor, double unit) {
  // The project number fills both Shproje and Shsk, as the building number equals it.
  return exists(second, "IPSTV", {project, project, floor, unit});
}

bool spaceExists(db::Table& second, const UnitKeys& unit, double code) {
  return exists(second, "IPSTVF", keyRow(unit, code));
}

bool wallExists(db::Table& second, const UnitKeys& unit, double code, int kind, int state, int orientation) {
  // All eight index fields are given, so a wall differing only in orientation is no match; the
  // casts make the whole key doubles.
  return exists(second, "idxjd1",
                {unit.Shproje, unit.Shsk, unit.Tabage, unit.Shvahed, code, static_cast<double>(kind),
                 static_cast<double>(state), static_cast<double>(orientation)});
}

std::optional<double> spaceCode(db::Table& catalogue, const std::string& name, std::string* stored) {
  catalogue.setIndexName("IFaza");
  if (!catalogue.active()) catalogue.open();
  // Cut to the stored width first, since a longer name could not equal any stored one.
  const std::string exact = db::truncateChars(name, kSpaceNameChars);
  if (catalogue.findKey({exact})) {
    if (stored) *stored = catalogue.fieldByName("Faza").asString();
    return num(catalogue, "Codefaza");
  }
  // The catalogue is a few hundred names: reading them all costs nothing.
  const std::optional<std::string> same = locateName(catalogue, "Faza", name);
  // STORED is left untouched when the name is not found, so saveSpace keeps the typed name for the
  // row it appends.
  if (!same) return std::nullopt;
  if (stored) *stored = *same;
  return num(catalogue, "Codefaza");
}

void saveUnit(db::Table& units, const UnitRecord& record) {
  db::Database& database = databaseOf(units);
  const bool edited = units.state() == db::DatasetState::Edit;
  // Read before setUnitKeys overwrites the pending row, the only place the old keys can still be
  // had. An inserted unit has no old keys and so nothing to carry.
  const UnitKeys before = edited ? unitKeysOf(units) : UnitKeys{};
  db::inOneTransaction(database, [&] {
    // Height or factor changes alone skip the carrying, which also keeps carryRows from being
    // given equal old and new keys.
    if (edited && before != record.keys) {
      carryRows(database, "bankfz.DB", "IPSTV", keyRow(before), record.keys);
      carryRows(database, "bankjd.DB", "IPSTVF", keyRow(before), record.keys);
    }
    setUnitKeys(units, record.keys);
    set(units, "Ertefa", record.Ertefa);
    set(units, "Z_ertefa", record.Z_ertefa);
    set(units, "Sf", record.Sf);
    // The unit's own post comes last, so a failure while carrying leaves the cursor with its
    // pending row.
    units.post();
    return 0;
  });
}

double saveSpace(db::Table& spaces, db::Table& catalogue, const SpaceRecord& record) {
  db::Database& database = databaseOf(spaces);
  const bool edited = spaces.state() == db::DatasetState::Edit;
  const UnitKeys unitBefore = edited ? unitKeysOf(spaces) : UnitKeys{};
  // The old code is needed besides the unit keys, because a new name alone moves the space's
  // walls.
  const double codeBefore = edited ? num(spaces, "Codefaza") : 0;
  std::string name = db::truncateChars(record.Faza, kSpaceNameChars);
  const bool catalogueWasOpen = catalogue.active();
  // Closes the catalogue on return or exception alike, but only if this save opened it. Being
  // declared outside the transaction, it runs after the commit or the undoing.
  struct CloseAfter {
    db::Table& catalogue;
    bool keepOpen;
    ~CloseAfter() {
      if (!keepOpen) catalogue.close();
    }
  } closeAfter{catalogue, catalogueWasOpen};

  return db::inOneTransaction(database, [&] {
    // `name` is both input and output here; spaceCode writes the output only after its last use of
    // the input.
    std::optional<double> known = spaceCode(catalogue, name, &name);  // the catalogue's spelling
    if (!known) {
      catalogue.append();
      catalogue.fieldByName("Faza").setString(name);
      catalogue.post();
      // No code is set on the appended row; it is read back from the row once posted.
      known = num(catalogue, "Codefaza");
    }
    const double code = *known;
    // Has to wait until the code is known, and must precede the temperature pass below, which
    // looks for the walls under the new key.
    if (edited && (unitBefore != record.unit || codeBefore != code)) {
      carryRows(database, "bankjd.DB", "IPSTVF", keyRow(unitBefore, codeBefore), record.unit, "CodeFaza", code);
    }

    setUnitKeys(spaces, record.unit);
    spaces.fieldByName("Faza").setString(name);
    set(spaces, "Codefaza", code);
    set(spaces, "To_", record.To_);
    set(spaces, "Ti_", record.Ti_);
    set(spaces, "A_", record.A_);
    set(spaces, "V_varm", record.V_varm);
    set(spaces, "Ertefa", record.Ertefa);
    set(spaces, "Air_", record.Air_);
    set(spaces, "V_", record.V_);
    spaces.fieldByName("NMobadel").setInteger(record.NMobadel);
    spaces.fieldByName("NRad").setInteger(record.NRad);
    spaces.fieldByName("MRad").setString(record.MRad);
    set(spaces, "Rad1", record.Rad1);
    set(spaces, "Rad2", record.Rad2);
    set(spaces, "Rad3", record.Rad3);
    set(spaces, "Rad4", record.Rad4);
    set(spaces, "Rad5", record.Rad5);
    set(spaces, "DorFan", record.DorFan);
    set(spaces, "Un1", record.Un1);
    spaces.fieldByName("E_Rad").setInteger(record.E_Rad);
    spaces.post();

    // The walls keep the room-side temperature of their space.
    db::Table walls(database, "walls of the space");
    openOn(walls, "bankjd.DB", "IPSTVF");
    const pdx::Row key = keyRow(record.unit, code);
    // Rounded to a whole number, with halves going to the even one: 70.6 gives 71, 70.5 gives 70.
    const double wallTi = common::roundHalfEven(record.Ti_, 0);
    if (walls.findKey(key)) {
      // The index keeps the space's walls together, so the pass stops at the first row of another
      // space. Stepping with next() works here, unlike in carryRows, because the rewritten Ti_ is
      // not part of the key being followed.
      for (; !walls.eof() && unitKeysOf(walls) == record.unit && num(walls, "CodeFaza") == code; walls.next()) {
        walls.edit();
        set(walls, "Ti_", wallTi);
        walls.post();
      }
    }
    return code;
  });
}

void saveProject(db::Table& projects, const calc::ProjectRow& row) {
  db::inOneTransaction(databaseOf(projects), [&] {
    // Filling the fields happens inside the transaction too, so an error there takes the same way
    // out as one from the post.
    writeProjectFields(projects, row);
    projects.post();
    return 0;
  });
}

void saveWall(db::Table& walls, const calc::WallRow& record) {
  db::inOneTransaction(databaseOf(walls), [&] {
    // Sets the wall's stored fields only; its unit keys and space code come from the cursor's link
    // to the space, so WALLS must have been put into insert or edit state under the right space.
    writeWallFields(walls, record);
    walls.post();
    return 0;
  });
}

}  // namespace store
