// What the check pages read besides the title and the building tree (whose
// project row the design page prints): the pool record of the same project number
// (`Gozaresh1.DB`, through the data module's second pool cursor Table19), if any (a
// folder without that table has none).
//
// Errors: db::Error and pdx::Error pass through. Table19 is closed again when this
// opened it. Who: one thread.
#pragma once

#include <vector>

#include "booklet/checks.h"
#include "booklet/summary_rows.h"

namespace store {
class TDM1;
}

namespace booklet {

std::vector<PoolHall> readPoolHalls(store::TDM1& DM1, double project);

}  // namespace booklet
