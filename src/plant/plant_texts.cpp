/*
 * Turns a finished plant result into texts for display, with Persian and English labels and US
 * values beside metric ones. plantLines lists the boiler, then the circulators, then the tank;
 * pipeRows gives the pipes as a table of their own. Nothing is sized here: the functions only
 * convert units and format. Conversions start from the unrounded result and each value is rounded
 * by itself, so a printed metric figure may differ slightly from one worked out from the printed
 * US figure.
 */
#include "plant/plant_texts.h"

#include "common/number_text.h"
#include "common/rounding.h"

namespace plant {

namespace {

std::string shown(double x) { return common::generalText(common::RoundX(x)).str(); }

// The caller passes the metric value already converted from the full figure: 196.8 gal gives 745
// litres, where the rounded 197 would give 746.
PlantLine line(Section s, std::string key, std::string persian, std::string english, double value, std::string unit,
               double si, std::string siUnit) {
  return {s,         std::move(key),   std::move(persian), std::move(english), shown(value), std::move(unit),
          shown(si), std::move(siUnit)};
}

// For counts, percentages and ratios, which have no metric counterpart: the last two texts stay
// empty, and the value arrives already formatted.
PlantLine plain(Section s, std::string key, std::string persian, std::string english, std::string value,
                std::string unit = {}) {
  return {s, std::move(key), std::move(persian), std::move(english), std::move(value), std::move(unit), {}, {}};
}

// A difference is only scaled, without the 32 degree offset: 20 °F apart is 11.1 °C apart. Passing
// it to celsius() would give -6.7.
double celsiusDifference(double dF) { return dF / 1.8; }
double celsius(double tF) { return (tF - 32) / 1.8; }

// KEY is the prefix that tells the circuits apart, as in "building_gpm" and "pool_gpm"; the label
// words are joined to FA and EN in the same way.
void addCircuit(std::vector<PlantLine>& out, const CircuitResult& c, const std::string& key, const std::string& fa,
                const std::string& en) {
  const Section s = Section::kCirculators;
  out.push_back(line(s, key + "_gpm", "دبي پمپ " + fa, en + " pump flow", c.gpm, "gpm", c.gpm * kM3hPerGpm, "m³/h"));
  out.push_back(line(s, key + "_dt", "اختلاف دماي رفت و برگشت " + fa, en + " supply/return difference", c.deltaT, "F",
                     celsiusDifference(c.deltaT), "C"));
  out.push_back(
      line(s, key + "_run", "طول بلندترين مسير " + fa, en + " longest run", c.runFt, "ft", c.runFt * kMPerFt, "m"));
  out.push_back(line(s, key + "_equivalent_run", "طول معادل با اتصالات " + fa, en + " run with fittings",
                     c.equivalentFt, "ft", c.equivalentFt * kMPerFt, "m"));
  out.push_back(
      line(s, key + "_head", "هد پمپ " + fa, en + " pump head", c.headFt, "ft", c.headFt * kKpaPerFtWater, "kPa"));
}

}  // namespace

std::string sectionPersian(Section s) {
  // With no default label, a compiler that warns about unhandled enumerators can point here when a
  // section is added; a value outside the enumeration gives an empty text.
  switch (s) {
    case Section::kBoiler:
      return "ديگ و بارهاي آن";
    case Section::kCirculators:
      return "پمپ‌هاي سيركوله";
    case Section::kTank:
      return "منبع انبساط بسته (ديافراگمي)";
    case Section::kPipes:
      return "لوله‌هاي اصلي";
  }
  return {};
}

std::string sectionEnglish(Section s) {
  switch (s) {
    case Section::kBoiler:
      return "boiler and its loads";
    case Section::kCirculators:
      return "circulators";
    case Section::kTank:
      return "closed diaphragm expansion tank";
    case Section::kPipes:
      return "main pipes";
  }
  return {};
}

// Any number other than 1 reads as steel, here and in the English twin below.
std::string pipeKindPersian(int Lole) { return Lole == 1 ? "مسي نوع L" : "فولادي سري 40"; }
std::string pipeKindEnglish(int Lole) { return Lole == 1 ? "copper type L" : "steel schedule 40"; }

std::vector<PlantLine> plantLines(const PlantResult& r) {
  std::vector<PlantLine> out;
  const Section b = Section::kBoiler;
  const BoilerResult& boiler = r.boiler;
  out.push_back(line(b, "building_load", "بار ساختمان", "building load", boiler.building, "Btu/h",
                     boiler.building * kKwPerBtuh, "kW"));
  if (r.pool)
    out.push_back(line(b, "pool_load", "بار مبدل استخر", "pool exchanger load", boiler.pool, "Btu/h",
                       boiler.pool * kKwPerBtuh, "kW"));
  // With a typed load the fixture figures have no part in the result, so these lines are left out;
  // the load itself is printed in both cases.
  if (!r.dhw.typed) {
    const DhwResult& d = r.dhw;
    out.push_back(plain(b, "dhw_dwellings", "تعداد واحدهاي مسكوني", "dwellings", shown(d.dwellings)));
    out.push_back(line(b, "dhw_dwelling_gph", "مصرف ممكن آب گرم هر واحد", "possible hot water of a dwelling",
                       d.perDwellingGph, "gph", d.perDwellingGph * kLitresPerGallon, "L/h"));
    out.push_back(line(b, "dhw_possible_gph", "بيشترين مصرف ممكن", "possible maximum demand", d.possibleGph, "gph",
                       d.possibleGph * kLitresPerGallon, "L/h"));
    out.push_back(line(b, "dhw_probable_gph", "بيشترين مصرف محتمل (ضريب 0.3)", "probable maximum demand (x 0.3)",
                       d.probableGph, "gph", d.probableGph * kLitresPerGallon, "L/h"));
    out.push_back(line(b, "dhw_storage_gal", "حجم مخزن آب گرم (ضريب 1.25)", "hot-water storage (x 1.25)", d.storageGal,
                       "gal", d.storageGal * kLitresPerGallon, "L"));
  }
  out.push_back(line(b, "dhw_load", "بار آب گرم مصرفي", "domestic hot-water load", boiler.dhw, "Btu/h",
                     boiler.dhw * kKwPerBtuh, "kW"));
  out.push_back(
      line(b, "load_sum", "جمع بارها", "sum of the loads", boiler.sum, "Btu/h", boiler.sum * kKwPerBtuh, "kW"));
  out.push_back(plain(b, "allowance", "اضافه براي لوله‌كشي و راه‌اندازي",
                      "piping and pick-up allowance", shown(boiler.allowance), "%"));
  out.push_back(line(b, "boiler_required", "ظرفيت لازم ديگ", "boiler capacity needed", boiler.required, "Btu/h",
                     boiler.required * kKwPerBtuh, "kW"));
  PlantLine size = line(b, "boiler_size", "اندازه ديگ از فهرست", "boiler size from the catalogue", boiler.size, "Btu/h",
                        boiler.size * kKwPerBtuh, "kW");
  // The size is that of one boiler, so the count goes in front of both values: four of 300 000
  // print as "4 x 300000", not as their total. A single boiler has no prefix.
  if (boiler.count > 1) {
    size.value = std::to_string(boiler.count) + " x " + size.value;
    size.si = std::to_string(boiler.count) + " x " + size.si;
  }
  out.push_back(std::move(size));

  addCircuit(out, r.building, "building", "ساختمان", "building");
  if (r.pool) addCircuit(out, *r.pool, "pool", "استخر", "pool");

  const Section t = Section::kTank;
  const TankResult& k = r.tank;
  // Appends to OUT by reference, so the order of the calls is the order of the printed lines.
  auto gal = [&](const char* key, const char* fa, const char* en, double g) {
    out.push_back(line(t, key, fa, en, g, "gal", g * kLitresPerGallon, "L"));
  };
  gal("water_radiators", "آب رادياتورها", "water of the radiators", k.radiatorGal);
  gal("water_unit_heaters", "آب يونيت هيترها", "water of the unit heaters", k.unitHeaterGal);
  gal("water_piping", "آب لوله‌كشي", "water of the piping", k.pipingGal);
  gal("water_boiler", "آب ديگ", "water of the boiler", k.boilerGal);
  gal("water_system", "حجم آب سيستم", "system water volume", k.systemGal);
  out.push_back(line(t, "fill_temperature", "دماي آب پر كردن", "fill water", k.fillF, "F", celsius(k.fillF), "C"));
  out.push_back(line(t, "supply_temperature", "دماي آب رفت", "supply water", k.supplyF, "F", celsius(k.supplyF), "C"));
  // The three growth figures are fractions in the result and are printed as percentages. In the
  // worked example 3.02 % for the water less 0.25 % for the pipes leaves 2.77 % net.
  out.push_back(plain(t, "water_growth", "انبساط آب (v2/v1 - 1)", "water expansion (v2/v1 - 1)",
                      shown((k.v2 / k.v1 - 1) * 100), "%"));
  out.push_back(
      plain(t, "pipe_growth", "انبساط لوله (3 α Δt)", "pipe growth (3 alpha dt)", shown(k.pipeGrowth * 100), "%"));
  out.push_back(plain(t, "net_expansion", "انبساط خالص", "net expansion", shown(k.expansion * 100), "%"));
  // P1 and P2 are absolute, so a 12 psig fill shows as 26.7 psia. The factor below needs absolute
  // values: 1 - 26.7 / 41.7 = 0.36.
  out.push_back(line(t, "fill_pressure", "فشار پر كردن (مطلق)", "fill pressure (absolute)", k.p1, "psia",
                     k.p1 * kKpaPerPsi, "kPa"));
  out.push_back(line(t, "working_pressure", "بيشترين فشار كار (مطلق)", "highest working pressure (absolute)", k.p2,
                     "psia", k.p2 * kKpaPerPsi, "kPa"));
  out.push_back(plain(t, "acceptance_factor", "ضريب پذيرش (1 - P1/P2)", "acceptance factor (1 - P1/P2)",
                      shown(k.acceptanceFactor)));
  gal("acceptance_volume", "حجم پذيرش", "acceptance volume", k.acceptanceGal);
  gal("tank_volume", "حجم منبع انبساط", "tank volume", k.tankGal);
  return out;
}

std::vector<PipeRow> pipeRows(const PlantResult& r) {
  std::vector<PipeRow> out;
  auto row = [](const PipeResult& p, std::string key, std::string fa, std::string en) {
    PipeRow x;
    x.key = std::move(key);
    x.persian = std::move(fa);
    x.english = std::move(en);
    x.load = shown(p.load);
    x.gpm = shown(p.gpm);
    x.m3h = shown(p.gpm * kM3hPerGpm);
    // No size is set when the flow is too large for the sizes offered. The row still shows its
    // load and flow, and dashes stand for what depends on a size.
    if (p.choice.size) {
      x.size = std::string(p.choice.size->nominal);
      x.dn = "DN" + std::to_string(p.choice.size->dn);
      x.velocity = shown(p.choice.flow.velocityFtS);
      x.friction = shown(p.choice.flow.headPer100Ft);
    } else {
      x.size = x.dn = x.velocity = x.friction = "-";
    }
    return x;
  };
  out.push_back(row(r.main, "main", "لوله اصلي ساختمان", "building main"));
  for (const PipeResult& p : r.risers) {
    // The floor's number, not its name, makes the key and the English label; floor 0 becomes
    // "riser_0". The name appears in the Persian label alone.
    const std::string number = common::generalText(p.Tabage).str();
    out.push_back(row(p, "riser_" + number, "طبقه " + p.name, "floor " + number));
  }
  return out;
}

}  // namespace plant
