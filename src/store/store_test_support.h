// Helpers shared by the store tests: a temporary folder and a data folder made from the
// project's own sources.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/pdx/env.h"
#include "store/data_folder.h"

namespace store::testing {

// The test password of made data folders (the program's own comes from its settings).
inline const std::string kTestPassword = "24680";

// A fresh folder under the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag,
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    static std::atomic<int> counter{0};
    path_ = base / ("garma-store-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

// The real file system with a hook called before each lock is taken and after each
// read of a file: a test stops one program at an exact moment (just before it takes a
// table's lock, between reading two tables) and lets another one act there.
class HookedEnv : public pdx::Env {
 public:
  std::function<void(const std::string& path, bool exclusive)> beforeLock;
  std::function<void(const std::string& path)> afterRead;
  std::uint64_t largestRead = 0;  // the most bytes one read brought into memory

  bool exists(const std::string& p) override { return real().exists(p); }
  std::string readFile(const std::string& p, std::uint64_t max) override { return read(p, real().readFile(p, max)); }
  std::uint64_t fileSize(const std::string& p) override { return real().fileSize(p); }
  pdx::FileStatus status(const std::string& p) override { return real().status(p); }
  std::string readPart(const std::string& p, std::uint64_t offset, std::uint64_t length) override {
    return read(p, real().readPart(p, offset, length));
  }
  void matchPermissions(const std::string& p, const pdx::FileStatus& like) override {
    real().matchPermissions(p, like);
  }
  void writeFile(const std::string& p, const std::string& c, bool sync) override { real().writeFile(p, c, sync); }
  Copied copyFile(const std::string& from, const std::string& to, std::uint64_t max, bool sync) override {
    return real().copyFile(from, to, max, sync);
  }
  void writeAt(const std::string& p, std::uint64_t offset, std::string_view bytes) override {
    real().writeAt(p, offset, bytes);
  }
  void truncate(const std::string& p, std::uint64_t size) override { real().truncate(p, size); }
  void syncFile(const std::string& p) override { real().syncFile(p); }
  void rename(const std::string& from, const std::string& to) override { real().rename(from, to); }
  void remove(const std::string& p) override { real().remove(p); }
  void syncDirectory(const std::string& d) override { real().syncDirectory(d); }
  std::vector<std::string> list(const std::string& d) override { return real().list(d); }
  std::unique_ptr<pdx::FileLock> lock(const std::string& p, bool exclusive, int waitMs) override {
    if (beforeLock) beforeLock(p, exclusive);
    return real().lock(p, exclusive, waitMs);
  }

 private:
  static pdx::Env& real() { return pdx::Env::real(); }
  std::string read(const std::string& path, std::string bytes) {
    largestRead = std::max<std::uint64_t>(largestRead, bytes.size());
    if (afterRead) afterRead(path);
    return bytes;
  }
};

// True when PATH's file name ends with NAME.
inline bool endsWith(const std::string& path, const std::string& name) {
  return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

}  // namespace store::testing
