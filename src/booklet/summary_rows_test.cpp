/*
 * Checks the summary rows against figures worked by hand for a small two-floor building. The
 * fixture runs the real calculation once per test, and the tests pass its result to one maker
 * each, so a failure can come from the calculation as well as from the grouping. Tests that need
 * another case change the input and run it again. The splitting of radiators is tested alone, from
 * a table of cases.
 */
#include "booklet/summary_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "booklet/summary_fixture.h"

namespace booklet {
using namespace calc;

namespace {

// The hand-worked building of summary_fixture.h.
class Summary : public ::testing::Test {
 protected:
  Summary() : input(test::twoFloorBuilding()), result(runProject(input)) {}
  // The input must be declared before the result: members are built in this order, and the result
  // is calculated from the input and points into it.
  ProjectInput input;
  ProjectResult result;
};

// The inputs are chosen to give round SI figures: 3412.142 / 3.412142 = 1000 W, and (50 - 32) x 5
// / 9 = 10 C.
TEST_F(Summary, UnitsBesideImperial) {
  EXPECT_NEAR(watts(3412.142), 1000, 1e-9);
  EXPECT_NEAR(kilowatts(34121.42), 10, 1e-12);
  EXPECT_NEAR(squareMetres(100), 9.290304, 1e-12);
  EXPECT_NEAR(celsius(50), 10, 1e-12);
}

// The expected table also fixes the order: spaces, then their unit, then the floor, with the
// building last. With one unit per floor, the unit and floor lines hold equal figures.
TEST_F(Summary, RoomScheduleLinesAndSubtotals) {
  const std::vector<RoomLine> lines = makeRoomSchedule(result);
  struct Expect {
    ScheduleLevel level;
    const char* name;
    double area, heatLoss, load, spaces;
  };
  // Heat losses and loads worked out in summary_fixture.h.
  const Expect expected[] = {
      {ScheduleLevel::kSpace, "اطاق", 100, 2791.5, 3224.1825, 1},
      {ScheduleLevel::kSpace, "آشپزخانه", 200, 2736.4, 3160.542, 1},
      {ScheduleLevel::kUnit, "", 300, 5527.9, 6384.7245, 2},
      {ScheduleLevel::kFloor, "", 300, 5527.9, 6384.7245, 2},
      {ScheduleLevel::kSpace, "انبار", 50, 585.75, 585.75, 1},
      {ScheduleLevel::kUnit, "", 50, 585.75, 585.75, 1},
      {ScheduleLevel::kFloor, "", 50, 585.75, 585.75, 1},
      {ScheduleLevel::kBuilding, "", 350, 6113.65, 6970.4745, 3},
  };
  // A hard stop, because the loop indexes the expected table by the number of lines returned.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].level, expected[i].level);
    EXPECT_EQ(lines[i].cells.name, expected[i].name);
    EXPECT_NEAR(lines[i].areaSqft, expected[i].area, 1e-9);
    EXPECT_NEAR(lines[i].heatLoss, expected[i].heatLoss, 1e-6);
    EXPECT_NEAR(lines[i].load, expected[i].load, 1e-6);
    EXPECT_EQ(lines[i].spaces, expected[i].spaces);
    // Must hold before the optional is read on the next line.
    ASSERT_TRUE(lines[i].loadPerSqft);
    EXPECT_NEAR(*lines[i].loadPerSqft, expected[i].load / expected[i].area, 1e-9);
  }
  // A space line carries the CSV's own cells.
  EXPECT_EQ(lines[0].cells.heatLoss, "2792");  // 2791.5, half to even
  EXPECT_EQ(lines[0].cells.count, "28");
  EXPECT_EQ(lines[4].cells.model, "K-U20");
  // Subtotals of loads are the run's own unit, floor and building totals.
  EXPECT_EQ(lines[2].load, result.units[0].total.load);
  // Exact equality is meant: the load is copied from the run, so not even a rounding difference is
  // allowed.
  EXPECT_EQ(lines[7].load, result.total.load);
}

TEST_F(Summary, AreaOfZeroGivesNoLoadPerArea) {
  // This is the store, the only space on the first floor. The earlier result points into this
  // input, so the test runs the calculation again and uses the new result.
  input.floors[1].units[0].spaces[0].row.A_ = 0;
  const ProjectResult r = runProject(input);
  const std::vector<RoomLine> lines = makeRoomSchedule(r);
  EXPECT_FALSE(lines[4].loadPerSqft);
  EXPECT_TRUE(lines[7].loadPerSqft);
}

struct SplitCase {
  double sections;
  int limit;
  double pieces, each;
};

TEST(SplitRadiator, EqualRadiatorsWithinTheLimit) {
  const SplitCase cases[] = {
      {24, 25, 1, 24},                                    // within: one radiator
      {25, 25, 1, 25},                                    // at the limit
      {26, 25, 2, 13}, {28, 25, 2, 14}, {52, 25, 3, 18},  // 3 x 18 = 54 >= 52: equal pieces, one or two sections over
      {76, 25, 4, 19}, {30, 10, 3, 10}, {30, 0, 1, 30},   // no limit
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.sections);
    const Split s = splitRadiator(c.sections, c.limit);
    EXPECT_EQ(s.pieces, c.pieces);
    EXPECT_EQ(s.each, c.each);
    // Beyond the exact figures, the rule itself is checked: the pieces together give at least the
    // sections asked for.
    EXPECT_GE(s.pieces * s.each, c.sections);
    // A limit of 0 means no limit, so its single piece of 30 sections is rightly larger than the
    // limit.
    if (c.limit > 0) {
      EXPECT_LE(s.each, c.limit);
    }
  }
}

TEST_F(Summary, EmitterScheduleGroupsByModelAndSections) {
  const EmitterSchedule e = makeEmitterSchedule(result, 25);
  ASSERT_EQ(e.units.size(), 2u);
  // Unit 1 of the ground floor: two radiators of 28 sections (27 rounds up to even 28).
  ASSERT_EQ(e.units[0].radiators.size(), 1u);
  const RadiatorOrder& r = e.units[0].radiators[0];
  EXPECT_EQ(r.model, "600*150");
  EXPECT_EQ(r.sections, 28);
  EXPECT_EQ(r.count, 2u);
  // 28 / 25 = 1.12 rounds up to 2 pieces, and 28 / 2 = 14 sections each.
  EXPECT_EQ(r.split.pieces, 2);
  EXPECT_EQ(r.split.each, 14);
  EXPECT_TRUE(e.units[0].heaters.empty());
  // The first floor's store: two unit heaters of row 1 at 900 rpm.
  ASSERT_EQ(e.units[1].heaters.size(), 1u);
  EXPECT_EQ(e.units[1].heaters[0].model, "K-U20");
  EXPECT_EQ(e.units[1].heaters[0].fan, "900");
  EXPECT_EQ(e.units[1].heaters[0].units, 2);
  // Totals: two radiators as printed, four as hung, 56 sections.
  ASSERT_EQ(e.radiatorTotals.size(), 1u);
  EXPECT_EQ(e.radiatorTotals[0].radiators, 2u);
  EXPECT_EQ(e.radiatorTotals[0].pieces, 4);
  EXPECT_EQ(e.radiatorTotals[0].sections, 56);
  ASSERT_EQ(e.heaterTotals.size(), 1u);
  EXPECT_EQ(e.heaterTotals[0].units, 2);
  EXPECT_EQ(e.unsized, 0u);

  // A higher limit hangs them whole; a space without sections counts as unsized.
  input.floors[0].units[0].spaces[1].row.E_Rad = 0;
  // The kitchen has lost its radiator, so one radiator of 28 sections is left, in the room. It
  // fits a limit of 30 and stays in one piece, while the kitchen is counted as unsized for the
  // unit and for the building.
  const ProjectResult r2 = runProject(input);
  const EmitterSchedule e2 = makeEmitterSchedule(r2, 30);
  EXPECT_EQ(e2.units[0].radiators[0].count, 1u);
  EXPECT_EQ(e2.units[0].radiators[0].split.pieces, 1);
  EXPECT_EQ(e2.radiatorTotals[0].pieces, 1);
  EXPECT_EQ(e2.units[0].unsized, 1u);
  EXPECT_EQ(e2.unsized, 1u);
}

TEST_F(Summary, LoadBreakdownByPartForTheBuildingAndEachFloor) {
  const LoadBreakdown b = makeLoadBreakdown(result);
  // walls 1650, windows 600, doors 315, roofs 1200, floors 670,
  // infiltration 541.5 + 866.4 + 270.75 = 1678.65; in all 6113.65, the spaces' heat losses.
  const double building[kLoadParts] = {1650, 600, 315, 1200, 670, 1678.65};
  for (std::size_t p = 0; p < kLoadParts; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(b.building.btuh[p], building[p], 1e-6);
    // Shares are taken of the whole heat loss: the walls come to 1650 / 6113.65, about 0.27.
    EXPECT_NEAR(b.building.share(p), building[p] / 6113.65, 1e-9);
  }
  EXPECT_NEAR(b.building.total(), 6113.65, 1e-6);
  // Cross-check by another route: the parts are summed from walls and infiltration, and must meet
  // the heat loss the run gives for the spaces.
  double heatLoss = 0;
  for (const SpaceResult& s : result.spaces) heatLoss += s.Qh;
  EXPECT_NEAR(b.building.total(), heatLoss, 1e-6);
  ASSERT_EQ(b.floors.size(), 2u);
  // 1650 + 600 + 1200 + 670 + 541.5 + 866.4 = 5527.9, the ground floor without the store's losses.
  EXPECT_NEAR(b.floors[0].total(), 5527.9, 1e-6);
  EXPECT_NEAR(b.floors[0].share(kWallsPart), 1650 / 5527.9, 1e-9);
  EXPECT_NEAR(b.floors[1].share(kDoorsPart), 315 / 585.75, 1e-9);
  // The store has only a door, so its floor shows an exact zero for walls.
  EXPECT_EQ(b.floors[1].btuh[kWallsPart], 0);
  EXPECT_EQ(LoadShares{}.share(kWallsPart), 0) << "an empty floor has no shares";
}

TEST_F(Summary, DesignConditionsFromTitleProjectAndRows) {
  BookletTitleInput title;
  title.SHAHR = "تهران";
  title.city = CityRow{40, 3900, 20};
  title.VAL_K = 0.5;
  title.Win_K = 1;
  // The project row is filled in by hand, since the maker takes it as a separate argument beside
  // the result.
  DesignProject project;
  project.Ga = 1;
  project.Tg = 55;
  project.To1 = 20;
  project.TAG1 = 158;
  project.Sf = "10";
  project.Hi = 3900;
  project.Ti1 = 70;
  project.EDMr = 20;
  const DesignConditions d = makeDesignConditions(title, project, result);
  EXPECT_EQ(d.city, "تهران");
  ASSERT_TRUE(d.climate);
  EXPECT_EQ(d.climate->Ertefa, 3900);
  // Slots 0 and 4 are VAL_K and Win_K; different values in them would show a mix-up in the order
  // of the eight lines.
  EXPECT_EQ(d.projectU[0], 0.5);
  EXPECT_EQ(d.projectU[4], 1);
  // The ground floor's unit has 10 and 5 %, the first floor's 0 and 0, so they make two entries in
  // the order the units are met.
  ASSERT_EQ(d.unitFactors.size(), 2u);
  EXPECT_EQ(d.unitFactors[0].Sf, "10");
  EXPECT_EQ(d.unitFactors[0].Z_ertefa, "5");
  EXPECT_EQ(d.unitFactors[1].Sf, "0");
  // Three different space names give three entries, though the temperature is the same 50 F.
  ASSERT_EQ(d.insideTemps.size(), 3u);
  for (const InsideTemperature& t : d.insideTemps) {
    EXPECT_EQ(t.Ti, 50);
    EXPECT_EQ(t.spaces, 1u);
  }
  // One construction per kind here: wall, window, door, roof, floor on the ground.
  struct C {
    int kind;
    bool hasU;
    double u, area;
  };
  // The rows stand in order of kind, so the loop also checks the sorting. The floor on the ground
  // has no U-value and shows 0; its area is the 200 sq.ft of Masa1, not the perimeter of 40.
  const C expected[] = {
      {0, true, 0.5, 100}, {1, true, 1, 20}, {2, true, 0.5, 21}, {3, true, 0.2, 200}, {4, false, 0, 200}};
  ASSERT_EQ(d.constructions.size(), std::size(expected));
  for (std::size_t i = 0; i < d.constructions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.constructions[i].kind, expected[i].kind);
    EXPECT_EQ(d.constructions[i].hasU, expected[i].hasU);
    EXPECT_EQ(d.constructions[i].u, expected[i].u);
    EXPECT_EQ(d.constructions[i].areaSqft, expected[i].area);
    EXPECT_EQ(d.constructions[i].rows, 1u);
  }
}

}  // namespace
}  // namespace booklet
