/*
 * Turns the typed boxes into a row ready to write, or into the message of the first check that
 * fails. Empty boxes are filled first, and the checks and the row then work from those filled
 * texts. The city's climate supplies the altitude and outdoor temperature, from which the density
 * factor and ground temperature are computed.
 */
#include "entry/project_save.h"

#include "common/number_parse.h"
#include "common/rounding.h"
#include "entry/climate.h"

namespace entry {

namespace {

void fillIn(std::string& text) {
  if (text.empty()) text = "0";
}

// A NaN fails both comparisons and so counts as outside the range.
bool within(double value, double low, double high) { return value >= low && value <= high; }

// Keeps the filled boxes along with the message, so the page can still show them; the row may be
// only partly set.
ProjectSave refused(ProjectSave save, const char* message) {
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

ProjectSave checkProjectSave(const ProjectBoxes& typed, const ProjectSaveEdit& edit,
                             const ProjectSaveLookups& lookups) {
  ProjectSave save;
  save.shown = typed;
  fillInZeros(save.shown);
  // This and row refer into save, so they must not be used once save has been moved into refused;
  // each such call returns at once.
  const ProjectBoxes& boxes = save.shown;
  ProjectRow& row = save.row;

  // The boxes' captions as page 1 shows them, for a text that is no number.
  static constexpr const char* kUValueCaptions[kUValueBoxes] = {
      "ديوار خارجي", "ديوار داخلي", "پنجره خارجي", "پنجره داخلي", "درب خارجي", "درب داخلي", "سقف خارجي", "سقف داخلي"};
  row.Ti1 = common::readNumber(boxes.indoorTemp, "( F ) دماي خشك طرح");
  if (!within(row.Ti1, 50, 110)) return refused(std::move(save), kIndoorTempMessage);
  if (!within(common::readWholeNumber(boxes.safetyFactor, "( % ) ضريب اطمينان"), 0, 100))
    return refused(std::move(save), kSafetyFactorMessage);
  for (int i = 0; i < kUValueBoxes; ++i) {
    row.uValues[i] = common::readNumber(boxes.uValues[i], kUValueCaptions[i]);
    if (!within(row.uValues[i], 0, 2)) return refused(std::move(save), kUValueMessage);
  }

  const std::optional<CityClimate> city = lookups.city(boxes.city);
  if (!city) return refused(std::move(save), kCityMessage);

  const int number = common::readWholeNumber(boxes.number, "شماره پروژه");
  row.SHPROJE = number;
  if (number < 1) return refused(std::move(save), kProjectNumberMessage);
  // An edited project that keeps its number would find its own stored row and be refused as a
  // duplicate. Editing 7 and leaving 7 skips the lookup; changing it to 8 runs it.
  const bool sameNumber = !edit.newRecord && number == edit.numberAtEditStart;
  if (!sameNumber && lookups.numberTaken(number)) return refused(std::move(save), kDuplicateMessage);

  row.NAME = boxes.name;
  row.DATE1 = boxes.date;
  row.SHAHR = city->name.empty() ? boxes.city : city->name;  // the key as the city table holds it
  row.Sf = boxes.safetyFactor;
  // Hi and To1 must be set before the two lines that derive Ga and Tg; Ga therefore uses the
  // rounded altitude, for example 1234 for 1234.5.
  row.Hi = common::roundHalfEven(city->altitude, 0);
  row.To1 = city->outdoorTemp;
  row.Ga = Chegali(row.Hi, row.To1);
  row.Tg = Damaz(row.To1);
  // Read after all the checks, so a text here that is no number throws only when no message
  // applies.
  row.TAG1 = common::readNumber(boxes.waterTemp, "(F)دماي آبگرم گردشي سيستم");
  row.EDMr = common::readNumber(boxes.waterDiff, "(f)اختلاف دماي آب رفت و برگشت");
  return save;
}

}  // namespace entry
