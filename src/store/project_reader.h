// Reading a project's building tree the way the booklet walks it, through cursors on
// the data module's database: the floors query (DM1.Query2, ascending floor numbers),
// the units of each floor on index IPT, the spaces of each unit on IPSTV and the walls
// of each space on IDXJD1 (by kind, state, orientation), each a detail of the one
// before. The rows become the calculation's building tree (rows/building_rows.h), nested as
// the cursors nest and in their order: this is the one place that orders the tree.
//
// Errors: ProjectNotFound when Bank1.DB has no such project; db::Error and pdx::Error
// (a missing or damaged table, a missing index) pass through.
// Who: one thread.
#pragma once

#include <stdexcept>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "rows/building_rows.h"

namespace store {

class TDM1;

class ProjectNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The booklet's cursors: created closed; open() runs the floors query of a project and
// opens the chain on its first rows; they follow each other as they move.
class BookletCursors {
 public:
  explicit BookletCursors(TDM1& DM1);
  BookletCursors(const BookletCursors&) = delete;
  BookletCursors& operator=(const BookletCursors&) = delete;

  void open(double project);
  // Closes the units, spaces and walls; the floors query stays open until the next run.
  void close();
  // Every cursor of the set, for those that must close them (the index rebuild).
  std::vector<db::Dataset*> cursors();

  db::Query& floors;
  db::Table units, spaces, walls;
  db::DataSource floorsSource{&floors};
  db::DataSource unitsSource{&units};
  db::DataSource spacesSource{&spaces};
};

// The project row (Bank1.DB through DM1.Table1) and every unit, space and wall of
// PROJECT in booklet order. Leaves DM1.Table1 open on the project.
calc::ProjectInput readProject(TDM1& DM1, BookletCursors& cursors, double project);

}  // namespace store
