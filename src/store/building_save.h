// Writing the building tree as pages 1 to 4 save it: a project, unit, space or wall row,
// each with every row that moves with it, in one transaction of the row's database.
//
// Each save takes the data module's cursor holding the pending row (insert or edit
// state, as "جديد" or "ويرايش" left it) and the complete row to write; it leaves the
// cursor on the posted row. When anything fails (a table write, the commit) every write
// of the save is undone, the error passes through, and the cursor keeps its pending row
// whenever the failure came before the row's own post.
//
//  - Project (Bank1.DB): the row alone (its number's duplicate test is page 1's).
//  - Unit (bankvh.DB): an edited unit whose floor or number changed takes its spaces
//    (bankfz.DB) and walls (bankjd.DB) along to the new keys.
//  - Space (bankfz.DB): the name is looked up in the catalogue faza.db (index IFaza) and
//    a name never seen is appended there, its new code becoming the space's code; an
//    edited space whose code changed takes its walls along; then every wall of the space
//    gets the space's indoor temperature, rounded to a whole number, as its own `Ti_`.
//  - Wall (bankjd.DB): the row alone.
//
// The duplicate tests (a unit of that floor and number, a space of that code, a wall of
// that kind, state and orientation) are the pages' to make first, on the second
// cursors, through the *Exists functions; the saves do not repeat them.
//
// Errors: db::Error and pdx::Error pass through. Who: one thread.
#pragma once

#include <optional>
#include <string>

#include "rows/building_rows.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

namespace store {

// The keys of a unit: project, building (= project), floor, unit number.
struct UnitKeys {
  double Shproje = 0;
  double Shsk = 0;
  double Tabage = 0;
  double Shvahed = 0;
  bool operator==(const UnitKeys&) const = default;
};

// The unit keys of the row ROWS (a unit, space or wall cursor) stands on.
UnitKeys unitKeysOf(db::Dataset& rows);

// A row of bankvh.DB as page 2 writes it.
struct UnitRecord {
  UnitKeys keys;
  double Ertefa = 0;    // floor height, ft
  double Z_ertefa = 0;  // floor-height factor, %
  double Sf = 0;        // safety factor, %
};

// A row of bankfz.DB as page 3 writes it (the code comes from the catalogue).
struct SpaceRecord {
  UnitKeys unit;
  std::string Faza;  // the name, at most 20 characters
  double To_ = 0;
  double Ti_ = 0;
  double A_ = 0;
  double V_varm = 0;
  double Ertefa = 0;
  double Air_ = 0;
  double V_ = 0;      // volume, cu.ft
  int NMobadel = -1;  // 0 radiator, 1 unit heater, -1 none chosen
  int NRad = -1;      // radiator model 0..5, -1 a model typed by hand
  std::string MRad;
  double Rad1 = 0, Rad2 = 0, Rad3 = 0, Rad4 = 0, Rad5 = 0;
  double DorFan = -1;  // 0 "1400", 1 "900", -1 none chosen
  double Un1 = 0;
  int E_Rad = 0;  // 1: the calculation sizes radiator sections for the space
};

// The maximum length of a space name: the width of `Faza` in bankfz.DB.
inline constexpr std::size_t kSpaceNameChars = 20;

// ---- duplicate tests and the catalogue, on the cursors the pages use for them

// A unit (project, project, FLOOR, UNIT) on SECOND (Table6), searched on IPSTV.
bool unitExists(db::Table& second, double project, double floor, double unit);
// A space of UNIT with CODE on SECOND (Table11), searched on IPSTVF.
bool spaceExists(db::Table& second, const UnitKeys& unit, double code);
// A wall of the space (UNIT, CODE) with KIND, STATE, ORIENTATION on SECOND (Table10),
// searched on idxjd1.
bool wallExists(db::Table& second, const UnitKeys& unit, double code, int kind, int state, int orientation);
// The code of NAME in the catalogue (Table8 on faza.db, opened on IFaza when closed);
// nothing when the name is not there. A name typed with a blank, a zero-width
// non-joiner or nothing at a word break, or with the other keyboard's yeh or kaf, is
// the stored name (name_lookup.h); STORED (when given) receives the catalogue's
// spelling. The catalogue stays open.
std::optional<double> spaceCode(db::Table& catalogue, const std::string& name, std::string* stored = nullptr);

// ---- the saves

// Page 1: ROW into the pending row of PROJECTS (Table1), posted.
void saveProject(db::Table& projects, const calc::ProjectRow& row);

// Page 2: RECORD into the pending row of UNITS (Table3) and posted; an edited unit whose
// keys changed takes its spaces and walls along.
void saveUnit(db::Table& units, const UnitRecord& record);

// Page 3: RECORD into the pending row of SPACES (Table4) with the code of its name in
// CATALOGUE (Table8; appended when new), posted; walls carried and given the space's
// indoor temperature. Returns the space's code.
double saveSpace(db::Table& spaces, db::Table& catalogue, const SpaceRecord& record);

// Page 4: RECORD's stored fields but its keys (the link gives them) into the pending row
// of WALLS (Table5), posted.
void saveWall(db::Table& walls, const calc::WallRow& record);

}  // namespace store
