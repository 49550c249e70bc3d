/*
 * Copies the current row of a source cursor into the same building table under a new Shsk and
 * Tabage. Each table has one field list, which both builds its insert in the constructor and
 * drives the copying loop, so a name added to a list becomes a column, a parameter and a copied
 * field at once. The three public copy methods differ only in the insert and list they pair, and
 * these must belong to the same table.
 */
#include "store/update_sql.h"

#include "platform/db/dataset.h"
#include "platform/db/values.h"

namespace store {

namespace {

// Puts the two keys at positions 0 and 1, in front of the copied fields; copy() relies on that
// place when it skips them.
std::vector<std::string> withKeys(std::vector<std::string> copied) {
  copied.insert(copied.begin(), {"Shsk", "Tabage"});
  return copied;
}

// Fields whose copy is a whole number (the wall's kind and state codes).
bool wholeNumber(const std::string& field) { return field == "Id_jedar" || field == "Id_njedar"; }

void copy(db::Insert& s, const std::vector<std::string>& fields, db::Dataset& source, double shsk, double tabage) {
  s.paramByName("Shsk").setFloat(shsk);
  s.paramByName("Tabage").setFloat(tabage);
  // Starts at 2, past Shsk and Tabage, which were set from the arguments; starting at 0 would
  // overwrite them with the source row's own values.
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const db::Field& f = source.fieldByName(fields[i]);
    db::Param& p = s.paramByName(fields[i]);
    switch (f.type()) {
      case pdx::FieldType::Alpha:
      case pdx::FieldType::Memo:
        p.setString(f.asString());
        break;
      case pdx::FieldType::Short:
      case pdx::FieldType::Long:
        p.setInteger(f.asInteger());
        break;
      default:
        // Reached when the source column is neither text, Short nor Long: the two wall codes are
        // still passed as integers, other fields as floating-point numbers.
        if (wholeNumber(fields[i]))
          p.setInteger(f.asInteger());
        else
          p.setFloat(f.asFloat());
    }
  }
  s.execute();
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<std::string>& UpdateSQL::unitFields() {
  static const std::vector<std::string> f = withKeys({"Shproje", "T_tabage", "Ertefa", "Sf", "Shvahed", "Z_ertefa",
                                                      "T_Rz", "Q_Vahed", "GP", "Col", "Row", "Delitfield"});
  return f;
}

const std::vector<std::string>& UpdateSQL::spaceFields() {
  static const std::vector<std::string> f = withKeys(
      {"Shproje",   "Shvahed", "Faza",        "Codefaza", "Ertefa", "Ti_",      "A_",        "P_",    "Air_",  "To_",
       "V_",        "Radiat",  "Modelradiat", "V_varm",   "Q_room", "T_UH",     "E_Kore",    "E_Rad", "E_Hav", "Te_Hav",
       "To_Mo_Hav", "V_Kore",  "K_Oft_F_Hav", "CFM_Hav",  "Gh_Hav", "Coun_Hav", "NMobadel",  "NRad",  "MRad",  "Rad1",
       "Rad2",      "Rad3",    "Rad4",        "Rad5",     "DorFan", "Un1",      "Delitfield"});
  return f;
}

const std::vector<std::string>& UpdateSQL::wallFields() {
  static const std::vector<std::string> f =
      withKeys({"Shproje", "Jedare", "Shvahed", "Id_jedar", "CodeFaza", "Id_njedar", "Id_gjedar", "Masa1", "Masa2",
                "To_", "Ti_", "Z_1", "Z_2", "Delitfield"});
  return f;
}

UpdateSQL::UpdateSQL(db::Database& database)
    : unit_(database, "bankvh", unitFields()),
      space_(database, "bankfz", spaceFields()),
      wall_(database, "bankjd", wallFields()) {}

void UpdateSQL::copyUnit(db::Dataset& source, double shsk, double tabage) {
  copy(unit_, unitFields(), source, shsk, tabage);
}

void UpdateSQL::copySpace(db::Dataset& source, double shsk, double tabage) {
  copy(space_, spaceFields(), source, shsk, tabage);
}

void UpdateSQL::copyWall(db::Dataset& source, double shsk, double tabage) {
  copy(wall_, wallFields(), source, shsk, tabage);
}

}  // namespace store
