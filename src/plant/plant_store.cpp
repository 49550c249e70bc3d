/*
 * Loads and saves a project's plant inputs, and gathers what a plant run needs from the database
 * before handing it to the calculation. One table of field names and members drives both loading
 * and saving, so the two cannot drift apart. The run functions read the building tree, city and
 * pool record under one consistent read, then calculate on those values after it has ended. The
 * project lookups share the cursor DM1.Table1 and move it, so code that relies on its position
 * must find its record again.
 */
#include "plant/plant_store.h"

#include <optional>

#include "common/number_text.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "pool/pool_reader.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "store/table_sources.h"

namespace plant {

namespace {

// Every number field of the row, with its member.
struct NumberField {
  const char* name;
  double PlantInputs::*member;
};
// A number missing from this list is neither loaded nor saved. Three members are handled apart:
// Shproje is the key, Lole is an integer and Katalog is text.
constexpr NumberField kNumbers[] = {
    {"ShPool", &PlantInputs::ShPool},   {"Ezafe", &PlantInputs::Ezafe},     {"DT_Sakht", &PlantInputs::DT_Sakht},
    {"L_Sakht", &PlantInputs::L_Sakht}, {"L_Pool", &PlantInputs::L_Pool},   {"Estekak", &PlantInputs::Estekak},
    {"Ettesal", &PlantInputs::Ettesal}, {"P_Por", &PlantInputs::P_Por},     {"P_Ati", &PlantInputs::P_Ati},
    {"T_Sard", &PlantInputs::T_Sard},   {"V_Max", &PlantInputs::V_Max},     {"R_Max", &PlantInputs::R_Max},
    {"L_Lole", &PlantInputs::L_Lole},   {"W_Dig", &PlantInputs::W_Dig},     {"W_UH", &PlantInputs::W_UH},
    {"Q_AG", &PlantInputs::Q_AG},       {"N_Vahed", &PlantInputs::N_Vahed}, {"F_Dast", &PlantInputs::F_Dast},
    {"F_Dush", &PlantInputs::F_Dush},   {"F_Van", &PlantInputs::F_Van},     {"F_Ashpaz", &PlantInputs::F_Ashpaz},
    {"F_Zarf", &PlantInputs::F_Zarf},   {"F_Lebas", &PlantInputs::F_Lebas},
};

// Looks for the file without opening it and without regard to case. A database without an
// environment of its own means the real file system.
bool tableThere(db::Database& database) {
  pdx::Env& env = database.env() ? *database.env() : pdx::Env::real();
  return !pdx::findFileNoCase(env, database.directory(), kPlantTable).empty();
}

// Makes the empty table from its shipped schema: built in memory, then its files put
// into the folder in one commit, so a crash leaves either no table or a whole one.
void makePlantTable(db::Database& database) {
  const store::TableSource* source = store::findTableSource(store::dataFolderTables(), kPlantTable);
  if (!source) throw pdx::Error(pdx::ErrorKind::NotFound, std::string(kPlantTable) + ": no schema built in");
  pdx::MemoryEnv staging;
  pdx::CreateOptions create;
  create.env = &staging;
  pdx::Table::create(std::string("/staging/") + source->fileName, source->schema, create);
  const std::string folder = pdx::directoryOf(database.tablePath(source->fileName));
  pdx::Transaction commit(database.env());
  // Only files directly in the staging folder whose names the journal can stage are taken over;
  // anything else left in memory is dropped with it.
  for (const std::string& path : staging.paths())
    if (pdx::directoryOf(path) == "/staging" && pdx::journal::isStageableName(pdx::baseName(path)))
      commit.stageNew(folder + "/" + pdx::baseName(path), staging.readFile(path));
  try {
    commit.commit();
  } catch (const pdx::Error&) {
    // A failed commit counts as an error only if the table is still absent. If another program
    // made it first, that table serves and the save goes on with it.
    if (!tableThere(database)) throw;  // else another program made it meanwhile
  }
}

// Leaves Table1 open and standing on the project's row, which projectCity uses to read a second
// field from it.
double projectNumber(store::TDM1& DM1, double project, const char* field) {
  db::Table& t = DM1.Table1;
  if (!t.active()) t.open();
  if (!t.findKey({project}))
    throw store::ProjectNotFound("project " + common::generalText(project).str() + " is not in Bank1.DB");
  return t.fieldByName(field).asFloat();
}

std::string projectCity(store::TDM1& DM1, double project) {
  projectNumber(DM1, project, "SHPROJE");
  return DM1.Table1.fieldByName("SHAHR").asString();
}

}  // namespace

PlantInputs readPlantInputs(store::TDM1& DM1, double project) {
  // The project is looked up before the plant table, so an unknown project throws even when the
  // folder has no such table. A stored DT_Sakht later replaces the difference taken from EDMr.
  PlantInputs in = plantDefaults(project, projectNumber(DM1, project, "EDMr"));
  if (!tableThere(DM1.Database1)) return in;
  db::Table t(DM1.Database1);
  t.setTableName(kPlantTable);
  t.open();
  if (t.findKey({project})) {
    for (const NumberField& f : kNumbers)
      if (!t.fieldByName(f.name).isNull()) in.*f.member = t.fieldByName(f.name).asFloat();
    in.Lole = static_cast<int>(t.fieldByName("Lole").asInteger());
    if (!t.fieldByName("Katalog").isNull()) in.Katalog = t.fieldByName("Katalog").asString();
  }
  t.close();
  return in;
}

void savePlantInputs(store::TDM1& DM1, const PlantInputs& in) {
  db::Database& database = DM1.Database1;
  if (!database.isOpen()) database.open();
  // Making the table has to come first: it is a commit of its own, outside the transaction that
  // writes the row.
  if (!tableThere(database)) makePlantTable(database);
  db::Table t(database);
  t.setTableName(kPlantTable);
  t.open();
  db::inOneTransaction(database, [&] {
    if (t.findKey({in.Shproje}))
      t.edit();
    else
      t.append();
    // Every field is written whether the row is new or edited, so nothing of the replaced row
    // remains.
    t.fieldByName("Shproje").setFloat(in.Shproje);
    for (const NumberField& f : kNumbers) t.fieldByName(f.name).setFloat(in.*f.member);
    t.fieldByName("Lole").setInteger(in.Lole);
    t.fieldByName("Katalog").setString(in.Katalog);
    t.post();
    return 0;
  });
  t.close();
}

std::optional<PoolLoad> readPoolLoad(store::TDM1& DM1, double record, const std::string& projectCity) {
  if (record == 0) return std::nullopt;
  db::Table t(DM1.Database1);
  t.setTableName("Gozaresh1.DB");
  t.open();
  const std::string number = common::generalText(record).str();
  if (!t.findKey({record}))
    throw PlantError("pool record " + number + " is not in Gozaresh1.DB", "ركورد استخر " + number + " وجود ندارد");
  // The record is copied into a plain value, so the table can be closed before the checks and the
  // calculation, which may throw.
  const pool::PoolRecord row = store::poolRecord(t);
  t.close();
  checkPoolCity(projectCity, record, row.Shahr);
  try {
    return poolLoad(row, pool::calculate(row));
  } catch (const pool::CalculationError& e) {
    // The pool calculation's own message becomes the Persian text, while the English one only
    // names the record.
    throw PlantError("the pool calculation refuses pool record " + number, e.what());
  }
}

PlantSource readPlantSource(store::TDM1& DM1, double project, std::optional<double> pool) {
  PlantSource source;
  source.inputs = readPlantInputs(DM1, project);
  // The override must come before readPoolLoad, so that the inputs and the pool loaded agree. With
  // record 1 stored, a given 0 yields no pool, while an absent value keeps record 1.
  if (pool) source.inputs.ShPool = *pool;
  source.city = projectCity(DM1, project);
  source.pool = readPoolLoad(DM1, source.inputs.ShPool, source.city);
  return source;
}

PlantResult plantOf(const PlantSource& source, const calc::ProjectInput& input, const calc::ProjectResult& result) {
  return calculate(buildingLoads(input, result, source.city), source.pool, source.inputs);
}

void runPlant(store::TDM1& DM1, store::BookletCursors& cursors, double project, std::optional<double> pool,
              PlantRun& out) {
  PlantSource source;
  {
    db::ConsistentRead reading(DM1.Database1);
    out.input = store::readProject(DM1, cursors, project);
    source = readPlantSource(DM1, project, pool);
  }
  // OUT is filled step by step: if anything from here on throws, it holds the new input beside an
  // older plant, so use it only after a normal return.
  calc::runProject(out.input, 0, out.result);
  out.plant = plantOf(source, out.input, out.result);
  out.inputs = std::move(source.inputs);
  out.pool = std::move(source.pool);
}

// The stored row is not read at all; city and pool are looked up from the project and pool numbers
// in INPUTS.
void runPlantWith(store::TDM1& DM1, store::BookletCursors& cursors, const PlantInputs& inputs, PlantRun& out) {
  PlantSource source;
  {
    db::ConsistentRead reading(DM1.Database1);
    out.input = store::readProject(DM1, cursors, inputs.Shproje);
    source.city = projectCity(DM1, inputs.Shproje);
    source.pool = readPoolLoad(DM1, inputs.ShPool, source.city);
  }
  source.inputs = inputs;
  calc::runProject(out.input, 0, out.result);
  out.plant = plantOf(source, out.input, out.result);
  out.inputs = std::move(source.inputs);
  out.pool = std::move(source.pool);
}

}  // namespace plant
