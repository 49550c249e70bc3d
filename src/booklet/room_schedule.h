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
#include <string>

#include "calc/heat_load_run.h"

namespace booklet {

// One space's row of the schedule, the cells as the CSV writes them (the printed
// room schedule of the booklet's summary pages shows the same cells).
struct ScheduleSpace {
  std::string floor, floorName, unit, code, name;
  std::string inside, outside, volume, airChanges;  // F, F, cu.ft, 1/h
  std::string infiltration, heatLoss, load;         // Btu/h, leading minus
  std::string emitter, count, model, fan;           // "رادياتور" or "يونيت هيتر"; sections or units
};
ScheduleSpace scheduleSpace(const calc::FloorResult& floor, const calc::UnitResult& unit,
                            const calc::SpaceResult& space);

void writeSpacesCsv(std::ostream& out, const calc::ProjectResult& result);
void writeWallsCsv(std::ostream& out, const calc::ProjectResult& result);

}  // namespace booklet
