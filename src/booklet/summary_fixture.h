// Small buildings the summary and check tests share, with their figures worked
// by hand. Every space is at 50 F inside and 20 F outside (a difference of 30),
// the hot water at 158 F, so the radiator correction factor is exactly 1 (the
// 50 F column, the 158 F row) and sections are the heat loss / output per
// section; the air factor is Ga 1 x 0.01805.
#pragma once

#include "calc/heat_load_run.h"

namespace booklet::test {

inline calc::WallRow wallRow(const calc::SpaceRow& s, int kind, int state, int side, double area, double u) {
  calc::WallRow w;
  w.Shproje = w.Shsk = s.Shproje;
  w.Tabage = s.Tabage;
  w.Shvahed = s.Shvahed;
  w.Codefaza = s.Codefaza;
  w.Jedare = std::string(calc::kKindCaptions[kind]);
  w.Id_jedar = kind;
  w.Id_njedar = state;
  w.Id_gjedar = side;
  w.Masa1 = area;
  w.Z_1 = u;
  w.Ti_ = 50;
  w.To_ = 20;
  return w;
}

inline calc::SpaceRow spaceRow(double floor, double unit, double code, const char* name, double area, double volume) {
  calc::SpaceRow s;
  s.Shproje = s.Shsk = 1;
  s.Tabage = floor;
  s.Shvahed = unit;
  s.Codefaza = code;
  s.Faza = name;
  s.Ertefa = area > 0 ? volume / area : 0;
  s.Ti_ = 50;
  s.To_ = 20;
  s.A_ = area;
  s.V_ = volume;
  s.Air_ = 1;
  s.E_Rad = 1;
  s.NRad = 0;  // "600*150"
  s.Rad1 = 100;
  s.Rad2 = 0.2;
  s.Rad3 = 50;
  s.Rad4 = 2;
  s.Rad5 = 0.3;
  return s;
}

// Ground floor, unit 1 (safety 10 %, height 5 %: loads are 1.155 x heat loss):
//   "اطاق", 100 sq.ft, 1000 cu.ft: north outside wall 100 x 0.5 x 30 x 1.1 = 1650,
//     north outside window 20 x 1 x 30 = 600, infiltration 30 x 1000 x 0.01805 = 541.5;
//     heat loss 2791.5, load 3224.1825, 27.915 -> 28 sections.
//   "آشپزخانه", 200 sq.ft, 1600 cu.ft: outside roof 200 x 0.2 x 30 = 1200, floor on the
//     ground (perimeter 40, ground 55 F) 0.6 x 40 x 30 + 0.05 x 200 x (50 - 55) = 670,
//     infiltration 866.4; heat loss 2736.4, load 3160.542, 27.364 -> 27 -> even 28.
// First floor, unit 1 (no factors):
//   "انبار", 50 sq.ft, 500 cu.ft, two unit heaters at 900 rpm: south outside door
//     21 x 0.5 x 30 = 315, infiltration 270.75; heat loss = load 585.75;
//     factor 1.061, each unit 311 Btu/h: row 1 "K-U20".
inline calc::ProjectInput twoFloorBuilding() {
  using namespace calc;
  ProjectInput in;
  in.project.SHPROJE = 1;
  in.project.Ga = 1;
  in.project.Tg = 55;
  in.project.TAG1 = 158;
  in.project.To1 = 20;
  SpaceRow room = spaceRow(0, 1, 1, "اطاق", 100, 1000);
  SpaceRow kitchen = spaceRow(0, 1, 2, "آشپزخانه", 200, 1600);
  SpaceRow store = spaceRow(1, 1, 3, "انبار", 50, 500);
  store.NMobadel = 1;
  store.Un1 = 2;
  store.DorFan = 1;
  WallRow ground = wallRow(kitchen, kFloor, 0, 0, 200, 0);
  ground.Masa2 = 40;
  in.floors = {
      {0,
       {{UnitRow{1, 1, 0, 1, 10, 5},
         {{room, {wallRow(room, kWall, 1, 0, 100, 0.5), wallRow(room, kWindow, 1, 0, 20, 1)}},
          {kitchen, {wallRow(kitchen, kRoof, 1, 0, 200, 0.2), ground}}}}}},
      {1, {{UnitRow{1, 1, 1, 1, 0, 0}, {{store, {wallRow(store, kDoor, 1, 1, 21, 0.5)}}}}}},
  };
  return in;
}

// One room that no check questions: ground floor, unit 1 (no factors), "اطاق",
// 100 sq.ft, 1000 cu.ft, a north outside wall of 100 sq.ft with a 20 sq.ft
// window in it; heat loss 1650 + 600 + 541.5 = 2791.5, 28 sections at 100 Btu/h
// a section, within a limit of 30.
inline calc::ProjectInput cleanRoom() {
  using namespace calc;
  ProjectInput in;
  in.project.SHPROJE = 1;
  in.project.Ga = 1;
  in.project.Tg = 55;
  in.project.TAG1 = 158;
  in.project.To1 = 20;
  SpaceRow room = spaceRow(0, 1, 1, "اطاق", 100, 1000);
  in.floors = {{0,
                {{UnitRow{1, 1, 0, 1, 0, 0},
                  {{room, {wallRow(room, kWall, 1, 0, 100, 0.5), wallRow(room, kWindow, 1, 0, 20, 1)}}}}}}};
  return in;
}

}  // namespace booklet::test
