// Helpers shared by the store tests: a temporary folder and a data folder made from the
// project's own sources.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "store/data_folder.h"

namespace store::testing {

// The test password of made data folders (the program's own comes from its settings).
inline const std::string kTestPassword = "24680";

// A fresh folder under the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag, const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    static std::atomic<int> counter{0};
    path_ = base /
            ("garma-store-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A folder in memory where the system has one (/dev/shm), else the temporary folder:
// for tests that sync hundreds of times and need no durability from the disk.
inline std::filesystem::path memoryBase() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
}

inline std::string dataSources() { return std::string(GARMA_SOURCE_DIR) + "/data"; }

// Makes a data folder in DIR from the project's sources (with the demo project).
inline void makeDemoFolder(const std::string& dir, bool demo = true) {
  DataFolderOptions options;
  options.sources = dataSources();
  options.target = dir;
  options.demo = demo;
  options.password = kTestPassword;
  makeDataFolder(options);
}

// A copy of the demo data folder (made once per test program, then copied) in DIR.
inline void copyDemoFolder(const std::string& dir) {
  static TempFolder made("demo-template");  // removed when the test program ends
  static const bool filled = (makeDemoFolder(made.str(), true), true);
  (void)filled;
  for (const auto& entry : std::filesystem::directory_iterator(made.path()))
    if (entry.path().extension() != ".lock")
      std::filesystem::copy(entry.path(), std::filesystem::path(dir) / entry.path().filename(),
                            std::filesystem::copy_options::overwrite_existing);
}

}  // namespace store::testing
