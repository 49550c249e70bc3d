/*
 * Turns the texts of a unit's boxes into either a refusal message or a complete row, without
 * touching the page or the tables. The cheap range checks run first, then the floor text is
 * normalised and the duplicate lookup asked, and the row is filled last. An unreadable number
 * leaves by exception instead of by message.
 */
#include "entry/unit_entry.h"

#include "common/number_parse.h"

namespace entry {

namespace {

bool within(int value, int low, int high) { return value >= low && value <= high; }

UnitSave refused(const char* message) {
  UnitSave save;
  save.message = message;
  return save;
}

}  // namespace

FloorNumber StrToIntmenha(std::string_view text) {
  if (text.empty()) return {0, "0"};
  const std::size_t minus = text.find('-');
  if (minus == std::string_view::npos) return {common::readWholeNumber(text, "شماره طبقه"), std::string(text)};
  // One minus is removed wherever it stands, so "1-0" becomes "10" and gives floor -10 shown as
  // "10-". A second minus stays in the text and makes the read throw.
  std::string digits(text);
  digits.erase(minus, 1);
  const int n = common::readWholeNumber(digits, "شماره طبقه");
  if (n > 0) return {-n, std::to_string(n) + "-"};
  return {0, "0"};
}

UnitSave checkUnitSave(const UnitBoxes& boxes, const UnitEditStart& start, double project,
                       const std::function<bool(double, double)>& unitTaken) {
  const int unitNumber = common::readWholeNumber(boxes.unitNumber, "شماره واحد");
  if (unitNumber < 1) return refused(kUnitNumberMessage);
  const int safetyFactor = common::readWholeNumber(boxes.safetyFactor, "(%) ضريب اطمينان واحد");
  if (!within(safetyFactor, 0, 100)) return refused(kSafetyFactorMessage);
  const int heightFactor = common::readWholeNumber(boxes.heightFactor, "(%) ضريب ارتفاع طبقه");
  if (!within(heightFactor, 0, 100)) return refused(kHeightFactorMessage);

  // Refusals above this line return an empty floorText; from here on the normalised text goes back
  // even with a duplicate.
  const FloorNumber floor = StrToIntmenha(boxes.floor);
  // Compared as numbers: "03" for unit 3 is the same unit, not a duplicate of itself.
  const bool sameKeys = !start.newRecord && floor.floor == start.floor && unitNumber == start.unitNumber;
  if (!sameKeys && unitTaken(floor.floor, unitNumber)) {
    UnitSave save = refused(kDuplicateMessage);
    save.floorText = floor.text;
    return save;
  }

  UnitSave save;
  save.floorText = floor.text;
  save.row.keys = {project, project, static_cast<double>(floor.floor), static_cast<double>(unitNumber)};
  // The height is read after the lookup, so a bad height throws only once the other checks have
  // passed.
  save.row.Ertefa = common::readFieldNumber(boxes.height, "( f t ) ارتفاع طبقه");
  save.row.Z_ertefa = heightFactor;
  save.row.Sf = safetyFactor;
  return save;
}

}  // namespace entry
