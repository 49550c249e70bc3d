// garma-cli check --data DIR --project N [--section-limit S] [--rotation DEG] [--json]
//                 [--settings FILE]
//
// Lists what a reviewer of project N's booklet would question (booklet/checks.h):
// loads of zero or below, spaces without walls or a name, rows of zero area, windows
// and doors larger than their walls, implausible wall areas, radiators over S sections
// (25 by default), emitters that could not be sized, inside temperatures at or below the
// outside ones, and a pool hall of the same project number warmer than its water. Each
// line names the floor, unit and space; --json gives the same as an object.
//
// Exit status: 0 when nothing is found, 1 when something is, 2 for a wrong command
// line and 3 when the check could not be made (the project or the folder is missing).
#include <iostream>
#include <stdexcept>

#include "booklet/checks.h"
#include "booklet/summary_reader.h"
#include "calc/heat_load_run.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/wording.h"
#include "common/json_writer.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "store/project_reader.h"

namespace cli {

namespace {

void writeJson(std::ostream& out, double project, int limit, const calc::ProjectResult& r,
               const std::vector<booklet::Finding>& found) {
  common::JsonWriter json(out);
  json.beginObject();
  json.key("project");
  json.value(project);
  json.key("section_limit");
  json.value(limit);
  json.key("findings");
  json.beginArray();
  for (const booklet::Finding& f : found) {
    json.beginObject();
    json.key("kind");
    json.value(booklet::checkKey(f.kind));
    json.key("floor");
    f.floor == booklet::kNoIndex ? json.null() : json.value(r.floors[f.floor].Tabage);
    json.key("unit");
    f.unit == booklet::kNoIndex ? json.null() : json.value(r.units[f.unit].Shvahed);
    json.key("space");
    f.space == booklet::kNoIndex ? json.null() : json.value(r.spaces[f.space].Codefaza);
    json.key("row");  // the wall's place among its space's rows, from 1
    if (f.wall == booklet::kNoIndex)
      json.null();
    else
      json.value(static_cast<std::int64_t>(f.wall - r.spaces[f.space].firstWall + 1));
    json.key("place");
    json.value(f.place);
    json.key("message");
    json.value(f.message);
    json.key("text");
    json.value(f.english);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  out << "\n";
}

}  // namespace

int checkCommand(const Parsed& args, std::ostream& out) {
  const double project = wholeNumberOption(args, "--project");
  const int step = rotationStepOf(args);
  const int limit = sectionLimitOption(args, booklet::kDefaultSectionLimit);
  std::vector<booklet::Finding> found;
  try {
    auto data = openDataFolder(args);
    store::BookletCursors cursors(*data->DM1);
    std::vector<booklet::PoolHall> pools;
    calc::ProjectInput input;
    {
      const db::ConsistentRead reading(data->DM1->Database1);  // the tree and the pools from one state
      input = store::readProject(*data->DM1, cursors, project);
      pools = booklet::readPoolHalls(*data->DM1, project);
    }
    const calc::ProjectResult result = calc::runProject(input, step);
    found = booklet::checkProject(result, limit, pools);
    if (flag(args, "--json")) {
      writeJson(out, project, limit, result, found);
    } else {
      for (const booklet::Finding& f : found) out << f.english << "\n";
      out << counted(found.size(), "finding", "findings") << " in project " << db::numberText(project) << "\n";
    }
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& e) {
    // 1 is taken by "something found": a check that could not be made says so apart.
    std::cerr << "garma-cli check: " << e.what() << "\n";
    return 3;
  }
  return found.empty() ? 0 : 1;
}

}  // namespace cli
