/*
 * Four cursors chained from master to detail turn flat tables into a nested tree. Moving one
 * cursor limits those below it to its current row's details, so each inner loop starts again with
 * first(). The chain is wired once, in the constructor, and opened and closed around each read.
 */
#include "store/project_reader.h"

#include "platform/db/values.h"
#include "store/data_module.h"
#include "store/derived_fields.h"
#include "store/row_fields.h"

namespace store {

namespace {

double num(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }

}  // namespace

BookletCursors::BookletCursors(TDM1& DM1)
    : floors(DM1.Query2),
      units(DM1.Database1, "QRTable units"),
      spaces(DM1.Database1, "QRTable spaces"),
      walls(DM1.Database1, "QRTable walls") {
  units.setTableName("bankvh.DB");
  units.setIndexName("IPT");
  // Units link on project and floor alone; the two levels below also link on Shsk.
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
  // Masters open before their details, so each detail opens on the rows of its master's first row.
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
  // Must live until the return: a deletion landing between two tables could otherwise give units
  // of one state and walls of another.
  const db::ConsistentRead reading(DM1.Database1);  // every table from one committed state
  DM1.Table1.open();
  // Checked before the chain opens, so an unknown number throws with the booklet cursors
  // untouched.
  if (!DM1.Table1.findKey({project}))
    throw ProjectNotFound("project " + db::numberText(project) + " is not in Bank1.DB");
  calc::ProjectInput in;
  in.project = readProjectRow(DM1.Table1);

  c.open(project);
  for (c.floors.first(); !c.floors.eof(); c.floors.next()) {
    // The reference stays valid through the inner loops, which grow only the vectors nested inside
    // this element.
    calc::FloorInput& floor = in.floors.emplace_back();
    floor.Tabage = num(c.floors, "Tabage");
    for (c.units.first(); !c.units.eof(); c.units.next()) {
      calc::UnitInput& unit = floor.units.emplace_back();
      unit.row = readUnitRow(c.units);
      for (c.spaces.first(); !c.spaces.eof(); c.spaces.next()) {
        calc::SpaceInput& space = unit.spaces.emplace_back();
        space.row = readSpaceRow(c.spaces);
        for (c.walls.first(); !c.walls.eof(); c.walls.next()) space.walls.push_back(readWallRow(c.walls));
      }
    }
  }
  c.close();
  return in;
}

}  // namespace store
