// The plant of a building, sized from the one heat-load result (calc::runProject), the
// pool calculation of the pool record served (pool::calculate) and the plant's inputs:
// the domestic hot-water load, the boiler with its allowance and catalogue size, the
// building and pool circulators, the closed diaphragm expansion tank and the main pipe
// of every floor's riser. Every formula, its source, units and range, and a worked
// example are in doc/plant-methods.md; the section numbers below are that page's.
//
// calculate() is pure and keeps full precision (texts round, plant_texts.h). Input it
// cannot size (no floors, a pool record of another city, pressures out of order, a zero
// temperature difference, ...) throws PlantError, whose what() is one English line and
// persian() the message the window shows. Any thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/heat_load_run.h"
#include "plant/plant_inputs.h"
#include "plant/plant_water.h"
#include "pool/pool_calculation.h"
#include "rows/pool_record.h"

namespace plant {

inline constexpr double kBtuhPerGpmF = 500;     // 8.33 lb/gal x 60 min/h x 1 Btu/lb°F, rounded as ASHRAE does
inline constexpr double kLbPerGallon = 8.33;    // water near 60 °F
inline constexpr double kAtmospherePsi = 14.7;  // sea level
inline constexpr double kReliefMargin = 0.9;    // highest working pressure = 90 % of the relief setting
inline constexpr double kDhwHotF = 140;         // the fixture table's hot water
inline constexpr double kDemandFactor = 0.30;   // apartments
inline constexpr double kStorageFactor = 1.25;  // apartments
inline constexpr double kLitresPerGallon = 3.785411784;
inline constexpr double kLowestWaterF = 32, kHighestWaterF = 250;

// gph of 140 °F water a fixture of an apartment house may draw.
inline constexpr double kGphLavatory = 2, kGphShower = 30, kGphBathtub = 20, kGphKitchenSink = 10, kGphDishwasher = 15,
                        kGphLaundry = 20;

class PlantError : public std::runtime_error {
 public:
  PlantError(const std::string& english, std::string persian)
      : std::runtime_error(english), persian_(std::move(persian)) {}
  const std::string& persian() const { return persian_; }

 private:
  std::string persian_;
};

struct FloorLoad {
  double Tabage = 0;
  std::string name;  // the floor's name
  double load = 0;   // Btu/h
};

// What the plant takes from the building's one calculation.
struct BuildingLoads {
  double SHPROJE = 0;
  std::string city;    // `SHAHR` of the project
  double supplyF = 0;  // `TAG1`, circulating water
  double load = 0;     // building total, Btu/h
  std::vector<FloorLoad> floors;
  double radiatorLitres = 0;  // water of every radiator the booklet sized
  double unitHeaters = 0;     // unit heaters the booklet chose
  double units = 0;           // units (dwellings) of the building
};
BuildingLoads buildingLoads(const calc::ProjectInput& input, const calc::ProjectResult& result,
                            const std::string& city);

// What the plant takes from the pool calculation of the record it serves.
struct PoolLoad {
  double record = 0;
  std::string name, city;
  double loadBtuh = 0;              // pool load with its safety factor
  double hotWaterGpm = 0;           // the exchanger's hot-water flow
  double supplyF = 0, returnF = 0;  // hot water into and out of the exchanger
};
PoolLoad poolLoad(const pool::PoolRecord& record, const pool::PoolResult& result);

struct DhwResult {
  bool typed = false;  // Q_AG given: the rest is 0
  double dwellings = 0;
  double perDwellingGph = 0;  // possible demand of one dwelling
  double possibleGph = 0;
  double probableGph = 0;  // x demand factor
  double storageGal = 0;   // x storage factor
  double load = 0;         // Btu/h
};

struct BoilerResult {
  double building = 0, pool = 0, dhw = 0, sum = 0;  // Btu/h
  double allowance = 0;                             // %
  double required = 0;                              // sum x (1 + allowance)
  double size = 0;                                  // the catalogue size chosen (the largest when none suffices)
  int count = 1;  // boilers of that size: more than 1 only past the catalogue's largest
};

struct CircuitResult {
  double load = 0;    // Btu/h
  double deltaT = 0;  // °F
  double gpm = 0;
  double runFt = 0;         // longest run
  double equivalentFt = 0;  // run x (1 + fittings)
  double headFt = 0;
};

struct TankResult {
  double radiatorGal = 0, unitHeaterGal = 0, pipingGal = 0, boilerGal = 0, systemGal = 0;
  double fillF = 0, supplyF = 0;
  double v1 = 0, v2 = 0;        // ft³/lb at fill and supply
  double pipeGrowth = 0;        // 3 alpha (t2 - t1)
  double expansion = 0;         // (v2/v1 - 1) - pipe growth
  double acceptanceGal = 0;     // system x expansion
  double p1 = 0, p2 = 0;        // psia
  double acceptanceFactor = 0;  // 1 - p1/p2
  double tankGal = 0;
};

struct PipeResult {
  double Tabage = 0;
  std::string name;  // floor name; empty for the building main
  double load = 0, gpm = 0;
  PipeChoice choice;
};

struct PlantResult {
  double meanWaterF = 0;  // properties of the pipes' water
  DhwResult dhw;
  BoilerResult boiler;
  CircuitResult building;
  std::optional<CircuitResult> pool;
  TankResult tank;
  PipeResult main;
  std::vector<PipeResult> risers;
};

// Throws PlantError when the pool record RECORD of POOL_CITY is not of the project's city
// (names compared as a person reads them: ي/ی, ك/ک, blanks and joiners alike).
void checkPoolCity(const std::string& projectCity, double record, const std::string& poolCity);

// Throws PlantError.
PlantResult calculate(const BuildingLoads& building, const std::optional<PoolLoad>& pool, const PlantInputs& inputs);

}  // namespace plant
