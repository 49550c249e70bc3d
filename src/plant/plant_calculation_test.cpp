// The plant sized by hand: the worked example of doc/plant-methods.md (section 8), the
// water and pipe facts against published values, and every refusal with its reason.
#include "plant/plant_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "plant/plant_texts.h"
#include "plant/plant_water.h"

namespace plant {
namespace {

// The floor loads add up to b.load (150 000 + 90 000 = 240 000), and the worked figures use both:
// the total gives the main its 24 gpm, the first floor alone gives its riser 15 gpm. Change them
// together.
BuildingLoads exampleBuilding() {
  BuildingLoads b;
  b.SHPROJE = 1;
  b.city = "تبريز";
  b.supplyF = 180;
  b.load = 240000;
  b.floors = {{0, "همكف", 150000}, {1, "اول", 90000}};
  b.radiatorLitres = 300;
  b.unitHeaters = 2;
  b.units = 8;
  return b;
}

// The load, flow and temperatures agree with each other: 400 000 / (500 x 40) = 20 °F, which is
// also supplyF - returnF. The city is spelled as in exampleBuilding(), since a pool of another
// city is refused.
PoolLoad examplePool() {
  PoolLoad p;
  p.record = 1;
  p.name = "استخر";
  p.city = "تبريز";
  p.loadBtuh = 400000;
  p.hotWaterGpm = 40;
  p.supplyF = 180;
  p.returnF = 160;
  return p;
}

// Only the fields that differ from the defaults, or that the example wants explicit, are set here.
// The rest still counts: the 15 % allowance, 50 % fittings, 4 ft per 100 ft and the 12 and 30 psig
// pressures all enter the expected figures, so a changed default breaks the worked example.
PlantInputs exampleInputs() {
  PlantInputs in = plantDefaults(1, 20);
  in.L_Sakht = 300;
  in.L_Pool = 150;
  in.L_Lole = 400;
  in.W_Dig = 50;
  in.W_UH = 1.5;
  in.F_Dast = 1;
  in.F_Dush = 1;
  in.F_Van = 1;
  in.F_Ashpaz = 1;
  in.F_Zarf = 0;
  in.F_Lebas = 1;
  return in;
}

// The result points into the vector passed in, so a temporary list may be used only within the
// same full expression. An absent key throws, which fails the test instead of reading past the
// end.
const PlantLine& lineOf(const std::vector<PlantLine>& lines, const std::string& key) {
  for (const PlantLine& l : lines)
    if (l.key == key) return l;
  throw std::runtime_error("no line " + key);
}

TEST(PlantCalculation, WorkedExample) {
  const PlantResult r = calculate(exampleBuilding(), examplePool(), exampleInputs());
  // Hot water: 8 dwellings x 82 gph, x 0.30, x 1.25; 196.8 x 8.33 x 90.
  EXPECT_DOUBLE_EQ(r.dhw.perDwellingGph, 82);
  EXPECT_DOUBLE_EQ(r.dhw.possibleGph, 656);
  EXPECT_NEAR(r.dhw.probableGph, 196.8, 1e-9);
  EXPECT_NEAR(r.dhw.storageGal, 246, 1e-9);
  EXPECT_NEAR(r.dhw.load, 147540.96, 1e-6);
  // Boiler: 787 540.96 x 1.15, next catalogue size 1 000 000.
  EXPECT_NEAR(r.boiler.sum, 787540.96, 1e-6);
  EXPECT_NEAR(r.boiler.required, 905672.104, 1e-6);
  EXPECT_DOUBLE_EQ(r.boiler.size, 1000000);
  EXPECT_EQ(r.boiler.count, 1);
  // Circulators.
  EXPECT_DOUBLE_EQ(r.building.gpm, 24);
  // The 300 ft run plus 50 % for fittings makes 450 ft, and 4 ft of friction per 100 ft over it
  // makes the 18 ft head. The pool circuit goes the same way: 150 ft, then 225 ft, then 9 ft.
  EXPECT_DOUBLE_EQ(r.building.equivalentFt, 450);
  EXPECT_DOUBLE_EQ(r.building.headFt, 18);
  ASSERT_TRUE(r.pool);
  EXPECT_DOUBLE_EQ(r.pool->gpm, 40);
  EXPECT_DOUBLE_EQ(r.pool->deltaT, 20);
  EXPECT_DOUBLE_EQ(r.pool->headFt, 9);
  // Pipes: the main is held back by velocity, floor 1 by friction.
  ASSERT_TRUE(r.main.choice.size);
  // One size smaller, 1-1/4 in, would carry the 24 gpm at about 5.1 ft/s, past the limit of 4,
  // although the chosen size stays within both limits.
  EXPECT_EQ(r.main.choice.size->nominal, "1-1/2");
  EXPECT_NEAR(r.main.choice.flow.velocityFtS, 3.7822, 1e-4);
  EXPECT_NEAR(r.main.choice.flow.headPer100Ft, 3.6989, 1e-3);
  ASSERT_EQ(r.risers.size(), 2u);
  EXPECT_EQ(r.risers[0].choice.size->nominal, "1-1/4");
  // Each riser carries its own floor's load over the building's 20 °F difference: 150 000 / (500 x
  // 20) = 15 gpm, and 9 gpm for the 90 000 of the next floor.
  EXPECT_NEAR(r.risers[0].gpm, 15, 1e-12);
  EXPECT_NEAR(r.risers[0].choice.flow.headPer100Ft, 3.2906, 1e-3);
  EXPECT_EQ(r.risers[1].choice.size->nominal, "1-1/4");
  EXPECT_NEAR(r.risers[1].choice.flow.velocityFtS, 1.9305, 1e-4);
  // Tank.
  EXPECT_NEAR(r.tank.radiatorGal, 79.2516, 1e-4);
  EXPECT_NEAR(r.tank.pipingGal, 42.3030, 1e-4);
  // The system water is the radiators' 79.2516 gal (300 litres), the piping's 42.3030, the
  // boiler's 50 and two unit heaters of 1.5 gal each: 174.5546 in all.
  EXPECT_NEAR(r.tank.systemGal, 174.5546, 1e-4);
  EXPECT_NEAR(r.tank.v1, 0.0160233, 1e-7);
  EXPECT_NEAR(r.tank.v2, 0.0165071, 1e-7);
  // The growth follows the 130 °F rise from 50 °F fill to 180 °F supply. It is taken off the
  // water's own expansion, because the pipes widen too: v2/v1 - 1 is about 0.03019, less 0.002535
  // leaves 0.02766.
  EXPECT_NEAR(r.tank.pipeGrowth, 0.002535, 1e-12);
  EXPECT_NEAR(r.tank.expansion, 0.0276574, 1e-6);
  EXPECT_NEAR(r.tank.acceptanceGal, 4.8277, 1e-3);
  // Both pressures are absolute, with 14.7 psi added to the gauge value: 12 + 14.7 for the fill,
  // and 90 % of the 30 psig relief setting, 27 + 14.7, for the highest working pressure.
  EXPECT_NEAR(r.tank.p1, 26.7, 1e-12);
  EXPECT_NEAR(r.tank.p2, 41.7, 1e-12);
  // The tank is the acceptance volume over the acceptance factor: 4.8277 / (1 - 26.7 / 41.7) =
  // 13.42 gal.
  EXPECT_NEAR(r.tank.tankGal, 13.4211, 1e-3);
}

// What the page prints of the example: the figures of section 8 as they are rounded.
TEST(PlantCalculation, WorkedExampleAsPrinted) {
  const PlantResult r = calculate(exampleBuilding(), examplePool(), exampleInputs());
  const std::vector<PlantLine> lines = plantLines(r);
  struct Case {
    const char* key;
    const char* value;
    const char* si;
  };
  // The second text is the metric value; it is empty for percentages and ratios, which plantLines
  // gives no conversion. Values are compared as text, so a change in rounding or in dropped
  // trailing zeros shows here even when the calculation is untouched.
  for (const Case& c : std::initializer_list<Case>{{"dhw_probable_gph", "197", "745"},
                                                   {"dhw_storage_gal", "246", "931"},
                                                   {"dhw_load", "147541", "43.24"},
                                                   {"boiler_required", "905672", "265"},
                                                   {"boiler_size", "1000000", "293"},
                                                   {"building_gpm", "24", "5.45"},
                                                   {"building_head", "18", "53.8"},
                                                   {"pool_gpm", "40", "9.08"},
                                                   {"pool_head", "9", "26.9"},
                                                   {"water_system", "175", "661"},
                                                   {"net_expansion", "2.77", ""},
                                                   {"acceptance_factor", "0.36", ""},
                                                   {"acceptance_volume", "4.83", "18.27"},
                                                   {"tank_volume", "13.42", "50.8"}}) {
    SCOPED_TRACE(c.key);
    const PlantLine& l = lineOf(lines, c.key);
    EXPECT_EQ(l.value, c.value);
    EXPECT_EQ(l.si, c.si);
  }
  const std::vector<PipeRow> pipes = pipeRows(r);
  ASSERT_EQ(pipes.size(), 3u);
  EXPECT_EQ(pipes[0].size + " " + pipes[0].dn, "1-1/2 DN40");
  EXPECT_EQ(pipes[1].key, "riser_0");
  EXPECT_EQ(pipes[1].size + " " + pipes[1].dn + " " + pipes[1].gpm, "1-1/4 DN32 15");
  EXPECT_EQ(pipes[2].persian, "طبقه اول");
}

// When even the largest size is too small, the count is rounded up: three boilers of 300 000 would
// give 900 000, short of the 905 672 needed. The sizes are written in descending order, so this
// also depends on the catalogue being sorted.
TEST(PlantCalculation, PastTheCatalogueTakesSeveralOfTheLargest) {
  PlantInputs in = exampleInputs();
  in.Katalog = "۳۰۰۰۰۰، 200000 ,100000";  // Persian digits and the Persian comma, any order
  const PlantResult r = calculate(exampleBuilding(), examplePool(), in);
  EXPECT_DOUBLE_EQ(r.boiler.size, 300000);
  EXPECT_EQ(r.boiler.count, 4);  // 905 672 / 300 000 = 3.02
  EXPECT_EQ(lineOf(plantLines(r), "boiler_size").value, "4 x 300000");
}

TEST(PlantCalculation, TypedHotWaterLoadAndNoPool) {
  PlantInputs in = exampleInputs();
  // A load above 0 replaces the fixture calculation altogether: 240 000 + 100 000 = 340 000, x
  // 1.15 = 391 000, and the next size up is 400 000.
  in.Q_AG = 100000;
  const PlantResult r = calculate(exampleBuilding(), std::nullopt, in);
  EXPECT_TRUE(r.dhw.typed);
  EXPECT_DOUBLE_EQ(r.boiler.sum, 340000);
  EXPECT_DOUBLE_EQ(r.boiler.required, 391000);
  EXPECT_DOUBLE_EQ(r.boiler.size, 400000);
  EXPECT_FALSE(r.pool);
  for (const PlantLine& l : plantLines(r)) {
    // rfind with position 0 looks for the prefix at the start alone, so a result other than 0
    // means the key does not begin with "pool".
    EXPECT_NE(l.key.rfind("pool", 0), 0u) << l.key;
    EXPECT_NE(l.key, "dhw_probable_gph");
  }
}

TEST(PlantCalculation, DwellingsDefaultToTheBuildingsUnits) {
  PlantInputs in = exampleInputs();
  // 0 means "take the building's units", giving 5 x 82 = 410 gph; the typed 3 below then wins over
  // those 5 and gives 246.
  in.N_Vahed = 0;
  BuildingLoads b = exampleBuilding();
  b.units = 5;
  EXPECT_DOUBLE_EQ(calculate(b, std::nullopt, in).dhw.possibleGph, 5 * 82);
  in.N_Vahed = 3;
  EXPECT_DOUBLE_EQ(calculate(b, std::nullopt, in).dhw.possibleGph, 3 * 82);
}

TEST(PlantCalculation, RefusesWhatItCannotSize) {
  struct Case {
    const char* what;
    std::function<void(BuildingLoads&, PoolLoad&, PlantInputs&)> change;
    const char* english;  // a part of the English line
    const char* persian;  // a part of the Persian message
  };
  // Each change breaks one rule of an otherwise valid example. The pressure cases stand around the
  // working pressure of 27 psig, 90 % of the 30 psig relief setting: 28 lies above it though below
  // the setting, and 27 exactly is refused too, since equal pressures would make the acceptance
  // factor 0 and the tank volume a division by zero.
  const Case cases[] = {
      {"no floors", [](BuildingLoads& b, PoolLoad&, PlantInputs&) { b.floors.clear(); }, "has no floors", "هيچ طبقه"},
      {"pool of another city", [](BuildingLoads&, PoolLoad& p, PlantInputs&) { p.city = "شيراز"; },
       "is of another city", "از شهر ديگري است"},
      {"zero difference", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.DT_Sakht = 0; },
       "supply/return difference", "اختلاف دماي رفت و برگشت"},
      {"pool exchanger without a drop", [](BuildingLoads&, PoolLoad& p, PlantInputs&) { p.returnF = p.supplyF; },
       "pool exchanger", "مبدل استخر"},
      {"fill above the working pressure", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.P_Por = 28; },
       "fill pressure", "فشار پر كردن"},
      {"fill at 90 % of relief", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.P_Por = 27; }, "fill pressure",
       "فشار پر كردن"},
      {"negative fill pressure", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.P_Por = -1; }, "fill pressure",
       "فشار پر كردن"},
      {"supply not above fill", [](BuildingLoads& b, PoolLoad&, PlantInputs&) { b.supplyF = 50; }, "circulating water",
       "دماي آب گرم در گردش"},
      {"supply past 250 F", [](BuildingLoads& b, PoolLoad&, PlantInputs&) { b.supplyF = 260; }, "circulating water",
       "دماي آب گرم در گردش"},
      {"fill water frozen", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.T_Sard = 20; }, "fill water",
       "دماي آب پر كردن"},
      {"no velocity limit", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.V_Max = 0; }, "limits", "حد سرعت"},
      {"negative run", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.L_Sakht = -5; }, "run", "نبايد منفي باشد"},
      {"negative fixtures", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.F_Dush = -1; }, "fixtures",
       "نبايد منفي باشد"},
      {"empty catalogue", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.Katalog = " , "; }, "catalogue", "فهرست"},
      {"catalogue with a word", [](BuildingLoads&, PoolLoad&, PlantInputs& in) { in.Katalog = "100000,big"; }, "'big'",
       "big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh copies for every case keep one change from leaking into the next.
    BuildingLoads b = exampleBuilding();
    PoolLoad p = examplePool();
    PlantInputs in = exampleInputs();
    c.change(b, p, in);
    try {
      calculate(b, p, in);
      ADD_FAILURE() << "not refused";
    } catch (const PlantError& e) {
      // Both languages are checked by a fragment, so the wording around it may change freely. An
      // exception of another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.english), std::string::npos) << e.what();
      EXPECT_NE(e.persian().find(c.persian), std::string::npos) << e.persian();
    }
  }
}

// The two spellings look alike but use different code points for yeh, so a plain byte comparison
// of the cities would refuse this pool.
TEST(PlantCalculation, SameCityWrittenWithPersianLetters) {
  PoolLoad p = examplePool();
  p.city = "تبریز";  // Persian yeh, as a Persian keyboard types it
  EXPECT_NO_THROW(calculate(exampleBuilding(), p, exampleInputs()));
}

// Published values: water density (Kell; steam tables), viscosity, friction of a known pipe.
TEST(PlantWater, AgreesWithPublishedValues) {
  struct Case {
    double tF, density, viscosity;
  };
  // The points are 4, 20 and 100 °C. Density is held to an absolute 0.01 kg/m³, viscosity to 2 %
  // of the published value, because it changes more than fivefold over this range.
  for (const Case& c : {Case{39.2, 999.97, 1.5674e-3}, Case{68, 998.21, 1.0016e-3}, Case{212, 958.36, 2.79e-4}}) {
    SCOPED_TRACE(c.tF);
    EXPECT_NEAR(waterDensityKgM3(c.tF), c.density, 0.01);
    EXPECT_NEAR(waterViscosityPaS(c.tF) / c.viscosity, 1, 0.02);
  }
  EXPECT_NEAR(waterSpecificVolume(50), 0.01602, 5e-6);
  EXPECT_NEAR(waterSpecificVolume(200), 0.01663, 5e-6);
  // 1 in steel at 10 gpm of 60 F water: 3.71 ft/s; the Swamee-Jain factor within 2 % of
  // Colebrook's equation solved by iteration.
  const PipeFlow f = pipeFlow(10, 1.049, pipeRoughnessFt(PipeKind::kSteel40), 60);
  EXPECT_NEAR(f.velocityFtS, 3.712, 0.001);
  // Colebrook's equation has the factor on both sides, so each round feeds the last value back in;
  // 0.02 is just a starting guess. Dividing 1.049 by 12 turns the bore into feet, the unit of the
  // roughness 0.00015.
  double colebrook = 0.02;
  for (int i = 0; i < 50; ++i)
    colebrook =
        std::pow(-2 * std::log10(0.00015 / (3.7 * 1.049 / 12) + 2.51 / (f.reynolds * std::sqrt(colebrook))), -2);
  EXPECT_NEAR(f.friction / colebrook, 1, 0.02);
  // Laminar flow takes 64/Re.
  const PipeFlow slow = pipeFlow(0.05, 1.049, pipeRoughnessFt(PipeKind::kSteel40), 60);
  EXPECT_LT(slow.reynolds, 2000);
  EXPECT_DOUBLE_EQ(slow.friction, 64 / slow.reynolds);
}

TEST(PlantWater, ChoosesTheSmallestSizeWithinBothLimits) {
  // 200 gpm in copper: 4 in is the first within 4 ft/s; nothing is within 0.01 ft/100 ft.
  EXPECT_EQ(choosePipe(PipeKind::kCopperL, 200, 170, 4, 4).size->nominal, "5");
  // Without flow both limits hold at once, so the smallest size is chosen and no error is raised.
  EXPECT_EQ(choosePipe(PipeKind::kSteel40, 0, 170, 4, 4).size->nominal, "1/2");
  // Past the largest size the choice comes back with a null size instead of an exception, so a
  // reader must test it before use; pipeRows prints dashes for it.
  EXPECT_EQ(choosePipe(PipeKind::kSteel40, 5000, 170, 4, 4).size, nullptr);
}

}  // namespace
}  // namespace plant
