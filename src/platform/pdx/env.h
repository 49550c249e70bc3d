// The file-system seam of the table engine: every read, write, sync, rename and lock
// goes through an Env, so tests can run on memory or inject faults and crashes.
//
// Real(): the operating system. Paths are plain UTF-8 strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pdx {

// An exclusive or shared inter-process lock; released when destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class Env {
 public:
  virtual ~Env() = default;
  static Env& real();

  virtual bool exists(const std::string& path) = 0;
  // Whole contents. Throws pdx::Error (NotFound, IO). Never reads more than maxBytes
  // (throws Corrupt/IO beyond it) so a lying file cannot make a huge allocation.
  virtual std::string readFile(const std::string& path, std::uint64_t maxBytes = 1ull << 32) = 0;
  virtual std::uint64_t fileSize(const std::string& path) = 0;
  // Writes the whole file (created or truncated) and syncs it when sync is true.
  virtual void writeFile(const std::string& path, const std::string& contents, bool sync) = 0;
  virtual void rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  virtual void remove(const std::string& path) = 0;                        // absent: no error
  virtual void syncDirectory(const std::string& directory) = 0;
  // Names (not paths) of the entries of a directory.
  virtual std::vector<std::string> list(const std::string& directory) = 0;
  // Takes a lock named by PATH (the file is created if needed). waitMs = 0: fail at
  // once. Returns nullptr when the lock is held elsewhere after waiting.
  virtual std::unique_ptr<FileLock> lock(const std::string& path, bool exclusive, int waitMs) = 0;
};

}  // namespace pdx
