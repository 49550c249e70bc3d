/*
 * Turns one space's rows and its wall-loss sum into infiltration, heat loss and load, in a single
 * pass where each figure feeds the next and its text is made beside it.
 */
#include "calc/space_values.h"

#include "common/rounding.h"

namespace calc {

using common::generalText;
using common::roundHalfEven;

SpaceResult evaluateSpace(const SpaceRow& space, const UnitRow& unit, const ProjectRow& project, double wallSum) {
  SpaceResult r;
  r.row = &space;
  r.Faza = space.Faza;
  r.Codefaza = space.Codefaza;

  const double air = project.Ga * 0.01805;
  r.airFactorText = generalText(roundHalfEven(air, 3));
  const double c = roundHalfEven(air, 10);
  const double dt = space.Ti_ - space.To_;
  r.Qi = dt * space.V_ * space.Air_ * c;
  r.QiText = common::wholeText(r.Qi);
  r.dtText = generalText(dt);
  r.Qh = wallSum + r.Qi;
  r.QhText = common::wholeTextTrailingMinus(r.Qh);
  // V_varm comes off after both percentages are applied: 1.05 * 1.1 * 10000 - 500 = 11050.
  r.Qs = (1 + unit.Z_ertefa / 100) * ((1 + unit.Sf / 100) * r.Qh) - space.V_varm;
  r.QsText = common::wholeTextTrailingMinus(r.Qs);
  r.appliance = space.V_varm > 0;
  if (r.appliance) r.applianceText = generalText(space.V_varm);
  r.emitter = sizeEmitter(space, project, r.Qh);
  return r;
}

}  // namespace calc
