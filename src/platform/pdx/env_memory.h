// An Env held in memory, for tests: fast, and able to simulate a crash.
//
// What: files live in a map; folders exist implicitly (a folder is the part of a path
// before its last '/'). Durability is modelled the way POSIX promises it, no better:
// a file's contents survive a crash once the file was synced, and a name (create,
// rename, remove) survives once its folder was synced. crash() throws away what was
// not yet durable, the way a power cut would, and then the Env behaves like the disk
// after a reboot: all locks are gone, and what is left counts as durable.
//
// Who: thread safe (tests take locks from two threads).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/pdx/env.h"

namespace pdx {

struct CrashPlan {
  // What happens to file contents written but not synced.
  enum class Data {
    Keep,  // kept (the process died but the machine did not)
    Drop,  // back to the last synced contents (empty for a never-synced file)
    Torn,  // only the first half of the last write reached the disk; of writes in place
           // since the last sync, the earlier ones whole and the last one half
  };
  // What happens to names created, renamed or removed since their folder was synced.
  enum class Names {
    Keep,    // all kept
    Drop,    // all lost
    Random,  // an arbitrary subset kept, chosen by seed (each change whole)
  };
  Data data = Data::Drop;
  Names names = Names::Drop;
  unsigned seed = 0;
};

class MemoryEnv : public Env {
 public:
  MemoryEnv();
  ~MemoryEnv() override;

  bool exists(const std::string& path) override;
  std::string readFile(const std::string& path, std::uint64_t maxBytes = 1ull << 32) override;
  std::uint64_t fileSize(const std::string& path) override;
  FileStatus status(const std::string& path) override;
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

  // Marks a folder (read-only media: nothing can be created, renamed or removed in it)
  // or one file as not writable.
  void setReadOnly(const std::string& path, bool readOnly = true);
  // Makes everything durable (test set-up).
  void syncAll();
  // Loses what was not durable according to PLAN and releases every lock.
  void crash(const CrashPlan& plan = {});
  // Every file path, sorted (for checks and messages).
  std::vector<std::string> paths();

 private:
  struct Inode;
  struct Change;
  struct LockState;
  class MemoryLock;

  void recordChange(Change change);
  void refuseReadOnly(const std::string& path, bool contents) const;
  std::shared_ptr<Inode> find(const std::string& path);
  void unlock(const std::string& path, bool exclusive, unsigned generation);

  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Inode>> files_;    // names as they are now
  std::map<std::string, std::shared_ptr<Inode>> durable_;  // names as a crash leaves them
  std::vector<Change> pending_;                            // name changes not yet durable
  std::map<std::string, LockState> locks_;
  std::set<std::string> readOnly_;
  std::uint64_t serial_ = 0;
  unsigned generation_ = 0;  // bumped by crash(): older lock handles are void
};

}  // namespace pdx
