#include "calc/heat_load_run.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

UnitRow unitRow(double tabage, double shvahed, double sf = 0, double z = 0, double project = 7) {
  UnitRow u;
  u.Shproje = u.Shsk = project;
  u.Tabage = tabage;
  u.Shvahed = shvahed;
  u.Sf = sf;
  u.Z_ertefa = z;
  return u;
}

SpaceRow spaceRow(const UnitRow& u, double code, const char* name, double ti, double to, double v, double air) {
  SpaceRow s;
  s.Shproje = u.Shproje;
  s.Shsk = u.Shsk;
  s.Tabage = u.Tabage;
  s.Shvahed = u.Shvahed;
  s.Codefaza = code;
  s.Faza = name;
  s.Ti_ = ti;
  s.To_ = to;
  s.V_ = v;
  s.Air_ = air;
  return s;
}

WallRow wallRow(const SpaceRow& s, int kind, int state, int orientation, double a1, double u1, double to) {
  WallRow w;
  w.Shproje = s.Shproje;
  w.Shsk = s.Shsk;
  w.Tabage = s.Tabage;
  w.Shvahed = s.Shvahed;
  w.Codefaza = s.Codefaza;
  w.Jedare = std::string(kKindCaptions[kind]);
  w.Id_jedar = kind;
  w.Id_njedar = state;
  w.Id_gjedar = orientation;
  w.Masa1 = a1;
  w.Z_1 = u1;
  w.To_ = to;
  w.Ti_ = s.Ti_;
  return w;
}

// A small project worked out by hand.
//
// Project 7: Ga 1 (air factor 0.01805, shown 0.018), Tg 55, TAG1 200, To1 20.
// Floor 1, unit 1 (Sf 10 %, Z_ertefa 5 %):
//   space "اطاق" (code 3): Ti 70, To 20, area 200, V 1600, 1 air change, appliances 500,
//   radiator 600*150 (393 Btu/h a section), walls in booklet order:
//     internal south wall  50 sq.ft x 0.4 x (70 - 60)           =  200
//     external north wall 100 sq.ft x 0.3 x (70 - 20) x 1.1     = 1650
//     external north window 20 sq.ft x 0.65 x 50                =  650
//     floor on the ground: 0.6 x 60 ft x 50 + 0.05 x 200 x 15   = 1950
//   wall sum 4450; Qi = 50 x 1600 x 1 x 0.01805 = 1444; Qh = 5894;
//   Qs = 1.05 x (1.1 x 5894) - 500 = 6307.57 -> "6308";
//   F(room 70 F, water 200 F): 70 F lies 2/3.6 of the way from 68 to 71.6:
//   at 194 F 1.23 - 0.5556 x 0.05 = 1.20222, at 203 F 1.34 - 0.5556 x 0.04 = 1.31778;
//   200 F: 1.20222 + 6/9 x 0.11556 = 1.27926 -> shown 1.28;
//   sections 5894 / (393 x 1.27926) = 11.72 -> 12 (even); surface 2.76 sq.m,
//   length 540 mm, water 12 x 0.246 = 2.952 -> RoundX 2.95 litres, weight 26.4 kg.
//   space "حمام" (code 1, given after code 3 and printed after it: spaces of a
//   unit keep their table order): Ti 70, To 20, V 800, 0.5 air changes, no walls;
//   Qi = Qh = 50 x 800 x 0.5 x 0.01805 = 361; Qs = 1.155 x 361 = 416.955 -> "417";
//   one unit heater, 900 rpm: air (70 + 20) / 2 = 45 F, water 200 F:
//   F = 1.38 + 0.5 x (1.28 - 1.38) = 1.33; required rated 361 / 1.33 = 271 -> row 1.
//   unit load 6307.57 + 416.955 = 6724.525 -> "6725".
// Floor 0, unit 1 (no factors): space "سالن" (code 2), Ti 70, To 20, V 0:
//   false ceiling 200 x 0.3 under 200 x 0.5 to 20 F: void 38.75, loss 1875;
//   a door of area 0: printed without loss, adds nothing.  Unit load 1875.
// Floor -1, unit 2: space "انبار" (code 5), Ti 60, To 70, V 1000, 1 change:
//   Qi = -10 x 1000 x 0.01805 = -180.5 -> "-180"; Qh = Qs = -180.5 -> "180-".
// Building: 6724.525 + 1875 - 180.5 = 8419.025 -> "8419"; three floors "سه".
class HandCheckedProject : public ::testing::Test {
 protected:
  HandCheckedProject() {
    in.project.SHPROJE = 7;
    in.project.Ga = 1;
    in.project.Tg = 55;
    in.project.TAG1 = 200;
    in.project.To1 = 20;

    const UnitRow u1 = unitRow(1, 1, 10, 5), u0 = unitRow(0, 1), um = unitRow(-1, 2);

    SpaceRow room = spaceRow(u1, 3, "اطاق", 70, 20, 1600, 1);
    room.A_ = 200;
    room.V_varm = 500;
    room.E_Rad = 1;
    room.NRad = 0;
    room.Rad1 = 393;
    room.Rad2 = 0.23;
    room.Rad3 = 45;
    room.Rad4 = 2.2;
    room.Rad5 = 0.246;
    SpaceRow bath = spaceRow(u1, 1, "حمام", 70, 20, 800, 0.5);
    bath.NMobadel = 1;
    bath.Un1 = 1;
    bath.DorFan = 1;
    const SpaceRow hall = spaceRow(u0, 2, "سالن", 70, 20, 0, 0);
    const SpaceRow store = spaceRow(um, 5, "انبار", 60, 70, 1000, 1);

    WallRow floorOnGround = wallRow(room, kFloor, 0, -1, 200, 0, 20);
    floorOnGround.Masa2 = 60;
    WallRow ceiling = wallRow(hall, kRoof, 1, 1, 200, 0.3, 20);
    ceiling.Masa2 = 200;
    ceiling.Z_2 = 0.5;

    // The tree in booklet order, as the reader hands it over.
    in.floors = {
        {-1, {{um, {{store, {}}}}}},
        {0, {{u0, {{hall, {wallRow(hall, kDoor, 1, 2, 0, 0.7, 20), ceiling}}}}}},
        {1,
         {{u1,
           {{room,
             {wallRow(room, kWall, 0, 1, 50, 0.4, 60), wallRow(room, kWall, 1, 0, 100, 0.3, 20),
              wallRow(room, kWindow, 1, 0, 20, 0.65, 20), floorOnGround}},
            {bath, {}}}}}},
    };
  }
  ProjectInput in;
};

TEST_F(HandCheckedProject, FloorsUnitsAndTotals) {
  const ProjectResult r = runProject(in);
  EXPECT_EQ(r.rotationDegrees, 0);
  EXPECT_EQ(r.floorCount, 3);
  EXPECT_EQ(r.floorCountWords, "سه");
  ASSERT_EQ(r.floors.size(), 3u);
  EXPECT_EQ(r.floors[0].Tabage, -1);
  EXPECT_EQ(r.floors[0].name, "منهاي يك");
  EXPECT_EQ(r.floors[1].name, "همكف");
  EXPECT_EQ(r.floors[2].name, "اول");
  for (const auto& f : r.floors) EXPECT_EQ(f.unitCount, 1u);

  EXPECT_NEAR(r.floors[0].total.load, -180.5, 1e-9);
  EXPECT_EQ(r.floors[0].total.loadText.view(), "180-");
  EXPECT_NEAR(r.floors[1].total.load, 1875, 1e-9);
  EXPECT_NEAR(r.floors[2].total.load, 6724.525, 1e-9);
  EXPECT_EQ(r.floors[2].total.loadText.view(), "6725");
  EXPECT_NEAR(r.total.load, 8419.025, 1e-9);
  EXPECT_EQ(r.total.loadText.view(), "8419");

  const UnitResult& u1 = r.unitsOf(r.floors[2])[0];
  EXPECT_EQ(u1.sfText.view(), "10");
  EXPECT_EQ(u1.zErtefaText.view(), "5");
  EXPECT_EQ(u1.total.loadText.view(), "6725");
}

TEST_F(HandCheckedProject, SpacesAndWallsInBookletOrder) {
  const ProjectResult r = runProject(in);
  const UnitResult& u1 = r.unitsOf(r.floors[2])[0];
  const auto spaces = r.spacesOf(u1);
  ASSERT_EQ(spaces.size(), 2u);
  EXPECT_EQ(spaces[0].Faza, "اطاق");
  EXPECT_EQ(spaces[1].Faza, "حمام");

  const auto walls = r.wallsOf(spaces[0]);
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_EQ(walls[0].Nnjedar(), "داخلي");
  EXPECT_EQ(walls[0].Ngjedar(), "جنوبي");
  EXPECT_EQ(walls[0].lossText().view(), "200");
  EXPECT_EQ(walls[1].row->Jedare, "ديوار");
  EXPECT_EQ(walls[1].ZaribJ, 1.1);
  EXPECT_EQ(walls[1].lossText().view(), "1650");
  EXPECT_EQ(walls[2].row->Jedare, "پنجره");
  EXPECT_EQ(walls[2].lossText().view(), "650");
  EXPECT_EQ(walls[3].row->Jedare, "كف");
  EXPECT_EQ(walls[3].lossText().view(), "1950");
  EXPECT_EQ(walls[3].uText().view(), "");

  const SpaceResult& room = spaces[0];
  EXPECT_EQ(room.QiText.view(), "1444");
  EXPECT_EQ(room.QhText.view(), "5894");
  EXPECT_EQ(room.QsText.view(), "6308");
  EXPECT_TRUE(room.appliance);
  ASSERT_TRUE(room.emitter.radiator);
  EXPECT_EQ(room.emitter.radiator->factorText.view(), "1.28");
  EXPECT_EQ(room.emitter.radiator->sectionsText.view(), "12");
  EXPECT_EQ(room.emitter.radiator->surfaceText.view(), "2.76");
  EXPECT_EQ(room.emitter.radiator->lengthText.view(), "540");
  EXPECT_EQ(room.emitter.radiator->waterText.view(), "2.95");  // RoundX(2.952)
  EXPECT_EQ(room.emitter.radiator->weightText.view(), "26.4");

  const SpaceResult& bath = spaces[1];
  EXPECT_EQ(bath.wallCount, 0u);
  EXPECT_NEAR(bath.Qh, bath.Qi, 0);  // no walls: heat loss is the infiltration
  EXPECT_EQ(bath.QhText.view(), "361");
  EXPECT_EQ(bath.QsText.view(), "417");
  ASSERT_TRUE(bath.emitter.unitHeater);
  EXPECT_EQ(bath.emitter.unitHeater->factorText.view(), "1.33");
  EXPECT_EQ(bath.emitter.unitHeater->required, 271);
  EXPECT_EQ(bath.emitter.unitHeater->choice.fan, "900");
  EXPECT_EQ(bath.emitter.unitHeater->choice.model->row, 1);

  const SpaceResult& hall = r.spacesOf(r.unitsOf(r.floors[1])[0])[0];
  const auto hallWalls = r.wallsOf(hall);
  ASSERT_EQ(hallWalls.size(), 2u);
  EXPECT_EQ(hallWalls[0].row->Jedare, "درب");  // kind 2 before kind 3
  EXPECT_EQ(hallWalls[0].areaText().view(), "0");
  EXPECT_TRUE(hallWalls[0].lossText().empty());
  EXPECT_DOUBLE_EQ(*hallWalls[1].voidTemp, 38.75);
  EXPECT_EQ(hall.QhText.view(), "1875");
  EXPECT_FALSE(hall.emitter.radiator);  // E_Rad 0

  const SpaceResult& store = r.spacesOf(r.unitsOf(r.floors[0])[0])[0];
  EXPECT_EQ(store.QiText.view(), "-180");
  EXPECT_EQ(store.QsText.view(), "180-");
}

TEST_F(HandCheckedProject, EveryRowOfTheTreeIsVisitedOnce) {
  const ProjectResult r = runProject(in);
  EXPECT_EQ(r.units.size(), 3u);
  EXPECT_EQ(r.spaces.size(), 4u);
  EXPECT_EQ(r.walls.size(), 6u);
  std::size_t walls = 0;
  for (const auto& f : r.floors)
    for (const auto& u : r.unitsOf(f))
      for (const auto& s : r.spacesOf(u)) {
        EXPECT_EQ(s.firstWall, walls) << "a space's walls follow the walls of the space before";
        walls += s.wallCount;
      }
  EXPECT_EQ(walls, r.walls.size());
}

TEST_F(HandCheckedProject, ARepeatedRunIntoTheSameResultGivesTheSameTree) {
  const ProjectResult a = runProject(in);
  ProjectResult b;
  runProject(in, 1, b);
  runProject(in, 0, b);
  ASSERT_EQ(a.walls.size(), b.walls.size());
  for (std::size_t w = 0; w < a.walls.size(); ++w) EXPECT_EQ(a.walls[w].lossText(), b.walls[w].lossText());
  EXPECT_EQ(a.total.load, b.total.load);
  EXPECT_EQ(a.floors.size(), b.floors.size());
}

TEST_F(HandCheckedProject, RotationTurnsWallsOnly) {
  const ProjectResult r = runProject(in, 1);  // 45 degrees
  EXPECT_EQ(r.rotationDegrees, 45);
  const auto walls = r.wallsOf(r.spacesOf(r.unitsOf(r.floors[2])[0])[0]);
  EXPECT_EQ(walls[1].Dv_gJedar, 4);
  EXPECT_EQ(walls[1].ZaribJ, 1.0);
  EXPECT_EQ(walls[1].lossText().view(), "1500");
  const auto hallWalls = r.wallsOf(r.spacesOf(r.unitsOf(r.floors[1])[0])[0]);
  EXPECT_EQ(hallWalls[1].Dv_gJedar, 1);  // false ceiling stays one
  EXPECT_NEAR(r.total.load, 8419.025 - 150 * 1.1 * 1.05, 1e-9);
}

TEST(RunProject, ProjectWithoutUnits) {
  ProjectInput in;
  in.project.SHPROJE = 3;
  const ProjectResult r = runProject(in);
  EXPECT_TRUE(r.floors.empty());
  EXPECT_EQ(r.floorCount, 0);
  EXPECT_EQ(r.floorCountWords, "همكف");
  EXPECT_EQ(r.total.load, 0);
  EXPECT_EQ(r.total.loadText.view(), "0");
}

TEST(RunProject, FloorWithTwoUnitsAndEmptyUnits) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  for (int f = 0; f < 3; ++f) {
    FloorInput& floor = in.floors.emplace_back();
    floor.Tabage = f;
    for (int u = 1; u <= 2; ++u) floor.units.push_back({unitRow(f, u, 0, 0, 1), {}});
  }
  const ProjectResult r = runProject(in);
  ASSERT_EQ(r.floors.size(), 3u);
  EXPECT_EQ(r.units.size(), 6u);
  EXPECT_EQ(r.floors[0].Tabage, 0);
  EXPECT_EQ(r.floors[2].Tabage, 2);
  // Units of a floor in their given order (unit 1 before unit 2).
  EXPECT_EQ(r.unitsOf(r.floors[0])[0].Shvahed, 1);
  EXPECT_EQ(r.unitsOf(r.floors[0])[1].Shvahed, 2);
  for (const auto& u : r.units) EXPECT_EQ(u.total.loadText.view(), "0");
}

TEST(RunProject, TwentyOneFloors) {
  ProjectInput in;
  in.project.SHPROJE = 1;
  for (int f = 0; f < 21; ++f) in.floors.push_back({double(f), {{unitRow(f, 1, 0, 0, 1), {}}}});
  EXPECT_EQ(runProject(in).floorCountWords, "بيست\u200Cويك");
}

TEST(HeatLoadRunAccumulators, ClearAtEachLevel) {
  ProjectRow p;
  UnitRow u;
  SpaceRow s;
  s.Ti_ = 70;
  WallRow w;
  w.Jedare = "ديوار";
  w.Masa1 = 10;
  w.Z_1 = 1;
  w.To_ = 20;  // 500 each
  HeatLoadRun run;
  run.wall(w, s, p);
  run.wall(w, s, p);
  EXPECT_DOUBLE_EQ(run.spaceEnd(s, u, p).Qh, 1000);
  EXPECT_DOUBLE_EQ(run.spaceEnd(s, u, p).Qh, 0);  // wall sum was cleared
  run.wall(w, s, p);
  run.spaceEnd(s, u, p);
  EXPECT_DOUBLE_EQ(run.unitEnd().load, 1500);
  EXPECT_DOUBLE_EQ(run.unitEnd().load, 0);
  EXPECT_DOUBLE_EQ(run.floorEnd().load, 1500);
  EXPECT_DOUBLE_EQ(run.floorEnd().load, 0);
  EXPECT_DOUBLE_EQ(run.end().load, 1500);
}

}  // namespace
}  // namespace calc
