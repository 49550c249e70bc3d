/*
 * Passes calls on to the wrapped Env after a check. Reads, locks and matchPermissions() only go
 * through checkAlive(); the other changes go through step(), which counts and logs them and tells
 * whether the armed one has come. If so, the method does its partial work, if it has any, and
 * calls fire(), whose throw skips the normal path. copyFile() is inherited and calls readFile()
 * and writeFile() on this object, so a copy counts the steps of a write.
 */
#include "platform/pdx/env_faulty.h"

#include "platform/pdx/error.h"

namespace pdx {

FaultyEnv::FaultyEnv(Env& base) : base_(base) {}

// Step 0 arms nothing but still restarts the count and the log. A crashed Env stays crashed, as
// crashed_ is not reset here.
void FaultyEnv::arm(int step, Action action) {
  steps_ = 0;
  log_.clear();
  armedStep_ = step;
  action_ = action;
}

void FaultyEnv::disarm() { armedStep_ = 0; }

void FaultyEnv::checkAlive() const {
  if (crashed_) throw SimulatedCrash();
}

bool FaultyEnv::step(const std::string& what) {
  checkAlive();
  ++steps_;
  log_.push_back(what);
  if (armedStep_ != 0 && steps_ == armedStep_) {
    // Cleared before the fault fires, so that after a Fail the caller's clean-up or retry goes
    // through.
    armedStep_ = 0;
    return true;
  }
  return false;
}

// Call it only straight after step() returned true: the message takes the step's name from the
// last log entry.
void FaultyEnv::fire() {
  if (action_ == Action::Crash) {
    crashed_ = true;
    throw SimulatedCrash();
  }
  throw Error(ErrorKind::IO, "injected fault at step " + std::to_string(steps_) + " (" + log_.back() + ")");
}

bool FaultyEnv::exists(const std::string& path) {
  checkAlive();
  return base_.exists(path);
}

std::string FaultyEnv::readFile(const std::string& path, std::uint64_t maxBytes) {
  checkAlive();
  return base_.readFile(path, maxBytes);
}

std::uint64_t FaultyEnv::fileSize(const std::string& path) {
  checkAlive();
  return base_.fileSize(path);
}

FileStatus FaultyEnv::status(const std::string& path) {
  checkAlive();
  return base_.status(path);
}

std::string FaultyEnv::readPart(const std::string& path, std::uint64_t offset, std::uint64_t length) {
  checkAlive();
  return base_.readPart(path, offset, length);
}

void FaultyEnv::matchPermissions(const std::string& path, const FileStatus& like) {
  checkAlive();
  base_.matchPermissions(path, like);
}

// For 10 bytes with sync, arming step 1 leaves 5 bytes and arming step 2 leaves all 10, unsynced
// in both cases.
void FaultyEnv::writeFile(const std::string& path, const std::string& contents, bool sync) {
  if (step("write " + path)) {
    base_.writeFile(path, contents.substr(0, contents.size() / 2), false);
    fire();
  }
  if (!sync) {
    base_.writeFile(path, contents, false);
    return;
  }
  if (step("sync " + path)) {
    base_.writeFile(path, contents, false);
    fire();
  }
  base_.writeFile(path, contents, true);
}

void FaultyEnv::writeAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  if (step("write at " + std::to_string(offset) + " " + path)) {
    base_.writeAt(path, offset, bytes.substr(0, bytes.size() / 2));
    fire();
  }
  base_.writeAt(path, offset, bytes);
}

void FaultyEnv::truncate(const std::string& path, std::uint64_t size) {
  if (step("resize " + path + " to " + std::to_string(size))) fire();
  base_.truncate(path, size);
}

void FaultyEnv::syncFile(const std::string& path) {
  if (step("sync " + path)) fire();
  base_.syncFile(path);
}

void FaultyEnv::rename(const std::string& from, const std::string& to) {
  if (step("rename " + from + " -> " + to)) fire();
  base_.rename(from, to);
}

void FaultyEnv::remove(const std::string& path) {
  if (step("remove " + path)) fire();
  base_.remove(path);
}

void FaultyEnv::syncDirectory(const std::string& directory) {
  if (step("sync folder " + directory)) fire();
  base_.syncDirectory(directory);
}

std::vector<std::string> FaultyEnv::list(const std::string& directory) {
  checkAlive();
  return base_.list(directory);
}

std::unique_ptr<FileLock> FaultyEnv::lock(const std::string& path, bool exclusive, int waitMs) {
  checkAlive();
  return base_.lock(path, exclusive, waitMs);
}

}  // namespace pdx
