#include "booklet/room_schedule.h"

#include <string>
#include <string_view>

#include "common/number_text.h"

namespace booklet {

using namespace calc;  // the result tree it writes is calc's

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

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

std::string general(double v) { return std::string(common::generalText(v).view()); }
// A printed text with a trailing minus, moved to the front.
std::string leading(std::string_view printed) { return common::leadingMinus(printed); }

}  // namespace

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
  bool first = true;
  for (const char* h : heads) {
    field(out, h, first);
    first = false;
  }
  out << "\r\n";
  for (const FloorResult& f : r.floors)
    for (const UnitResult& u : r.unitsOf(f))
      for (const SpaceResult& s : r.spacesOf(u)) {
        field(out, general(f.Tabage), true);
        field(out, f.name);
        field(out, general(u.Shvahed));
        field(out, general(s.Codefaza));
        field(out, s.Faza);
        field(out, general(s.row->Ti_));
        field(out, general(s.row->To_));
        field(out, general(s.row->V_));
        field(out, general(s.row->Air_));
        field(out, s.QiText.view());
        field(out, leading(s.QhText.view()));
        field(out, leading(s.QsText.view()));
        const EmitterResult& e = s.emitter;
        if (e.type == EmitterType::kRadiator) {
          field(out, "رادياتور");
          field(out, e.radiator ? e.radiator->sectionsText.view() : "");
          field(out, e.radiator ? e.radiator->model : "");
          field(out, "");
        } else {
          const UnitHeaterModel* m = e.unitHeater ? e.unitHeater->choice.model : nullptr;
          field(out, "يونيت هيتر");
          field(out, e.unitHeater ? e.unitHeater->unitsText.view() : "");
          field(out, m ? m->model : "");
          field(out, e.unitHeater ? e.unitHeater->choice.fan : "");
        }
        out << "\r\n";
      }
}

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
  bool first = true;
  for (const char* h : heads) {
    field(out, h, first);
    first = false;
  }
  out << "\r\n";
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
          field(out, leading(w.dtText().view()));
          field(out, general(w.ZaribJ));
          field(out, leading(w.lossText().view()));
          out << "\r\n";
        }
}

}  // namespace booklet
