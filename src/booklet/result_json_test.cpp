/*
 * Runs a small project through the calculation, writes the result as JSON and parses it again, so
 * the checks see what a reader of the output would. The first test covers the tree's shape and the
 * nulls of absent values; the second gives the shop a unit heater and checks that its values
 * appear. Both start from smallProject, whose figures are small enough to follow by hand.
 */
#include "booklet/result_json.h"

#include <gtest/gtest.h>

#include "common/json_reader.h"

namespace booklet {
using namespace calc;

namespace {

ProjectInput smallProject() {
  ProjectInput in;
  in.project.SHPROJE = 5;
  in.project.To1 = 20;
  in.project.Ga = 1;
  in.project.Tg = 55;
  in.project.TAG1 = 200;
  SpaceRow room;
  room.Shproje = room.Shsk = 5;
  room.Shvahed = 1;
  room.Codefaza = 2;
  room.Faza = "اطاق \"بزرگ\"";  // a quote to escape
  room.Ti_ = 70;
  room.To_ = 20;
  // The shop starts as a copy of the room, so it has the same unit and the same temperatures, 70
  // inside and 20 outside.
  SpaceRow shop = room;
  shop.Codefaza = 3;
  shop.Faza = "مغازه";
  shop.NMobadel = 1;
  shop.Un1 = 0;  // no unit heaters: every emitter value absent
  WallRow ceiling;
  ceiling.Shproje = ceiling.Shsk = 5;
  ceiling.Shvahed = 1;
  ceiling.Codefaza = 2;
  ceiling.Jedare = "سقف";
  ceiling.Id_jedar = 3;
  ceiling.Id_njedar = 1;
  ceiling.Id_gjedar = 1;
  ceiling.Masa1 = 200;
  ceiling.Z_1 = 0.3;
  ceiling.Masa2 = 200;
  ceiling.Z_2 = 0.5;
  ceiling.Ti_ = 70;
  ceiling.To_ = 20;
  // Copied from the ceiling, the wall keeps that row's Masa2 and Z_2. It is still expected to have
  // no void temperature, so those values must not count for a wall of kind 0.
  WallRow wall = ceiling;
  wall.Jedare = "ديوار";
  wall.Id_jedar = 0;
  wall.Id_gjedar = 3;
  wall.Masa1 = 10;
  wall.Z_1 = 1;
  // Booklet order: walls by kind (the wall before the ceiling).
  in.floors = {{0, {{{5, 5, 0, 1, 10, 0}, {{room, {wall, ceiling}}, {shop, {}}}}}}};
  return in;
}

TEST(ResultJson, CarriesTheTreeWithNullsForAbsentValues) {
  const ProjectInput in = smallProject();
  // The 2 comes back as a rotation of 90 degrees, so it is not a number of quarter turns.
  const common::JsonValue doc = common::parseJson(resultJson(runProject(in, 2)));
  EXPECT_EQ(doc.find("project")->asInt(), 5);
  EXPECT_EQ(doc.find("rotation")->asInt(), 90);
  EXPECT_EQ(doc.find("floor_count")->asInt(), 1);
  EXPECT_EQ(doc.find("floor_count_words")->asString(), "يك");

  const auto& floor = doc.find("floors")->items().at(0);
  EXPECT_EQ(floor.find("name")->asString(), "همكف");
  const auto& unit = floor.find("units")->items().at(0);
  EXPECT_EQ(unit.find("sf_text")->asString(), "10");
  const auto& spaces = unit.find("spaces")->items();
  ASSERT_EQ(spaces.size(), 2u);

  const auto& room = spaces[0];
  EXPECT_EQ(room.find("faza")->asString(), "اطاق \"بزرگ\"");
  const auto& walls = room.find("walls")->items();
  ASSERT_EQ(walls.size(), 2u);
  // Wall first (kind 0): west turned by 90 degrees faces north.
  EXPECT_EQ(walls[0].find("dv_gjedar")->asInt(), 0);
  EXPECT_EQ(walls[0].find("ngjedar")->asString(), "شمالي");
  EXPECT_DOUBLE_EQ(walls[0].find("zaribj")->asDouble(), 1.1);
  EXPECT_TRUE(walls[0].find("void_temp")->isNull());
  EXPECT_EQ(walls[1].find("jedare")->asString(), "سقف");
  // The void settles where the heat entering equals the heat leaving: 200 x 0.3 = 60 on the room's
  // side, 200 x 0.5 = 100 outside, so (60 x 70 + 100 x 20) / 160 = 38.75. The loss below is then
  // 60 x (70 - 38.75) = 1875.
  EXPECT_DOUBLE_EQ(walls[1].find("void_temp")->asDouble(), 38.75);
  EXPECT_EQ(walls[1].find("loss_text")->asString(), "1875");
  EXPECT_EQ(room.find("emitter")->find("type")->asString(), "radiator");
  // The type is written even though no radiator values were worked out for the room.
  EXPECT_TRUE(room.find("emitter")->find("sections_text")->isNull());
  EXPECT_TRUE(room.find("emitter")->find("model")->isNull());
  EXPECT_FALSE(room.find("appliance")->asBool());

  const auto& shop = spaces[1];
  const auto* e = shop.find("emitter");
  EXPECT_EQ(e->find("type")->asString(), "unit_heater");
  for (const char* k : {"capacity_text", "factor_text", "units_text", "fan_text", "row", "model", "cfm_text", "hp_text",
                        "gpm_text", "outlet_text"})
    EXPECT_TRUE(e->find(k)->isNull()) << k;

  // 550 (wall: 10 x 1 x 50 x 1.1) + 1875, with a 10 % safety factor.
  EXPECT_EQ(doc.find("load_text")->asString(), "2668");
  // The number keeps the 2667.5 that the text rounds to 2668. The tolerance is there because 1.1
  // has no exact binary form.
  EXPECT_NEAR(doc.find("load")->asDouble(), 2425 * 1.1, 1e-9);
}

TEST(ResultJson, UnitHeaterValuesWhenPresent) {
  ProjectInput in = smallProject();
  // A reference into the input, so these changes have to come before the run below. The
  // temperature difference of 50 in the expected capacity is the shop's 70 - 20.
  SpaceRow& shop = in.floors[0].units[0].spaces[1].row;
  shop.Un1 = 1;
  shop.DorFan = 0;
  shop.V_ = 1000;
  shop.Air_ = 1;
  const common::JsonValue doc = common::parseJson(resultJson(runProject(in)));
  const auto* e = doc.find("floors")->items()[0].find("units")->items()[0].find("spaces")->items()[1].find("emitter");
  EXPECT_EQ(e->find("fan_text")->asString(), "1400");
  EXPECT_EQ(e->find("row")->asInt(), 10);
  EXPECT_EQ(e->find("model")->asString(), "K-U20");
  EXPECT_EQ(e->find("cfm_text")->asString(), "800");
  EXPECT_EQ(e->find("capacity_text")->asString(), "902");  // 50 x 1000 x 1 x 0.01805 = 902.5, half to even
}

}  // namespace
}  // namespace booklet
