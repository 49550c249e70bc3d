// The plant's inputs in the data folder and one plant run over a project.
//
// The inputs of a project are one row of Motorkhane.DB (kPlantTable, schema
// data/schema/Motorkhane.json), keyed by `Shproje`. A data folder made before the table
// existed has no such file: reading then gives plantDefaults(), and the first save
// makes the table (its files written in one commit of their own, as mkdata makes
// tables) before the row goes in; the row is written in one transaction.
//
// runPlant reads the building tree as the booklet does (store::readProject), runs the
// heat-load calculation once, and sizes the plant from that result, the pool record the
// inputs name (or POOL when given: 0 for none) and the inputs; the booklet, which has
// run the calculation already, reads the PlantSource with its tree and calls plantOf
// with its own result instead.
//
// Errors: PlantError (a pool record that is not there or that the pool calculation
// refuses, and every refusal of calculate()); store::ProjectNotFound; db::Error and
// pdx::Error pass through. Who: one thread.
#pragma once

#include <optional>
#include <string>

#include "calc/heat_load_run.h"
#include "plant/plant_calculation.h"
#include "plant/plant_inputs.h"

namespace store {
class TDM1;
class BookletCursors;
}  // namespace store

namespace plant {

inline constexpr const char* kPlantTable = "Motorkhane.DB";

// The stored inputs of PROJECT, or its defaults when it has no row (or the folder no
// table). Reads the project row for `EDMr`; store::ProjectNotFound without it.
PlantInputs readPlantInputs(store::TDM1& DM1, double project);

// Writes INPUTS as the row of its project (replacing the one there), making the table
// first when the folder lacks it.
void savePlantInputs(store::TDM1& DM1, const PlantInputs& inputs);

// The pool record RECORD through its calculation; none for 0. A record of another city
// than PROJECT_CITY is refused before its calculation.
std::optional<PoolLoad> readPoolLoad(store::TDM1& DM1, double record, const std::string& projectCity);

// What the plant reads besides the building tree: its inputs, the project's city and
// the pool record served (POOL replaces the kept choice when given; 0 serves none).
// Read it with the tree, inside the same db::ConsistentRead.
struct PlantSource {
  PlantInputs inputs;  // as used
  std::string city;
  std::optional<PoolLoad> pool;
};
PlantSource readPlantSource(store::TDM1& DM1, double project, std::optional<double> pool = std::nullopt);

// The plant from a result already run over INPUT (the booklet's own).
PlantResult plantOf(const PlantSource& source, const calc::ProjectInput& input, const calc::ProjectResult& result);

struct PlantRun {
  calc::ProjectInput input;
  calc::ProjectResult result;
  PlantInputs inputs;  // as used (the pool choice replaced when asked)
  std::optional<PoolLoad> pool;
  PlantResult plant;
};
// The whole run over PROJECT, read as one committed state.
void runPlant(store::TDM1& DM1, store::BookletCursors& cursors, double project, std::optional<double> pool,
              PlantRun& out);
// The same with INPUTS as typed (the window's, not yet saved) for the project they name.
void runPlantWith(store::TDM1& DM1, store::BookletCursors& cursors, const PlantInputs& inputs, PlantRun& out);

}  // namespace plant
