// Climate values page 1 derives for a project when it is saved: the air density factor
// from the altitude and the outdoor design temperature, and the ground temperature from
// the outdoor design temperature. Pure functions over fixed tables.
#pragma once

namespace entry {

// Air density factor. altitude in ft (a whole number; above 9000 taken as 9000, 0 or
// below as 0), outdoorTemp in F (12 F or below: the 12 F column, 50 F or above: the 50 F
// column). Linear in altitude between the 1000 ft rows, then linear in temperature
// between the two columns. Not rounded.
double Chegali(double altitude, double outdoorTemp);

// Ground temperature in F for an outdoor design temperature in F: linear through the
// points -30 -> 40 ... 20 -> 65, the end segments extended (which is 55 + T / 2).
double Damaz(double outdoorTemp);

}  // namespace entry
