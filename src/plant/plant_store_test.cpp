// The plant's inputs in a data folder, and one run over the demo project: a folder made
// before the plant's table still opens, checks whole and gets the table on its first
// save; the run takes the booklet's own result and the pool record of the project's city.
#include "plant/plant_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calc/heat_load_run.h"
#include "platform/db/table.h"
#include "store/data_module.h"
#include "store/folder_backup.h"
#include "store/project_reader.h"
#include "store/store_test_support.h"

namespace plant {
namespace {

using store::testing::TempFolder;

class PlantStoreTest : public ::testing::Test {
 protected:
  PlantStoreTest() : dir("plant"), DM1(session), cursors(DM1) {
    store::testing::copyDemoFolder(dir.str());
    DM1.registerSessionPassword(store::testing::kTestPassword);
    DM1.setDataFolder(dir.str());
  }

  // The folder as a program made before the plant's table leaves it.
  void removePlantTable() {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().stem() == "Motorkhane") std::filesystem::remove(entry.path());
  }
  bool plantTableThere() const { return std::filesystem::exists(dir.path() / "Motorkhane.DB"); }

  TempFolder dir;
  db::Session session;
  store::TDM1 DM1;
  store::BookletCursors cursors;
};

TEST_F(PlantStoreTest, FolderWithoutTheTableOpensChecksWholeAndGetsItOnFirstSave) {
  removePlantTable();
  ASSERT_FALSE(plantTableThere());
  // Restore's check of a folder (a backup made before the table) does not ask for it.
  const store::DataFolderCheck check = store::inspectDataFolder(dir.str(), {store::testing::kTestPassword});
  EXPECT_TRUE(check.ok()) << (check.missing.empty() ? "" : check.missing.front());

  PlantInputs in = readPlantInputs(DM1, 1);
  EXPECT_DOUBLE_EQ(in.Shproje, 1);
  EXPECT_DOUBLE_EQ(in.DT_Sakht, 20);  // the project's EDMr
  EXPECT_EQ(in.Katalog, kDefaultCatalogue);
  EXPECT_FALSE(plantTableThere());  // reading makes nothing

  in.ShPool = 1;
  in.L_Sakht = 320;
  in.P_Ati = 45;
  in.Lole = 1;
  in.Katalog = "100000,200000";
  savePlantInputs(DM1, in);
  EXPECT_TRUE(plantTableThere());
  in.L_Sakht = 330;  // a second save replaces the row
  savePlantInputs(DM1, in);

  db::Session other;
  store::TDM1 again(other);
  again.setDataFolder(dir.str());
  const PlantInputs back = readPlantInputs(again, 1);
  EXPECT_DOUBLE_EQ(back.ShPool, 1);
  EXPECT_DOUBLE_EQ(back.L_Sakht, 330);
  EXPECT_DOUBLE_EQ(back.P_Ati, 45);
  EXPECT_EQ(back.Lole, 1);
  EXPECT_EQ(back.Katalog, "100000,200000");
  db::Table rows(again.Database1);
  rows.setTableName(kPlantTable);
  rows.open();
  EXPECT_EQ(rows.recordCount(), 1);
  EXPECT_TRUE(store::inspectDataFolder(dir.str(), {store::testing::kTestPassword}).ok());
}

TEST_F(PlantStoreTest, RunTakesTheBookletsResultAndThePoolOfTheProjectsCity) {
  PlantInputs in = readPlantInputs(DM1, 1);
  in.ShPool = 1;
  savePlantInputs(DM1, in);

  PlantRun run;
  runPlant(DM1, cursors, 1, std::nullopt, run);
  const calc::ProjectInput input = store::readProject(DM1, cursors, 1);
  const calc::ProjectResult result = calc::runProject(input);
  EXPECT_DOUBLE_EQ(run.plant.boiler.building, result.total.load);
  ASSERT_EQ(run.plant.risers.size(), result.floors.size());
  for (std::size_t f = 0; f < result.floors.size(); ++f)
    EXPECT_DOUBLE_EQ(run.plant.risers[f].load, result.floors[f].total.load);
  ASSERT_TRUE(run.pool);
  EXPECT_GT(run.plant.boiler.pool, 0);
  // The booklet's way in (its own result) gives the same plant.
  const PlantResult same = plantOf(readPlantSource(DM1, 1), input, result);
  EXPECT_DOUBLE_EQ(same.boiler.required, run.plant.boiler.required);
  EXPECT_DOUBLE_EQ(same.tank.tankGal, run.plant.tank.tankGal);

  // --pool 0 serves none.
  runPlant(DM1, cursors, 1, 0.0, run);
  EXPECT_FALSE(run.pool);
  EXPECT_DOUBLE_EQ(run.plant.boiler.pool, 0);
}

TEST_F(PlantStoreTest, RefusesAPoolRecordThatIsMissingOrOfAnotherCity) {
  PlantRun run;
  EXPECT_THROW(runPlant(DM1, cursors, 1, 7.0, run), PlantError);
  {
    db::Table pools(DM1.Database1);
    pools.setTableName("Gozaresh1.DB");
    pools.open();
    ASSERT_TRUE(pools.findKey({1.0}));
    pools.edit();
    pools.fieldByName("Shahr").setString("شيراز");
    pools.post();
  }
  try {
    runPlant(DM1, cursors, 1, 1.0, run);
    ADD_FAILURE() << "not refused";
  } catch (const PlantError& e) {
    EXPECT_NE(std::string(e.what()).find("another city"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace plant
