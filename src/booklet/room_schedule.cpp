/*
 * Writes the result tree as two CSV files, one line for each space and one for each wall. Both
 * walk floors, units and spaces in the tree's order and repeat the floor, unit and space on every
 * line, so that a line can be sorted or filtered by itself. scheduleSpace turns a space into plain
 * texts, which writeSpacesCsv only sets out, while writeWallsCsv takes its cells straight from the
 * tree. The cells follow the order of the heads by position alone, so a new column has to be added
 * at the same place in both.
 */
#include "booklet/room_schedule.h"

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace booklet {

using namespace calc;  // the result tree it writes is calc's

namespace {

// The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the Persian
// texts. It works only as the very first bytes, so it is written before the heads.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The comma goes before a field, not after it, so the first cell of each line must pass `first` or
// the line would open with an empty column. A text holding a comma, quote or line break is quoted
// and its quotes doubled: 12" pipe becomes "12"" pipe".
void field(std::ostream& out, std::string_view text, bool first = false) {
  if (!first) out << ',';
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << text;
    return;
  }
  out << '"';
  for (char c : text) {
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

// The heading line of a file: HEADS, one field each.
template <std::size_t N>
void headLine(std::ostream& out, const char* const (&heads)[N]) {
  for (std::size_t i = 0; i < N; ++i) field(out, heads[i], i == 0);
  out << "\r\n";
}

// Returns a string of its own, because the view is taken from a temporary that is gone when the
// statement ends.
std::string general(double v) { return std::string(common::generalText(v).view()); }
// A printed text with a trailing minus, moved to the front.
std::string leading(std::string_view printed) { return common::leadingMinus(printed); }

}  // namespace

// Cells for which the run has no value stay empty and are still written, so the columns keep their
// places. The row owns its texts and does not depend on the result afterwards.
ScheduleSpace scheduleSpace(const FloorResult& f, const UnitResult& u, const SpaceResult& s) {
  ScheduleSpace row;
  row.floor = general(f.Tabage);
  row.floorName = f.name;
  row.unit = general(u.Shvahed);
  row.code = general(s.Codefaza);
  row.name = s.Faza;
  row.inside = general(s.row->Ti_);
  row.outside = general(s.row->To_);
  row.volume = general(s.row->V_);
  row.airChanges = general(s.row->Air_);
  row.infiltration = s.QiText.str();
  row.heatLoss = leading(s.QhText.view());
  row.load = leading(s.QsText.view());
  const EmitterResult& e = s.emitter;
  if (e.type == EmitterType::kRadiator) {
    row.emitter = "رادياتور";
    if (e.radiator) {
      // One column serves both kinds of emitter: sections for a radiator, units for a unit heater.
      row.count = e.radiator->sectionsText.str();
      row.model = std::string(e.radiator->model);
    }
  } else {
    const UnitHeaterModel* m = e.unitHeater ? e.unitHeater->choice.model : nullptr;
    row.emitter = "يونيت هيتر";
    if (e.unitHeater) {
      row.count = e.unitHeater->unitsText.str();
      row.fan = std::string(e.unitHeater->choice.fan);
    }
    // Tested apart from the heater's values, since a heater can have a count and a fan speed while
    // no model was found for it.
    if (m) row.model = std::string(m->model);
  }
  return row;
}

void writeSpacesCsv(std::ostream& out, const ProjectResult& r) {
  out << kBom;
  const char* heads[] = {"طبقه",
                         "نام طبقه",
                         "واحد",
                         "كد فضا",
                         "نام فضا",
                         "دماي داخل (F)",
                         "دماي خارج (F)",
                         "حجم (cu.ft)",
                         "تعويض هوا (1/h)",
                         "بار هواي نفوذي (Btu/h)",
                         "تلفات حرارتي فضا (Btu/h)",
                         "بار گرمايي فضا (Btu/h)",
                         "مبدل",
                         "تعداد پره يا يونيت",
                         "مدل",
                         "دور فن (rpm)"};
  headLine(out, heads);
  for (const FloorResult& f : r.floors)
    for (const UnitResult& u : r.unitsOf(f))
      for (const SpaceResult& s : r.spacesOf(u)) {
        const ScheduleSpace row = scheduleSpace(f, u, s);
        field(out, row.floor, true);
        // These 15 cells and the floor before them match the 16 heads in order. Pointers are
        // listed so that the strings are not copied.
        for (const std::string* cell :
             {&row.floorName, &row.unit, &row.code, &row.name, &row.inside, &row.outside, &row.volume, &row.airChanges,
              &row.infiltration, &row.heatLoss, &row.load, &row.emitter, &row.count, &row.model, &row.fan})
          field(out, *cell);
        out << "\r\n";
      }
}

// A space without walls gives no line here, though it has one in the file of spaces.
void writeWallsCsv(std::ostream& out, const ProjectResult& r) {
  out << kBom;
  const char* heads[] = {"طبقه",
                         "واحد",
                         "كد فضا",
                         "نام فضا",
                         "جدار",
                         "حالت",
                         "جهت",
                         "مساحت (sq.ft)",
                         "ضريب هدايت (Btu/h.sqft.F)",
                         "اختلاف دما (F)",
                         "ضريب جهت",
                         "تلفات حرارتي (Btu/h)"};
  headLine(out, heads);
  for (const FloorResult& f : r.floors)
    for (const UnitResult& u : r.unitsOf(f))
      for (const SpaceResult& s : r.spacesOf(u))
        for (const WallResult& w : r.wallsOf(s)) {
          field(out, general(f.Tabage), true);
          field(out, general(u.Shvahed));
          field(out, general(s.Codefaza));
          field(out, s.Faza);
          field(out, w.row->Jedare);
          field(out, w.Nnjedar());
          field(out, w.Ngjedar());
          field(out, w.areaText().view());
          field(out, w.uText().view());
          // The printed form 5- becomes -5, which a spreadsheet can read as a number.
          field(out, leading(w.dtText().view()));
          field(out, general(w.ZaribJ));
          field(out, leading(w.lossText().view()));
          out << "\r\n";
        }
}

}  // namespace booklet
