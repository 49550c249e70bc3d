/*
 * Moves stored rows between a dataset cursor and plain structs. A list template per row type
 * passes field name, member and role to a visitor: Reader copies the field into the member, and
 * ValueWriter copies the member into the field when the role is Value. The read functions fill a
 * fresh row and return it; the write functions hand over a const row. None of them positions,
 * edits or posts the dataset, so the caller puts the cursor on a record before a read, and starts
 * a pending row before a write and posts it afterwards.
 */
#include "store/row_fields.h"

#include <string>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace store {

namespace {

// Key: given by the link or the caller, never written with the row. Value: written.
// Elsewhere: read with the row, written by another window (the pool record's company and
// engineer, which the calculation window posts through its bound boxes).
enum class Role { Key, Value, Elsewhere };

// Each list calls VISIT(field name, member, role) once per stored member, in the
// table's terms. The lists are templates so one list serves reading (a row) and
// writing (a const row).
template <class Row, class Visit>
void projectFields(Row& r, Visit&& visit) {
  visit("SHPROJE", r.SHPROJE, Role::Value);  // page 1 gives the number as it gives the rest
  visit("NAME", r.NAME, Role::Value);
  visit("DATE1", r.DATE1, Role::Value);
  visit("SHAHR", r.SHAHR, Role::Value);
  // Names and array elements are paired by index alone, so reordering kProjectUValueFields would
  // load stored values into other slots of uValues.
  for (int i = 0; i < calc::kProjectUValues; ++i) visit(calc::kProjectUValueFields[i], r.uValues[i], Role::Value);
  visit("Ti1", r.Ti1, Role::Value);
  visit("Sf", r.Sf, Role::Value);
  visit("Hi", r.Hi, Role::Value);
  visit("To1", r.To1, Role::Value);
  visit("Ga", r.Ga, Role::Value);
  visit("Tg", r.Tg, Role::Value);
  visit("TAG1", r.TAG1, Role::Value);
  visit("EDMr", r.EDMr, Role::Value);
}

// The shared start of the unit, space and wall lists. A read fills these four members, while
// writeWallFields leaves the fields as the pending row already holds them.
template <class Row, class Visit>
void unitKeys(Row& r, Visit&& visit) {
  visit("Shproje", r.Shproje, Role::Key);
  visit("Shsk", r.Shsk, Role::Key);
  visit("Tabage", r.Tabage, Role::Key);
  visit("Shvahed", r.Shvahed, Role::Key);
}

template <class Row, class Visit>
void unitFields(Row& r, Visit&& visit) {
  unitKeys(r, visit);
  visit("Sf", r.Sf, Role::Value);
  visit("Z_ertefa", r.Z_ertefa, Role::Value);
}

template <class Row, class Visit>
void spaceFields(Row& r, Visit&& visit) {
  unitKeys(r, visit);
  visit("Codefaza", r.Codefaza, Role::Key);
  visit("Faza", r.Faza, Role::Value);
  visit("Ertefa", r.Ertefa, Role::Value);
  visit("Ti_", r.Ti_, Role::Value);
  visit("To_", r.To_, Role::Value);
  visit("A_", r.A_, Role::Value);
  visit("V_", r.V_, Role::Value);
  visit("Air_", r.Air_, Role::Value);
  visit("V_varm", r.V_varm, Role::Value);
  visit("NMobadel", r.NMobadel, Role::Value);
  visit("E_Rad", r.E_Rad, Role::Value);
  visit("NRad", r.NRad, Role::Value);
  visit("MRad", r.MRad, Role::Value);
  visit("Rad1", r.Rad1, Role::Value);
  visit("Rad2", r.Rad2, Role::Value);
  visit("Rad3", r.Rad3, Role::Value);
  visit("Rad4", r.Rad4, Role::Value);
  visit("Rad5", r.Rad5, Role::Value);
  visit("DorFan", r.DorFan, Role::Value);
  visit("Un1", r.Un1, Role::Value);
}

template <class Row, class Visit>
void wallFields(Row& r, Visit&& visit) {
  unitKeys(r, visit);
  // The wall table's field is spelled CodeFaza and the space table's Codefaza; the member is
  // Codefaza in both rows.
  visit("CodeFaza", r.Codefaza, Role::Key);
  visit("Id_jedar", r.Id_jedar, Role::Value);
  visit("Jedare", r.Jedare, Role::Value);
  visit("Id_njedar", r.Id_njedar, Role::Value);
  visit("Id_gjedar", r.Id_gjedar, Role::Value);
  visit("Masa1", r.Masa1, Role::Value);
  visit("Masa2", r.Masa2, Role::Value);
  visit("To_", r.To_, Role::Value);
  visit("Ti_", r.Ti_, Role::Value);
  visit("Z_1", r.Z_1, Role::Value);
  visit("Z_2", r.Z_2, Role::Value);
}

template <class Row, class Visit>
void poolFields(Row& r, Visit&& visit) {
  visit("SHPROJE", r.SHPROJE, Role::Value);
  visit("NAME", r.NAME, Role::Value);
  visit("DATE1", r.DATE1, Role::Value);
  visit("Shahr", r.Shahr, Role::Value);
  visit("SMPool", r.SMPool, Role::Value);
  visit("HajmPool", r.HajmPool, Role::Value);
  visit("MojazColor", r.MojazColor, Role::Value);
  visit("MojazZaj", r.MojazZaj, Role::Value);
  visit("Pmptasfye", r.Pmptasfye, Role::Value);
  visit("TiPool", r.TiPool, Role::Value);
  visit("TiMohit", r.TiMohit, Role::Value);
  visit("Tiwater1", r.Tiwater1, Role::Value);
  visit("Tiwater2", r.Tiwater2, Role::Value);
  visit("Tiwater3", r.Tiwater3, Role::Value);
  visit("Tiwater4", r.Tiwater4, Role::Value);
  visit("MGardesh", r.MGardesh, Role::Value);
  visit("NoPool", r.NoPool, Role::Value);
  visit("VaznShena", r.VaznShena, Role::Value);
  visit("ZET", r.ZET, Role::Value);
  visit("NoFilter", r.NoFilter, Role::Value);
  // Reader ignores the role, so both members arrive in the record. With Role::Value here,
  // writePoolFields would put back the copies read earlier over whatever the record holds by then.
  visit("CoN", r.CoN, Role::Elsewhere);
  visit("EngN", r.EngN, Role::Elsewhere);
}

// The member's type picks the overload, and with it the field's accessor. The members bind by
// non-const reference, so a member of another type, such as float, or a const row fails to compile
// instead of being converted.
struct Reader {
  db::Dataset& d;
  void operator()(const char* field, double& m, Role) const { m = d.fieldByName(field).asFloat(); }
  void operator()(const char* field, int& m, Role) const { m = static_cast<int>(d.fieldByName(field).asInteger()); }
  void operator()(const char* field, std::string& m, Role) const { m = d.fieldByName(field).asString(); }
};

// The field is looked up only after the role check, so a dataset being written need not have the
// key fields. An empty number was read as 0 and is set as 0 here, so reading a row and writing it
// back does not keep it empty.
struct ValueWriter {
  db::Dataset& d;
  void operator()(const char* field, double m, Role role) const {
    if (role == Role::Value) d.fieldByName(field).setFloat(m);
  }
  void operator()(const char* field, int m, Role role) const {
    if (role == Role::Value) d.fieldByName(field).setInteger(m);
  }
  void operator()(const char* field, const std::string& m, Role role) const {
    if (role == Role::Value) d.fieldByName(field).setString(m);
  }
};

}  // namespace

calc::ProjectRow readProjectRow(db::Dataset& projects) {
  calc::ProjectRow r;
  projectFields(r, Reader{projects});
  return r;
}

calc::UnitRow readUnitRow(db::Dataset& units) {
  calc::UnitRow r;
  unitFields(r, Reader{units});
  return r;
}

calc::SpaceRow readSpaceRow(db::Dataset& spaces) {
  calc::SpaceRow r;
  spaceFields(r, Reader{spaces});
  return r;
}

calc::WallRow readWallRow(db::Dataset& walls) {
  calc::WallRow r;
  wallFields(r, Reader{walls});
  return r;
}

pool::PoolRecord readPoolRecord(db::Dataset& pools) {
  pool::PoolRecord r;
  poolFields(r, Reader{pools});
  return r;
}

void writePoolFields(db::Dataset& pools, const pool::PoolRecord& row) { poolFields(row, ValueWriter{pools}); }

// The project number is among the values set, so a row carrying another number renumbers the
// pending record.
void writeProjectFields(db::Dataset& projects, const calc::ProjectRow& row) {
  projectFields(row, ValueWriter{projects});
}

// Fields are set in list order. If one is missing and the lookup throws, those before it are
// already changed in the pending row, so the caller must not post it.
void writeWallFields(db::Dataset& walls, const calc::WallRow& row) { wallFields(row, ValueWriter{walls}); }

}  // namespace store
