#include "calc/wall_loss.h"

#include "common/rounding.h"

namespace calc {

using common::roundHalfEven;

WallResult evaluateWall(const WallRow& wall, const SpaceRow& space, const ProjectRow& project,
                        const RotationMap& rotation) {
  WallResult r;
  r.row = &wall;

  const int kind = wholeCode(wall.Id_jedar);
  const int state = wall.Id_njedar;
  r.Dv_gJedar = effectiveOrientation(kind, wall.Id_gjedar, rotation);
  r.ZaribJ = orientationFactor(wall.Jedare, state, r.Dv_gJedar);

  const double ti = space.Ti_;
  const double to = roundHalfEven(wall.To_, 0);
  const double a1u1 = wall.Masa1 * wall.Z_1;
  const bool falseCeiling = kind == kRoof && r.Dv_gJedar == 1;
  const bool floorOnGround = kind == kFloor && state == 0;

  r.dt = roundHalfEven(ti, 0) - to;
  if (falseCeiling) {
    const double tw = roundHalfEven(wall.Ti_, 0);
    const double c1 = a1u1;
    const double c2 = wall.Masa2 * wall.Z_2;
    // Without any conductance nothing flows and the void stays at room temperature.
    const double tv = (c1 + c2 != 0) ? (tw * c1 + to * c2) / (c1 + c2) : tw;
    r.voidTemp = tv;
    r.loss = c1 * (tw - tv);
    r.dt = tw - roundHalfEven(tv, 0);
  } else if (floorOnGround) {
    r.loss = 0.6 * wall.Masa2 * (ti - to) + 0.05 * space.A_ * (ti - project.Tg);
  } else if (kind == kFloor) {
    // Off the ground, and any state without a name: the row's own surface.
    r.loss = a1u1 * (ti - to);
  } else {
    r.loss = a1u1 * (ti - to) * r.ZaribJ;
  }

  r.area = falseCeiling && state == 1 ? wall.Masa2 : wall.Masa1;
  r.u = falseCeiling ? wall.Z_2 : wall.Z_1;
  r.hasU = !floorOnGround;
  // The zero-area rule goes by the area text, and only an area of 0 (or -0) reads "0".
  if (r.area == 0) r.loss = 0;
  return r;
}

}  // namespace calc
