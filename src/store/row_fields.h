// The stored rows (rows/building_rows.h, rows/pool_record.h) and their tables' fields: each
// row type has one list naming the field every member is stored in, and reading a row
// from a cursor or writing it into one goes through that list, so a field is spelled
// once between its table and its row.
//
// A member is read as its table holds it: a number as a number, an empty field as 0 (or
// ""), a whole-number member through the field's whole-number reading. A write sets
// every listed field but the keys, which the link (or the caller) gives; a project's
// and a pool record's number is written with the rest of its row, and a pool record's
// company and engineer are not (the calculation window writes them).
//
// Errors: db::Error(NotFound) for a field the cursor lacks. Who: one thread.
#pragma once

#include "rows/building_rows.h"
#include "rows/pool_record.h"

namespace db {
class Dataset;
}

namespace store {

calc::ProjectRow readProjectRow(db::Dataset& projects);  // Bank1.DB
calc::UnitRow readUnitRow(db::Dataset& units);           // bankvh.DB
calc::SpaceRow readSpaceRow(db::Dataset& spaces);        // bankfz.DB
calc::WallRow readWallRow(db::Dataset& walls);           // bankjd.DB
pool::PoolRecord readPoolRecord(db::Dataset& pools);     // Gozaresh1.DB (an empty field as 0 or "")

// The pool data window's fields of ROW into the pending row of POOLS.
void writePoolFields(db::Dataset& pools, const pool::PoolRecord& row);

// Every field of ROW into the pending row of PROJECTS.
void writeProjectFields(db::Dataset& projects, const calc::ProjectRow& row);

// ROW's stored fields other than the keys (project, building, floor, unit, space code)
// into the pending row of WALLS.
void writeWallFields(db::Dataset& walls, const calc::WallRow& row);

}  // namespace store
