// Test support of the data access layer: a temporary data folder holding the building
// tables of the program (project, unit, space, wall, space names) with their keys and
// secondary indexes, and helpers to fill them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/table.h"

namespace dbtest {

// A fresh, empty folder under the system's temporary folder, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

pdx::FieldDef number(const std::string& name);
pdx::FieldDef text(const std::string& name, int size = 20);
pdx::FieldDef shortInt(const std::string& name);
pdx::FieldDef autoInc(const std::string& name);

// ENV null: the real file system.
void createTable(pdx::Env* env, const std::string& directory, const std::string& file, const pdx::TableSchema& schema,
                 const std::vector<pdx::IndexSpec>& indexes = {});

// A folder with Bank1.DB (key SHPROJE), bankvh.DB, bankfz.DB, bankjd.DB (key No, the
// program's secondary indexes) and faza.db, and a database "Rof" open on it. The folder
// lives in memory behind a fault-injecting Env (`faults`, disarmed), or on disk.
class BuildingFixture : public ::testing::Test {
 protected:
  explicit BuildingFixture(bool onDisk = false);

  void addProject(double number, const std::string& name, const std::string& city = "Tehran");
  void addUnit(double project, double floor, double unit, double height = 10);
  void addSpace(double project, double floor, double unit, double code, const std::string& name);
  void addWall(double project, double floor, double unit, double code, double kind, int state, int orientation,
               double area = 100);
  // The values of FIELD over every row of T from the first, as whole numbers.
  static std::vector<long> column(db::Dataset& t, const std::string& field);

  TempDir dir;
  pdx::MemoryEnv memory;
  pdx::FaultyEnv faults{memory};
  pdx::Env* env = nullptr;  // what the tables live on: &faults, or null for the disk
  db::Session session;
  db::Database database{session};
};

}  // namespace dbtest
