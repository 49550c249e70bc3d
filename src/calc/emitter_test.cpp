#include "calc/emitter.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/correction_tables.h"

namespace calc {
namespace {

class RadiatorTest : public ::testing::Test {
 protected:
  RadiatorTest() {
    space.Ti_ = 68;
    space.E_Rad = 1;
    space.NRad = 0;
    space.Rad1 = 393;
    space.Rad2 = 0.23;
    space.Rad3 = 45;
    space.Rad4 = 2.2;
    space.Rad5 = 0.246;
    project.TAG1 = 200;
  }
  SpaceRow space;
  ProjectRow project;
};

TEST_F(RadiatorTest, SizesSectionsForTheHeatLoss) {
  // F = 1.30333..., 10000 / (393 * F) = 19.52... -> 20 sections.
  const auto r = sizeRadiator(space, project, 10000);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sections, 20);
  EXPECT_EQ(r->sectionsText.view(), "20");
  EXPECT_EQ(r->factor, 1.3);
  EXPECT_EQ(r->factorText.view(), "1.3");
  EXPECT_EQ(r->surfaceText.view(), "4.6");  // 0.23 * 20
  EXPECT_EQ(r->lengthText.view(), "900");   // 45 * 20
  EXPECT_EQ(r->waterText.view(), "4.92");   // 0.246 * 20
  EXPECT_EQ(r->weightText.view(), "44");    // 2.2 * 20
  EXPECT_EQ(r->model, "600*150");
}

TEST_F(RadiatorTest, OddCountGoesUpByOne) {
  // 13 sections of 100 Btu/h at F = 1: a load of 1300 -> 13 -> 14.
  space.Ti_ = 50;      // on the 50 F column
  project.TAG1 = 158;  // on the 158 F row, whose cell there is 1
  space.Rad1 = 100;
  const double f = radiatorCorrection(50, 158);
  ASSERT_NEAR(f, 1.0, 1e-12);
  const auto r = sizeRadiator(space, project, 1300 * f);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sections, 14);
  const auto r2 = sizeRadiator(space, project, 1250 * f);  // 12.5 -> 12 (half to even), even stays
  EXPECT_EQ(r2->sections, 12);
}

TEST_F(RadiatorTest, AbsentWhenNothingToSizeAndSaysWhy) {
  EmitterGap why = EmitterGap::kNone;
  SpaceRow s = space;
  s.E_Rad = 0;
  EXPECT_FALSE(sizeRadiator(s, project, 10000, &why));
  EXPECT_EQ(why, EmitterGap::kNotAsked);
  s = space;
  s.Rad1 = 0;
  EXPECT_FALSE(sizeRadiator(s, project, 10000, &why));
  EXPECT_EQ(why, EmitterGap::kNoSectionOutput);
  s.Rad1 = -393;
  EXPECT_FALSE(sizeRadiator(s, project, 10000));
  for (double loss : {0.0, -5000.0, 100.0}) {  // a space that gains heat needs none; 0.19... rounds to 0
    why = EmitterGap::kNone;
    EXPECT_FALSE(sizeRadiator(space, project, loss, &why)) << loss;
    EXPECT_EQ(why, EmitterGap::kNoLoad) << loss;
  }
  ProjectRow cold = project;
  cold.TAG1 = 0;  // correction factor 0: no division by zero, no sections
  EXPECT_FALSE(sizeRadiator(space, cold, 10000, &why));
  EXPECT_EQ(why, EmitterGap::kNoCorrection);
  EXPECT_TRUE(sizeRadiator(space, project, 10000, &why));
  EXPECT_EQ(why, EmitterGap::kNone);
}

TEST_F(RadiatorTest, TheSpacesEmitterCarriesTheGapBesideUnchangedValues) {
  SpaceRow s = space;
  s.E_Rad = 0;
  EXPECT_EQ(sizeEmitter(s, project, 10000).gap, EmitterGap::kNotAsked);
  const EmitterResult sized = sizeEmitter(space, project, 10000);
  EXPECT_EQ(sized.gap, EmitterGap::kNone);
  EXPECT_EQ(sized.radiator->sections, sizeRadiator(space, project, 10000)->sections);
  s = space;
  s.NMobadel = 1;
  s.Un1 = 0;
  EXPECT_EQ(sizeEmitter(s, project, 10000).gap, EmitterGap::kNoUnits);
  s.Un1 = 1;
  const EmitterResult huge = sizeEmitter(s, project, 2e6);  // above every catalogue row
  ASSERT_TRUE(huge.unitHeater);
  EXPECT_EQ(huge.unitHeater->choice.model, nullptr);
  EXPECT_EQ(huge.gap, EmitterGap::kAboveCatalogue);
  EXPECT_EQ(sizeEmitter(s, project, 20000).gap, EmitterGap::kNone);
}

TEST_F(RadiatorTest, ModelByIndexOrTypedText) {
  space.MRad = "Panel 22";
  for (int i = 0; i < 6; ++i) {
    space.NRad = i;
    EXPECT_EQ(sizeRadiator(space, project, 10000)->model, kRadiatorModels[i]);
  }
  space.NRad = -1;
  EXPECT_EQ(sizeRadiator(space, project, 10000)->model, "Panel 22");
  space.NRad = 6;  // outside the list: the typed text stands
  EXPECT_EQ(sizeRadiator(space, project, 10000)->model, "Panel 22");
}

TEST(Catalogue, CapacityMustBeStrictlyGreater) {
  EXPECT_EQ(chooseUnitHeater(28622, 1).model->row, 1);
  EXPECT_EQ(chooseUnitHeater(28623, 1).model->row, 2);  // exactly 28623 does not choose row 1
  EXPECT_EQ(chooseUnitHeater(43959, 0).model->row, 10);
  EXPECT_EQ(chooseUnitHeater(43960, 0).model->row, 11);
}

TEST(Catalogue, FanChoiceAndFallback) {
  // 900 rpm first, the rule's first capacity above 29150 in each group.
  auto c = chooseUnitHeater(29150, 1);
  EXPECT_EQ(c.fan, "900");
  EXPECT_EQ(c.model->row, 2);
  EXPECT_EQ(c.model->model, "K-U40");
  c = chooseUnitHeater(29150, 0);
  EXPECT_EQ(c.fan, "1400");
  EXPECT_EQ(c.model->row, 10);
  EXPECT_EQ(c.model->model, "K-U20");
  EXPECT_EQ(c.model->capacity, "43960");
  // Nothing at 900 rpm holds 300000: the 1400 rpm group takes over.
  c = chooseUnitHeater(300000, 1);
  EXPECT_EQ(c.fan, "1400");
  EXPECT_EQ(c.model->row, 18);
  // Above every row: no model, fan text of the group last searched.
  c = chooseUnitHeater(400000, 1);
  EXPECT_EQ(c.fan, "1400");
  EXPECT_EQ(c.model, nullptr);
  c = chooseUnitHeater(400000, 0);
  EXPECT_EQ(c.fan, "1400");
  EXPECT_EQ(c.model, nullptr);
  // Any choice other than 1 (0, -1 for none) searches only the 1400 rpm rows.
  EXPECT_EQ(chooseUnitHeater(1000, -1).model->row, 10);
  EXPECT_EQ(chooseUnitHeater(1000, 2).model->row, 10);
}

TEST(Catalogue, RowsAreNumberedInOrderAndCapacitiesAreNumbers) {
  for (std::size_t i = 0; i < kUnitHeaterCatalogue.size(); ++i) {
    EXPECT_EQ(kUnitHeaterCatalogue[i].row, static_cast<int>(i) + 1);
    EXPECT_EQ(kUnitHeaterCatalogue[i].capacity.find_first_not_of("0123456789"), std::string_view::npos);
  }
}

class UnitHeaterTest : public ::testing::Test {
 protected:
  UnitHeaterTest() {
    space.NMobadel = 1;
    space.Ti_ = 68;
    space.Un1 = 2;
    space.DorFan = 1;
    project.To1 = 20;  // entering air 44 F
    project.TAG1 = 180;
  }
  SpaceRow space;
  ProjectRow project;
};

TEST_F(UnitHeaterTest, SelectsForTheRequiredRatedCapacity) {
  // The factor multiplies a unit's rated output, so each of the two units must be
  // rated for 50000 / (1.166 x 2) = 21440.8 -> 21441 Btu/h: row 1 (28623) at 900 rpm.
  const auto u = selectUnitHeater(space, project, 50000);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->required, 21441);
  EXPECT_EQ(u->factorText.view(), "1.17");
  EXPECT_EQ(u->capacityText.view(), "50000");  // the printed capacity stays the heat loss
  EXPECT_EQ(u->unitsText.view(), "2");
  EXPECT_EQ(u->choice.fan, "900");
  ASSERT_NE(u->choice.model, nullptr);
  EXPECT_EQ(u->choice.model->row, 1);
  EXPECT_EQ(u->choice.model->model, "K-U20");
  EXPECT_EQ(u->choice.model->airFlow, "531");
  EXPECT_EQ(u->choice.model->motor, "0.12");
  EXPECT_EQ(u->choice.model->waterFlow, "3.2");
  EXPECT_EQ(u->choice.model->outletAir, "109");

  space.DorFan = 0;
  const auto u1400 = selectUnitHeater(space, project, 50000);
  EXPECT_EQ(u1400->choice.fan, "1400");
  EXPECT_EQ(u1400->choice.model->row, 10);
}

TEST_F(UnitHeaterTest, CoolerWaterNeedsALargerRatedUnit) {
  // 150 F water and 60 F entering air: factor 0.75, so one unit carrying 30000 Btu/h
  // must be rated 40000: row 2 (67230), where the old product 22500 took row 1,
  // whose 28623 delivers only 21467 at these temperatures.
  project.TAG1 = 150;
  project.To1 = 52;  // (68 + 52) / 2 = 60 F
  space.Un1 = 1;
  const auto u = selectUnitHeater(space, project, 30000);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->factorText.view(), "0.75");
  EXPECT_EQ(u->required, 40000);
  ASSERT_NE(u->choice.model, nullptr);
  EXPECT_EQ(u->choice.model->row, 2);
  EXPECT_GE(std::stod(std::string(u->choice.model->capacity)) * 0.75, 30000) << "the chosen unit carries the loss";
}

TEST_F(UnitHeaterTest, AFactorOfZeroSelectsNoRow) {
  project.TAG1 = 0;  // water at 0 F: factor 0
  const auto u = selectUnitHeater(space, project, 50000);
  ASSERT_TRUE(u) << "the units and the capacity are still shown";
  EXPECT_EQ(u->factorText.view(), "0");
  EXPECT_EQ(u->capacityText.view(), "50000");
  EXPECT_EQ(u->choice.model, nullptr);
  EXPECT_EQ(u->choice.fan, "1400");
}

TEST_F(UnitHeaterTest, UnitCountIsRoundedAndMustBePositive) {
  space.Un1 = 2.5;  // half to even: 2
  EXPECT_EQ(selectUnitHeater(space, project, 50000)->units, 2);
  space.Un1 = 0.4;
  EXPECT_FALSE(selectUnitHeater(space, project, 50000));
  space.Un1 = -1;
  EXPECT_FALSE(selectUnitHeater(space, project, 50000));
}

TEST_F(UnitHeaterTest, NegativeCapacityKeepsLeadingMinus) {
  const auto u = selectUnitHeater(space, project, -120.4);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->capacityText.view(), "-120");
  EXPECT_EQ(u->choice.model->row, 1);  // any capacity above a negative requirement
}

TEST_F(UnitHeaterTest, EmitterFollowsNMobadel) {
  auto e = sizeEmitter(space, project, 50000);
  EXPECT_EQ(e.type, EmitterType::kUnitHeater);
  EXPECT_TRUE(e.unitHeater);
  EXPECT_FALSE(e.radiator);
  for (int nm : {0, -1}) {
    space.NMobadel = nm;
    e = sizeEmitter(space, project, 50000);
    EXPECT_EQ(e.type, EmitterType::kRadiator) << nm;
    EXPECT_FALSE(e.unitHeater);
    EXPECT_FALSE(e.radiator);  // E_Rad 0: no sections
  }
}

}  // namespace
}  // namespace calc
