/*
 * Walks the result tree from the project through floors, units and spaces to walls and emitters,
 * and writes each level as a nested JSON object. All helpers write to one JsonWriter, which is the
 * only state they share, so the order of calls is the order of the output: a key comes just before
 * its value, and every object or array is closed before its parent goes on. Calculated values are
 * written as numbers and, beside them, as the texts the run printed, so both can be compared.
 */
#include "booklet/result_json.h"

#include <optional>
#include <sstream>
#include <string_view>

#include "common/json_writer.h"

namespace booklet {

using namespace calc;  // the result tree it writes is calc's

namespace {

using common::JsonWriter;

void text(JsonWriter& j, std::string_view key, std::string_view value) {
  j.key(key);
  j.value(value);
}

void number(JsonWriter& j, std::string_view key, double value) {
  j.key(key);
  // -0.0 == 0 holds, so a negative zero is replaced here by a plain one, and two runs that differ
  // only in that sign give the same text.
  j.value(value == 0 ? 0.0 : value);  // no "-0" in the output
}

// A text the rules may leave unset: null when absent.
void optionalText(JsonWriter& j, std::string_view key, bool present, std::string_view value) {
  // Presence is passed apart from the value, so a text that is present but empty is written as ""
  // and not as null. Arguments are evaluated before the call, which is why callers test their
  // pointer again before reading the value.
  j.key(key);
  if (present) {
    j.value(value);
  } else {
    j.null();
  }
}

// The type alone decides which keys are written. Values that are absent become null and their keys
// stay, so a reader finds the same shape for every emitter of a type.
void writeEmitter(JsonWriter& j, const EmitterResult& e) {
  j.beginObject();
  if (e.type == EmitterType::kRadiator) {
    const RadiatorValues* r = e.radiator ? &*e.radiator : nullptr;
    text(j, "type", "radiator");
    optionalText(j, "factor_text", r, r ? r->factorText.view() : "");
    optionalText(j, "sections_text", r, r ? r->sectionsText.view() : "");
    optionalText(j, "surface_text", r, r ? r->surfaceText.view() : "");
    optionalText(j, "length_text", r, r ? r->lengthText.view() : "");
    optionalText(j, "water_text", r, r ? r->waterText.view() : "");
    optionalText(j, "weight_text", r, r ? r->weightText.view() : "");
    optionalText(j, "model", r, r ? r->model : "");
  } else {
    const UnitHeaterValues* u = e.unitHeater ? &*e.unitHeater : nullptr;
    // The model can be missing although the heater's values are there. Then the capacity, factor,
    // units and fan are still written, and row, model and the model's four texts are null.
    const UnitHeaterModel* m = u ? u->choice.model : nullptr;
    text(j, "type", "unit_heater");
    optionalText(j, "capacity_text", u, u ? u->capacityText.view() : "");
    optionalText(j, "factor_text", u, u ? u->factorText.view() : "");
    optionalText(j, "units_text", u, u ? u->unitsText.view() : "");
    optionalText(j, "fan_text", u, u ? u->choice.fan : "");
    j.key("row");
    if (m) {
      j.value(m->row);
    } else {
      j.null();
    }
    optionalText(j, "model", m, m ? m->model : "");
    optionalText(j, "cfm_text", m, m ? m->airFlow : "");
    optionalText(j, "hp_text", m, m ? m->motor : "");
    optionalText(j, "gpm_text", m, m ? m->waterFlow : "");
    optionalText(j, "outlet_text", m, m ? m->outletAir : "");
  }
  j.endObject();
}

// The kind and direction numbers come from the input row, which must still be alive here.
// id_gjedar is the direction as entered and dv_gjedar the one after the building's rotation: 3
// becomes 0 at 90 degrees.
void writeWall(JsonWriter& j, const WallResult& w) {
  j.beginObject(true);
  text(j, "jedare", w.row->Jedare);
  number(j, "id_jedar", w.row->Id_jedar);
  j.key("id_njedar");
  j.value(w.row->Id_njedar);
  j.key("id_gjedar");
  j.value(w.row->Id_gjedar);
  j.key("dv_gjedar");
  j.value(w.Dv_gJedar);
  text(j, "nnjedar", w.Nnjedar());
  text(j, "ngjedar", w.Ngjedar());
  number(j, "zaribj", w.ZaribJ);
  number(j, "loss", w.loss);
  j.key("void_temp");
  // Tests presence, not the value: a void temperature of 0 is written as 0, and null is kept for
  // walls that have none.
  if (w.voidTemp) {
    j.value(*w.voidTemp);
  } else {
    j.null();
  }
  text(j, "area_text", w.areaText().view());
  text(j, "u_text", w.uText().view());
  text(j, "dt_text", w.dtText().view());
  text(j, "loss_text", w.lossText().view());
  j.endObject();
}

// Needs the whole result besides the space, because the space's walls are reached through wallsOf.
void writeSpace(JsonWriter& j, const ProjectResult& r, const SpaceResult& s) {
  j.beginObject();
  text(j, "faza", s.Faza);
  number(j, "codefaza", s.Codefaza);
  j.key("walls");
  j.beginArray();
  for (const auto& w : r.wallsOf(s)) writeWall(j, w);
  j.endArray();
  text(j, "air_factor_text", s.airFactorText.view());
  text(j, "dt_text", s.dtText.view());
  number(j, "qi", s.Qi);
  text(j, "qi_text", s.QiText.view());
  number(j, "qh", s.Qh);
  text(j, "qh_text", s.QhText.view());
  number(j, "qs", s.Qs);
  text(j, "qs_text", s.QsText.view());
  j.key("appliance");
  j.value(s.appliance);
  j.key("emitter");
  writeEmitter(j, s.emitter);
  j.endObject();
}

// Adds its two keys to the object that is open, so it is called before the endObject of a unit, a
// floor or the project.
void writeTotal(JsonWriter& j, const TotalResult& t) {
  number(j, "load", t.load);
  text(j, "load_text", t.loadText.view());
}

}  // namespace

void writeResultJson(std::ostream& out, const ProjectResult& r, bool pretty) {
  JsonWriter j(out, pretty);
  j.beginObject();
  number(j, "project", r.SHPROJE);
  j.key("rotation");
  j.value(r.rotationDegrees);
  j.key("floor_count");
  j.value(r.floorCount);
  text(j, "floor_count_words", r.floorCountWords);
  j.key("floors");
  j.beginArray();
  for (const auto& f : r.floors) {
    j.beginObject();
    number(j, "tabage", f.Tabage);
    text(j, "name", f.name);
    j.key("units");
    j.beginArray();
    for (const auto& u : r.unitsOf(f)) {
      j.beginObject();
      number(j, "shvahed", u.Shvahed);
      text(j, "sf_text", u.sfText.view());
      text(j, "z_ertefa_text", u.zErtefaText.view());
      j.key("spaces");
      j.beginArray();
      for (const auto& s : r.spacesOf(u)) writeSpace(j, r, s);
      j.endArray();
      writeTotal(j, u.total);
      j.endObject();
    }
    j.endArray();
    writeTotal(j, f.total);
    j.endObject();
  }
  j.endArray();
  writeTotal(j, r.total);
  j.endObject();
}

std::string resultJson(const ProjectResult& r) {
  std::ostringstream out;
  writeResultJson(out, r, false);
  return out.str();
}

}  // namespace booklet
