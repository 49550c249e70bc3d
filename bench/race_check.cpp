// race_check: the judge of scripts/race.sh. Reads the building tables of a data folder
// once the racing programs have stopped and says whether they agree with one another,
// with the untouched demo folder they started from, and with every change a racing
// command acknowledged.
//
//   race_check DIR REFERENCE LOG...
//
// DIR is the raced data folder, REFERENCE a folder made by `garma-cli mkdata --demo` and
// never raced (its floors 0, 1 and 2 of project 1 are the sources of every floor copy),
// LOG the files race.sh wrote, one line per command it ran:
//
//   START_US END_US STATUS OP ARGS...
//
// START_US/END_US: microseconds of the system clock just before the command started and
// just after it ended; STATUS: ok (exit 0: acknowledged), killed (SIGKILL at a random
// moment: it may or may not have committed) or failed (any other exit: a failure before
// the commit point, so nothing changed). OP and ARGS:
//
//   copy P F T[,T...]        copy-floor of project P, floor F to floors T
//   delete-floor P T         delete floor T of project P
//   delete-project P         delete project P
//   insert-project K         table insert of project K into Bank1
//   insert-unit P T U        table insert of unit U on floor T of project P into bankvh
//   restore | replace        restore from a backup, mkdata --demo --replace
//   backup | rebuild | calc | dump   (change no building row)
//
// Prints one line per finding, "torn: ..." or "lost: ...", then "projects: P..." (the
// projects race.sh runs calc on) and "torn N lost M". Exit 0 when both are 0.
//
// Torn: a unit whose project is missing, a space without its unit, a wall without its
// space (keys Shproje/Tabage/Shvahed/CodeFaza); a source floor (0-2 of project 1) that
// differs from the reference; a copied floor (any other floor of project 1 holding a
// unit, except the insert floor) whose units, spaces and walls equal those of no source
// floor. Rows are compared without No (numbered by each table) and Tabage (the floor),
// an empty field as the copy carries it (spelled() below).
//
// Lost: an acknowledged change (a copy's target floor, an inserted project, an inserted
// unit) that is absent although no command that could have removed it ended after it
// started. A command "could have removed" a change when it was acknowledged or killed
// (a killed command may have passed its commit point) and it deletes that floor or
// project, or it replaces the whole folder (restore, mkdata --replace: a new epoch,
// which takes away every change that began before it ended). A command that ended
// before the change began committed before it, so it cannot have removed it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pdx/error.h"
#include "platform/pdx/table.h"

namespace {

namespace fs = std::filesystem;

// The sources of every copy and the floor table insert adds units to (race.sh uses the same).
const std::set<long long> kSourceFloors = {0, 1, 2};
const long long kInsertFloor = 40;
const long long kCopyProject = 1;

std::string text(const pdx::Value& v) {
  if (pdx::isNull(v)) return "null";
  if (const auto* d = std::get_if<double>(&v)) {
    std::ostringstream out;
    out.precision(17);
    out << *d;
    return out.str();
  }
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* s = std::get_if<std::string>(&v)) return "'" + *s + "'";
  if (const auto* bytes = std::get_if<pdx::Bytes>(&v)) return "bytes:" + std::to_string(bytes->data.size());
  return "?";
}

// A field as the floor copy carries it: the copy reads each field as the program's data
// module does, so an empty number arrives as 0 and an empty text as "" (the demo's empty
// T_tabage, T_Rz, ... come out 0 on the copy). Compared that way, a copy equals its source.
std::string spelled(const pdx::FieldDef& field, const pdx::Value& v) {
  if (!pdx::isNull(v)) return text(v);
  switch (field.type) {
    case pdx::FieldType::Alpha:
    case pdx::FieldType::Memo:
    case pdx::FieldType::FmtMemo:
      return "''";
    default:
      return "0";
  }
}

long long number(const pdx::Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return std::llround(*d);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return -999999;  // null or not a number: matches no key
}

std::string tablePath(const std::string& dir, const std::string& name) {
  const std::string want = name + ".db";
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string file = entry.path().filename().string();
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string wantLower = want;
    std::transform(wantLower.begin(), wantLower.end(), wantLower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == wantLower) return entry.path().string();
  }
  throw std::runtime_error(dir + " has no table " + name);
}

// One building table's rows: each row's keys, and its text without No and Tabage.
struct Row {
  long long project = 0, floor = 0, unit = 0, space = 0;
  std::string rest;
};

std::vector<Row> readRows(const std::string& dir, const std::string& name, const std::string& spaceField) {
  auto table = pdx::Table::open(tablePath(dir, name));
  const int project = table->fieldIndex("Shproje");
  const int floor = table->fieldIndex("Tabage");
  const int unit = table->fieldIndex("Shvahed");
  const int space = spaceField.empty() ? -1 : table->fieldIndex(spaceField);
  const int no = table->fieldIndex("No");
  std::vector<Row> rows;
  for (pdx::RowId id : table->scan()) {
    pdx::Row values = table->row(id);
    Row r;
    r.project = number(values.at(static_cast<std::size_t>(project)));
    r.floor = number(values.at(static_cast<std::size_t>(floor)));
    r.unit = number(values.at(static_cast<std::size_t>(unit)));
    if (space >= 0) r.space = number(values.at(static_cast<std::size_t>(space)));
    for (std::size_t f = 0; f < values.size(); ++f) {
      if (static_cast<int>(f) == no || static_cast<int>(f) == floor) continue;
      r.rest += table->fields()[f].name + "=" + spelled(table->fields()[f], values[f]) + ";";
    }
    rows.push_back(r);
  }
  return rows;
}

struct Folder {
  std::set<long long> projects;
  std::vector<Row> units, spaces, walls;
};

Folder readFolder(const std::string& dir) {
  Folder f;
  auto bank1 = pdx::Table::open(tablePath(dir, "Bank1"));
  const int key = bank1->fieldIndex("SHPROJE");
  for (pdx::RowId id : bank1->scan()) f.projects.insert(number(bank1->value(id, key)));
  f.units = readRows(dir, "bankvh", "");
  f.spaces = readRows(dir, "bankfz", "Codefaza");
  f.walls = readRows(dir, "bankjd", "CodeFaza");
  return f;
}

// A floor's rows as three sorted lists, comparable with another floor's.
using FloorContents = std::vector<std::vector<std::string>>;

FloorContents floorOf(const Folder& f, long long project, long long floor) {
  FloorContents out(3);
  const std::vector<Row>* tables[3] = {&f.units, &f.spaces, &f.walls};
  for (int t = 0; t < 3; ++t) {
    for (const Row& r : *tables[t])
      if (r.project == project && r.floor == floor) out[t].push_back(r.rest);
    std::sort(out[t].begin(), out[t].end());
  }
  return out;
}

FloorContents together(const FloorContents& a, const FloorContents& b) {
  FloorContents out(a.size());
  for (std::size_t t = 0; t < a.size(); ++t) {
    out[t] = a[t];
    out[t].insert(out[t].end(), b[t].begin(), b[t].end());
    std::sort(out[t].begin(), out[t].end());
  }
  return out;
}

std::string describe(const FloorContents& c) {
  return std::to_string(c[0].size()) + " units, " + std::to_string(c[1].size()) + " spaces, " +
         std::to_string(c[2].size()) + " walls";
}

struct Command {
  long long start = 0, end = 0;
  std::string status, op, file;
  std::vector<std::string> args;
  std::string line;
};

std::vector<Command> readLogs(int count, char** files) {
  std::vector<Command> commands;
  for (int i = 0; i < count; ++i) {
    std::ifstream in(files[i]);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      Command c;
      if (!(words >> c.start >> c.end >> c.status >> c.op)) continue;
      std::string w;
      while (words >> w) c.args.push_back(w);
      c.file = files[i];
      c.line = line;
      commands.push_back(c);
    }
  }
  return commands;
}

std::vector<long long> floorList(const std::string& list) {
  std::vector<long long> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stoll(item));
  return out;
}

// What an acknowledged command added, as (project, floor, unit) with -1 for "any".
struct Change {
  const Command* by;
  long long project, floor, unit;
  std::string what;
};

// True when R may have taken away C's object: R was acknowledged or killed, ended after
// C started, and deletes it or replaces the folder.
bool mayRemove(const Command& r, const Change& c) {
  if (r.status != "ok" && r.status != "killed") return false;
  if (r.end <= c.by->start) return false;
  if (r.op == "restore" || r.op == "replace") return true;
  if (r.op == "delete-project") return std::stoll(r.args.at(0)) == c.project;
  if (r.op == "delete-floor") {
    return std::stoll(r.args.at(0)) == c.project && c.floor >= -100 && std::stoll(r.args.at(1)) == c.floor;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: race_check DIR REFERENCE LOG...\n");
    return 2;
  }
  const std::string dir = argv[1];
  int torn = 0, lost = 0;
  Folder now, reference;
  try {
    now = readFolder(dir);
    reference = readFolder(argv[2]);
  } catch (const std::exception& e) {
    std::cout << "torn: the folder cannot be read: " << e.what() << "\n";
    std::cout << "projects:\ntorn 1 lost 0\n";
    return 1;
  }

  // Parents.
  std::set<std::tuple<long long, long long, long long>> units;
  std::set<std::tuple<long long, long long, long long, long long>> spaces;
  for (const Row& u : now.units) {
    units.insert({u.project, u.floor, u.unit});
    if (!now.projects.count(u.project)) {
      ++torn;
      std::cout << "torn: unit " << u.unit << " of floor " << u.floor << " has no project " << u.project << "\n";
    }
  }
  for (const Row& s : now.spaces) {
    spaces.insert({s.project, s.floor, s.unit, s.space});
    if (!units.count({s.project, s.floor, s.unit})) {
      ++torn;
      std::cout << "torn: space " << s.space << " of project " << s.project << " floor " << s.floor << " unit "
                << s.unit << " has no unit\n";
    }
  }
  for (const Row& w : now.walls) {
    if (!spaces.count({w.project, w.floor, w.unit, w.space})) {
      ++torn;
      std::cout << "torn: a wall of project " << w.project << " floor " << w.floor << " unit " << w.unit << " space "
                << w.space << " has no space\n";
    }
  }

  // Floors: the sources as the reference has them, every copy equal to one source.
  std::map<long long, FloorContents> sources;
  for (long long f : kSourceFloors) {
    sources[f] = floorOf(reference, kCopyProject, f);
    FloorContents here = floorOf(now, kCopyProject, f);
    if (here != sources[f]) {
      ++torn;
      std::cout << "torn: source floor " << f << " of project " << kCopyProject << " has " << describe(here)
                << ", the demo " << describe(sources[f]) << "\n";
    }
  }
  std::set<long long> floors;
  for (const Row& u : now.units)
    if (u.project == kCopyProject) floors.insert(u.floor);
  for (const Row& s : now.spaces)
    if (s.project == kCopyProject) floors.insert(s.floor);
  for (const Row& w : now.walls)
    if (w.project == kCopyProject) floors.insert(w.floor);
  int copies = 0;
  for (long long f : floors) {
    if (kSourceFloors.count(f) || f == kInsertFloor) continue;
    ++copies;
    FloorContents here = floorOf(now, kCopyProject, f);
    bool matches = false;
    for (const auto& [s, contents] : sources) matches = matches || here == contents;
    if (!matches) {
      ++torn;
      std::cout << "torn: floor " << f << " of project " << kCopyProject << " (" << describe(here)
                << ") equals none of the floors it was copied from";
      for (const auto& [s, contents] : sources) std::cout << "; floor " << s << ": " << describe(contents);
      // Two copies that both found the floor empty leave the rows of both.
      for (const auto& [a, first] : sources)
        for (const auto& [b, second] : sources)
          if (a <= b && here == together(first, second))
            std::cout << "; it holds floor " << a << " and floor " << b << " together, as two copies would";
      std::cout << "\n";
    }
  }

  // Acknowledged changes.
  std::vector<Command> commands = readLogs(argc - 3, argv + 3);
  std::vector<Change> changes;
  for (const Command& c : commands) {
    if (c.status != "ok") continue;
    if (c.op == "copy") {
      for (long long t : floorList(c.args.at(2)))
        changes.push_back(
            {&c, std::stoll(c.args.at(0)), t, -1,
             "floor " + std::to_string(t) + " of project " + c.args.at(0) + " copied from floor " + c.args.at(1)});
    } else if (c.op == "insert-project") {
      changes.push_back({&c, std::stoll(c.args.at(0)), -1000, -1, "project " + c.args.at(0)});
    } else if (c.op == "insert-unit") {
      changes.push_back({&c, std::stoll(c.args.at(0)), std::stoll(c.args.at(1)), std::stoll(c.args.at(2)),
                         "unit " + c.args.at(2) + " of floor " + c.args.at(1) + " of project " + c.args.at(0)});
    }
  }
  int checked = 0;
  for (const Change& c : changes) {
    bool present = false;
    if (c.floor == -1000) {
      present = now.projects.count(c.project) > 0;
    } else if (c.unit < 0) {
      present = floors.count(c.floor) > 0;
    } else {
      present = units.count({c.project, c.floor, c.unit}) > 0;
    }
    if (present) {
      ++checked;
      continue;
    }
    bool excused = false;
    for (const Command& r : commands) excused = excused || mayRemove(r, c);
    if (excused) continue;
    ++checked;
    ++lost;
    std::cout << "lost: " << c.what << ", acknowledged by \"" << c.by->line << "\" (" << c.by->file << ")\n";
  }

  std::cout << "checked: " << now.units.size() << " units, " << now.spaces.size() << " spaces, " << now.walls.size()
            << " walls, " << copies << " copied floors, " << checked << " of " << changes.size()
            << " acknowledged changes (the rest were removed, or may have been, by a later command)\n";
  std::cout << "projects:";
  for (long long p : now.projects) std::cout << " " << p;
  std::cout << "\ntorn " << torn << " lost " << lost << "\n";
  return torn == 0 && lost == 0 ? 0 : 1;
}
