// What the summary and check pages read besides the title and the building
// tree: the design fields of the project row (`Bank1.DB`: Ga, Tg, To1, TAG1,
// Sf, Hi, Ti1, EDMr) and the pool record of the same project number
// (`Gozaresh1.DB`, through the data module's second pool cursor Table19), if any (a
// folder without that table has none).
//
// Errors: ProjectNotFound (project_reader.h) when Bank1.DB has no such project;
// db::Error and pdx::Error pass through. Table1 is left on the project; Table19
// is closed again when this opened it. Who: one thread.
#pragma once

#include <vector>

#include "booklet/checks.h"
#include "booklet/summary_rows.h"

namespace store {
class TDM1;
}

namespace booklet {

DesignProject readDesignProject(store::TDM1& DM1, double project);
std::vector<PoolHall> readPoolHalls(store::TDM1& DM1, double project);

}  // namespace booklet
