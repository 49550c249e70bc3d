/*
 * Tests checkPoolSave against one complete set of box texts. Each refusal case starts from a fresh
 * copy of that set and spoils a single input, so the outcome can be traced to that input alone.
 * Small lookup functions stand in for the stored records and show both the answer given and
 * whether the lookup was asked at all.
 */
#include "pool/pool_save.h"

#include <gtest/gtest.h>

#include "common/number_parse.h"

namespace pool {
namespace {

// A complete record as an engineer types it (the demo pool's values).
PoolBoxes typed() {
  // Every check passes on these texts, and the values differ from box to box, so a value written
  // to the wrong field shows up in the whole-row test.
  PoolBoxes b;
  b.number = "7";
  b.name = "استخر سرپوشيده";
  b.date = "1403/05/01";
  b.city = "تبريز";
  b.SMPool = "1000";
  b.HajmPool = "60000";
  b.MojazColor = "1.5";
  b.Pmptasfye = "50";
  b.TiPool = "80";
  b.MojazZaj = "0.5";
  b.VaznShena = "150";
  b.TiMohit = "83";
  b.Tiwater1 = "55";
  b.Tiwater4 = "78";
  b.Tiwater2 = "180";
  b.Tiwater3 = "160";
  b.MGardesh = "6";
  b.NoPool = "48";
  b.ZET = "10";
  b.filter = "دياتمايت";
  b.filterIndex = 1;
  return b;
}

// Lets a new record through the duplicate check, leaving the other checks to decide the outcome.
bool noneTaken(int) { return false; }

TEST(PoolSave, CompleteRecordGivesTheWholeRow) {
  const PoolSave save = checkPoolSave(typed(), true, noneTaken);
  ASSERT_TRUE(save.ok()) << save.message;
  EXPECT_EQ(save.row.SHPROJE, 7);
  EXPECT_EQ(save.row.NAME, "استخر سرپوشيده");
  EXPECT_EQ(save.row.DATE1, "1403/05/01");
  EXPECT_EQ(save.row.Shahr, "تبريز");
  EXPECT_EQ(save.row.SMPool, 1000);
  EXPECT_EQ(save.row.HajmPool, 60000);
  EXPECT_DOUBLE_EQ(save.row.MojazColor, 1.5);
  EXPECT_DOUBLE_EQ(save.row.MojazZaj, 0.5);
  EXPECT_EQ(save.row.Pmptasfye, 50);
  EXPECT_EQ(save.row.TiPool, 80);
  EXPECT_EQ(save.row.TiMohit, 83);
  EXPECT_EQ(save.row.Tiwater1, 55);
  EXPECT_EQ(save.row.Tiwater2, 180);
  EXPECT_EQ(save.row.Tiwater3, 160);
  EXPECT_EQ(save.row.Tiwater4, 78);
  EXPECT_EQ(save.row.MGardesh, 6);
  EXPECT_EQ(save.row.NoPool, 48);
  EXPECT_EQ(save.row.VaznShena, 150);
  EXPECT_EQ(save.row.ZET, 10);
  EXPECT_EQ(save.row.NoFilter, 1);
}

TEST(PoolSave, MissingOrZeroValuesAreRefusedAsIncomplete) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(PoolBoxes&);
  };
  // Empty, blank and zero texts share one outcome, since an empty number box reads as 0; "00" and
  // "0.0" show that the value is tested and not the spelling.
  const Case cases[] = {
      {"number empty", [](PoolBoxes& b) { b.number = ""; }},
      {"number 0", [](PoolBoxes& b) { b.number = "00"; }},
      {"name blanks", [](PoolBoxes& b) { b.name = "   "; }},
      {"date empty", [](PoolBoxes& b) { b.date = ""; }},
      {"city empty", [](PoolBoxes& b) { b.city = ""; }},
      {"area empty", [](PoolBoxes& b) { b.SMPool = ""; }},
      {"volume 0", [](PoolBoxes& b) { b.HajmPool = "0"; }},
      {"chlorine 0.0", [](PoolBoxes& b) { b.MojazColor = "0.0"; }},
      {"alum empty", [](PoolBoxes& b) { b.MojazZaj = ""; }},
      {"0 F pool water", [](PoolBoxes& b) { b.TiPool = "0"; }},
      {"hot water out empty", [](PoolBoxes& b) { b.Tiwater3 = " "; }},
      {"turnover 0", [](PoolBoxes& b) { b.MGardesh = "0"; }},
      {"warm-up empty", [](PoolBoxes& b) { b.NoPool = ""; }},
      {"safety factor empty", [](PoolBoxes& b) { b.ZET = ""; }},
      {"no filter",
       [](PoolBoxes& b) {
         // The filter text and index are cleared together, as when nothing is chosen.
         b.filter = "";
         b.filterIndex = -1;
       }},
  };
  for (const Case& c : cases) {
    PoolBoxes boxes = typed();
    c.change(boxes);
    bool asked = false;
    // The assignment notes the call and also answers "taken", so a lookup made too early is caught
    // by the flag.
    const PoolSave save = checkPoolSave(boxes, true, [&](int) { return asked = true; });
    EXPECT_EQ(save.message, kIncompleteMessage) << c.what;
    EXPECT_FALSE(asked) << c.what << ": the duplicate test runs only after every check";
  }
}

TEST(PoolSave, TextsThatAreNotWholeOrPositiveNumbersStopWithAConversionError) {
  struct Case {
    const char* what;
    void (*change)(PoolBoxes&);
  };
  // The minus cases fail because "0" is put in front: "-5" becomes "0-5", which is no number.
  // "12.5" fails only because the area is a whole-number box.
  const Case cases[] = {
      {"decimal area", [](PoolBoxes& b) { b.SMPool = "12.5"; }},
      {"negative temperature", [](PoolBoxes& b) { b.TiMohit = "-5"; }},
      {"letter", [](PoolBoxes& b) { b.ZET = "1o"; }},
      {"negative ppm", [](PoolBoxes& b) { b.MojazColor = "-0.5"; }},
  };
  for (const Case& c : cases) {
    PoolBoxes boxes = typed();
    c.change(boxes);
    EXPECT_THROW(checkPoolSave(boxes, true, noneTaken), common::ConversionError) << c.what;
  }
}

TEST(PoolSave, DuplicateNumberRefusedOnlyForANewRecord) {
  // Only 7, the number in typed(), is taken. The same texts are refused as new and accepted as
  // edited, and " 8 " passes because it is trimmed to 8 before the lookup.
  const auto taken = [](int number) { return number == 7; };
  EXPECT_EQ(checkPoolSave(typed(), true, taken).message, kDuplicateRecordMessage);
  const PoolSave edited = checkPoolSave(typed(), false, taken);
  EXPECT_TRUE(edited.ok()) << edited.message;
  PoolBoxes other = typed();
  other.number = " 8 ";
  EXPECT_TRUE(checkPoolSave(other, true, taken).ok());
}

}  // namespace
}  // namespace pool
