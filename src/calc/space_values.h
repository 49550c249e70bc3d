// Values of a space at its end: air factor, infiltration, space heat loss,
// space load, appliance note and emitter.
//
//   c  = `Ga` * 0.01805 rounded to 10 decimals (shown rounded to 3);
//   Qi = (Ti - To) * V * ACH * c               (infiltration)
//   Qh = sum of the space's wall losses + Qi    (space heat loss)
//   Qs = (1 + Z_ertefa/100) * ((1 + Sf/100) * Qh) - V_varm   (space load)
// The emitter is sized for Qh, not Qs.
//
// The result views the space row's texts; it must not outlive the row.
// Pure; any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/emitter.h"
#include "common/number_text.h"
#include "rows/building_rows.h"

namespace calc {

struct SpaceResult {
  const SpaceRow* row = nullptr;  // the input row (temperatures, volume, height for the booklet)
  std::string_view Faza;
  double Codefaza = 0;
  common::NumberText airFactorText;  // `Ga` * 0.01805 to 3 decimals
  common::NumberText dtText;         // Ti - To, general format
  double Qi = 0;
  common::NumberText QiText;  // whole number, leading minus
  double Qh = 0;
  common::NumberText QhText;  // whole number, trailing minus
  double Qs = 0;
  common::NumberText QsText;         // whole number, trailing minus
  bool appliance = false;            // `V_varm` above 0: the booklet notes the allowance
  common::NumberText applianceText;  // `V_varm` in general format when noted
  EmitterResult emitter;
  // Position of the space's walls in a project result (see heat_load_run.h).
  std::size_t firstWall = 0;
  std::size_t wallCount = 0;
};

// Evaluates the space with its unit and project, given the sum of its wall losses.
SpaceResult evaluateSpace(const SpaceRow& space, const UnitRow& unit, const ProjectRow& project, double wallSum);
// The result views the row's texts: a temporary row would leave them dangling.
SpaceResult evaluateSpace(SpaceRow&&, const UnitRow&, const ProjectRow&, double) = delete;

}  // namespace calc
