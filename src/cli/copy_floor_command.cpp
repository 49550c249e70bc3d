// garma-cli copy-floor --data DIR --project P --from F --to LIST [--settings FILE]
//
// Copies floor F of project P, with its units, spaces and walls, to every floor of LIST
// ("3", "2-9", "2,4,7"), as the copy window does, in one transaction. One line of what
// was copied; a target floor that already holds a unit, a source floor without units
// or a list that cannot be read is one line on stderr, exit 1, nothing written.
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/wording.h"
#include "platform/db/values.h"
#include "store/floor_copy.h"

namespace cli {

int copyFloorCommand(const Parsed& args, std::ostream& out) {
  const double project = wholeNumberOption(args, "--project");
  const double from = wholeNumberOption(args, "--from");
  const std::string list = option(args, "--to");
  std::vector<double> to;
  try {
    to = store::parseFloorList(list);
  } catch (const store::FloorListError& e) {
    throw UsageError(std::string("--to: ") + e.what());
  }
  auto data = openDataFolder(args);
  const store::FloorCopyResult r = store::copyFloor(*data->DM1, project, from, to);
  const std::string floor = "floor " + db::numberText(from) + " of project " + db::numberText(project);
  using Outcome = store::FloorCopyResult::Outcome;
  switch (r.outcome) {
    case Outcome::TargetExists:
      throw std::runtime_error("floor " + db::numberText(r.floor) + " of project " + db::numberText(project) +
                               " exists already; nothing copied");
    case Outcome::SourceMissing:
      throw std::runtime_error(floor + " holds no unit; nothing copied");
    case Outcome::NothingCopied:
      throw std::runtime_error(floor + ": no unit copied");
    case Outcome::Copied:
      break;
  }
  std::string floors;
  for (double f : to) floors += (floors.empty() ? "" : ", ") + db::numberText(f);
  out << "copied " << floor << " to floor" << (to.size() == 1 ? " " : "s ") << floors << ": "
      << counted(r.units, "unit", "units") << ", " << counted(r.spaces, "space", "spaces") << ", "
      << counted(r.walls, "wall", "walls") << "\n";
  return 0;
}

}  // namespace cli
