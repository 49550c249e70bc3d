/*
 * Runs a one-space building through the real calculation, writes it as CSV and compares a whole
 * data row cell by cell. The fixture supplies the input; the tests run it, write to a string
 * stream and split the text with lines(). The first row is counted but its column titles are not
 * compared.
 */
#include "booklet/room_schedule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace booklet {
using namespace calc;

namespace {

// Text after the last CRLF is dropped, so the row counts below also prove that the last row ends
// in a line break.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(text.substr(from, at - from));
  return out;
}

class RoomSchedule : public ::testing::Test {
 protected:
  RoomSchedule() {
    in.project.SHPROJE = 1;
    in.project.To1 = 20;
    in.project.Ga = 1;
    in.project.Tg = 55;
    in.project.TAG1 = 200;
    UnitRow u{1, 1, -1, 2, 0, 0};
    SpaceRow cold;
    cold.Shproje = cold.Shsk = 1;
    cold.Tabage = -1;
    cold.Shvahed = 2;
    cold.Codefaza = 5;
    cold.Faza = "انبار، \"سرد\"";  // a comma and quotes to quote
    cold.Ti_ = 60;
    // Outside is 10 F warmer than inside, which turns the losses negative and brings out the
    // leading minus: 10 x 1 x -10 x 1.1 = -110.
    cold.To_ = 70;
    cold.V_ = 1000;
    cold.Air_ = 1;
    cold.NMobadel = 1;
    cold.Un1 = 1;
    WallRow w;
    w.Jedare = "ديوار";
    w.Id_njedar = 1;
    w.Masa1 = 10;
    w.Z_1 = 1;
    w.To_ = 70;
    in.floors = {{-1, {{u, {{cold, {w}}}}}}};
  }
  ProjectInput in;
};

TEST_F(RoomSchedule, SpacesWithBomQuotingAndLeadingMinus) {
  const ProjectResult r = runProject(in);
  std::ostringstream out;
  writeSpacesCsv(out, r);
  const std::string text = out.str();
  // The mark sits in front of the first row, so the data row compared below is free of it.
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  const auto rows = lines(text);
  ASSERT_EQ(rows.size(), 2u);
  // Heat loss: the north wall 10 x 1 x (60 - 70) x 1.1 = -110, infiltration
  // -180.5: -290.5, printed "290-" (half to even), here -290. Fan choice 0: 1400 rpm.
  EXPECT_EQ(rows[1], "-1,منهاي يك,2,5,\"انبار، \"\"سرد\"\"\",60,70,1000,1,-180,-290,-290,يونيت هيتر,1,K-U20,1400")
      << rows[1];
}

TEST_F(RoomSchedule, OneRowPerWall) {
  const ProjectResult r = runProject(in);
  std::ostringstream out;
  writeWallsCsv(out, r);
  const auto rows = lines(out.str());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "-1,2,5,\"انبار، \"\"سرد\"\"\",ديوار,خارجي,شمالي,10,1,-10,1.1,-110") << rows[1];
}

}  // namespace
}  // namespace booklet
