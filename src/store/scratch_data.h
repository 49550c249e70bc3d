// A data module on a data folder made afresh from the table sources in a temporary
// folder of its own, removed again when the value goes: for the screenshot programs,
// which each show their windows over the demo project.
//
// Who: one thread, like the data module it holds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/session.h"
#include "store/data_module.h"

namespace store {

class ScratchData {
 public:
  // Makes the data folder from SOURCES (schema/, tables/ and with DEMO the demo
  // project), protected with PASSWORD, and opens a data module on it. Throws as
  // makeDataFolder does.
  ScratchData(const std::string& sources, bool demo, const std::string& password = "scratch");
  ~ScratchData();
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  // The temporary folder that holds the data folder (its "DataBase").
  const std::filesystem::path& root() const { return root_; }
  const std::string& dataFolder() const { return dataFolder_; }
  TDM1& DM1() { return *DM1_; }

 private:
  std::filesystem::path root_;
  std::string dataFolder_;
  db::Session session_;
  std::unique_ptr<TDM1> DM1_;
};

}  // namespace store
