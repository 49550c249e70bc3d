// Page 4's logic: the entry rules by kind, state, floor state and roof type (boxes shown,
// fill-ins, U-value defaults of a new row, the temperature box's field), the U-value aid
// of F5, the chooser's starting choice, and the save check with its duplicate test.
#include "entry/wall_entry.h"

#include <gtest/gtest.h>

#include "common/number_parse.h"

namespace entry {
namespace {

const ProjectUValues kProject{0.31, 0.39, 1.23, 0.65, 0.45, 0.7, 0.17, 0.25};

// Follows the kind numbers 0 to 4 of the page's list, so the order must not change. The enum is
// unscoped so that its names convert to the int fields of WallChoices.
enum { Wall, Window, Door, Roof, Floor };

// A normal external roof starts with 0.17 in Z_1, while a false ceiling starts with 0.25 in Z_1
// and 0.17 in Z_2. A floor off the ground borrows the external roof value 0.17, and a floor on the
// ground gets none.
TEST(WallEntryRules, DefaultsOfANewRowByKindAndState) {
  const struct {
    const char* what;
    // Braced values run kind, state, floor state, orientation, roof type. The floor case {Floor,
    // 1, -1, 4, 1} must come out as {Floor, -1, 1, -1, -1}: choices that do not belong to the kind
    // are cleared and the floor state becomes 1.
    WallChoices in;
    WallChoices out;  // after the fill-ins
    // An empty optional means that the rules hand back no value to write, which is different from
    // writing 0.
    std::optional<double> z1, z2;
  } cases[] = {
      {"external wall", {Wall, 1, -1, 0, -1}, {Wall, 1, -1, 0, -1}, 0.31, {}},
      {"internal wall", {Wall, 0, -1, 0, -1}, {Wall, 0, -1, 0, -1}, 0.39, {}},
      {"wall, state never chosen", {Wall, -1, -1, -1, -1}, {Wall, 0, -1, -1, -1}, 0.39, {}},
      {"external window", {Window, 1, -1, 2, -1}, {Window, 1, -1, 2, -1}, 1.23, {}},
      {"internal window", {Window, 0, -1, 2, -1}, {Window, 0, -1, 2, -1}, 0.65, {}},
      {"external door", {Door, 1, -1, 3, -1}, {Door, 1, -1, 3, -1}, 0.45, {}},
      {"internal door", {Door, 0, -1, 3, -1}, {Door, 0, -1, 3, -1}, 0.7, {}},
      {"wall keeps no roof type", {Wall, 1, -1, 0, 1}, {Wall, 1, -1, 0, -1}, 0.31, {}},
      {"external roof, type not chosen", {Roof, 1, -1, -1, -1}, {Roof, 1, -1, -1, 0}, 0.17, {}},
      {"external false ceiling", {Roof, 1, -1, -1, 1}, {Roof, 1, -1, -1, 1}, 0.25, 0.17},
      {"internal roof", {Roof, 0, -1, -1, 1}, {Roof, 0, -1, -1, -1}, 0.25, {}},
      {"roof, state never chosen", {Roof, -1, -1, -1, -1}, {Roof, 0, -1, -1, -1}, 0.25, {}},
      {"floor, state never chosen", {Floor, 1, -1, 4, 1}, {Floor, -1, 1, -1, -1}, 0.17, {}},
      {"floor on the ground", {Floor, -1, 0, -1, -1}, {Floor, -1, 0, -1, -1}, {}, {}},
      {"no kind", {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {}, {}},
  };
  for (const auto& c : cases) {
    const WallLayout l = wallEntryRules(c.in, true, kProject);
    EXPECT_EQ(l.choices, c.out) << c.what;
    EXPECT_EQ(l.Z_1, c.z1) << c.what;
    EXPECT_EQ(l.Z_2, c.z2) << c.what;
    // The same choices go through again as an edited row, because the fill-ins must not depend on
    // newRecord; only the U-value defaults do.
    const WallLayout edited = wallEntryRules(c.in, false, kProject);
    EXPECT_EQ(edited.choices, c.out) << c.what;
    EXPECT_FALSE(edited.Z_1 || edited.Z_2) << c.what << ": an edited row keeps its U-values";
  }
}

// Checks visibility and enabling separately, since a list can stay on the page and yet be locked.
TEST(WallEntryRules, BoxesShownByKind) {
  const WallLayout wall = wallEntryRules({Wall, 1, -1, 0, -1}, true, kProject);
  EXPECT_TRUE(wall.stateShown && wall.stateEnabled && wall.orientationShown && wall.orientationEnabled);
  EXPECT_FALSE(wall.roofTypeShown || wall.floorStateShown || wall.falseCeilingShown || wall.perimeterShown);
  EXPECT_TRUE(wall.uValueShown);
  EXPECT_EQ(wall.label3, kOrientationLabel);

  const WallLayout falseCeiling = wallEntryRules({Roof, 1, -1, -1, 1}, true, kProject);
  EXPECT_TRUE(falseCeiling.roofTypeShown && falseCeiling.roofTypeEnabled && falseCeiling.falseCeilingShown);
  EXPECT_FALSE(falseCeiling.orientationShown || falseCeiling.perimeterShown || falseCeiling.floorStateShown);
  EXPECT_EQ(falseCeiling.label3, kRoofTypeLabel);

  // An internal roof keeps the roof type list visible but disabled, and the false-ceiling boxes
  // stay hidden.
  const WallLayout internalRoof = wallEntryRules({Roof, 0, -1, -1, -1}, true, kProject);
  EXPECT_TRUE(internalRoof.roofTypeShown);
  EXPECT_FALSE(internalRoof.roofTypeEnabled || internalRoof.falseCeilingShown);

  // On the ground the perimeter box takes the place of the U-value box, and the state list is both
  // hidden and disabled. Off the ground, below, the two boxes swap back.
  const WallLayout onTheGround = wallEntryRules({Floor, -1, 0, -1, -1}, true, kProject);
  EXPECT_TRUE(onTheGround.floorStateShown && onTheGround.perimeterShown);
  EXPECT_FALSE(onTheGround.uValueShown || onTheGround.stateShown || onTheGround.stateEnabled ||
               onTheGround.orientationShown || onTheGround.roofTypeShown);
  EXPECT_EQ(onTheGround.label3, "");

  const WallLayout offTheGround = wallEntryRules({Floor, -1, 1, -1, -1}, true, kProject);
  EXPECT_TRUE(offTheGround.uValueShown);
  EXPECT_FALSE(offTheGround.perimeterShown);
}

// A floor shows To_ even with state 0, so its state does not count here, whereas state 0 with no
// kind chosen still gives Ti_.
TEST(WallEntryRules, TemperatureBoxFieldIsDecidedBeforeTheStateIsFilledIn) {
  const struct {
    WallChoices in;
    TemperatureField field;
  } cases[] = {
      {{Wall, 1, -1, 0, -1}, TemperatureField::To_},   {{Wall, 0, -1, 0, -1}, TemperatureField::Ti_},
      {{Wall, -1, -1, -1, -1}, TemperatureField::To_},  // filled in as internal afterwards
      {{Roof, 0, -1, -1, -1}, TemperatureField::Ti_},  {{Floor, 0, 0, -1, -1}, TemperatureField::To_},
      {{-1, 0, -1, -1, -1}, TemperatureField::Ti_},
  };
  for (const auto& c : cases) EXPECT_EQ(wallEntryRules(c.in, true, kProject).temperature, c.field) << c.in.kind;
}

// Case 4 serves both the external false ceiling and the internal roof, so only the title tells
// those two apart. The choosers leave the case at 0 and the title empty, as does having no aid at
// all.
TEST(UValueAid, CalculatorCaseOrChooserByKind) {
  const struct {
    WallChoices in;
    UValueAid::Kind kind;
    int calculatorCase;
    const char* title;
  } cases[] = {
      {{Wall, 1, -1, 0, -1}, UValueAid::Calculator, 1, "ديوار خارجي"},
      {{Wall, 0, -1, 0, -1}, UValueAid::Calculator, 2, "ديوارداخلي"},
      {{Window, 1, -1, 0, -1}, UValueAid::WindowChooser, 0, ""},
      {{Door, 0, -1, 0, -1}, UValueAid::DoorChooser, 0, ""},
      {{Roof, 1, -1, -1, 1}, UValueAid::Calculator, 4, "(سقف خارجي (كاذب"},
      {{Roof, 1, -1, -1, 0}, UValueAid::Calculator, 3, "(سقف خارجي (معمولي"},
      {{Roof, 0, -1, -1, -1}, UValueAid::Calculator, 4, "سقف داخلي"},
      {{Floor, -1, 1, -1, -1}, UValueAid::Calculator, 5, "كف منفصل از زمين"},
      {{Floor, -1, 0, -1, -1}, UValueAid::None, 0, ""},
      {{-1, -1, -1, -1, -1}, UValueAid::None, 0, ""},
  };
  for (const auto& c : cases) {
    const UValueAid aid = uValueAid(c.in);
    EXPECT_EQ(aid.kind, c.kind) << c.title;
    EXPECT_EQ(aid.calculatorCase, c.calculatorCase) << c.title;
    EXPECT_EQ(aid.title, c.title);
  }
}

// Each list falls back to its own first code, 4 for doors and 1 for windows. When several types
// share a U-value the lowest code wins, as 0.45 does with code 5.
TEST(ChooserStartCode, TheTypeWhoseUValueTheBoxShows) {
  EXPECT_EQ(chooserStartCode(true, "1.2"), 8) << "all-metal door";
  EXPECT_EQ(chooserStartCode(true, "0.45"), 5) << "the two-inch wooden door comes before the corridor door";
  EXPECT_EQ(chooserStartCode(true, "0.5"), 4) << "none matches: the first";
  EXPECT_EQ(chooserStartCode(false, "0.36"), 3);
  EXPECT_EQ(chooserStartCode(false, "0.7"), 1) << "a door's value is not a window's";
}

// Runs the choices through the entry rules first, because checkWallSave() expects them as the
// lists show them afterwards. The second area and second U-value stay empty, and the cases below
// must still save with them so.
WallBoxes boxesOf(WallChoices choices) {
  WallBoxes b;
  b.choices = wallEntryRules(choices, true, kProject).choices;
  b.area = "120";
  b.secondArea = "";
  b.temperature = "11";
  b.roomTemperature = "72";
  b.uValue = "0.31";
  b.secondUValue = "";
  return b;
}

// One pair of codes serves every kind: a floor stores its floor state as the state, and a roof
// stores its roof type as the orientation. For {Roof, 1, -1, 2, 1} the leftover orientation 2 is
// dropped and 1 is written; an internal roof writes -1. A door without an orientation, or a row
// without a kind, is still accepted.
TEST(WallSave, CodesWrittenByKind) {
  const struct {
    WallChoices in;
    const char* caption;
    int state, orientation;
  } cases[] = {
      {{Wall, 1, -1, 3, -1}, "ديوار", 1, 3},  {{Window, 0, -1, 6, -1}, "پنجره", 0, 6},
      {{Door, 1, -1, -1, -1}, "درب", 1, -1},  {{Roof, 1, -1, 2, 1}, "سقف", 1, 1},
      {{Roof, 0, -1, 2, 1}, "سقف", 0, -1},    {{Floor, 1, 0, 2, -1}, "كف", 0, -1},
      {{Floor, -1, -1, -1, -1}, "كف", 1, -1}, {{-1, -1, -1, -1, -1}, "", -1, -1},
  };
  for (const auto& c : cases) {
    // No code is ever -9, so a lookup that was not called shows up as a mismatch. The default
    // WallEditStart is a new row, for which the lookup must be asked.
    int asked[3] = {-9, -9, -9};
    const WallSave save = checkWallSave(boxesOf(c.in), {}, [&](int k, int s, int o) {
      asked[0] = k, asked[1] = s, asked[2] = o;
      return false;
    });
    ASSERT_TRUE(save.ok());
    EXPECT_EQ(save.row.Id_jedar, c.in.kind) << c.caption;
    EXPECT_EQ(save.row.Jedare, c.caption);
    EXPECT_EQ(save.row.Id_njedar, c.state) << c.caption;
    EXPECT_EQ(save.row.Id_gjedar, c.orientation) << c.caption;
    // The lookup has to receive the very codes that go into the row; otherwise the duplicate test
    // would compare something other than what is stored.
    EXPECT_EQ(asked[0], c.in.kind);
    EXPECT_EQ(asked[1], c.state);
    EXPECT_EQ(asked[2], c.orientation);
  }
}

TEST(WallSave, TheTemperatureBoxGoesIntoTheOutsideTemperature) {
  WallBoxes b = boxesOf({Roof, 1, -1, -1, 1});
  b.temperature = "-2";
  b.roomTemperature = "70";
  b.secondArea = "200";
  b.uValue = "0.3";
  b.secondUValue = "0.5";
  const WallSave save = checkWallSave(b, {}, [](int, int, int) { return false; });
  EXPECT_EQ(save.row.To_, -2) << "the space's outdoor temperature, shown with its minus";
  EXPECT_EQ(save.row.Ti_, 70);
  EXPECT_EQ(save.row.Masa1, 120);
  EXPECT_EQ(save.row.Masa2, 200);
  EXPECT_EQ(save.row.Z_1, 0.3);
  EXPECT_EQ(save.row.Z_2, 0.5);
  // The second point makes the text no number. Saving then throws instead of returning a message,
  // so a caller has to handle both outcomes.
  b.area = "1.2.";
  EXPECT_THROW(checkWallSave(b, {}, [](int, int, int) { return false; }), common::ConversionError);
}

// The boxes hold kind 0, state 1, orientation 0 in every case and only the starting codes vary.
// One differing code is enough to ask again, while an unchanged edited row must not be reported as
// a duplicate of itself.
TEST(WallSave, DuplicateTestForNewRowsAndChangedCodes) {
  const struct {
    const char* what;
    WallEditStart start;
    bool asked;
  } cases[] = {
      {"new", {true, 0, 1, 0}, true},
      {"edited, same codes", {false, 0, 1, 0}, false},
      {"edited, other orientation", {false, 0, 1, 2}, true},
      {"edited, other state", {false, 0, 0, 0}, true},
      {"edited, other kind", {false, 1, 1, 0}, true},
  };
  for (const auto& c : cases) {
    bool asked = false;
    const WallSave save =
        checkWallSave(boxesOf({Wall, 1, -1, 0, -1}), c.start, [&](int, int, int) { return asked = true; });
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(save.message, c.asked ? kWallDuplicateMessage : "") << c.what;
  }
}

}  // namespace
}  // namespace entry
