/*
 * Walks a calculated project and writes down each doubtful value as a Finding with its place, a
 * Persian message and an English one. checkProject drives a Checker through floors, units and
 * spaces; for each space the Checker tests the space's own values, then its surfaces, then its
 * emitter, and pool records follow at the end. Findings are appended to one shared vector as they
 * are met, so the order of the calls is the order of the report.
 */
#include "booklet/checks.h"

#include <cmath>

#include "booklet/summary_rows.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace booklet {

using namespace calc;  // the result tree it reads is calc's

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind without a key. The return after it serves values outside the enumerators.
std::string_view checkKey(CheckKind kind) {
  switch (kind) {
    case CheckKind::kLoadNotPositive:
      return "load-not-positive";
    case CheckKind::kNoWalls:
      return "no-walls";
    case CheckKind::kNoName:
      return "no-name";
    case CheckKind::kZeroArea:
      return "zero-area";
    case CheckKind::kOpeningLargerThanWall:
      return "opening-larger-than-wall";
    case CheckKind::kWallAreaImplausible:
      return "wall-area-implausible";
    case CheckKind::kOverSectionLimit:
      return "over-section-limit";
    case CheckKind::kNoUnitHeaterModel:
      return "no-unit-heater-model";
    case CheckKind::kNoRadiator:
      return "no-radiator";
    case CheckKind::kInsideNotWarmer:
      return "inside-not-warmer";
    case CheckKind::kPoolHallWarmer:
      return "pool-hall-warmer";
  }
  return "unknown";
}

namespace {

// A figure as the booklet prints it (RoundX, general format, trailing minus).
std::string fig(double v) { return common::generalTextTrailingMinus(common::RoundX(v)).str(); }
// A figure with its unit, marked left to right so that "(43 sq.ft)" keeps its order
// inside a Persian sentence.
std::string qty(double v, const char* unit) { return "\u200E" + fig(v) + " " + unit; }
// The same for the command line, with a leading minus.
std::string en(double v) { return common::generalText(common::RoundX(v)).str(); }

// An empty text counts as blank too, since the search then also returns npos.
bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

struct Place {
  std::string persian, english;
  std::string floorName, unit, space;
};

// The Persian place uses names and the English one uses codes. A space with a blank name is shown
// by its code in Persian, so that its findings can still be told apart; in English the name in
// brackets is dropped.
Place spacePlace(const FloorResult& f, const UnitResult& u, const SpaceResult& s) {
  const std::string unit = common::generalText(u.Shvahed).str();
  const std::string code = common::generalText(s.Codefaza).str();
  Place p;
  p.floorName = f.name;
  p.unit = unit;
  p.space = blank(s.Faza) ? "فضاي بدون نام (كد " + code + ")" : std::string(s.Faza);
  p.persian = "طبقه " + f.name + "، واحد " + unit + "، " + p.space;
  p.english = "floor " + common::generalText(f.Tabage).str() + ", unit " + unit + ", space " + code +
              (blank(s.Faza) ? "" : " (" + std::string(s.Faza) + ")");
  return p;
}

std::string wallName(const WallResult& w) {
  std::string name = w.row->Jedare;
  // Either part may be empty; skipping it avoids a doubled or trailing space.
  for (std::string_view part : {w.Nnjedar(), w.Ngjedar()})
    if (!part.empty()) name += " " + std::string(part);
  return name;
}

// Keeps a reference to the result, not a copy, so the result must outlive the Checker.
class Checker {
 public:
  Checker(const ProjectResult& r, int limit) : r_(r), limit_(limit) {}

  void space(std::size_t f, std::size_t u, std::size_t si) {
    const SpaceResult& s = r_.spaces[si];
    const SpaceRow& row = *s.row;
    const Place place = spacePlace(r_.floors[f], r_.units[u], s);
    // Shared by all checks of this space, so each finding gets the same place and indexes. The
    // wall index counts through the whole result, while the printed row number starts at 1 within
    // the space: with firstWall 10, wall 11 is row 2.
    auto add = [&](CheckKind kind, std::string message, std::string english, std::size_t wall = kNoIndex,
                   const std::string& wallText = {}) {
      Finding x;
      x.kind = kind;
      x.floor = f;
      x.unit = u;
      x.space = si;
      x.wall = wall;
      x.place = wallText.empty() ? place.persian : place.persian + "، " + wallText;
      x.floorName = place.floorName;
      x.unitText = place.unit;
      x.spaceText = place.space;
      x.rowText = wallText;
      x.message = std::move(message);
      x.english = place.english + (wall == kNoIndex ? "" : ", row " + std::to_string(wall - s.firstWall + 1)) + ": " +
                  std::move(english);
      out.push_back(std::move(x));
    };

    if (blank(s.Faza)) add(CheckKind::kNoName, "فضا نام ندارد", "the space has no name");
    if (s.wallCount == 0)
      add(CheckKind::kNoWalls, "فضا هيچ جداري ندارد؛ تلفات آن فقط هواي نفوذي است",
          "no wall rows: its heat loss is its infiltration alone");
    if (s.Qh <= 0 || s.Qs <= 0)
      add(CheckKind::kLoadNotPositive,
          "تلفات حرارتي (" + qty(s.Qh, "Btu/h") + ") يا بار گرمايي فضا (" + qty(s.Qs, "Btu/h") + ") صفر يا منفي است",
          "heat loss " + en(s.Qh) + " Btu/h, load " + en(s.Qs) + " Btu/h: zero or below");
    // Compares the space's own temperatures. Wall rows carry their own To_, so the heat loss can
    // still be positive when this finding appears.
    if (row.Ti_ <= row.To_)
      add(CheckKind::kInsideNotWarmer,
          "دماي داخل (" + qty(row.Ti_, "F") + ") از دماي خارج (" + qty(row.To_, "F") + ") بيشتر نيست",
          "inside " + en(row.Ti_) + " F is not above outside " + en(row.To_) + " F");

    surfaces(s, add);
    emitter(s, add);
  }

  void pool(const PoolHall& p) {
    // Equal temperatures pass. A pool belongs to no floor, unit or space, so the indexes of its
    // finding stay kNoIndex.
    if (p.TiMohit <= p.TiPool) return;
    Finding x;
    x.kind = CheckKind::kPoolHallWarmer;
    x.place = "استخر: " + p.NAME;
    x.spaceText = x.place;
    x.message = "دماي هواي سالن (" + qty(p.TiMohit, "F") + ") از دماي آب استخر (" + qty(p.TiPool, "F") + ") بيشتر است";
    x.english = "pool " + p.NAME + ": hall air " + en(p.TiMohit) + " F is warmer than the water " + en(p.TiPool) + " F";
    out.push_back(std::move(x));
  }

  std::vector<Finding> out;

 private:
  // A template because the type of the lambda passed as add has no name.
  template <class Add>
  void surfaces(const SpaceResult& s, Add& add) {
    const auto walls = r_.wallsOf(s);
    double vertical = 0;
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const WallResult& w = walls[i];
      const std::size_t index = s.firstWall + i;
      const int kind = wholeCode(w.row->Id_jedar);
      // Inside walls count as well as outside ones; roofs and other kinds do not.
      if (kind == kWall || kind == kWindow || kind == kDoor) vertical += w.row->Masa1;
      if (w.area == 0)
        add(CheckKind::kZeroArea, "مساحت صفر است و تلفاتي حساب نمي‌شود",
            "area 0: it loses nothing", index, wallName(w));
      if (kind != kWindow && kind != kDoor) continue;
      // The walls of the same state facing the same way, as entered.
      double wallArea = 0;
      // Each opening is compared alone with the summed walls of its side. A side without a wall
      // sums to 0, so an opening there with a positive Masa1 is reported.
      for (const WallResult& other : walls)
        if (wholeCode(other.row->Id_jedar) == kWall && other.row->Id_njedar == w.row->Id_njedar &&
            other.row->Id_gjedar == w.row->Id_gjedar)
          wallArea += other.row->Masa1;
      if (w.row->Masa1 > wallArea)
        add(CheckKind::kOpeningLargerThanWall,
            "مساحت (" + qty(w.row->Masa1, "sq.ft") + ") از ديوارهاي همان حالت و جهت در اين فضا (" +
                qty(wallArea, "sq.ft") + ") بيشتر است",
            "area " + en(w.row->Masa1) + " sq.ft is larger than the walls of the same state and side (" + en(wallArea) +
                " sq.ft)",
            index, wallName(w));
    }
    // Such a space already has its kNoWalls finding; going on could also report it as having walls
    // without volume.
    if (walls.empty()) return;
    const SpaceRow& row = *s.row;
    // Must come before the height is worked out, as a volume of 0 would make both the height and
    // the limit 0.
    if (row.V_ <= 0) {
      add(CheckKind::kWallAreaImplausible, "فضا جدار دارد ولي حجم آن " + qty(row.V_, "cu.ft") + " است",
          "walls but a volume of " + en(row.V_) + " cu.ft");
      return;
    }
    // The entered floor area comes first; without it, volume over height stands in. If neither
    // gives an area, the check is skipped, which also keeps the division below from dividing by 0.
    const double area = row.A_ > 0 ? row.A_ : (row.Ertefa > 0 ? row.V_ / row.Ertefa : 0);
    if (area <= 0) return;
    const double height = row.V_ / area;
    // A room of that floor area, kLongestRoom times as long as wide, at that height.
    const double most = 2 * (1 + kLongestRoom) * std::sqrt(area / kLongestRoom) * height;
    if (vertical > most)
      add(CheckKind::kWallAreaImplausible,
          "ديوارها، پنجره‌ها و درها (" + qty(vertical, "sq.ft") + ") براي فضايي به حجم " +
              qty(row.V_, "cu.ft") + " و ارتفاع " + qty(height, "ft") + " زيادند (حداكثر " + qty(most, "sq.ft") + ")",
          "walls, windows and doors of " + en(vertical) + " sq.ft for a volume of " + en(row.V_) + " cu.ft at " +
              en(height) + " ft (at most " + en(most) + " sq.ft)");
  }

  template <class Add>
  void emitter(const SpaceResult& s, Add& add) {
    const EmitterResult& e = s.emitter;
    const SpaceRow& row = *s.row;
    if (e.type == EmitterType::kRadiator) {
      if (e.radiator) {
        // Exactly limit_ sections pass. With 28 sections and a limit of 25, the message proposes 2
        // radiators of 14.
        if (e.radiator->sections > limit_) {
          const Split split = splitRadiator(e.radiator->sections, limit_);
          add(CheckKind::kOverSectionLimit,
              "رادياتور " + e.radiator->sectionsText.str() + " پره دارد، بيش از " + std::to_string(limit_) + " پره؛ " +
                  fig(split.pieces) + " رادياتور " + fig(split.each) + " پره‌اي",
              "radiator of " + e.radiator->sectionsText.str() + " sections, over " + std::to_string(limit_) + ": " +
                  en(split.pieces) + " radiators of " + en(split.each));
        }
        return;
      }
      // No radiator result exists here, so the cause is worked out again from the inputs. Only the
      // first that applies is named, and the correction factor is blamed by elimination.
      std::string why, whyEn;
      if (row.E_Rad <= 0) {
        why = "رادياتوري براي فضا انتخاب نشده است";
        whyEn = "no radiator chosen for the space";
      } else if (row.Rad1 <= 0) {
        why = "ظرفيت هر پره صفر است";
        whyEn = "the output per section is 0";
      } else if (s.Qh <= 0) {
        why = "تلفات حرارتي فضا صفر يا منفي است";
        whyEn = "the heat loss is zero or below";
      } else {
        why = "ضريب تصحيح رادياتور صفر است";
        whyEn = "the correction factor is 0";
      }
      add(CheckKind::kNoRadiator, "تعداد پره حساب نشد: " + why, "no radiator sections: " + whyEn);
      return;
    }
    if (!e.unitHeater) {
      add(CheckKind::kNoUnitHeaterModel, "تعداد يونيت هيترها صفر است", "the number of unit heaters is 0");
      return;
    }
    if (e.unitHeater->choice.model) return;
    // The factor is tested first, so that the last branch can put the missing model down to the
    // required output.
    if (e.unitHeater->factor <= 0)
      add(CheckKind::kNoUnitHeaterModel, "ضريب تصحيح يونيت هيتر صفر است و مدلي انتخاب نشد",
          "the unit heater's correction factor is 0: no model chosen");
    else
      add(CheckKind::kNoUnitHeaterModel,
          "ظرفيت لازم هر يونيت (" + qty(e.unitHeater->required, "Btu/h") +
              ") از بزرگترين رديف جدول يونيت هيترها بيشتر است",
          "each unit needs " + en(e.unitHeater->required) + " Btu/h, more than any catalogue row");
  }

  const ProjectResult& r_;
  int limit_;
};

}  // namespace

std::vector<Finding> checkProject(const ProjectResult& r, int sectionLimit, std::span<const PoolHall> pools) {
  Checker c(r, sectionLimit);
  // Floors, units and spaces lie in flat arrays, and each parent holds the first index and count
  // of its children. The loop variables are therefore indexes into the whole result, as Finding
  // stores them.
  for (std::size_t f = 0; f < r.floors.size(); ++f)
    for (std::size_t u = r.floors[f].firstUnit; u < r.floors[f].firstUnit + r.floors[f].unitCount; ++u)
      for (std::size_t s = r.units[u].firstSpace; s < r.units[u].firstSpace + r.units[u].spaceCount; ++s)
        c.space(f, u, s);
  for (const PoolHall& p : pools) c.pool(p);
  // A member is not moved implicitly on return, so std::move avoids copying the findings.
  return std::move(c.out);
}

}  // namespace booklet
