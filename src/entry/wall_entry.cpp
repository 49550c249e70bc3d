/*
 * Decides what the wall page shows, fills in and saves, working on plain values so that no widget
 * is needed. wallEntryRules turns the current choices into a layout, completed choices and, for a
 * new row, default U-values. checkWallSave runs the same rules again to learn which lists count,
 * so the stored codes follow what the page showed. uValueAid and chooserStartCode serve F5,
 * choosing the helper and its starting type.
 */
#include "entry/wall_entry.h"

#include "calc/window_door_types.h"
#include "common/number_parse.h"
#include "rows/wall_codes.h"

namespace entry {

namespace {

// These values are the positions of the items in the page's lists and are also stored in the row,
// so the order of the captions must not change alone.
constexpr int kInternal = 0, kExternal = 1;
constexpr int kOnTheGround = 0, kOffTheGround = 1;
constexpr int kNormalRoof = 0, kFalseCeiling = 1;

}  // namespace

WallLayout wallEntryRules(const WallChoices& choices, bool newRecord, const ProjectUValues& p) {
  WallLayout l;
  l.choices = choices;
  WallChoices& c = l.choices;
  const bool floor = c.kind == calc::kFloor;
  // Picked before a missing state is filled in below, so a state of -1 still gives To_. A floor
  // gets To_ whatever state is left over from another kind.
  l.temperature = floor || c.state != kInternal ? TemperatureField::To_ : TemperatureField::Ti_;
  std::optional<double> z1, z2;

  switch (c.kind) {
    case calc::kWall:
    case calc::kWindow:
    case calc::kDoor: {
      c.roofType = -1;
      if (c.state == -1) c.state = kInternal;
      const bool external = c.state == kExternal;
      // Rows follow the kind and columns the state, internal then external, so the kinds wall,
      // window and door must stay 0, 1 and 2.
      const double defaults[3][2] = {{p.VAL_D, p.VAL_K}, {p.Win_D, p.Win_K}, {p.DOR_D, p.DOR_K}};
      z1 = defaults[c.kind][external ? 1 : 0];
      break;
    }
    case calc::kRoof:
      l.orientationShown = false;
      l.roofTypeShown = true;
      l.label3 = kRoofTypeLabel;
      if (c.state == -1) c.state = kInternal;
      if (c.state == kExternal) {
        l.roofTypeEnabled = true;
        if (c.roofType == -1) c.roofType = kNormalRoof;
        if (c.roofType == kFalseCeiling) {
          l.falseCeilingShown = true;
          // A false ceiling has two U-values: Sakf_D goes to Z_1 and Sakf_K to Z_2, while a normal
          // external roof puts Sakf_K in Z_1.
          z2 = p.Sakf_K;
          z1 = p.Sakf_D;
        } else {
          z1 = p.Sakf_K;
        }
      } else {
        c.roofType = -1;
        z1 = p.Sakf_D;
      }
      break;
    case calc::kFloor:
      l.floorStateShown = true;
      l.stateShown = l.stateEnabled = false;
      l.orientationShown = l.orientationEnabled = false;
      // A floor uses none of these lists; clearing them keeps an old choice from returning with
      // the next kind.
      c.state = c.orientation = c.roofType = -1;
      l.label3 = {};
      if (c.floorState == -1) c.floorState = kOffTheGround;
      if (c.floorState == kOnTheGround) {
        l.uValueShown = false;
        l.perimeterShown = true;
      } else {
        z1 = p.Sakf_K;
      }
      break;
    default:  // no kind chosen: the lists stay as they are
      break;
  }
  // An edited row gets no defaults, so its stored U-values survive a change of state.
  if (newRecord) {
    l.Z_1 = z1;
    l.Z_2 = z2;
  }
  return l;
}

UValueAid uValueAid(const WallChoices& c) {
  auto calculator = [](int calculatorCase, std::string_view title) {
    return UValueAid{UValueAid::Calculator, calculatorCase, title};
  };
  switch (c.kind) {
    case calc::kWall:
      return c.state == kExternal ? calculator(1, "ديوار خارجي") : calculator(2, "ديوارداخلي");
    case calc::kWindow:
      return {UValueAid::WindowChooser, 0, {}};
    case calc::kDoor:
      return {UValueAid::DoorChooser, 0, {}};
    case calc::kRoof:
      if (c.state != kExternal) return calculator(4, "سقف داخلي");
      return c.roofType == kFalseCeiling ? calculator(4, "(سقف خارجي (كاذب") : calculator(3, "(سقف خارجي (معمولي");
    case calc::kFloor:
      if (c.floorState == kOnTheGround) return {};
      return calculator(5, "كف منفصل از زمين");
    default:
      return {};
  }
}

int chooserStartCode(bool doors, std::string_view uValueText) {
  const int first = doors ? 4 : 1;
  // The comparison is on text, so "1.20" does not match a type written "1.2" and the first code of
  // the group is returned.
  for (const calc::WindowDoorType& t : calc::windowDoorTypes())
    if ((doors ? calc::isDoorType(t.code) : calc::isWindowType(t.code)) && t.uValueText == uValueText) return t.code;
  return first;
}

WallSave checkWallSave(const WallBoxes& boxes, const WallEditStart& start,
                       const std::function<bool(int, int, int)>& wallTaken) {
  const WallChoices& c = boxes.choices;
  // Only the layout flags matter here, so no project values are passed.
  const WallLayout l = wallEntryRules(c, false, {});
  // One pair of codes serves each kind: a roof stores its type as the orientation, a floor its
  // floor state as the state. A disabled list counts as -1, so an internal roof is stored as state
  // 0, orientation -1.
  int state = -1, orientation = -1;
  if (l.stateEnabled) {
    state = c.state;
    if (l.orientationShown)
      orientation = l.orientationEnabled ? c.orientation : -1;
    else
      orientation = l.roofTypeEnabled ? c.roofType : -1;
  } else {
    state = c.floorState;
  }

  WallSave save;
  const bool sameCodes =
      !start.newRecord && c.kind == start.kind && state == start.state && orientation == start.orientation;
  if (!sameCodes && wallTaken(c.kind, state, orientation)) {
    save.message = kWallDuplicateMessage;
    return save;
  }
  calc::WallRow& r = save.row;
  r.Id_jedar = c.kind;
  r.Jedare = c.kind >= 0 && c.kind < 5 ? std::string(calc::kKindCaptions[c.kind]) : std::string();
  r.Id_njedar = state;
  r.Id_gjedar = orientation;
  r.Masa1 = common::readFieldNumber(boxes.area, "مساحت");
  // One text serves both uses of Masa2; the layout only selects the caption passed along with it.
  r.Masa2 = common::readFieldNumber(boxes.secondArea, l.perimeterShown ? "محيط بيروني فضا" : "مساحت سقف كاذب");
  r.To_ = common::readFieldNumber(boxes.temperature, "دماي خارج جدار");
  r.Ti_ = common::readFieldNumber(boxes.roomTemperature, "دماي داخل");
  r.Z_1 = common::readFieldNumber(boxes.uValue, "ضريب هدايت");
  r.Z_2 = common::readFieldNumber(boxes.secondUValue, "ضريب هدايت سقف كاذب");
  return save;
}

}  // namespace entry
