// The save checks of page 1 as a table: each row changes one box of a project that
// would otherwise be saved, and names the message that stops the save (or none).
#include "entry/project_save.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/number_parse.h"

namespace entry {
namespace {

// A project that passes every check, so a test that changes one box knows that box decided the
// outcome. altitudeShown is just the text on show: the altitude written to the row comes from the
// city lookup, as the tests that swap the lookup rely on.
ProjectBoxes validBoxes() {
  ProjectBoxes b;
  b.number = "7";
  b.name = "مجتمع";
  b.date = "1403/01/01";
  b.city = "تبريز";
  b.indoorTemp = "72";
  b.safetyFactor = "10";
  // Filled by position, while the tests reach single boxes through index names such as VAL_K and
  // Sakf_D, so the order here has to follow those names.
  b.uValues = {"0.3", "0.39", "1.23", "0.65", "0.45", "0.7", "0.17", "0.25"};
  b.altitudeShown = "4465";
  b.outdoorShown = "11";
  b.waterTemp = "180";
  b.waterDiff = "20";
  return b;
}

// Cities: Tabriz at 4465.4 ft and 11 F, Bandar at sea level and 45 F. Project 3 exists.
ProjectSaveLookups lookups(std::vector<int>* asked = nullptr) {
  ProjectSaveLookups l;
  // The return type is spelled out because the branches return two different types, a CityClimate
  // and nullopt, which a lambda can't deduce on its own.
  l.city = [](const std::string& name) -> std::optional<CityClimate> {
    if (name == "تبريز") return CityClimate{4465.4, 11};
    if (name == "بندر") return CityClimate{0, 50};
    if (name == "سرد") return CityClimate{1500, -5};
    return std::nullopt;
  };
  l.numberTaken = [asked](int number) {
    if (asked) asked->push_back(number);
    return number == 3;
  };
  return l;
}

// One row of the table: change is applied to a fresh copy of the valid boxes, then the result is
// compared with message.
struct Case {
  const char* what;
  std::function<void(ProjectBoxes&)> change;
  ProjectSaveEdit edit;
  const char* message;  // nullptr: saved
};

// The second value is the number the project had when the edit began; the duplicate test of an
// edit compares against it.
const ProjectSaveEdit kNew{true, 0};
const ProjectSaveEdit kEditOf3{false, 3};

// The rows pin both ends of each range as inclusive: indoor temperature 50 to 110, safety factor 0
// to 100, U-values 0 to 2. A value just outside, such as 49 or 2.01, gives the message. The later
// rows break two boxes at once to pin the order of the checks.
TEST(ProjectSaveTest, FirstFailingCheckGivesItsMessage) {
  const Case cases[] = {
      {"valid", [](ProjectBoxes&) {}, kNew, nullptr},
      {"Ti1 50", [](ProjectBoxes& b) { b.indoorTemp = "50"; }, kNew, nullptr},
      {"Ti1 110", [](ProjectBoxes& b) { b.indoorTemp = "110"; }, kNew, nullptr},
      {"Ti1 49", [](ProjectBoxes& b) { b.indoorTemp = "49"; }, kNew, kIndoorTempMessage},
      {"Ti1 111", [](ProjectBoxes& b) { b.indoorTemp = "111"; }, kNew, kIndoorTempMessage},
      {"Ti1 filled in with 0", [](ProjectBoxes& b) { b.indoorTemp = "0"; }, kNew, kIndoorTempMessage},
      {"Sf 0", [](ProjectBoxes& b) { b.safetyFactor = "0"; }, kNew, nullptr},
      {"Sf 100", [](ProjectBoxes& b) { b.safetyFactor = "100"; }, kNew, nullptr},
      {"Sf 101", [](ProjectBoxes& b) { b.safetyFactor = "101"; }, kNew, kSafetyFactorMessage},
      {"U 0", [](ProjectBoxes& b) { b.uValues[VAL_K] = "0"; }, kNew, nullptr},
      {"U 2", [](ProjectBoxes& b) { b.uValues[Sakf_D] = "2"; }, kNew, nullptr},
      {"U 2.01 last box", [](ProjectBoxes& b) { b.uValues[Sakf_D] = "2.01"; }, kNew, kUValueMessage},
      {"U 2.01 window", [](ProjectBoxes& b) { b.uValues[Win_D] = "2.01"; }, kNew, kUValueMessage},
      {"unknown city", [](ProjectBoxes& b) { b.city = "0"; }, kNew, kCityMessage},
      {"number 0", [](ProjectBoxes& b) { b.number = "0"; }, kNew, kProjectNumberMessage},
      {"number 0 when editing an empty list", [](ProjectBoxes& b) { b.number = "0"; }, ProjectSaveEdit{false, 0},
       kProjectNumberMessage},
      {"duplicate new project", [](ProjectBoxes& b) { b.number = "3"; }, kNew, kDuplicateMessage},
      {"edited project keeps its number", [](ProjectBoxes& b) { b.number = "3"; }, kEditOf3, nullptr},
      {"edited project moved onto another", [](ProjectBoxes& b) { b.number = "3"; }, ProjectSaveEdit{false, 5},
       kDuplicateMessage},
      // Earlier checks win over later ones.
      {"Ti1 before Sf",
       [](ProjectBoxes& b) {
         // Both boxes are out of range, so only the order of the checks decides which message
         // comes back.
         b.indoorTemp = "20";
         b.safetyFactor = "500";
       },
       kNew, kIndoorTempMessage},
      {"U-values before the city",
       [](ProjectBoxes& b) {
         b.uValues[DOR_K] = "3";
         b.city = "x";
       },
       kNew, kUValueMessage},
      {"city before the number",
       [](ProjectBoxes& b) {
         b.city = "x";
         b.number = "0";
       },
       kNew, kCityMessage},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so one row's change can't leak into the next.
    ProjectBoxes b = validBoxes();
    c.change(b);
    const ProjectSave save = checkProjectSave(b, c.edit, lookups());
    // The null that marks a saved row becomes an empty text here, because a null pointer can't be
    // compared as a string.
    EXPECT_EQ(save.message, c.message ? c.message : "") << c.what;
    EXPECT_EQ(save.ok(), c.message == nullptr) << c.what;
  }
}

// An edit that keeps number 3 must pass without asking whether 3 is taken, since the project would
// find itself. A new project with the same number must ask.
TEST(ProjectSaveTest, DuplicateTestRunsOnlyForNewOrChangedNumbers) {
  std::vector<int> asked;
  ProjectBoxes b = validBoxes();
  b.number = "3";
  checkProjectSave(b, kEditOf3, lookups(&asked));
  EXPECT_TRUE(asked.empty());
  checkProjectSave(b, kNew, lookups(&asked));
  // The vector was still empty after the first call, so this also proves that the second save
  // asked exactly once.
  EXPECT_EQ(asked, std::vector<int>{3});
}

// Follows the values worked out from the city through three climates, reusing the same boxes; what
// an earlier step changed, such as the emptied water temperature, stays changed in the later ones.
TEST(ProjectSaveTest, PassingSaveCarriesTheDerivedValues) {
  ProjectBoxes b = validBoxes();
  // The leading zero must not matter: the row gets the number 12.
  b.number = "012";
  ProjectSave save = checkProjectSave(b, kNew, lookups());
  ASSERT_TRUE(save.ok());
  EXPECT_EQ(save.row.SHPROJE, 12);
  EXPECT_EQ(save.row.Hi, 4465) << "the city's altitude rounded to a whole number";
  EXPECT_EQ(save.row.To1, 11);
  // Half the outdoor temperature on top of 55, here 60.5. Dividing by 2.0 keeps the half that
  // integer division would drop.
  EXPECT_DOUBLE_EQ(save.row.Tg, 55 + 11 / 2.0);
  EXPECT_EQ(save.row.TAG1, 180);
  EXPECT_EQ(save.row.EDMr, 20);

  b.city = "سرد";  // 1500 ft, -5 F: density between the 1000 and 2000 ft rows, 12 F column
  b.waterTemp = "";
  save = checkProjectSave(b, kNew, lookups());
  ASSERT_TRUE(save.ok());
  // 1500 ft is halfway between the two rows, so the density is the mean of their values.
  EXPECT_DOUBLE_EQ(save.row.Ga, 1.065);
  EXPECT_DOUBLE_EQ(save.row.Tg, 52.5);
  EXPECT_EQ(save.row.TAG1, 0) << "an empty water temperature reads as 0";

  b.city = "بندر";
  save = checkProjectSave(b, kNew, lookups());
  EXPECT_DOUBLE_EQ(save.row.Ga, 1.01) << "sea level at 50 F";
}

// Separates fields kept as text from fields turned into numbers: "015" stays "015" in Sf, while
// ".7" becomes 0.7.
TEST(ProjectSaveTest, PassingSaveGivesTheWholeRowReadFromTheTypedTexts) {
  ProjectBoxes b = validBoxes();
  b.safetyFactor = "015";
  b.uValues[DOR_D] = ".7";
  const ProjectSave save = checkProjectSave(b, kNew, lookups());
  ASSERT_TRUE(save.ok());
  const ProjectRow& row = save.row;
  EXPECT_EQ(row.SHPROJE, 7);
  EXPECT_EQ(row.NAME, "مجتمع");
  EXPECT_EQ(row.DATE1, "1403/01/01");
  EXPECT_EQ(row.SHAHR, "تبريز");
  EXPECT_EQ(row.Ti1, 72);
  EXPECT_EQ(row.Sf, "015") << "an A field keeps the text as typed";
  // The same values as in validBoxes, because ".7" replaces "0.7" in its own slot. Exact
  // comparison works as both sides come from the same short decimals.
  const std::array<double, kUValueBoxes> u = {0.3, 0.39, 1.23, 0.65, 0.45, 0.7, 0.17, 0.25};
  EXPECT_EQ(row.uValues, u) << "\".7\" read with the \"0\" in front";
  EXPECT_EQ(save.shown.safetyFactor, "015");
}

// An empty box that is filled in must show the same "0" that the row is written with. The water
// boxes differ: they stay empty on show and still give 0 in the row.
TEST(ProjectSaveTest, FillInsAreShownAndWrittenAlike) {
  ProjectBoxes b = validBoxes();
  b.date = "";
  b.uValues[VAL_K] = "";
  b.waterDiff = "";
  const ProjectSave save = checkProjectSave(b, kNew, lookups());
  ASSERT_TRUE(save.ok());
  EXPECT_EQ(save.shown.date, "0");
  EXPECT_EQ(save.row.DATE1, "0");
  EXPECT_EQ(save.shown.uValues[VAL_K], "0");
  EXPECT_EQ(save.row.uValues[VAL_K], 0);
  EXPECT_EQ(save.shown.waterDiff, "") << "the water temperatures are not filled in";
  EXPECT_EQ(save.row.EDMr, 0);
  // A refused save still shows its fill-ins.
  b.indoorTemp = "";
  // The emptied indoor temperature is filled in as "0", which lies below 50, so the save is
  // refused; the caller still gets the filled-in texts to show.
  const ProjectSave refused = checkProjectSave(b, kNew, lookups());
  EXPECT_EQ(refused.message, kIndoorTempMessage);
  EXPECT_EQ(refused.shown.indoorTemp, "0");
}

// 2500.5 goes down to 2500 and 2501.5 up to 2502. Rounding halves up would fail the first case and
// cutting the decimals off would fail the second, so both are needed.
TEST(ProjectSaveTest, AltitudeHalvesGoToEven) {
  ProjectSaveLookups l = lookups();
  // Answers for whatever name it is given, so the city in the boxes can stay as it is.
  l.city = [](const std::string&) { return CityClimate{2500.5, 12}; };
  ProjectBoxes b = validBoxes();
  EXPECT_EQ(checkProjectSave(b, kNew, l).row.Hi, 2500);
  l.city = [](const std::string&) { return CityClimate{2501.5, 12}; };
  EXPECT_EQ(checkProjectSave(b, kNew, l).row.Hi, 2502);
}

// Bad text is reported by an exception and not by a message, so a caller has to handle both ways a
// save can end.
TEST(ProjectSaveTest, TextThatIsNotANumberEndsTheSaveWithTheConversionError) {
  ProjectBoxes b = validBoxes();
  b.uValues[VAL_D] = "1..2";
  try {
    checkProjectSave(b, kNew, lookups());
    ADD_FAILURE() << "1..2 was read as a number";
  } catch (const common::ConversionError& e) {
    // The quoted text has the "0" already in front, which shows that the conversion sees "01..2"
    // and not what was typed.
    EXPECT_STREQ(e.what(), "'01..2' is not a valid floating point value");
  }
  // A failing earlier check stops before the bad box is read.
  b.indoorTemp = "20";
  // The bad U-value is still in its box. Getting a message instead of an exception shows that
  // boxes are read check by check, not all up front.
  EXPECT_EQ(checkProjectSave(b, kNew, lookups()).message, kIndoorTempMessage);
}

// Calls the fill-in by itself on a fresh set of boxes with one U-value typed, which must survive.
TEST(ProjectSaveTest, FillInsPutZeroIntoTheEmptyBoxesOnly) {
  ProjectBoxes b;
  b.uValues[Win_K] = "1.23";
  fillInZeros(b);
  EXPECT_EQ(b.number, "0");
  EXPECT_EQ(b.date, "0");
  EXPECT_EQ(b.city, "0");
  EXPECT_EQ(b.indoorTemp, "0");
  EXPECT_EQ(b.safetyFactor, "0");
  EXPECT_EQ(b.uValues[Win_K], "1.23");
  EXPECT_EQ(b.uValues[VAL_K], "0");
  EXPECT_EQ(b.uValues[Sakf_D], "0");
  EXPECT_EQ(b.altitudeShown, "0");
  EXPECT_EQ(b.outdoorShown, "0");
  EXPECT_EQ(b.waterTemp, "") << "water temperatures are not filled in";
  EXPECT_EQ(b.waterDiff, "");
  // The fill-ins make a fresh project stop at the indoor temperature.
  EXPECT_EQ(checkProjectSave(b, kNew, lookups()).message, kIndoorTempMessage);
}

}  // namespace
}  // namespace entry
