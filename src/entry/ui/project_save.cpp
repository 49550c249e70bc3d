/*
 * Checks what was typed on the project form and works out the figures to store. The checks run in
 * a fixed order and the first failure returns at once with its message, so one save attempt
 * reports one problem. The city and duplicate lookups come after the plain range checks.
 */
#include "entry/ui/project_save.h"

#include "common/number_parse.h"
#include "common/rounding.h"
#include "entry/climate.h"

namespace entry {

namespace {

// Only an empty text is replaced; a blank space or a bad number stays for the checks.
void fillIn(std::string& text) {
  if (text.empty()) text = "0";
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

ProjectSave refused(const char* message) {
  ProjectSave save;
  save.message = message;
  return save;
}

}  // namespace

void fillInZeros(ProjectBoxes& boxes) {
  fillIn(boxes.number);
  fillIn(boxes.date);
  fillIn(boxes.city);
  for (std::string& u : boxes.uValues) fillIn(u);
  fillIn(boxes.indoorTemp);
  fillIn(boxes.safetyFactor);
  fillIn(boxes.altitudeShown);
  fillIn(boxes.outdoorShown);
}

ProjectSave checkProjectSave(const ProjectBoxes& boxes, const ProjectSaveEdit& edit,
                             const ProjectSaveLookups& lookups) {
  if (!within(common::readNumber(boxes.indoorTemp), 50, 110)) return refused(kIndoorTempMessage);
  if (!within(common::readWholeNumber(boxes.safetyFactor), 0, 100))
    return refused(kSafetyFactorMessage);
  for (const std::string& u : boxes.uValues)
    if (!within(common::readNumber(u), 0, 2)) return refused(kUValueMessage);

  const std::optional<CityClimate> city = lookups.city(boxes.city);
  if (!city) return refused(kCityMessage);

  ProjectSave save;
  save.number = common::readWholeNumber(boxes.number);
  if (save.number < 1) return refused(kProjectNumberMessage);
  // A record may keep its own number: editing project 7 and saving it as 7 skips numberTaken,
  // while a new record numbered 7 is looked up.
  const bool sameNumber = !edit.newRecord && save.number == edit.numberAtEditStart;
  if (!sameNumber && lookups.numberTaken(save.number)) return refused(kDuplicateMessage);

  save.altitude = common::roundHalfEven(city->altitude, 0);
  save.outdoorTemp = city->outdoorTemp;
  save.Ga = Chegali(save.altitude, save.outdoorTemp);
  save.Tg = Damaz(save.outdoorTemp);
  save.TAG1 = common::readNumber(boxes.waterTemp);
  save.EDMr = common::readNumber(boxes.waterDiff);
  return save;
}

}  // namespace entry
