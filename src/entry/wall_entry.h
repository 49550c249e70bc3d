// Page 4's logic without a window: the entry rules that decide, from the wall's kind,
// state, floor state and roof type, which boxes the entry panel shows, which choices are
// filled in and which U-values a new row starts with; the aid that F5 in the U-value box
// opens; and what saving a wall checks, giving the first failing message or the complete
// wall row to write.
//
// Choices are item numbers of the page's lists, -1 when none is chosen: kind 0..4 (wall,
// window, door, roof, floor), state 0 internal / 1 external, floor state 0 on the ground
// / 1 off the ground, roof type 0 normal / 1 false ceiling.
//
// The boxes are bound to the wall's fields and read as the fields take them (a
// temperature of "-2" is -2); a text that is not a number throws
// common::ConversionError. Pure functions; the duplicate lookup is handed in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/building_save.h"

namespace entry {

inline constexpr const char* kWallDuplicateMessage = "جدار انتخاب شده تكراري است ";

// The texts of `Label3` above the orientation or roof type list.
inline constexpr std::string_view kOrientationLabel = "جهت جدار";
inline constexpr std::string_view kRoofTypeLabel = "نوع سقف خارجي";

struct WallChoices {
  int kind = -1;         // ComboBox1
  int state = -1;        // ComboBox2
  int floorState = -1;   // ComboBox5
  int orientation = -1;  // ComboBox3
  int roofType = -1;     // ComboBox4
  bool operator==(const WallChoices&) const = default;
};

// The project's default U-values (Bank1.DB).
struct ProjectUValues {
  double VAL_K = 0, VAL_D = 0;    // walls, outside / inside
  double Win_K = 0, Win_D = 0;    // windows
  double DOR_K = 0, DOR_D = 0;    // doors
  double Sakf_K = 0, Sakf_D = 0;  // roofs
};

// Which field the temperature box (de2) shows while the wall is entered.
enum class TemperatureField { To_, Ti_ };

struct WallLayout {
  WallChoices choices;  // with the rules' fill-ins (a state not chosen -> internal ...)
  TemperatureField temperature = TemperatureField::To_;
  bool uValueShown = true;                                  // de3 and its captions
  bool stateShown = true, stateEnabled = true;              // ComboBox2
  bool floorStateShown = false;                             // ComboBox5
  bool orientationShown = true, orientationEnabled = true;  // ComboBox3
  bool roofTypeShown = false, roofTypeEnabled = false;      // ComboBox4
  std::string_view label3 = kOrientationLabel;
  bool falseCeilingShown = false;  // de4, de5, de6 and their captions
  bool perimeterShown = false;     // DE7 and its captions
  std::optional<double> Z_1, Z_2;  // U-values to write (a new row only)
};

// The entry rules, applied whenever the kind, state, floor state or roof type changes
// (and when an edit begins). The temperature box's field is decided from the choices as
// they come in, before a state not chosen is filled in: a new wall whose state was never
// touched keeps showing (and saving) its outdoor temperature. Defaults only when
// NEW_RECORD.
WallLayout wallEntryRules(const WallChoices& choices, bool newRecord, const ProjectUValues& project);

// What F5 in the U-value box opens for these choices.
struct UValueAid {
  enum Kind { None, Calculator, WindowChooser, DoorChooser } kind = None;
  int calculatorCase = 0;  // 1..5
  std::string_view title;  // the calculator's title
};
UValueAid uValueAid(const WallChoices& choices);

// The choice a type chooser marks on opening: the first type of the window (codes 1-3)
// or door (codes 4-13) list whose U-value text equals the box's text, else the first.
int chooserStartCode(bool doors, std::string_view uValueText);

// The texts of page 4's entry boxes.
struct WallBoxes {
  WallChoices choices;          // as the lists show them (after the entry rules)
  std::string area;             // DE1, Masa1
  std::string secondArea;       // DE7 (perimeter) or de4 (false-ceiling area), Masa2
  std::string temperature;      // de2: saved into To_ whatever field it showed
  std::string roomTemperature;  // de5, Ti_
  std::string uValue;           // de3, Z_1
  std::string secondUValue;     // de6, Z_2
};

struct WallEditStart {
  bool newRecord = true;
  int kind = -1, state = -1, orientation = -1;  // the edited row's stored codes
};

struct WallSave {
  std::string message;  // the first failing check; empty when the wall may be saved
  calc::WallRow row;    // the row to write (its keys come from the link)
  bool ok() const { return message.empty(); }
};

// WALL_TAKEN(kind, state, orientation): whether the space holds such a wall; asked for a
// new row or changed codes. The state is the floor state for floors; the orientation is
// the roof type for roofs, -1 where the list is disabled or none applies.
WallSave checkWallSave(const WallBoxes& boxes, const WallEditStart& start,
                       const std::function<bool(int kind, int state, int orientation)>& wallTaken);

}  // namespace entry
