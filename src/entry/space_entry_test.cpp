// Page 3's logic: the radiator models, the volume (decimal heights, halves to even), the
// radiator flag, and the save check (duplicates by catalogue code, the row written).
#include "entry/space_entry.h"

#include <gtest/gtest.h>

#include "common/number_parse.h"

namespace entry {
namespace {

// Each listed name must lead back to its own position, and near misses, such as a listed name with
// a space after it, must give -1.
TEST(RadiatorModels, SixModelsInListOrderAndTypedNames) {
  const auto models = radiatorModels();
  ASSERT_EQ(models.size(), 6u);
  EXPECT_EQ(models[0].name, "600*150");
  EXPECT_EQ(models[5].name, "300*200");
  EXPECT_EQ(models[5].sectionTexts, (std::array<std::string_view, 5>{"315", "0.18", "45", "2.3", "0.206"}));
  EXPECT_EQ(models[3].sectionTexts[0], "516");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(radiatorModelIndex(models[i].name), i);
  for (const char* typed : {"", "600*250", "600*150 "}) EXPECT_EQ(radiatorModelIndex(typed), -1) << typed;
}

// The products ending in .5 show the rule: 94.5 goes down to 94, while 103.5 goes up to 104 and
// 85.5 up to 86. Others, such as 96.3, round the ordinary way.
TEST(SpaceVolume, HeightTimesAreaRoundedHalfToEven) {
  const struct {
    double height, area, volume;
  } cases[] = {
      {10, 12.5, 125}, {9, 10.5, 94}, {9, 10.7, 96}, {9, 11.5, 104},
      {9.5, 10, 95},   {9.5, 9, 86},  {8.5, 11, 94}, {0, 100, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(spaceVolume(c.height, c.area), c.volume) << c.height << " x " << c.area;
}

// Both conditions are needed, so each is broken in turn: a section without output, then an emitter
// other than item 0.
TEST(RadiatorFlag, OnlyRadiatorsWithASectionOutput) {
  EXPECT_EQ(radiatorFlag(0, 393), 1);
  EXPECT_EQ(radiatorFlag(0, 0), 0);
  EXPECT_EQ(radiatorFlag(1, 393), 0) << "unit heaters";
  EXPECT_EQ(radiatorFlag(-1, 393), 0) << "no emitter chosen";
}

// A space heated by radiators that saves without complaint; the tests change single boxes of it.
// The section texts are those of the listed model 300*200, and the empty units box is there to be
// read as 0.
SpaceBoxes validSpace() {
  SpaceBoxes b;
  b.name = "اتاق خواب";
  b.outdoorTemp = "-11";  // a cold city's outdoor temperature, shown with its minus
  b.indoorTemp = "70.6";
  b.area = "10.5";
  b.applianceHeat = "500";
  b.height = "9";
  b.airChanges = "1.5";
  b.emitter = 0;
  b.fanSpeed = -1;
  b.model = "300*200";
  b.section = {"315", "0.18", "45", "2.3", "0.206"};
  b.units = "";
  return b;
}

const store::UnitKeys kUnit{7, 7, 1, 2};

// The catalogue doesn't know the name, so the save must pass without asking whether the unit holds
// such a space; the second lookup throws if it is called after all.
TEST(SpaceSave, RowWithVolumeModelAndRadiatorFlag) {
  const SpaceSave save = checkSpaceSave(validSpace(), {}, kUnit,
                                        {[](const std::string&) { return std::nullopt; },
                                         [](double) -> bool { throw std::logic_error("a new name is no duplicate"); }});
  ASSERT_TRUE(save.ok());
  const store::SpaceRecord& r = save.row;
  EXPECT_EQ(r.unit, kUnit);
  EXPECT_EQ(r.Faza, "اتاق خواب");
  EXPECT_EQ(r.To_, -11);
  EXPECT_EQ(r.Ti_, 70.6);
  EXPECT_EQ(r.A_, 10.5);
  EXPECT_EQ(r.V_varm, 500);
  EXPECT_EQ(r.Ertefa, 9);
  EXPECT_EQ(r.Air_, 1.5);
  EXPECT_EQ(r.V_, 94) << "94.5 to the even neighbour";
  EXPECT_EQ(r.NMobadel, 0);
  EXPECT_EQ(r.NRad, 5);
  EXPECT_EQ(r.MRad, "300*200");
  EXPECT_EQ(r.Rad1, 315);
  EXPECT_EQ(r.Rad5, 0.206);
  EXPECT_EQ(r.DorFan, -1);
  EXPECT_EQ(r.Un1, 0);
  EXPECT_EQ(r.E_Rad, 1);
}

// The section boxes still hold the radiator's 315, so the flag of 0 can only come from the emitter
// choice. The second lookup is left empty, which is fine while the name has no code: calling an
// empty std::function would throw.
TEST(SpaceSave, UnitHeatersAndHandTypedModels) {
  SpaceBoxes b = validSpace();
  b.emitter = 1;
  b.fanSpeed = 1;
  b.units = "2";
  b.model = "ديگر";
  b.height = "9.5";
  const SpaceSave save = checkSpaceSave(b, {}, kUnit, {[](const std::string&) { return std::nullopt; }, {}});
  ASSERT_TRUE(save.ok());
  EXPECT_EQ(save.row.E_Rad, 0) << "unit heaters take no radiator sections";
  EXPECT_EQ(save.row.NRad, -1);
  EXPECT_EQ(save.row.MRad, "ديگر");
  EXPECT_EQ(save.row.DorFan, 1);
  EXPECT_EQ(save.row.Un1, 2);
  EXPECT_EQ(save.row.Ertefa, 9.5) << "the typed height is kept";
  EXPECT_EQ(save.row.V_, 100) << "9.5 x 10.5 = 99.75";
}

// The typed name is the same in every row; what varies is how the edit began, the code the
// catalogue gives and whether the unit holds that code. A taken code refuses the save only if the
// question is asked at all.
TEST(SpaceSave, DuplicateNamesInTheUnitAreRefused) {
  const struct {
    // Named in the output when a row fails.
    const char* what;
    SpaceEditStart start;
    std::optional<double> code;  // of the typed name in the catalogue
    bool taken;
    // Whether the unit must be asked. Rows with taken true and asked false prove that the answer
    // was not needed, because asking would have refused the save.
    bool asked;
  } cases[] = {
      {"new space, known name, taken", {true, "", 0}, 5, true, true},
      {"new space, known name, free in this unit", {true, "", 0}, 5, false, true},
      {"new space, name never saved", {true, "", 0}, std::nullopt, true, false},
      {"edited, name kept", {false, "اتاق خواب", 5}, 5, true, false},
      {"edited, renamed to a taken name", {false, "هال", 9}, 5, true, true},
      {"edited, renamed to a name of the same code", {false, "اتاق  خواب", 5}, 5, true, false},
  };
  for (const auto& c : cases) {
    bool asked = false;
    const SpaceSave save = checkSpaceSave(validSpace(), c.start, kUnit,
                                          {[&](const std::string&) { return c.code; },
                                           [&](double code) {
                                             // Reading the optional is sound here because the
                                             // check asks only after the catalogue gave a code.
                                             EXPECT_EQ(code, *c.code);
                                             asked = true;
                                             return c.taken;
                                           }});
    EXPECT_EQ(asked, c.asked) << c.what;
    // An empty message means the space may be saved.
    EXPECT_EQ(save.message, c.asked && c.taken ? kSpaceDuplicateMessage : "") << c.what;
  }
}

// The name is cut before the catalogue sees it, so the code looked up belongs to the name that is
// stored. The cut counts characters, not bytes: 20 Persian letters and spaces remain, and no
// letter is split.
TEST(SpaceSave, NamesAreCutToTheSpaceTableWidthBeforeTheLookup) {
  SpaceBoxes b = validSpace();
  b.name = "فضاي با نامي بسيار بلند براي جدول";  // 33 characters
  std::string looked;
  const SpaceSave save = checkSpaceSave(b, {}, kUnit,
                                        {[&](const std::string& n) {
                                           looked = n;
                                           return std::nullopt;
                                         },
                                         {}});
  EXPECT_EQ(looked, "فضاي با نامي بسيار ب");
  // Lookup and row must use the same cut name, or the row would carry a name other than the one
  // checked.
  EXPECT_EQ(save.row.Faza, looked);
}

// Spoils one box at a time, in three places: a field, the units and one of the section boxes. Each
// must end the save with the conversion error.
TEST(SpaceSave, ABoxThatIsNotANumberEndsTheSave) {
  // The plus turns each lambda into a plain function pointer; without it the three would have
  // different types and couldn't share one list.
  for (auto change : {+[](SpaceBoxes& b) { b.height = "9..5"; }, +[](SpaceBoxes& b) { b.units = "دو"; },
                      +[](SpaceBoxes& b) { b.section[2] = "4.5.1"; }}) {
    SpaceBoxes b = validSpace();
    change(b);
    EXPECT_THROW(checkSpaceSave(b, {}, kUnit, {[](const std::string&) { return std::nullopt; }, {}}),
                 common::ConversionError);
  }
}

}  // namespace
}  // namespace entry
