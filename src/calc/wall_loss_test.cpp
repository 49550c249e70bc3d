/*
 * Checks evaluateWall row by row, covering each of its loss formulas, the rule that an area of 0
 * drops the loss, and the texts made from the result. A test builds a row with row(), adjusts the
 * fields that matter to it, and passes it to eval(), which supplies the shared space, project and
 * a rotation step. Expected losses are worked by hand from a room at 70 and, unless a test says
 * otherwise, an outer side at 20, so the usual difference is 50.
 */
#include "calc/wall_loss.h"

#include <gtest/gtest.h>

#include <deque>

namespace calc {
namespace {

class WallLossTest : public ::testing::Test {
 protected:
  WallLossTest() {
    space.Ti_ = 70;
    space.To_ = 20;
    space.A_ = 200;
    project.Tg = 55;
  }

  // Rows live in the fixture: a result points at its row.
  WallRow& row(int kind, int state, int orientation, double area, double u, double to = 20) {
    WallRow& w = rows.emplace_back();
    // The caption is set along with the code because the orientation factor is chosen by Jedare,
    // while the loss formula is chosen by Id_jedar.
    w.Jedare = std::string(kKindCaptions[kind]);
    w.Id_jedar = kind;
    w.Id_njedar = state;
    w.Id_gjedar = orientation;
    w.Masa1 = area;
    w.Z_1 = u;
    w.To_ = to;
    w.Ti_ = 70;
    return w;
  }

  WallResult eval(const WallRow& w, int step = 0) { return evaluateWall(w, space, project, rotationMap(step)); }

  SpaceRow space;
  ProjectRow project;
  // A deque keeps references to earlier rows valid when another is appended, so a test can hold
  // two rows and a result can keep pointing at its own.
  std::deque<WallRow> rows;
};

TEST_F(WallLossTest, ExternalNorthWallTurnedBy45DegreesLosesItsFactor) {
  const WallRow& w = row(kWall, 1, 0, 100, 0.3);
  const WallResult straight = eval(w, 0);
  EXPECT_EQ(straight.Dv_gJedar, 0);
  EXPECT_EQ(straight.Ngjedar(), "شمالي");
  EXPECT_EQ(straight.ZaribJ, 1.1);
  EXPECT_DOUBLE_EQ(straight.loss, 100 * 0.3 * 50 * 1.1);  // 1650
  EXPECT_EQ(straight.lossText().view(), "1650");

  // One step turns code 0 into code 4, whose factor is 1.0, so the loss falls from 1650 to 1500.
  const WallResult turned = eval(w, 1);
  EXPECT_EQ(turned.Dv_gJedar, 4);
  EXPECT_EQ(turned.Ngjedar(), "شمال شرقي");
  EXPECT_EQ(turned.ZaribJ, 1.0);
  EXPECT_DOUBLE_EQ(turned.loss, 1500);
  EXPECT_EQ(turned.Nnjedar(), "خارجي");
}

TEST_F(WallLossTest, LineTextsOfAPlainWall) {
  // The rounded To is used in the loss as well as in the shown difference: with 19.6 left as it
  // is, the loss would be about 409.5 instead of 406.25.
  WallRow& w = row(kWindow, 1, 3, 12.5, 0.65, 19.6);  // To rounds to 20
  const WallResult r = eval(w);
  EXPECT_EQ(r.areaText().view(), "12.5");
  EXPECT_EQ(r.uText().view(), "0.65");
  EXPECT_EQ(r.dtText().view(), "50");
  EXPECT_DOUBLE_EQ(r.loss, 12.5 * 0.65 * 50);  // 406.25, a window takes no orientation factor
  EXPECT_EQ(r.lossText().view(), "406");
  EXPECT_FALSE(r.voidTemp);
}

// The shown difference and the one behind the loss may disagree: only the shown one rounds Ti, and
// both round To.
TEST_F(WallLossTest, HalvesOfTemperaturesRoundToEven) {
  space.Ti_ = 70.5;                                          // line shows 70 - 20 = 50, the loss uses 70.5
  const WallResult r = eval(row(kWall, 0, 0, 10, 1, 20.5));  // To 20.5 -> 20
  EXPECT_EQ(r.dtText().view(), "50");
  EXPECT_DOUBLE_EQ(r.loss, 10 * 1 * 50.5);
}

TEST_F(WallLossTest, NegativeDifferenceShowsTrailingMinus) {
  const WallResult r = eval(row(kWall, 0, 0, 10, 1, 75));  // neighbour warmer than the room
  EXPECT_EQ(r.dtText().view(), "5-");
  EXPECT_DOUBLE_EQ(r.loss, -50);
  EXPECT_EQ(r.lossText().view(), "50-");
}

TEST_F(WallLossTest, ZeroAreaPrintsNoLossAndAddsNothing) {
  WallRow& w = row(kWall, 1, 0, 0, 0.3);
  const WallResult r = eval(w);
  EXPECT_EQ(r.areaText().view(), "0");
  EXPECT_TRUE(r.lossText().empty());
  EXPECT_EQ(r.loss, 0);
  // A floor on the ground with no area still loses through its perimeter and
  // slab, but its area text is "0", so the line rule drops it.
  WallRow& f = row(kFloor, 0, -1, 0, 0);
  // The perimeter alone would give 0.6 * 60 * 50 = 1800, so a loss of 0 proves that the area rule
  // runs after the floor formula.
  f.Masa2 = 60;
  const WallResult fr = eval(f);
  EXPECT_EQ(fr.loss, 0);
  EXPECT_TRUE(fr.lossText().empty());
}

TEST_F(WallLossTest, OnlyAnAreaThatReadsZeroDropsTheLoss) {
  struct Case {
    double area;
    const char* areaText;
    bool lossShown;
  };
  // The blank depends on the area, not on the loss: 1e-5 loses 0.0005, which prints as "0" but is
  // not empty. -0.0 compares equal to 0 and is dropped, while a negative area keeps its loss.
  for (auto [area, areaText, lossShown] :
       {Case{-0.0, "0", false}, Case{1e-5, "1E-5", true}, Case{0.0001, "0.0001", true}, Case{-2, "-2", true}}) {
    const WallResult r = eval(row(kWall, 1, 1, area, 1, 20));
    EXPECT_EQ(r.areaText().view(), areaText) << area;
    EXPECT_EQ(!r.lossText().empty(), lossShown) << area;
    EXPECT_EQ(r.loss != 0, lossShown) << area;
  }
}

TEST_F(WallLossTest, FalseCeiling) {
  WallRow& w = row(kRoof, 1, 1, 200, 0.3, 20);
  w.Masa2 = 200;
  w.Z_2 = 0.5;
  w.Ti_ = 70;
  // Each step is tried because a turned type code would leave the false ceiling branch and lose
  // voidTemp.
  for (int step = 0; step < 8; ++step) {  // the roof type never turns
    const WallResult r = eval(w, step);
    ASSERT_TRUE(r.voidTemp);
    // C1 = 60, C2 = 100: Tv = (70*60 + 20*100) / 160 = 38.75; loss = 60 * 31.25
    EXPECT_DOUBLE_EQ(*r.voidTemp, 38.75);
    EXPECT_DOUBLE_EQ(r.loss, 1875);
    EXPECT_EQ(r.areaText().view(), "200");
    EXPECT_EQ(r.uText().view(), "0.5");
    // The void rounds to 39 for the shown difference, while the loss keeps the exact 31.25.
    EXPECT_EQ(r.dtText().view(), "31");  // 70 - round(38.75)
    EXPECT_EQ(r.lossText().view(), "1875");
    EXPECT_EQ(r.Ngjedar(), "كاذب");
    EXPECT_EQ(r.ZaribJ, 1.0);
  }
}

TEST_F(WallLossTest, FalseCeilingShowsItsSecondArea) {
  // The two areas differ so that the text can tell them apart; in state 1 the line shows Masa2,
  // though the room side conductance still uses Masa1.
  WallRow& w = row(kRoof, 1, 1, 150, 0.3, 20);
  w.Masa2 = 120;
  w.Z_2 = 0.5;
  EXPECT_EQ(eval(w).areaText().view(), "120");
}

TEST_F(WallLossTest, FalseCeilingUsesItsOwnRoomSideTemperature) {
  WallRow& w = row(kRoof, 1, 1, 100, 0.5, 30);
  w.Masa2 = 100;
  w.Z_2 = 0.5;
  w.Ti_ = 60.4;  // Tw = 60; space Ti_ 70 is not used
  const WallResult r = eval(w);
  EXPECT_DOUBLE_EQ(*r.voidTemp, 45);  // (60*50 + 30*50) / 100
  EXPECT_DOUBLE_EQ(r.loss, 50 * 15);
  EXPECT_EQ(r.dtText().view(), "15");
}

TEST_F(WallLossTest, FalseCeilingWithoutConductanceLosesNothing) {
  // With C1 + C2 = 0 the weighted mean would divide zero by zero, so the void takes Tw instead.
  // The area is still 100, which is why the loss text reads "0" and is not empty.
  WallRow& w = row(kRoof, 1, 1, 100, 0, 20);  // C1 = 0
  w.Masa2 = 100;
  w.Z_2 = 0;  // C2 = 0
  const WallResult r = eval(w);
  ASSERT_TRUE(r.voidTemp);
  EXPECT_EQ(*r.voidTemp, 70);  // the void stays at room temperature
  EXPECT_EQ(r.loss, 0);
  EXPECT_EQ(r.lossText().view(), "0");
  EXPECT_EQ(r.dtText().view(), "0");
}

TEST_F(WallLossTest, NormalRoof) {
  // Type 0 is not a false ceiling, so the roof goes through the general formula, where its factor
  // is 1: 100 * 0.2 * 60 = 1200.
  const WallResult r = eval(row(kRoof, 1, 0, 100, 0.2, 10));
  EXPECT_EQ(r.Ngjedar(), "معمولي");
  EXPECT_FALSE(r.voidTemp);
  EXPECT_DOUBLE_EQ(r.loss, 100 * 0.2 * 60);
}

TEST_F(WallLossTest, FloorOnTheGround) {
  // The U-value of 0.5 is there to be ignored: this formula does not read Z_1, and the line shows
  // none.
  WallRow& f = row(kFloor, 0, -1, 200, 0.5);
  f.Masa2 = 60;  // exposed perimeter
  const WallResult r = eval(f);
  // 0.6 * 60 * (70 - 20) + 0.05 * 200 * (70 - 55) = 1800 + 150
  EXPECT_DOUBLE_EQ(r.loss, 1950);
  EXPECT_EQ(r.uText().view(), "");
  EXPECT_EQ(r.areaText().view(), "200");
  EXPECT_EQ(r.Nnjedar(), "متصل به زمين");
  EXPECT_EQ(r.Ngjedar(), "");
}

TEST_F(WallLossTest, FloorOffTheGroundTakesNoOrientationFactor) {
  WallRow& f = row(kFloor, 1, -1, 200, 0.25, 40);
  // On a wall, this caption with state 1 and orientation 0 would give 1.1 and a loss of 1650; the
  // floor formula leaves the factor out and stays at 1500.
  f.Jedare = "ديوار";  // even a wall caption gets no factor on a floor
  f.Id_gjedar = 0;
  const WallResult r = eval(f);
  EXPECT_DOUBLE_EQ(r.loss, 200 * 0.25 * 30);
  EXPECT_EQ(r.uText().view(), "0.25");
}

TEST_F(WallLossTest, FloorOfUnknownStateUsesItsOwnSurface) {
  // Only state 0 selects the ground formula, so state 2 falls to the plain surface one and gives
  // 1600.
  const WallResult r = eval(row(kFloor, 2, -1, 100, 0.4, 30));
  EXPECT_DOUBLE_EQ(r.loss, 100 * 0.4 * 40);
  EXPECT_EQ(r.Nnjedar(), "");
  EXPECT_EQ(r.uText().view(), "0.4");
}

TEST_F(WallLossTest, InternalNorthWallWindowAndDoorGetFactorOne) {
  for (int kind : {kWall, kWindow, kDoor}) {
    // The wall needs state 0 to escape the north factor; the window and the door have state 1 and
    // still get 1.
    const WallResult r = eval(row(kind, kind == kWall ? 0 : 1, 0, 10, 1));
    EXPECT_EQ(r.ZaribJ, 1.0) << kind;
    EXPECT_DOUBLE_EQ(r.loss, 500) << kind;
  }
}

TEST_F(WallLossTest, ExternalWallsByOrientation) {
  struct Case {
    int code;
    double factor;
  };
  // Without rotation the expected losses are 525, 550, 500 and 550, in the order listed.
  for (auto [code, factor] : {Case{3, 1.05}, Case{2, 1.1}, Case{1, 1.0}, Case{0, 1.1}}) {
    const WallResult r = eval(row(kWall, 1, code, 10, 1));
    EXPECT_EQ(r.ZaribJ, factor) << code;
    EXPECT_DOUBLE_EQ(r.loss, 500 * factor) << code;
  }
}

}  // namespace
}  // namespace calc
