// Input rows of the heat-load calculation: plain copies of the fields it reads
// from the project, unit, space and wall tables, named as the tables name them.
// The caller (the booklet, the command line, a test) fills them from wherever
// the rows come from; an empty field is passed as 0 (or an empty text), the way
// the data layer reads it as a number.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace calc {

// The U-value fields of `Bank1.DB` (walls, windows, doors, roofs; each outside and
// inside), in the order page 1 shows and checks them.
inline constexpr int kProjectUValues = 8;
inline constexpr std::array<const char*, kProjectUValues> kProjectUValueFields = {"VAL_K", "VAL_D", "Win_K",  "Win_D",
                                                                                  "DOR_K", "DOR_D", "Sakf_K", "Sakf_D"};

// `Bank1.DB`: the project, every field page 1 edits. (The window and door type codes
// W_K, W_D, D_K, D_D are written by the type choosers as a type is chosen.)
struct ProjectRow {
  double SHPROJE = 0;
  std::string NAME;
  std::string DATE1;
  std::string SHAHR;
  std::array<double, kProjectUValues> uValues{};  // kProjectUValueFields, in that order
  double Ti1 = 0;                                 // indoor design temperature, F
  std::string Sf;                                 // safety factor: an A field holding the text as typed
  double Hi = 0;                                  // altitude, ft: the city's, rounded to a whole number
  double To1 = 0;                                 // outdoor design temperature, F
  double Ga = 0;                                  // air density factor
  double Tg = 0;                                  // ground temperature, F
  double TAG1 = 0;                                // circulating hot-water temperature, F
  double EDMr = 0;                                // its temperature drop, F
};

// `bankvh.DB`: a unit of a floor.
struct UnitRow {
  double Shproje = 0;
  double Shsk = 0;
  double Tabage = 0;
  double Shvahed = 0;
  double Sf = 0;        // safety factor, %
  double Z_ertefa = 0;  // height factor, %
};

// `bankfz.DB`: a space of a unit.
struct SpaceRow {
  double Shproje = 0;
  double Shsk = 0;
  double Tabage = 0;
  double Shvahed = 0;
  double Codefaza = 0;
  std::string Faza;   // name
  double Ertefa = 0;  // height, ft (printed in the booklet's space header)
  double Ti_ = 0;     // indoor design temperature, F
  double To_ = 0;     // outdoor temperature, F
  double A_ = 0;      // floor area, sq.ft
  double V_ = 0;      // volume, cu.ft
  double Air_ = 0;    // air changes per hour
  double V_varm = 0;  // heat given off by appliances, Btu/h
  int NMobadel = 0;   // emitter: 0 or less radiator, above 0 unit heater
  int E_Rad = 0;      // radiator flag: sections are sized only when above 0
  int NRad = 0;       // radiator model index 0..5, -1 for a model typed by hand
  std::string MRad;   // radiator model text
  double Rad1 = 0;    // output per section, Btu/h
  double Rad2 = 0;    // heating surface per section, sq.m
  double Rad3 = 0;    // thickness per section, mm
  double Rad4 = 0;    // weight per section, kg
  double Rad5 = 0;    // water content per section, litres
  double DorFan = 0;  // fan speed choice: 1 is 900 rpm, otherwise 1400 rpm
  double Un1 = 0;     // number of unit heaters
};

// `bankjd.DB`: a wall, window, door, roof or floor of a space.
struct WallRow {
  double Shproje = 0;
  double Shsk = 0;
  double Tabage = 0;
  double Shvahed = 0;
  double Codefaza = 0;  // `CodeFaza` in the table
  std::string Jedare;   // kind caption
  double Id_jedar = 0;  // kind 0..4
  int Id_njedar = 0;    // state
  int Id_gjedar = 0;    // orientation code, or roof type for a roof
  double Masa1 = 0;     // area, sq.ft
  double Masa2 = 0;     // false-ceiling area, or exposed perimeter (ft) of a floor on the ground
  double Ti_ = 0;       // room-side temperature of a false ceiling, F
  double To_ = 0;       // temperature on the other side, F
  double Z_1 = 0;       // U-value
  double Z_2 = 0;       // U-value of the false ceiling
};

// The building tree of one project, in booklet order: floors by ascending
// `Tabage`, units of a floor, spaces of a unit, walls of a space (by kind, state
// and orientation code). The reader that fills it (store::readProject, a test)
// decides the order; the run walks it as given and never reorders.
struct SpaceInput {
  SpaceRow row;
  std::vector<WallRow> walls;
};

struct UnitInput {
  UnitRow row;
  std::vector<SpaceInput> spaces;
};

struct FloorInput {
  double Tabage = 0;
  std::vector<UnitInput> units;
};

struct ProjectInput {
  ProjectRow project;
  std::vector<FloorInput> floors;
};

}  // namespace calc
