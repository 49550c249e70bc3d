// garma-cli delete --data DIR --project P [--floor F [--unit U [--space CODE [--wall NO]]]]
//                  [--settings FILE]
//
// Deletes a project, a floor, a unit, a space (by its Codefaza) or a wall (by its No)
// with everything below it, as the deletion window does, in one transaction; the level
// is the deepest option given. One line of what was deleted; a missing item or a table
// held by the program is one line on stderr, exit 1, nothing deleted.
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/wording.h"
#include "store/plan_delete.h"

namespace cli {

int deleteCommand(const Parsed& args, std::ostream& out) {
  static const char* const kLevels[] = {"--project", "--floor", "--unit", "--space", "--wall"};
  store::PlanItem item;
  double* keys[] = {&item.project, &item.floor, &item.unit, &item.space, &item.wall};
  int level = 0;
  for (int i = 0; i < 5; ++i) {
    if (option(args, kLevels[i]).empty()) continue;
    if (level != i) throw UsageError(std::string(kLevels[i]) + " needs " + kLevels[level] + " too");
    *keys[i] = wholeNumberOption(args, kLevels[i]);
    level = i + 1;
  }
  auto data = openDataFolder(args);
  const auto deleteLevel = static_cast<store::DeleteLevel>(level);
  const store::DeletedRows n = store::deletePlan(data->DM1->Database1, deleteLevel, item);
  out << "deleted " << store::describeItem(deleteLevel, item) << ": " << counted(n.projects, "project", "projects")
      << ", " << counted(n.units, "unit", "units") << ", " << counted(n.spaces, "space", "spaces") << ", "
      << counted(n.walls, "wall", "walls") << ", " << counted(n.equipment, "equipment row", "equipment rows") << ", "
      << counted(n.layers, "layer set", "layer sets") << "\n";
  return 0;
}

}  // namespace cli
