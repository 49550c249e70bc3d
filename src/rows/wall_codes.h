// Codes of a wall row and their Persian names: wall kinds, wall states,
// orientations and roof types; the plan rotation; the orientation factor.
// These names are shared vocabulary: the wall grid of page 4 and the booklet
// show the same texts. Texts are UTF-8 views of static storage.
// Pure functions; any thread.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace calc {

// Wall kind codes (`Id_jedar`) and the captions stored in `Jedare`.
enum WallKind : int { kWall = 0, kWindow = 1, kDoor = 2, kRoof = 3, kFloor = 4 };
inline constexpr std::string_view kKindCaptions[] = {"ديوار", "پنجره", "درب", "سقف", "كف"};

// Wall state codes (`Id_njedar`): 0 internal, 1 external; for floors 0 on the
// ground, 1 off the ground.
inline constexpr std::string_view kStateNames[] = {"داخلي", "خارجي"};
inline constexpr std::string_view kFloorStateNames[] = {"متصل به زمين", "منفصل از زمين"};

// Orientation codes 0 to 7 (`Id_gjedar`): north, south, east, west, north-east,
// north-west, south-east, south-west.
inline constexpr std::string_view kOrientationNames[] = {"شمالي",     "جنوبي",     "شرقي",      "غربي",
                                                         "شمال شرقي", "شمال غربي", "جنوب شرقي", "جنوب غربي"};

// Roof types (`Id_gjedar` of a roof): 0 normal roof, 1 false ceiling.
inline constexpr std::string_view kRoofTypeNames[] = {"معمولي", "كاذب"};

// Effective orientation of a code that names no direction.
inline constexpr int kNoOrientation = 255;

// The plan rotation: one of eight clockwise steps of 45 degrees, and the map
// from an entered orientation code to the effective one.
using RotationMap = std::array<int, 8>;

// Map of rotation step 0 to 7 (0, 45, ... 315 degrees); steps outside 0..7
// give the identity.
const RotationMap& rotationMap(int step);

// The step of a rotation in degrees (0, 45, ... 315), or nothing for any other value.
std::optional<int> rotationStep(int degrees);

// A stored float code as a whole number (halves to even); codes are floats
// holding whole numbers, so this only guards against stray fractions.
int wholeCode(double code);

// `Dv_gJedar`: walls, windows and doors (kinds 0 to 2) take the rotation of
// their orientation code (a code outside 0..7, such as -1 for none, gives
// kNoOrientation); every other kind keeps its code unchanged.
int effectiveOrientation(int kind, int orientationCode, const RotationMap& rotation);

// `Nnjedar`: the state name; floors use the floor state names. Empty for a
// state without a name.
std::string_view stateName(int kind, int state);

// `Ngjedar`: for a row whose `Jedare` is exactly the roof caption, the roof type
// name of the effective code; for every other row its orientation name. Empty
// when the code has no name.
std::string_view orientationName(std::string_view jedare, int effective);

// `ZaribJ`: an external row whose `Jedare` is exactly the wall caption gets 1.1
// facing north or east, 1.05 facing west, else 1.0; every other row 1.0.
double orientationFactor(std::string_view jedare, int state, int effective);

}  // namespace calc
