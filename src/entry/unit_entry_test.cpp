// Page 2's save check: the floor text with its minus at either end, the order of the
// checks and their bounds, the duplicate test and when it is skipped, the row written.
#include "entry/unit_entry.h"

#include <gtest/gtest.h>

#include "common/number_parse.h"

namespace entry {
namespace {

// Each case gives the typed text, the floor number and the text shown. "-" and "-0" leave nothing
// above 0 once the minus is gone, so both become a plain floor 0.
TEST(StrToIntmenha, FloorTextsWithTheMinusAtEitherEnd) {
  const struct {
    const char* typed;
    int floor;
    const char* shown;
  } cases[] = {
      {"", 0, "0"},   {"0", 0, "0"}, {"3", 3, "3"},       {"-2", -2, "2-"}, {"2-", -2, "2-"},
      {"-0", 0, "0"}, {"-", 0, "0"}, {"1-0", -10, "10-"}, {"51", 51, "51"}, {"-6", -6, "6-"},
  };
  for (const auto& c : cases) {
    const FloorNumber f = StrToIntmenha(c.typed);
    EXPECT_EQ(f.floor, c.floor) << c.typed;
    EXPECT_EQ(f.text, c.shown) << c.typed;
  }
  EXPECT_THROW(StrToIntmenha("-2-"), common::ConversionError) << "only one minus is taken away";
}

// A unit that passes each check: floor -2, unit 3, height 11, height factor 5, safety factor 10.
// The order is that of UnitBoxes' fields, so reordering the struct would change what the tests
// type.
UnitBoxes validUnit() { return {"2-", "3", "11", "5", "10"}; }

// Cases with two wrong boxes prove the order, since the expected message belongs to the check that
// comes first. The value 100 is accepted and 101 refused, which fixes the upper bound, and an
// empty factor counts as 0.
TEST(UnitSave, ChecksInOrderAndStopsAtTheFirstFailure) {
  const struct {
    const char* what;
    void (*change)(UnitBoxes&);
    const char* message;
  } cases[] = {
      {"unit number empty", [](UnitBoxes& b) { b.unitNumber = ""; }, kUnitNumberMessage},
      {"unit number 0", [](UnitBoxes& b) { b.unitNumber = "0"; }, kUnitNumberMessage},
      {"unit number before the factors",
       [](UnitBoxes& b) {
         b.unitNumber = "0";
         b.safetyFactor = "101";
       },
       kUnitNumberMessage},
      {"safety factor 101", [](UnitBoxes& b) { b.safetyFactor = "101"; }, kSafetyFactorMessage},
      {"safety factor before the height factor",
       [](UnitBoxes& b) {
         b.safetyFactor = "101";
         b.heightFactor = "101";
       },
       kSafetyFactorMessage},
      {"height factor 101", [](UnitBoxes& b) { b.heightFactor = "101"; }, kHeightFactorMessage},
      {"both factors 100",
       [](UnitBoxes& b) {
         b.heightFactor = "100";
         b.safetyFactor = "100";
       },
       ""},
      {"factors empty (0)",
       [](UnitBoxes& b) {
         b.heightFactor = "";
         b.safetyFactor = "";
       },
       ""},
  };
  for (const auto& c : cases) {
    UnitBoxes b = validUnit();
    c.change(b);
    int asked = 0;
    // The lookup counts its calls and answers that the unit is free. The default start is a new
    // unit, so a passing case must ask exactly once and a refused one not at all.
    const UnitSave save = checkUnitSave(b, {}, 7, [&](double, double) { return ++asked, false; });
    EXPECT_EQ(save.message, c.message) << c.what;
    EXPECT_EQ(asked, save.ok() ? 1 : 0) << c.what << ": the duplicate test comes last";
  }
}

TEST(UnitSave, ANumberBoxThatIsNotANumberEndsTheSave) {
  // The plus turns each lambda into a plain function pointer; without it the three would have
  // different types and could not share a list. "1-" fails because only the floor box accepts a
  // trailing minus, and "3.5" because a unit number must be whole.
  for (auto change : {+[](UnitBoxes& b) { b.safetyFactor = "1-"; }, +[](UnitBoxes& b) { b.height = "-"; },
                      +[](UnitBoxes& b) { b.unitNumber = "3.5"; }}) {
    UnitBoxes b = validUnit();
    change(b);
    EXPECT_THROW(checkUnitSave(b, {}, 7, [](double, double) { return false; }), common::ConversionError);
  }
}

// Project 7 stands in both of the first two keys, and the lookup must be asked with the parsed
// floor -2, not with the text "2-".
TEST(UnitSave, RowOfANewUnit) {
  double askedFloor = 0, askedUnit = 0;
  const UnitSave save = checkUnitSave(validUnit(), {}, 7, [&](double floor, double unit) {
    askedFloor = floor;
    askedUnit = unit;
    return false;
  });
  ASSERT_TRUE(save.ok());
  EXPECT_EQ(askedFloor, -2);
  EXPECT_EQ(askedUnit, 3);
  EXPECT_EQ(save.floorText, "2-");
  EXPECT_EQ(save.row.keys, (store::UnitKeys{7, 7, -2, 3})) << "the building number is the project number";
  EXPECT_EQ(save.row.Ertefa, 11);
  EXPECT_EQ(save.row.Z_ertefa, 5);
  EXPECT_EQ(save.row.Sf, 10);
}

// The second case types "-2" and "03" for stored floor -2 and unit 3: the texts differ, the
// numbers do not, so nothing is asked. Changing either key alone brings the lookup back.
TEST(UnitSave, DuplicateTestRunsForNewUnitsAndChangedKeysOnly) {
  const struct {
    const char* what;
    UnitEditStart start;
    const char* floor;
    const char* unit;
    bool asked;
  } cases[] = {
      {"new unit", {true, -2, 3}, "2-", "3", true},
      {"edited, keys kept", {false, -2, 3}, "-2", "03", false},
      {"edited, floor changed", {false, -1, 3}, "2-", "3", true},
      {"edited, number changed", {false, -2, 4}, "2-", "3", true},
  };
  for (const auto& c : cases) {
    UnitBoxes b = validUnit();
    b.floor = c.floor;
    b.unitNumber = c.unit;
    bool asked = false;
    // The assignment records the call and also answers true, so whenever the lookup is asked the
    // save must be refused as a duplicate.
    const UnitSave save = checkUnitSave(b, c.start, 7, [&](double, double) { return asked = true; });
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(save.message, c.asked ? kDuplicateMessage : "") << c.what;
    EXPECT_EQ(save.floorText, "2-") << c.what << ": the normalised floor is shown even when refused";
  }
}

}  // namespace
}  // namespace entry
