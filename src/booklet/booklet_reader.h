// What the booklet's title reads besides the building tree: the project row of
// Bank1.DB (DM1.Table1), the climate of its city (shahrg.db, DM1.Table7, by
// Name_shahr) and its four layer sets (TypMas.DB on index IST, DM1.Table13,
// keyed by the project number and case 1 to 4). The company, engineer and date
// come from the project row; the booklet window replaces them by what is typed.
//
// Errors: ProjectNotFound (project_reader.h) when Bank1.DB has no such project;
// db::Error and pdx::Error pass through. The city and layer tables are closed
// again; Table1 is left open on the project.
// Who: one thread.
#pragma once

#include "booklet/booklet_title.h"

namespace store {
class TDM1;
}

namespace booklet {

BookletTitleInput readBookletTitle(store::TDM1& DM1, double project);

}  // namespace booklet
