/*
 * Holds the radiator model table and turns the texts of a space's boxes into the row to be saved.
 * The save check settles the name first and returns at once on a duplicate, before any number is
 * read. It then reads the numbers into the row and derives the volume, the model index and the
 * radiator flag from what it has just read. No state is kept between calls; what it needs from the
 * database comes through the lookups.
 */
#include "entry/space_entry.h"

#include "common/number_parse.h"
#include "common/rounding.h"
#include "platform/db/values.h"

namespace entry {

namespace {

// The position in this table is the index saved as NRad, so reordering the rows would change what
// saved spaces refer to.
constexpr RadiatorModel kModels[] = {
    {calc::kRadiatorModels[0], {"393", "0.23", "45", "2.2", "0.246"}},
    {calc::kRadiatorModels[1], {"349", "0.2", "45", "2", "0.216"}},
    {calc::kRadiatorModels[2], {"238", "0.13", "45", "1.5", "0.156"}},
    {calc::kRadiatorModels[3], {"516", "0.31", "45", "2.7", "0.336"}},
    {calc::kRadiatorModels[4], {"440", "0.26", "45", "2.6", "0.286"}},
    {calc::kRadiatorModels[5], {"315", "0.18", "45", "2.3", "0.206"}},
};

}  // namespace

std::span<const RadiatorModel> radiatorModels() { return kModels; }

// Compares the whole text exactly, so even a trailing space makes a listed name count as typed by
// hand.
int radiatorModelIndex(std::string_view text) {
  for (std::size_t i = 0; i < std::size(kModels); ++i)
    if (kModels[i].name == text) return static_cast<int>(i);
  return -1;
}

double spaceVolume(double height, double area) { return common::roundHalfEven(height * area, 0); }

int radiatorFlag(int NMobadel, double Rad1) { return NMobadel == 0 && Rad1 > 0 ? 1 : 0; }

SpaceSave checkSpaceSave(const SpaceBoxes& boxes, const SpaceEditStart& start, const store::UnitKeys& unit,
                         const SpaceSaveLookups& lookups) {
  SpaceSave save;
  const std::string name = db::truncateChars(boxes.name, store::kSpaceNameChars);
  // Both names are cut before comparing, so a difference beyond the table's width doesn't count as
  // a rename.
  const bool keepsName = !start.newRecord && name == db::truncateChars(start.name, store::kSpaceNameChars);
  if (!keepsName) {
    const std::optional<double> code = lookups.code(name);
    // A renamed space whose new name has the same code would find itself in the unit, so it isn't
    // asked about.
    const bool ownCode = code && !start.newRecord && *code == start.code;
    if (code && !ownCode && lookups.spaceTaken(*code)) {
      save.message = kSpaceDuplicateMessage;
      return save;
    }
  }

  store::SpaceRecord& r = save.row;
  r.unit = unit;
  r.Faza = name;
  r.To_ = common::readFieldNumber(boxes.outdoorTemp, "(F ) دماي خارج");
  r.Ti_ = common::readFieldNumber(boxes.indoorTemp, "(F ) دماي داخل");
  r.A_ = common::readFieldNumber(boxes.area, "( sq.ft  ) مساحت كف اطاق يا فضا");
  r.V_varm = common::readFieldNumber(boxes.applianceHeat, "( Btu/h ) بار ناشي از وسايل گرمازا");
  r.Ertefa = common::readFieldNumber(boxes.height, "( f t ) ارتفاع فضا");
  r.Air_ = common::readFieldNumber(boxes.airChanges, "دفعات تعويض هوا در ساعت");
  // Needs the height and area read above: 9 x 10.5 = 94.5 is saved as 94.
  r.V_ = spaceVolume(r.Ertefa, r.A_);
  r.NMobadel = boxes.emitter;
  r.DorFan = boxes.fanSpeed;
  r.MRad = boxes.model;
  r.NRad = radiatorModelIndex(boxes.model);
  static constexpr const char* kSectionCaptions[] = {"(Btu/h)ظرفيت حرارتي پره", "(Sq.m)سطح حرارتي هر پره",
                                                     "(mm)ضخامت هر پره", "(Kg)وزن هر پره", "(Lit)حجم آب"};
  double* section[] = {&r.Rad1, &r.Rad2, &r.Rad3, &r.Rad4, &r.Rad5};
  for (std::size_t i = 0; i < 5; ++i) *section[i] = common::readNumber(boxes.section[i], kSectionCaptions[i]);
  r.Un1 = common::readNumber(boxes.units, "تعداد يونيت ها");
  r.E_Rad = radiatorFlag(r.NMobadel, r.Rad1);
  return save;
}

}  // namespace entry
