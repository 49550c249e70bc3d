#include "booklet/checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "booklet/summary_fixture.h"

namespace booklet {
using namespace calc;

namespace {

using test::cleanRoom;
using test::wallRow;

SpaceInput& room(ProjectInput& in) { return in.floors[0].units[0].spaces[0]; }

struct CheckCase {
  const char* name;
  std::function<void(ProjectInput&)> change;
  std::vector<CheckKind> expected;  // in order
  std::size_t wall = kNoIndex;      // the row the first finding names, if a wall's
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FindsWhatTheFixtureHolds) {
  const CheckCase& c = GetParam();
  ProjectInput in = cleanRoom();
  c.change(in);
  const ProjectResult r = runProject(in);
  const std::vector<Finding> found = checkProject(r, 30);
  std::vector<CheckKind> kinds;
  for (const Finding& f : found) kinds.push_back(f.kind);
  ASSERT_EQ(kinds, c.expected) << (found.empty() ? "" : found[0].english);
  if (found.empty()) return;
  const Finding& f = found[0];
  EXPECT_EQ(f.floor, 0u);
  EXPECT_EQ(f.unit, 0u);
  EXPECT_EQ(f.space, 0u);
  EXPECT_EQ(f.wall, c.wall);
  EXPECT_EQ(f.place.rfind("طبقه همكف، واحد 1، ", 0), 0u) << f.place;
  EXPECT_FALSE(f.message.empty());
  EXPECT_NE(f.english.find("floor 0, unit 1, space 1"), std::string::npos) << f.english;
}

const CheckCase kCases[] = {
    {"Clean", [](ProjectInput&) {}, {}},
    {"LoadBelowZero",  // 2791.5 less 5000 given off by appliances
     [](ProjectInput& in) { room(in).row.V_varm = 5000; },
     {CheckKind::kLoadNotPositive}},
    {"NoWalls",  // infiltration alone: 541.5, 5.4 -> 6 sections
     [](ProjectInput& in) { room(in).walls.clear(); },
     {CheckKind::kNoWalls}},
    {"NoName", [](ProjectInput& in) { room(in).row.Faza = " "; }, {CheckKind::kNoName}},
    {"ZeroAreaRoof",
     [](ProjectInput& in) { room(in).walls.push_back(wallRow(room(in).row, kRoof, 1, 0, 0, 0.2)); },
     {CheckKind::kZeroArea},
     2},
    {"WindowLargerThanItsWall",  // 120 sq.ft of window in a 100 sq.ft wall (heat loss 5791.5: 58 sections)
     [](ProjectInput& in) { room(in).walls[1].Masa1 = 120; },
     {CheckKind::kOpeningLargerThanWall, CheckKind::kOverSectionLimit},
     1},
    {"DoorOnASideWithoutWall",
     [](ProjectInput& in) { room(in).walls.push_back(wallRow(room(in).row, kDoor, 1, 1, 21, 0.01)); },
     {CheckKind::kOpeningLargerThanWall},
     2},
    {"WallAreaTooLargeForTheVolume",
     // 100 sq.ft at 10 ft: a room ten times as long as wide has 2 x 11 x 3.16 x 10 = 696 sq.ft
     // of walls; 700 sq.ft of inside walls at the same temperature lose nothing.
     [](ProjectInput& in) {
       WallRow w = wallRow(room(in).row, kWall, 0, 2, 700, 0.5);
       w.To_ = 50;
       room(in).walls.push_back(w);
     },
     {CheckKind::kWallAreaImplausible}},
    {"WallsWithoutVolume",  // no volume: no infiltration, heat loss 2250, 22.5 -> 22 sections
     [](ProjectInput& in) { room(in).row.V_ = 0; },
     {CheckKind::kWallAreaImplausible}},
    {"OverTheSectionLimit",  // 2791.5 / 50 = 55.83 -> 56 sections
     [](ProjectInput& in) { room(in).row.Rad1 = 50; },
     {CheckKind::kOverSectionLimit}},
    {"NoRadiatorChosen", [](ProjectInput& in) { room(in).row.E_Rad = 0; }, {CheckKind::kNoRadiator}},
    {"NoOutputPerSection", [](ProjectInput& in) { room(in).row.Rad1 = 0; }, {CheckKind::kNoRadiator}},
    {"UnitHeatersBeyondTheCatalogue",  // 1000 air changes: 541,500 Btu/h of infiltration for one unit
     [](ProjectInput& in) {
       room(in).row.NMobadel = 1;
       room(in).row.Un1 = 1;
       room(in).row.Air_ = 1000;
     },
     {CheckKind::kNoUnitHeaterModel}},
    {"NoUnitHeaters",
     [](ProjectInput& in) {
       room(in).row.NMobadel = 1;
       room(in).row.Un1 = 0;
     },
     {CheckKind::kNoUnitHeaterModel}},
    {"UnitHeaterFactorZero",  // water at 0 F: the factor scales to 0
     [](ProjectInput& in) {
       room(in).row.NMobadel = 1;
       room(in).row.Un1 = 1;
       in.project.TAG1 = 0;
     },
     {CheckKind::kNoUnitHeaterModel}},
    {"InsideNotWarmerThanOutside",  // the space's outside at 50 F: no infiltration, walls still lose
     [](ProjectInput& in) { room(in).row.To_ = 50; },
     {CheckKind::kInsideNotWarmer}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Checks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(ChecksPlace, AWallFindingNamesTheRowAsTheBookletDoes) {
  ProjectInput in = cleanRoom();
  room(in).walls[1].Masa1 = 120;
  const std::vector<Finding> found = checkProject(runProject(in), 60);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].place, "طبقه همكف، واحد 1، اطاق، پنجره خارجي شمالي");
  EXPECT_EQ(found[0].floorName, "همكف");
  EXPECT_EQ(found[0].unitText, "1");
  EXPECT_EQ(found[0].spaceText, "اطاق");
  EXPECT_EQ(found[0].rowText, "پنجره خارجي شمالي");
  EXPECT_EQ(found[0].english.rfind("floor 0, unit 1, space 1 (اطاق), row 2: area 120 sq.ft", 0), 0u)
      << found[0].english;
}

TEST(ChecksPlace, FindingsInBookletOrderWithPoolsLast) {
  ProjectInput in = test::twoFloorBuilding();
  const std::vector<PoolHall> pools = {{"استخر سرپوشيده", 86, 82}, {"استخر دوم", 80, 82}};
  const std::vector<Finding> found = checkProject(runProject(in), 25, pools);
  // Ground floor: both radiators have 28 sections; first floor: the door of the store
  // faces south, where the store has no wall; then the warm hall of the first pool.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].kind, CheckKind::kOverSectionLimit);
  EXPECT_EQ(found[0].space, 0u);
  EXPECT_EQ(found[1].kind, CheckKind::kOverSectionLimit);
  EXPECT_EQ(found[1].space, 1u);
  EXPECT_EQ(found[1].message,
            "رادياتور 28 پره دارد، بيش از 25 پره؛ 2 رادياتور 14 پره‌اي");
  EXPECT_EQ(found[2].kind, CheckKind::kOpeningLargerThanWall);
  EXPECT_EQ(found[2].floor, 1u);
  EXPECT_EQ(found[2].wall, 4u);
  EXPECT_EQ(found[3].kind, CheckKind::kPoolHallWarmer);
  EXPECT_EQ(found[3].space, kNoIndex);
  EXPECT_EQ(found[3].place, "استخر: استخر سرپوشيده");
  EXPECT_EQ(checkKey(found[3].kind), "pool-hall-warmer");
}

}  // namespace
}  // namespace booklet
