// Plan deletion: a project, a floor, a unit, a space or a single wall, always with
// everything below it in the building tree, as one transaction over every table it
// touches. A failure (a table held by another program, a full disk, a killed process)
// leaves every table as it was; never half a floor.
//
// What goes, by level (keys compared as whole numbers; Shsk, always the project number,
// is not compared):
//   project  the units, spaces and walls with its Shproje, its equipment row
//            (Tajhizat.DB), its layer sets (TypMas.DB), which nothing else would ever
//            read again, and the project row (Bank1.DB);
//   floor    the units, spaces and walls with its Shproje and Tabage;
//   unit     the unit row and the spaces and walls with its Shproje, Tabage, Shvahed;
//   space    the space row and the walls with its four keys and CodeFaza;
//   wall     the one wall row (by No).
//
// Errors: PlanNotFound when the item is not there (nothing changed); db::Error and
// pdx::Error from the tables (then rolled back: nothing changed), among them
// db::Error(Changed) when the tables changed under a window's choice.
// Who: one thread, on the data module's database; the windows' cursors on the same
// tables see the rows gone at their next access.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace db {
class Database;
class SeenState;
}  // namespace db

namespace store {

class TDM1;

enum class DeleteLevel { Project = 1, Floor = 2, Unit = 3, Space = 4, Wall = 5 };

// The keys of the item to delete; a level reads the keys down to its own.
struct PlanItem {
  double project = 0;  // SHPROJE / Shproje
  double floor = 0;    // Tabage
  double unit = 0;     // Shvahed
  double space = 0;    // Codefaza
  double wall = 0;     // the wall row's No
};

struct DeletedRows {
  std::size_t projects = 0, units = 0, spaces = 0, walls = 0, equipment = 0, layers = 0;
};

class PlanNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How far a deletion is: the rows deleted so far (called every few dozen rows and once
// before the commit, with `committing` true), so a window can show that work goes on.
using DeleteProgress = std::function<void(std::size_t rowsDeleted, bool committing)>;

// SEEN (a window's): what its grids showed when the user chose the item; when another
// program changed those tables since, nothing is deleted (db::Error Changed) and the
// grids read the tables again. PROGRESS, when given, is told how far it is.
DeletedRows deletePlan(db::Database& database, DeleteLevel level, const PlanItem& item,
                       const db::SeenState* seen = nullptr, const DeleteProgress& progress = {});

// The item the data module's cursors stand on for LEVEL (the project cursor Table1 for
// a project, the unit cursor Table3 for a floor or a unit, the space cursor Table4, the
// wall cursor Table5); nullopt when that cursor is closed or empty.
std::optional<PlanItem> selectedItem(TDM1& DM1, DeleteLevel level);

// "project 7, floor 2, unit 3": the item as the command line names it.
std::string describeItem(DeleteLevel level, const PlanItem& item);

}  // namespace store
