// The room schedule of a result tree as CSV, for spreadsheets: one row per
// space (floor, unit, space, temperatures, volume, air changes, infiltration,
// heat loss, load, emitter, sections or units, model, fan) and one row per
// wall (floor, unit, space, kind, state, orientation, area, U-value,
// temperature difference, factor, loss), in booklet order.
//
// UTF-8 with a byte-order mark, so spreadsheets read the Persian texts right;
// comma separated, texts quoted when they hold a comma, quote or line break.
// Numbers are the values the booklet prints (rounded the same way) but with a
// leading minus, so a spreadsheet reads them as numbers. Absent values are
// empty cells. Pure; any thread.
#pragma once

#include <ostream>

#include "calc/heat_load_run.h"

namespace booklet {

void writeSpacesCsv(std::ostream& out, const calc::ProjectResult& result);
void writeWallsCsv(std::ostream& out, const calc::ProjectResult& result);

}  // namespace booklet
