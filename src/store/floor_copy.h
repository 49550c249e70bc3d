// Floor copy: every unit of a floor of a project, with its spaces and their walls,
// duplicated under one or more new floor numbers of the same project, so a building
// with repeated floors is entered once.
//
// The copy goes the way the copy window always went: the project cursor Table1 is
// closed (the unit cursor Table3 then lists every unit of every project), Table3 is set
// to IPSTV and looked up at (P, P, floor); the space and wall cursors Table4 and Table5
// follow it through their links, and UpdateSQL1 inserts each copy with every value a
// typed parameter (Shsk := the project number, Tabage := the new floor).
//
// Mends and additions: all targets are checked before anything is written, and any
// target floor that already holds a unit refuses the whole copy; every row of every
// target is written in one transaction, so a failure or a killed process leaves the
// tables as they were.
//
// Errors: FloorListError for a floor list that cannot be read; db::Error and
// pdx::Error from the tables (rolled back: nothing written).
// Who: one thread, with no cursor of the data module editing. The unit, space and wall
// cursors are closed afterwards, and Table1 stays closed.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class TDM1;

// The floors a floor number may take (0 is the ground floor).
inline constexpr int kLowestFloor = -5;
inline constexpr int kHighestFloor = 50;

class FloorListError : public std::runtime_error {
 public:
  // OUTSIDE: the floor that lies outside kLowestFloor..kHighestFloor, when that is the fault.
  explicit FloorListError(const std::string& message, std::optional<int> outside = std::nullopt)
      : std::runtime_error(message), outside_(outside) {}
  std::optional<int> outsideFloor() const { return outside_; }

 private:
  std::optional<int> outside_;
};

// The floors of a floor box: one floor ("3", "-2"), a range ("2-9", "-3--1") or a list
// of them separated by commas ("2,4,7", "2-4,8"), blanks ignored. Ascending, without
// repeats. Throws FloorListError for anything else, a range that runs backwards, or a
// floor outside kLowestFloor..kHighestFloor.
std::vector<double> parseFloorList(std::string_view text);

struct FloorCopyResult {
  enum class Outcome {
    Copied,         // every target written
    TargetExists,   // `floor` already holds a unit; nothing written
    SourceMissing,  // the source floor holds no unit; nothing written
    NothingCopied,  // no unit was copied (the message asks to correct the data)
  };
  Outcome outcome = Outcome::NothingCopied;
  double floor = 0;                              // TargetExists: the existing floor
  std::size_t units = 0, spaces = 0, walls = 0;  // rows added over all targets
};

// Copies floor FROM of PROJECT to every floor of TO, in DM1's folder.
FloorCopyResult copyFloor(TDM1& DM1, double project, double from, const std::vector<double>& to);

}  // namespace store
