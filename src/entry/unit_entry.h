// What saving a unit on page 2 checks, in the page's order, over the texts of its boxes:
// the first failing check gives the message the page shows and nothing is written;
// when every check passes, the complete unit row to write.
//
// Order: unit number >= 1, unit safety factor 0..100, floor-height factor 0..100 (each
// read as a whole number), the floor text normalised (a minus at either end), no other
// unit of the project on that floor with that number. The checked numbers are read
// as boxes are read everywhere ("0" put in front), the floor height as its field takes
// it; a text that is not a number throws common::ConversionError, which ends the save.
//
// Pure functions; the duplicate lookup is handed in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "entry/project_save.h"
#include "store/building_save.h"

namespace entry {

// Besides page 1's kSafetyFactorMessage and kDuplicateMessage (entry/project_save.h):
inline constexpr const char* kUnitNumberMessage = "شماره واحد را وارد كنيد";
inline constexpr const char* kHeightFactorMessage = "ضريب ارتفاع را تصحيح كنيد";

// A floor number typed with its minus at either end ("-2", "2-"), and the text the floor
// box shows for it ("2-"). An empty text is floor 0 shown as "0"; a text without a minus
// is read as it is and kept; with a minus the number read without it is negated when
// above 0 (then shown as its digits and "-"), else it is floor 0 shown as "0".
struct FloorNumber {
  int floor = 0;
  std::string text;
};
FloorNumber StrToIntmenha(std::string_view text);

// The texts of page 2's entry boxes.
struct UnitBoxes {
  std::string floor;         // Edit1, Tabage
  std::string unitNumber;    // DE2, Shvahed
  std::string height;        // De6, Ertefa (ft)
  std::string heightFactor;  // De7, Z_ertefa (%)
  std::string safetyFactor;  // De4, Sf (%)
};

// What the page remembered when the entry began.
struct UnitEditStart {
  bool newRecord = true;  // after "جديد"; false after "ويرايش"
  double floor = 0;       // the stored floor and unit number of an edited unit
  double unitNumber = 0;
};

struct UnitSave {
  std::string message;    // the first failing check; empty when the unit may be saved
  store::UnitRecord row;  // the row to write
  std::string floorText;  // the floor box's normalised text
  bool ok() const { return message.empty(); }
};

// UNIT_TAKEN(floor, unit number): whether the project holds such a unit. It is asked
// only for a new unit or a changed floor or number.
UnitSave checkUnitSave(const UnitBoxes& boxes, const UnitEditStart& start, double project,
                       const std::function<bool(double floor, double unitNumber)>& unitTaken);

}  // namespace entry
