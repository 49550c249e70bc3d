// The title of the calculation booklet as data: what the title band prints,
// worked out from the project row, its city row and its four layer sets.
// Values the data leaves unset stay empty texts (a city that is not in the
// city table leaves humidity, altitude and design temperature blank, never
// another project's values). Pure; any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace booklet {

// `shahrg.db`: the climate of the project's city.
struct CityRow {
  double DarsadRotobat = 0;  // relative humidity, %
  double Ertefa = 0;         // altitude, ft
  double Dama_Kd = 0;        // outdoor design dry-bulb temperature, F
};

// What the booklet reads for its title: the project row (`Bank1.DB`) with the
// company, engineer and date as the booklet window holds them (typed, perhaps
// not saved), its city row when the city is in the table, and its `TypMas.DB`
// layer sets of cases 1 to 4 (the texts of `Typ1` to `Typ28`; empty when the
// case has no row).
struct BookletTitleInput {
  double SHPROJE = 0;
  std::string NAME, SHAHR, CoN, EngN, DATE1;
  double W_K = 0, W_D = 0, D_K = 0, D_D = 0;
  double Win_K = 0, Win_D = 0, DOR_K = 0, DOR_D = 0, VAL_K = 0, VAL_D = 0, Sakf_K = 0, Sakf_D = 0;
  std::optional<CityRow> city;
  std::array<std::vector<std::string>, 4> layers;  // cases 1 outside wall, 2 inside wall, 3 outside roof, 4 inside roof
};

// The eight captioned lines of the title, in print order.
enum TitleLine {
  kOutsideWall,
  kInsideWall,
  kOutsideRoof,
  kInsideRoof,
  kOutsideWindow,
  kInsideWindow,
  kOutsideDoor,
  kInsideDoor
};
extern const char* const kTitleLineCaptions[8];

struct BookletTitle {
  std::string company, engineer, date;
  std::string projectNumber, projectName, city;
  std::string humidity, altitude, designTemperature;  // empty when the city is missing
  std::string floorCountWords;
  std::array<std::string, 8> lines;
  std::string rotationLine;  // empty without rotation
};

BookletTitle makeBookletTitle(const BookletTitleInput& input, int floorCount, int rotationDegrees);

}  // namespace booklet
