/*
 * Sizes the heating plant in one pass from loads that were worked out beforehand. buildingLoads()
 * and poolLoad() reduce those results to the few numbers needed, and calculate() has them checked
 * before any formula runs. The hot-water load then joins the building and pool loads in the boiler
 * size, and the main pipe is chosen before the tank because its bore sets the piping water. The
 * helpers share no state, and input that cannot be sized leaves through refuse() as a PlantError
 * in two languages.
 */
#include "plant/plant_calculation.h"

#include <algorithm>
#include <cmath>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/persian_text.h"

namespace plant {

namespace {

std::string num(double x) { return common::generalText(x).str(); }

// Throws on every call, so code after a failed check is not reached; parseCatalogue() relies on
// this when it reads *v.
void refuse(const std::string& english, const std::string& persian) { throw PlantError(english, persian); }

void requireNotNegative(double value, const char* english, const char* persian) {
  // NaN compares false with 0, so isfinite() is what stops it, along with infinity.
  if (value < 0 || !std::isfinite(value))
    refuse(std::string(english) + " must not be below 0 (" + num(value) + ")",
           std::string(persian) + " نبايد منفي باشد");
}

// Conditions are written as !(x > 0) rather than x <= 0 so that NaN is refused too. The first
// failing check ends the run, so only one message reaches the user.
void checkInputs(const BuildingLoads& building, const std::optional<PoolLoad>& pool, const PlantInputs& in) {
  if (building.floors.empty())
    refuse("project " + num(building.SHPROJE) + " has no floors: enter its units first",
           "اين پروژه هيچ طبقه‌اي ندارد؛ نخست واحدهاي آن را وارد كنيد");
  if (pool) checkPoolCity(building.city, pool->record, pool->city);
  if (!(in.DT_Sakht > 0))
    refuse("the building circuit's supply/return difference must be above 0 F",
           "اختلاف دماي رفت و برگشت مدار ساختمان بايد بيشتر از صفر باشد");
  if (pool && !(pool->supplyF - pool->returnF > 0))
    refuse("the pool exchanger's hot water must leave cooler than it enters",
           "اختلاف دماي آب گرم ورودي و خروجي مبدل استخر بايد بيشتر از صفر باشد");
  // Keeps p1 below p2 in calculate(), so the acceptance factor there stays above 0. With a relief
  // setting of 30 psig the fill pressure must be below 27.
  if (in.P_Por < 0 || !(in.P_Por < in.P_Ati * kReliefMargin))
    refuse("the fill pressure (" + num(in.P_Por) + " psig) must be at least 0 and below 90 % of the relief setting (" +
               num(in.P_Ati) + " psig)",
           "فشار پر كردن بايد از صفر كمتر نباشد و از 90 درصد فشار شير اطمينان كمتر باشد");
  if (in.T_Sard < kLowestWaterF || in.T_Sard > kHighestWaterF)
    refuse("the fill water temperature must lie between 32 and 250 F", "دماي آب پر كردن بايد بين 32 و 250 درجه باشد");
  // A NaN fill temperature passes the range test above but fails here, because no comparison with
  // it is true.
  if (building.supplyF > kHighestWaterF || !(building.supplyF > in.T_Sard))
    refuse("the circulating water (" + num(building.supplyF) + " F) must be hotter than the fill water (" +
               num(in.T_Sard) + " F) and at most 250 F",
           "دماي آب گرم در گردش بايد از دماي آب پر كردن بيشتر و از 250 درجه كمتر باشد");
  if (!(in.V_Max > 0) || !(in.R_Max > 0))
    refuse("the velocity and friction limits of the pipes must be above 0",
           "حد سرعت و افت فشار لوله‌ها بايد بيشتر از صفر باشد");
  requireNotNegative(in.Ezafe, "the allowance", "درصد اضافه");
  requireNotNegative(in.L_Sakht, "the building circuit's run", "طول مسير مدار ساختمان");
  requireNotNegative(in.L_Pool, "the pool circuit's run", "طول مسير مدار استخر");
  requireNotNegative(in.Estekak, "the friction allowance", "افت فشار در هر 100 فوت");
  requireNotNegative(in.Ettesal, "the fittings allowance", "درصد اتصالات");
  requireNotNegative(in.L_Lole, "the piping length", "طول لوله‌كشي");
  requireNotNegative(in.W_Dig, "the boiler's water", "آب ديگ");
  requireNotNegative(in.W_UH, "the water of a unit heater", "آب هر يونيت هيتر");
  requireNotNegative(in.Q_AG, "the hot-water load", "بار آب گرم مصرفي");
  requireNotNegative(in.N_Vahed, "the number of dwellings", "تعداد واحدها");
  for (double f : {in.F_Dast, in.F_Dush, in.F_Van, in.F_Ashpaz, in.F_Zarf, in.F_Lebas})
    requireNotNegative(f, "a number of fixtures", "تعداد وسايل بهداشتي");
}

DhwResult dhwLoad(const BuildingLoads& building, const PlantInputs& in) {
  DhwResult d;
  // A typed load above 0 replaces the whole fixture estimate; 0 means that none was given.
  if (in.Q_AG > 0) {
    d.typed = true;
    d.load = in.Q_AG;
    return d;
  }
  // Zero dwellings in the inputs means taking the building's own unit count. For 10 dwellings with
  // one lavatory and one shower each: 32 gph per dwelling, 320 possible, 96 probable, 120 gal of
  // storage. With 40 °F fill water the load is 96 x 8.33 x 100 = 79968 Btu/h, taken from the
  // probable demand and not from the storage.
  d.dwellings = in.N_Vahed > 0 ? in.N_Vahed : building.units;
  d.perDwellingGph = in.F_Dast * kGphLavatory + in.F_Dush * kGphShower + in.F_Van * kGphBathtub +
                     in.F_Ashpaz * kGphKitchenSink + in.F_Zarf * kGphDishwasher + in.F_Lebas * kGphLaundry;
  d.possibleGph = d.dwellings * d.perDwellingGph;
  d.probableGph = d.possibleGph * kDemandFactor;
  d.storageGal = d.probableGph * kStorageFactor;
  d.load = d.probableGph * kLbPerGallon * (kDhwHotF - in.T_Sard);
  return d;
}

BoilerResult boilerSize(double building, double pool, double dhw, const PlantInputs& in) {
  BoilerResult b;
  b.building = building;
  b.pool = pool;
  b.dhw = dhw;
  b.sum = building + pool + dhw;
  b.allowance = in.Ezafe;
  b.required = b.sum * (1 + in.Ezafe / 100);
  const std::vector<double> sizes = parseCatalogue(in.Katalog);
  // The list is ascending, so the first size that suffices is also the smallest. A sum of 160000
  // with a 25 % allowance needs 200000, and a catalogue of 150000 and 250000 gives one boiler of
  // 250000.
  const auto next = std::find_if(sizes.begin(), sizes.end(), [&](double s) { return s >= b.required; });
  if (next != sizes.end()) {
    b.size = *next;
  } else {
    // parseCatalogue() refuses an empty list, so back() exists. If the largest size were 150000,
    // the same 200000 would need ceil(1.33) = 2 boilers.
    b.size = sizes.back();
    b.count = static_cast<int>(std::ceil(b.required / b.size));
  }
  return b;
}

// The flow is passed in rather than derived, because the pool's comes from its own calculation.
// Fittings count as extra length: a 200 ft run with 50 % becomes 300 ft, and at 4 ft per 100 ft
// the head is 12 ft.
CircuitResult circuit(double load, double deltaT, double gpm, double run, const PlantInputs& in) {
  CircuitResult c;
  c.load = load;
  c.deltaT = deltaT;
  c.gpm = gpm;
  c.runFt = run;
  c.equivalentFt = run * (1 + in.Ettesal / 100);
  c.headFt = c.equivalentFt * in.Estekak / 100;
  return c;
}

PipeResult pipe(PipeKind kind, double load, double deltaT, double waterF, const PlantInputs& in) {
  PipeResult p;
  p.load = load;
  // A floor with a net gain has a negative load and is given zero flow. deltaT must be above 0,
  // which checkInputs() ensures; 100000 Btu/h at 20 °F gives 10 gpm.
  p.gpm = std::max(0.0, load) / (kBtuhPerGpmF * deltaT);
  p.choice = choosePipe(kind, p.gpm, waterF, in.V_Max, in.R_Max);
  return p;
}

}  // namespace

void checkPoolCity(const std::string& projectCity, double record, const std::string& poolCity) {
  if (!common::persian::sameName(poolCity, projectCity))
    refuse(
        "pool record " + num(record) + " is of another city (" + poolCity + ", the project's is " + projectCity + ")",
        "ركورد استخر " + num(record) + " از شهر ديگري است (" + poolCity + "، شهر پروژه " + projectCity + ")");
}

PlantInputs plantDefaults(double project, double EDMr) {
  PlantInputs in;
  in.Shproje = project;
  // An EDMr of 0 or less leaves the default that PlantInputs sets for itself.
  if (EDMr > 0) in.DT_Sakht = EDMr;
  return in;
}

std::vector<double> parseCatalogue(const std::string& text) {
  // The Arabic comma takes two bytes in UTF-8, so it has to become a plain comma before the loop
  // below, which looks at one byte at a time.
  std::string plain = common::persian::asciiDigits(text);
  // "،" (U+060C) and blanks separate sizes as a comma does.
  for (std::size_t at; (at = plain.find("\xD8\x8C")) != std::string::npos;) plain.replace(at, 2, ",");
  std::vector<double> sizes;
  std::string part;
  auto take = [&] {
    const auto first = part.find_first_not_of(' ');
    // Blank parts are skipped, so doubled or trailing separators do no harm.
    if (first == std::string::npos) return;
    const std::string word = part.substr(first, part.find_last_not_of(' ') - first + 1);
    const std::optional<double> v = common::parseFloat(word);
    if (!v || !(*v > 0))
      refuse("the boiler catalogue holds '" + word + "', which is no size in Btu/h",
             "در فهرست اندازه‌هاي ديگ، «" + word + "» اندازه معتبري نيست");
    sizes.push_back(*v);
  };
  // Comma, semicolon, line break and tab close a size. A space stays in the part, and take() trims
  // it from the ends.
  for (char c : plain) {
    if (c == ',' || c == ';' || c == '\n' || c == '\t') {
      take();
      part.clear();
    } else {
      part += c;
    }
  }
  // The last size has no separator behind it, so it must be taken here.
  take();
  if (sizes.empty()) refuse("the boiler catalogue is empty", "فهرست اندازه‌هاي ديگ خالي است");
  // boilerSize() depends on this ascending order for both its search and its fallback to the
  // largest.
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

BuildingLoads buildingLoads(const calc::ProjectInput& input, const calc::ProjectResult& result,
                            const std::string& city) {
  BuildingLoads b;
  b.SHPROJE = result.SHPROJE;
  b.city = city;
  b.supplyF = input.project.TAG1;
  b.load = result.total.load;
  for (const calc::FloorResult& f : result.floors) b.floors.push_back({f.Tabage, f.name, f.total.load});
  // This count stands in for the number of dwellings when the inputs give none.
  b.units = static_cast<double>(result.units.size());
  for (const calc::SpaceResult& s : result.spaces) {
    // A space may have neither emitter, and then adds no water to the tank's system volume.
    if (s.emitter.radiator) b.radiatorLitres += s.emitter.radiator->water;
    if (s.emitter.unitHeater) b.unitHeaters += s.emitter.unitHeater->units;
  }
  return b;
}

// Values are matched to PoolLoad's fields by position. Several neighbours are doubles, so
// reordering either side would swap them without a compile error.
PoolLoad poolLoad(const pool::PoolRecord& record, const pool::PoolResult& result) {
  return {record.SHPROJE,     record.NAME,     record.Shahr,   result.totalBtuh,
          result.hotWaterGpm, record.Tiwater2, record.Tiwater3};
}

PlantResult calculate(const BuildingLoads& building, const std::optional<PoolLoad>& pool, const PlantInputs& in) {
  // Must come first: the divisions below rely on a temperature difference above 0 and on ordered
  // pressures.
  checkInputs(building, pool, in);
  PlantResult r;
  // Any value of Lole other than 1 selects steel.
  const PipeKind kind = in.Lole == 1 ? PipeKind::kCopperL : PipeKind::kSteel40;
  // Supply at 180 °F with a 20 °F difference gives 170 °F, used for the main and every riser.
  r.meanWaterF = building.supplyF - in.DT_Sakht / 2;

  r.dhw = dhwLoad(building, in);
  r.boiler = boilerSize(building.load, pool ? pool->loadBtuh : 0, r.dhw.load, in);

  r.building =
      circuit(building.load, in.DT_Sakht, std::max(0.0, building.load) / (kBtuhPerGpmF * in.DT_Sakht), in.L_Sakht, in);
  if (pool) r.pool = circuit(pool->loadBtuh, pool->supplyF - pool->returnF, pool->hotWaterGpm, in.L_Pool, in);

  r.main = pipe(kind, building.load, in.DT_Sakht, r.meanWaterF, in);
  // Each riser is sized for its own floor's load alone.
  for (const FloorLoad& f : building.floors) {
    PipeResult p = pipe(kind, f.load, in.DT_Sakht, r.meanWaterF, in);
    p.Tabage = f.Tabage;
    p.name = f.name;
    r.risers.push_back(std::move(p));
  }

  TankResult& t = r.tank;
  t.radiatorGal = building.radiatorLitres / kLitresPerGallon;
  t.unitHeaterGal = building.unitHeaters * in.W_UH;
  // The distribution piping is counted at the main's size: more water than the smaller
  // branches hold, so the tank errs on the large side.
  const double mainInside = r.main.choice.size ? r.main.choice.size->insideIn : pipeSizes(kind).back().insideIn;
  // When no size was chosen for the main, the bore is that of the last entry in the pipe table.
  t.pipingGal = in.L_Lole * gallonsPerFt(mainInside);
  t.boilerGal = in.W_Dig;
  t.systemGal = t.radiatorGal + t.unitHeaterGal + t.pipingGal + t.boilerGal;
  t.fillF = in.T_Sard;
  t.supplyF = building.supplyF;
  t.v1 = waterSpecificVolume(t.fillF);
  t.v2 = waterSpecificVolume(t.supplyF);
  // The factor 3 turns the pipe's growth in length into growth in volume, which is then taken off
  // the water's expansion.
  t.pipeGrowth = 3 * pipeExpansionPerF(kind) * (t.supplyF - t.fillF);
  t.expansion = (t.v2 / t.v1 - 1) - t.pipeGrowth;
  t.acceptanceGal = t.systemGal * t.expansion;
  // The ratio needs absolute pressures, hence the added atmosphere. A fill of 12 psig and a relief
  // setting of 30 give p1 = 26.7 and p2 = 27 + 14.7 = 41.7, so the factor is about 0.36 and 6 gal
  // of acceptance needs a tank of about 16.7 gal.
  t.p1 = in.P_Por + kAtmospherePsi;
  t.p2 = in.P_Ati * kReliefMargin + kAtmospherePsi;
  t.acceptanceFactor = 1 - t.p1 / t.p2;
  t.tankGal = t.acceptanceGal / t.acceptanceFactor;
  return r;
}

}  // namespace plant
