// Page 3's logic without a window: the radiator model table, the volume and the
// radiator flag a space is saved with, and what saving a space checks over the texts of
// its boxes, giving the first failing message or the complete space row to write.
//
// Saving: the name is looked up in the catalogue (faza.db); a known name whose space
// already exists in the unit is refused with "فضا تكراري است" (not asked when an edited
// space keeps its name or code); a name never seen cannot be a duplicate, its code comes
// when the save writes it. Then every number box is read ("0" put in front); a text that
// is still not a number throws common::ConversionError, which ends the save.
//
// Pure functions; the lookups are handed in.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/emitter.h"
#include "store/building_save.h"

namespace entry {

inline constexpr const char* kSpaceDuplicateMessage = "فضا تكراري است";

// The emitter list (NMobadel) and the fan speed list (DorFan), by item number.
inline constexpr std::string_view kEmitterNames[] = {"رادياتور", "يونيت هيتر"};
inline constexpr std::string_view kFanSpeeds[] = {calc::kFan1400, calc::kFan900};

// One radiator section of a listed model.
struct RadiatorModel {
  std::string_view name;                         // the list text, "600*150"
  std::array<std::string_view, 5> sectionTexts;  // Rad1..Rad5 as the boxes show them
};

// The six listed models in list order (NRad 0..5).
std::span<const RadiatorModel> radiatorModels();

// The list index of a model text, or -1 for a model typed by hand (or none).
int radiatorModelIndex(std::string_view text);

// The volume V_ of a space: height times floor area, rounded to a whole number with
// halves to even. A decimal height counts with its decimals (9.5 ft x 10 sq.ft = 95).
double spaceVolume(double height, double area);

// E_Rad: 1 when the emitter is radiators (NMobadel 0) and a section gives heat
// (Rad1 > 0), else 0. The calculation sizes radiator sections only for E_Rad > 0.
int radiatorFlag(int NMobadel, double Rad1);

// The texts and choices of page 3's boxes.
struct SpaceBoxes {
  std::string name;                    // e1
  std::string outdoorTemp;             // DBEdit5, To_
  std::string indoorTemp;              // DBEdit6, Ti_
  std::string area;                    // DBEdit7, A_
  std::string applianceHeat;           // DBEdit8, V_varm
  std::string height;                  // DBEdit9, Ertefa
  std::string airChanges;              // DBEdit10, Air_
  int emitter = -1;                    // ComboBox2 item, -1 none
  int fanSpeed = -1;                   // ComboBox1 item, -1 none
  std::string model;                   // ComboBox3 text
  std::array<std::string, 5> section;  // ERad1..ERad5
  std::string units;                   // EUn1
};

struct SpaceEditStart {
  bool newRecord = true;  // after "جديد"; false after "ويرايش"
  std::string name;       // the name shown when the edit began
  double code = 0;        // the edited space's code
};

struct SpaceSaveLookups {
  // The code of a name in the catalogue; nothing for a name never saved.
  std::function<std::optional<double>(const std::string& name)> code;
  // Whether the unit holds a space of this code.
  std::function<bool(double code)> spaceTaken;
};

struct SpaceSave {
  std::string message;     // the first failing check; empty when the space may be saved
  store::SpaceRecord row;  // the row to write (its code comes from the catalogue)
  bool ok() const { return message.empty(); }
};

// UNIT: the keys of the space's unit. The name is cut to the width of the space table.
SpaceSave checkSpaceSave(const SpaceBoxes& boxes, const SpaceEditStart& start, const store::UnitKeys& unit,
                         const SpaceSaveLookups& lookups);

}  // namespace entry
