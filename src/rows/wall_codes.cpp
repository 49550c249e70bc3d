/*
 * Turns the codes of a wall row into an effective orientation, display names and an orientation
 * factor. A plan angle becomes a step in rotationStep, rotationMap picks the table of that step,
 * and effectiveOrientation looks the entered code up in it. Names and factor are then taken from
 * the effective code, not the entered one.
 */
#include "rows/wall_codes.h"

#include "common/rounding.h"

namespace calc {
namespace {

// Rows: rotation steps 0..7; columns: entered codes N, S, E, W, NE, NW, SE, SW.
constexpr RotationMap kRotation[8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},  //   0
    {4, 7, 6, 5, 2, 0, 1, 3},  //  45
    {2, 3, 1, 0, 6, 4, 7, 5},  //  90
    {6, 5, 7, 4, 1, 2, 3, 0},  // 135
    {1, 0, 3, 2, 7, 6, 5, 4},  // 180
    {7, 4, 5, 6, 3, 1, 0, 2},  // 225
    {3, 2, 0, 1, 5, 7, 4, 6},  // 270
    {5, 6, 4, 7, 0, 3, 2, 1},  // 315
};

}  // namespace

const RotationMap& rotationMap(int step) { return kRotation[(step >= 0 && step < 8) ? step : 0]; }

std::optional<int> rotationStep(int degrees) {
  if (degrees < 0 || degrees > 315 || degrees % 45 != 0) return std::nullopt;
  return degrees / 45;
}

int wholeCode(double code) {
  const double r = common::roundHalfEven(code, 0);
  // The test is negated because every comparison with NaN is false; the bounds keep the cast
  // within int.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return -1;  // NaN or absurd: no code
  return static_cast<int>(r);
}

int effectiveOrientation(int kind, int orientationCode, const RotationMap& rotation) {
  if (kind == kWall || kind == kWindow || kind == kDoor) {
    if (orientationCode < 0 || orientationCode > 7) return kNoOrientation;
    // At 45 degrees (step 1), north, code 0, becomes 4, north-east.
    return rotation[orientationCode];
  }
  return orientationCode;
}

std::string_view stateName(int kind, int state) {
  if (state != 0 && state != 1) return {};
  return kind == kFloor ? kFloorStateNames[state] : kStateNames[state];
}

std::string_view orientationName(std::string_view jedare, int effective) {
  if (jedare == kKindCaptions[kRoof]) return (effective == 0 || effective == 1) ? kRoofTypeNames[effective] : "";
  return (effective >= 0 && effective <= 7) ? kOrientationNames[effective] : "";
}

double orientationFactor(std::string_view jedare, int state, int effective) {
  if (jedare != kKindCaptions[kWall] || state != 1) return 1.0;
  if (effective == 0 || effective == 2) return 1.1;
  if (effective == 3) return 1.05;
  return 1.0;
}

}  // namespace calc
