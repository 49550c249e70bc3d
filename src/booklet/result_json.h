// The result tree of a project run as JSON, for the command line and for
// comparing runs in tests. Shape (absent values are null):
//   {"project", "rotation" (degrees), "floor_count", "floor_count_words",
//    "floors": [{"tabage", "name", "units": [{"shvahed", "sf_text",
//      "z_ertefa_text", "spaces": [{"faza", "codefaza", "walls": [{"jedare",
//        "id_jedar", "id_njedar", "id_gjedar", "dv_gjedar", "nnjedar",
//        "ngjedar", "zaribj", "loss", "void_temp", "area_text", "u_text",
//        "dt_text", "loss_text"}], "air_factor_text", "dt_text", "qi",
//        "qi_text", "qh", "qh_text", "qs", "qs_text", "appliance", "emitter"}],
//      "load", "load_text"}], "load", "load_text"}], "load", "load_text"}
// emitter: {"type": "radiator", "factor_text", "sections_text",
//   "surface_text", "length_text", "water_text", "weight_text", "model"} or
//   {"type": "unit_heater", "capacity_text", "factor_text", "units_text",
//   "fan_text", "row", "model", "cfm_text", "hp_text", "gpm_text", "outlet_text"}.
// Numbers are written in their shortest round-trip form; texts are UTF-8.
#pragma once

#include <ostream>
#include <string>

#include "calc/heat_load_run.h"

namespace booklet {

// Writes the tree to `out`, indented when `pretty`, else on one line.
void writeResultJson(std::ostream& out, const calc::ProjectResult& result, bool pretty = true);

// The tree as one line of JSON, no trailing newline.
std::string resultJson(const calc::ProjectResult& result);

}  // namespace booklet
