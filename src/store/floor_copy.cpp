/*
 * Turns the text of a floor box into a sorted list of floors and duplicates one floor's units,
 * spaces and walls onto each of them. copyFloor looks for taken targets and a missing source
 * first, then repeats both checks inside one transaction before copyOneFloor writes through the
 * linked cursors. The copy depends on Table3 staying on IPSTV, which keeps the units of a floor
 * adjacent, and on Table4 and Table5 following their masters. Every way out of copyFloor closes
 * these three cursors.
 */
#include "store/floor_copy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/db/field.h"
#include "store/data_module.h"

namespace store {

namespace {

// Reads an optionally signed whole number at TEXT[POS]; advances POS.
bool readFloor(std::string_view text, std::size_t& pos, int& value) {
  bool negative = false;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  std::size_t start = pos;
  long long v = 0;
  // Six digits at most keep the value well inside an int. A seventh digit stays unread and makes
  // the next test refuse the number, so "9999999999" fails instead of overflowing.
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 6)
    v = v * 10 + (text[pos++] - '0');
  if (pos == start || (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// Passes the floor along with the message, so that outsideFloor() tells this error from unreadable
// text.
void checkRange(int floor, std::string_view item) {
  if (floor < kLowestFloor || floor > kHighestFloor)
    throw FloorListError("floor " + std::to_string(floor) + " in '" + std::string(item) + "' is outside " +
                             std::to_string(kLowestFloor) + " to " + std::to_string(kHighestFloor),
                         floor);
}

double number(db::Dataset& d, const char* field) { return d.fieldByName(field).asFloat(); }

// Rounds only the stored values; the caller must pass project and floor already whole.
bool onFloor(db::Dataset& unit, double project, double floor) {
  return std::nearbyint(number(unit, "Shproje")) == project && std::nearbyint(number(unit, "Tabage")) == floor;
}

// Copies the units of the floor Table3 stands on (the first of them) to floor N.
void copyOneFloor(TDM1& DM1, double h, double m, double N, FloorCopyResult& r) {
  db::Table& units = DM1.Table3;
  db::Table& spaces = DM1.Table4;
  db::Table& walls = DM1.Table5;
  bool more = true;
  // Stops at the first unit of another floor or project, as the unit cursor runs over the whole
  // table.
  while (more && onFloor(units, h, m)) {
    const double P = number(units, "Shproje");
    DM1.UpdateSQL1.copyUnit(units, P, N);
    ++r.units;
    // The isEmpty test covers a unit without spaces; after that, eof ends the loop. The walls of a
    // space must be copied before spaces.next(), because moving the space cursor changes which
    // walls are listed.
    for (spaces.first(); !spaces.isEmpty();) {
      DM1.UpdateSQL1.copySpace(spaces, P, N);
      ++r.spaces;
      for (walls.first(); !walls.isEmpty();) {
        DM1.UpdateSQL1.copyWall(walls, P, N);
        ++r.walls;
        walls.next();
        if (walls.eof()) break;
      }
      spaces.next();
      if (spaces.eof()) break;
    }
    // Moving the unit cursor brings the next unit's spaces and walls into the detail cursors.
    units.next();
    more = !units.eof();
  }
}

}  // namespace

std::vector<double> parseFloorList(std::string_view text) {
  auto blanks = [](std::string_view item, std::size_t& pos) {
    while (pos < item.size() && std::isspace(static_cast<unsigned char>(item[pos]))) ++pos;
  };
  std::vector<int> floors;
  std::size_t start = 0;
  // "<=" gives the empty text after a last comma its own turn, so "2," is refused and not read as
  // "2".
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(start, end - start);
    const std::string shown(item);
    std::size_t pos = 0;
    int low = 0, high = 0;
    blanks(item, pos);
    if (pos == item.size() && end == text.size() && floors.empty() && start == 0)
      throw FloorListError("no floor given");
    if (!readFloor(item, pos, low)) throw FloorListError("'" + shown + "' is not a floor or a range");
    high = low;
    blanks(item, pos);
    if (pos < item.size()) {
      // After the first number a '-' separates and a second one is a sign: "-3--1" reads -3, skips
      // one '-', then reads -1.
      if (item[pos] != '-') throw FloorListError("'" + shown + "' is not a floor or a range");
      blanks(item, ++pos);
      if (!readFloor(item, pos, high)) throw FloorListError("'" + shown + "' is not a floor or a range");
      blanks(item, pos);
      if (pos != item.size()) throw FloorListError("'" + shown + "' is not a floor or a range");
      if (high < low) throw FloorListError("the range '" + shown + "' runs backwards");
    }
    // Both ends are checked before the range is expanded, so one item adds at most 56 floors (-5
    // to 50).
    checkRange(low, shown);
    checkRange(high, shown);
    for (int f = low; f <= high; ++f) floors.push_back(f);
    start = end + 1;
  }
  std::sort(floors.begin(), floors.end());
  floors.erase(std::unique(floors.begin(), floors.end()), floors.end());
  return {floors.begin(), floors.end()};
}

FloorCopyResult copyFloor(TDM1& DM1, double project, double from, const std::vector<double>& to) {
  FloorCopyResult r;
  const double P = std::nearbyint(project), F = std::nearbyint(from);
  db::Table& units = DM1.Table3;
  auto closeAll = [&] {
    DM1.Table5.close();
    DM1.Table4.close();
    units.close();
  };
  DM1.Table1.close();  // the unit cursor now lists every unit of every project
  units.open();
  units.setIndexName("IPSTV");
  for (double n : to) {
    // Three of the four IPSTV key fields are given, so any unit on the floor matches, whatever its
    // Shvahed. The project number stands for both Shproje and Shsk.
    if (units.findKey({P, P, std::nearbyint(n)})) {
      r.outcome = FloorCopyResult::Outcome::TargetExists;
      r.floor = std::nearbyint(n);
      closeAll();
      return r;
    }
  }
  if (!units.findKey({P, P, F})) {
    r.outcome = FloorCopyResult::Outcome::SourceMissing;
    closeAll();
    return r;
  }
  DM1.Table4.open();
  DM1.Table5.open();
  // Taken while the cursor still stands on the source unit just found; they stay fixed as it moves
  // on.
  const double h = std::nearbyint(number(units, "Shproje")), m = std::nearbyint(number(units, "Tabage"));
  db::Database& database = DM1.Database1;
  // A target found taken inside the transaction: nothing is written.
  struct TargetTaken {};
  try {
    db::inOneTransaction(database, [&] {
      // The building tables are held from here to the commit and read afresh, so the
      // checks above are made again where no other program can overtake them: of two
      // copies onto one floor, the second finds it taken.
      for (const char* table : {"bankvh.DB", "bankfz.DB", "bankjd.DB"}) database.holdInTransaction(table);
      for (double n : to) {
        if (units.findKey({P, P, std::nearbyint(n)})) {
          r.outcome = FloorCopyResult::Outcome::TargetExists;
          r.floor = std::nearbyint(n);
          throw TargetTaken{};
        }
      }
      if (!units.findKey({P, P, F})) {
        r.outcome = FloorCopyResult::Outcome::SourceMissing;
        // A vanished source leaves by the same exception; the outcome is already set, so the
        // handler only tidies up and returns it.
        throw TargetTaken{};
      }
      for (double n : to) {
        // Copying to the previous target left the cursor beyond the source floor, so each target
        // looks it up again.
        if (!units.findKey({P, P, F})) break;
        copyOneFloor(DM1, h, m, std::nearbyint(n), r);
      }
      return 0;
    });
  } catch (const TargetTaken&) {
    closeAll();
    r.units = r.spaces = r.walls = 0;
    return r;
  } catch (...) {
    closeAll();
    throw;
  }
  // Query1 lists the units too; it is refreshed only after the transaction has ended, so it can
  // show the new rows.
  if (DM1.Query1.active()) DM1.Query1.refresh();
  closeAll();
  // Units are counted over all targets: two units onto three floors give 6. An empty target list
  // ends here as NothingCopied.
  r.outcome = r.units < 1 ? FloorCopyResult::Outcome::NothingCopied : FloorCopyResult::Outcome::Copied;
  return r;
}

}  // namespace store
