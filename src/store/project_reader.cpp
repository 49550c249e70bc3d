#include "store/project_reader.h"

#include "platform/db/values.h"
#include "store/data_module.h"
#include "store/derived_fields.h"

namespace store {

namespace {

double num(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }
int whole(db::Dataset& d, const char* field) { return static_cast<int>(d.fieldByName(field).asInteger()); }
std::string text(db::Dataset& d, const char* field) { return d.fieldByName(field).asString(); }

calc::UnitRow unitRow(db::Dataset& u) {
  calc::UnitRow r;
  r.Shproje = num(u, "Shproje");
  r.Shsk = num(u, "Shsk");
  r.Tabage = num(u, "Tabage");
  r.Shvahed = num(u, "Shvahed");
  r.Sf = num(u, "Sf");
  r.Z_ertefa = num(u, "Z_ertefa");
  return r;
}

calc::SpaceRow spaceRow(db::Dataset& s) {
  calc::SpaceRow r;
  r.Shproje = num(s, "Shproje");
  r.Shsk = num(s, "Shsk");
  r.Tabage = num(s, "Tabage");
  r.Shvahed = num(s, "Shvahed");
  r.Codefaza = num(s, "Codefaza");
  r.Faza = text(s, "Faza");
  r.Ertefa = num(s, "Ertefa");
  r.Ti_ = num(s, "Ti_");
  r.To_ = num(s, "To_");
  r.A_ = num(s, "A_");
  r.V_ = num(s, "V_");
  r.Air_ = num(s, "Air_");
  r.V_varm = num(s, "V_varm");
  r.NMobadel = whole(s, "NMobadel");
  r.E_Rad = whole(s, "E_Rad");
  r.NRad = whole(s, "NRad");
  r.MRad = text(s, "MRad");
  r.Rad1 = num(s, "Rad1");
  r.Rad2 = num(s, "Rad2");
  r.Rad3 = num(s, "Rad3");
  r.Rad4 = num(s, "Rad4");
  r.Rad5 = num(s, "Rad5");
  r.DorFan = num(s, "DorFan");
  r.Un1 = num(s, "Un1");
  return r;
}

calc::WallRow wallRow(db::Dataset& w) {
  calc::WallRow r;
  r.Shproje = num(w, "Shproje");
  r.Shsk = num(w, "Shsk");
  r.Tabage = num(w, "Tabage");
  r.Shvahed = num(w, "Shvahed");
  r.Codefaza = num(w, "CodeFaza");
  r.Jedare = text(w, "Jedare");
  r.Id_jedar = num(w, "Id_jedar");
  r.Id_njedar = whole(w, "Id_njedar");
  r.Id_gjedar = whole(w, "Id_gjedar");
  r.Masa1 = num(w, "Masa1");
  r.Masa2 = num(w, "Masa2");
  r.Ti_ = num(w, "Ti_");
  r.To_ = num(w, "To_");
  r.Z_1 = num(w, "Z_1");
  r.Z_2 = num(w, "Z_2");
  return r;
}

}  // namespace

BookletCursors::BookletCursors(TDM1& DM1)
    : floors(DM1.Query2),
      units(DM1.Database1, "QRTable units"),
      spaces(DM1.Database1, "QRTable spaces"),
      walls(DM1.Database1, "QRTable walls") {
  units.setTableName("bankvh.DB");
  units.setIndexName("IPT");
  units.setMasterSource(&floorsSource, "shproje;Tabage");
  units.addCalculatedField({"NameT", pdx::FieldType::Alpha, 15},
                           [](db::Dataset& d) -> pdx::Value { return NameT(d.fieldByName("Tabage").asFloat()); });
  spaces.setTableName("bankfz.DB");
  spaces.setIndexName("IPSTV");
  spaces.setMasterSource(&unitsSource, "Shproje;Shsk;Tabage;Shvahed");
  walls.setTableName("bankjd.DB");
  walls.setIndexName("Idxjd1");
  walls.setMasterSource(&spacesSource, "Shproje;Shsk;Tabage;Shvahed;Codefaza");
}

void BookletCursors::open(double project) {
  setFloorsQuery(floors, project);
  floors.open();
  units.open();
  spaces.open();
  walls.open();
}

void BookletCursors::close() {
  walls.close();
  spaces.close();
  units.close();
}

std::vector<db::Dataset*> BookletCursors::cursors() { return {&floors, &units, &spaces, &walls}; }

calc::ProjectInput readProject(TDM1& DM1, BookletCursors& c, double project) {
  const db::ConsistentRead reading(DM1.Database1);  // every table from one committed state
  DM1.Table1.open();
  if (!DM1.Table1.findKey({project}))
    throw ProjectNotFound("project " + db::numberText(project) + " is not in Bank1.DB");
  calc::ProjectInput in;
  in.project.SHPROJE = num(DM1.Table1, "SHPROJE");
  in.project.Ga = num(DM1.Table1, "Ga");
  in.project.Tg = num(DM1.Table1, "Tg");
  in.project.TAG1 = num(DM1.Table1, "TAG1");
  in.project.To1 = num(DM1.Table1, "To1");

  c.open(project);
  for (c.floors.first(); !c.floors.eof(); c.floors.next()) {
    calc::FloorInput& floor = in.floors.emplace_back();
    floor.Tabage = num(c.floors, "Tabage");
    for (c.units.first(); !c.units.eof(); c.units.next()) {
      calc::UnitInput& unit = floor.units.emplace_back();
      unit.row = unitRow(c.units);
      for (c.spaces.first(); !c.spaces.eof(); c.spaces.next()) {
        calc::SpaceInput& space = unit.spaces.emplace_back();
        space.row = spaceRow(c.spaces);
        for (c.walls.first(); !c.walls.eof(); c.walls.next()) space.walls.push_back(wallRow(c.walls));
      }
    }
  }
  c.close();
  return in;
}

}  // namespace store
