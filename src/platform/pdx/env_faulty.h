// An Env that fails or "crashes" at a chosen step, for tests: wraps another Env.
//
// What: every step that changes the disk is numbered from 1 in the order it happens:
// each writeFile is one step (the write) plus one more when it syncs (the sync), each
// rename, remove and syncDirectory one step, each writeAt, truncate and syncFile one
// step. Reads and locks are not steps. At the
// armed step the Env either
//  - fails: throws pdx::Error(IO) (a failing write first writes half its bytes, a
//    failing sync first writes them all, unsynced), and carries on normally after; or
//  - crashes: does the same partial work, then throws SimulatedCrash, and from then on
//    every call throws SimulatedCrash, so the code under test can do nothing more,
//    as if its process had died. The test then crashes the underlying MemoryEnv.
//
// Who: one thread. The wrapped Env must outlive this one.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/pdx/env.h"

namespace pdx {

// Not a pdx::Error, so no engine code can take it for an I/O error and carry on.
struct SimulatedCrash : std::exception {
  const char* what() const noexcept override { return "simulated crash"; }
};

class FaultyEnv : public Env {
 public:
  enum class Action { Fail, Crash };

  explicit FaultyEnv(Env& base);

  // Fires ACTION at step number STEP counted from now (1 = the next step). Disarmed
  // after it fired once.
  void arm(int step, Action action);
  void disarm();
  int steps() const { return steps_; }  // steps since construction or the last arm()
  bool crashed() const { return crashed_; }
  // One line per step since the last arm(), e.g. "rename /d/a.new -> /d/a" (messages).
  const std::vector<std::string>& log() const { return log_; }

  bool exists(const std::string& path) override;
  std::string readFile(const std::string& path, std::uint64_t maxBytes = 1ull << 32) override;
  std::uint64_t fileSize(const std::string& path) override;
  FileStatus status(const std::string& path) override;
  std::string readPart(const std::string& path, std::uint64_t offset, std::uint64_t length) override;
  void matchPermissions(const std::string& path, const FileStatus& like) override;
  void writeFile(const std::string& path, const std::string& contents, bool sync) override;
  void writeAt(const std::string& path, std::uint64_t offset, std::string_view bytes) override;
  void truncate(const std::string& path, std::uint64_t size) override;
  void syncFile(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  void syncDirectory(const std::string& directory) override;
  std::vector<std::string> list(const std::string& directory) override;
  std::unique_ptr<FileLock> lock(const std::string& path, bool exclusive, int waitMs) override;

 private:
  void checkAlive() const;
  // Counts a step; returns true when the armed action must fire now.
  bool step(const std::string& what);
  [[noreturn]] void fire();

  Env& base_;
  int steps_ = 0;
  int armedStep_ = 0;  // 0 = not armed
  Action action_ = Action::Fail;
  bool crashed_ = false;
  std::vector<std::string> log_;
};

}  // namespace pdx
