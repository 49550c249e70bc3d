/*
 * Builds a throwaway data folder, opens a data module on it and deletes both at the end.
 */
#include "store/scratch_data.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "store/data_folder.h"

namespace store {

namespace {

// The process id separates programs and the counter separates calls; create_directory returns
// false for an existing folder, and the next number is tried.
std::filesystem::path freshFolder() {
  static std::atomic<int> made{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto path = base / ("garma-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    if (std::filesystem::create_directory(path)) return path;
  }
}

}  // namespace

ScratchData::ScratchData(const std::string& sources, bool demo, const std::string& password)
    : root_(freshFolder()), dataFolder_((root_ / "DataBase").string()) {
  try {
    DataFolderOptions options;
    options.sources = sources;
    options.target = dataFolder_;
    options.demo = demo;
    options.password = password;
    makeDataFolder(options);
    DM1_ = std::make_unique<TDM1>(session_);
    DM1_->setDataFolder(dataFolder_);
    DM1_->registerSessionPassword(password);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the folder is removed here.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    throw;
  }
}

ScratchData::~ScratchData() {
  // Members outlive this body, so the module is ended before its folder goes.
  DM1_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace store
