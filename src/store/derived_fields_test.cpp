/*
 * Checks the display rules of unit and wall rows on values built in memory, so no table or cursor
 * takes part. Each table pairs an input with the literal result expected, and the loops use
 * non-fatal expectations so that one wrong row does not hide the next. Wall rows go through
 * wallRow into wallDisplay, and all four display fields are compared for each row.
 */
#include "store/derived_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace store {
namespace {

struct FloorCase {
  double tabage;
  const char* name;
};

// Halves go to the even neighbour before the name is chosen: 1.5 and 2.5 both show floor 2, and
// 50.5 still shows floor 50. Outside the named floors the value is printed as given, so -5.5 stays
// "-5.5" and does not become "-6".
TEST(NameT, FloorNamesAndNumbersOutsideTheTable) {
  const FloorCase cases[] = {
      {0, "همكف"},    {-5, "منهاي پنج"}, {50, "پنجاهم"},         {51, "51"},
      {-6, "-6"},     {1, "اول"},        {-1, "منهاي يك"},       {0.5, "همكف"},
      {1.5, "دوم"},   {2.5, "دوم"},      {49.5, "پنجاهم"},       {50.5, "پنجاهم"},
      {-5.5, "-5.5"}, {30, "سيم"},       {21, "بيست\u200Cويكم"}, {49, "چهل\u200Cونهم"},
  };
  for (const FloorCase& c : cases) EXPECT_EQ(NameT(c.tabage), c.name) << c.tabage;
}

// The stored fields a wall row's display reads, in a short form for the table below.
calc::WallRow wallRow(const std::string& jedare, double kind, int state, int code, double masa1, double masa2,
                      double z1, double z2) {
  // Sets just the eight fields wallDisplay reads; a display rule that reads another field needs it
  // added here.
  calc::WallRow r;
  r.Jedare = jedare;
  r.Id_jedar = kind;
  r.Id_njedar = state;
  r.Id_gjedar = code;
  r.Masa1 = masa1;
  r.Masa2 = masa2;
  r.Z_1 = z1;
  r.Z_2 = z2;
  return r;
}

struct WallCase {
  const char* what;
  calc::WallRow in;
  const char* Nnjedar;
  const char* Ngjedar;
  // nullopt expects a blank area, which is different from an expected area of 0.
  std::optional<std::int32_t> Mmasa;
  double Z_z;
};

TEST(WallDisplay, RulesOfTheWallGrid) {
  const std::string roof = "سقف";
  // Differs from the roof caption by one blank. With kind 3 and code 1 it must still show Masa1
  // (200), where a test on the kind code would give Masa2 (150).
  const std::string roofBlank = "سقف ";
  const std::string wall = "ديوار";
  const std::string floor = "كف";
  const std::string window = "پنجره";
  const WallCase cases[] = {
      {"external north wall", wallRow(wall, 0, 1, 0, 120.4, 9, 0.3, 0.9), "خارجي", "شمالي", 120, 0.3},
      {"internal wall", wallRow(wall, 0, 0, 7, 10, 0, 0.5, 0), "داخلي", "جنوب غربي", 10, 0.5},
      {"wall state 2 has no state name", wallRow(wall, 0, 2, 3, 10, 0, 0.5, 0), "", "غربي", 10, 0.5},
      {"orientation without a name", wallRow(window, 1, 1, 8, 10, 0, 0.5, 0), "خارجي", "", 10, 0.5},
      {"no orientation chosen", wallRow(window, 1, 1, -1, 10, 0, 0.5, 0), "خارجي", "", 10, 0.5},
      {"floor off the ground", wallRow(floor, 4, 1, 0, 300, 0, 0.2, 0), "منفصل از زمين", "شمالي", 300, 0.2},
      {"floor on the ground", wallRow(floor, 4, 0, 0, 300, 60, 0, 0), "متصل به زمين", "شمالي", 300, 0},
      {"floor with state 2", wallRow(floor, 4, 2, 0, 300, 0, 0, 0), "", "شمالي", 300, 0},
      {"normal roof", wallRow(roof, 3, 1, 0, 200, 150, 0.3, 0.5), "خارجي", "معمولي", 200, 0.3},
      {"false ceiling", wallRow(roof, 3, 1, 1, 200, 150.5, 0.3, 0.5), "خارجي", "كاذب", 150, 0.5},
      {"roof type 2", wallRow(roof, 3, 1, 2, 200, 150, 0.3, 0.5), "خارجي", "", 200, 0.3},
      {"caption with a trailing blank is a wall", wallRow(roofBlank, 3, 1, 1, 200, 150, 0.3, 0.5), "خارجي", "جنوبي",
       200, 0.3},
      {"kind 3 with a wall caption is not a roof", wallRow(wall, 3, 1, 1, 200, 150, 0.3, 0.5), "خارجي", "جنوبي", 200,
       0.3},
      {"half rounds down to even", wallRow(wall, 0, 1, 0, 12.5, 0, 1, 0), "خارجي", "شمالي", 12, 1},
      {"half rounds up to even", wallRow(wall, 0, 1, 0, 13.5, 0, 1, 0), "خارجي", "شمالي", 14, 1},
      {"negative half", wallRow(wall, 0, 1, 0, -2.5, 0, 1, 0), "خارجي", "شمالي", -2, 1},
      {"area beyond 32 bits", wallRow(wall, 0, 1, 0, 3e9, 0, 1, 0), "خارجي", "شمالي", std::nullopt, 1},
      {"empty row", wallRow("", 0, 0, 0, 0, 0, 0, 0), "داخلي", "شمالي", 0, 0},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    WallDisplay d = wallDisplay(c.in);
    EXPECT_EQ(d.Nnjedar, c.Nnjedar);
    EXPECT_EQ(d.Ngjedar, c.Ngjedar);
    EXPECT_EQ(d.Mmasa, c.Mmasa);
    // Exact equality holds because the U-value is copied, with no arithmetic on it.
    EXPECT_EQ(d.Z_z, c.Z_z);
  }
}

// NaN compares false against both 32-bit limits, so only the finiteness test keeps it from an
// undefined integer conversion.
TEST(WallDisplay, NotANumberAreaShowsNothing) {
  WallDisplay d = wallDisplay(wallRow("ديوار", 0, 1, 0, std::nan(""), 0, 1, 0));
  EXPECT_FALSE(d.Mmasa.has_value());
}

}  // namespace
}  // namespace store
