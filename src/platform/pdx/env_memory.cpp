/*
 * Simulates a disk that can crash, by keeping two versions of everything under one mutex. For
 * names, files_ is what the program sees and durable_ what is certain to survive, with the changes
 * between them queued in pending_; for contents, each Inode holds data and synced. syncFile() or a
 * synced write makes contents durable, syncDirectory() makes names durable, and neither does the
 * other's work. crash() merges the two versions by its plan and restarts from the result.
 */
#include "platform/pdx/env_memory.h"

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "platform/pdx/error.h"

namespace pdx {

// Shared by files_, durable_ and pending_, so a file replaced or removed in files_ lives on under
// its durable name until the folder is synced.
struct MemoryEnv::Inode {
  std::string data;                   // contents as the program sees them
  std::optional<std::string> synced;  // contents a crash leaves (nullopt: never synced)
  std::size_t lastWriteSize = 0;      // for a torn write
  // Writes in place since the last sync, in order (offset, bytes; a resize is an
  // empty write at the new size): a torn crash keeps all but the last one whole.
  std::vector<std::pair<std::uint64_t, std::string>> patches;
  bool resized = false;      // a resize among the patches: replay sizes too
  bool dirty = false;        // written since the last sync
  std::uint64_t serial = 0;  // bumped by every write: the file's stamp
  unsigned mode = 0644;
};

// One change of names in one folder: `set` (if any) now names `inode`, `erase` (if
// any) names nothing. A rename is one change, so a crash keeps it whole or not at all.
struct MemoryEnv::Change {
  std::string folder;
  std::string set;
  std::shared_ptr<Inode> inode;
  std::string erase;
};

struct MemoryEnv::LockState {
  int shared = 0;
  bool exclusive = false;
};

// Holds a plain pointer, so the MemoryEnv must outlive it. The generation is that of the moment of
// locking: after a crash it no longer matches, so a late destructor cannot release a lock taken
// since on the same path.
class MemoryEnv::MemoryLock : public FileLock {
 public:
  MemoryLock(MemoryEnv* env, std::string path, bool exclusive, unsigned generation)
      : env_(env), path_(std::move(path)), exclusive_(exclusive), generation_(generation) {}
  ~MemoryLock() override { env_->unlock(path_, exclusive_, generation_); }

 private:
  MemoryEnv* env_;
  std::string path_;
  bool exclusive_;
  unsigned generation_;
};

namespace {

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string trimFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

MemoryEnv::MemoryEnv() = default;
MemoryEnv::~MemoryEnv() = default;

// The caller must hold mutex_; the same goes for recordChange() and refuseReadOnly().
std::shared_ptr<MemoryEnv::Inode> MemoryEnv::find(const std::string& path) {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : it->second;
}

void MemoryEnv::recordChange(Change change) { pending_.push_back(std::move(change)); }

// A folder exists only through the files below it. As files_ is sorted, the first key at or after
// "/d/" tells whether there is one: "/d/a" matches, "/data/a" does not.
bool MemoryEnv::exists(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (files_.count(path)) return true;
  std::string prefix = trimFolder(path) + "/";
  auto it = files_.lower_bound(prefix);
  return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

std::string MemoryEnv::readFile(const std::string& path, std::uint64_t maxBytes) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto inode = find(path);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot open " + path + ": no such file");
  if (inode->data.size() > maxBytes) {
    throw Error(ErrorKind::Corrupt, "file " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  return inode->data;
}

std::uint64_t MemoryEnv::fileSize(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto inode = find(path);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot stat " + path + ": no such file");
  return inode->data.size();
}

// Writing into a file needs both it and its folder writable. rename() and remove() pass false for
// contents, as they change only names, so a read-only file can still be replaced or removed.
void MemoryEnv::refuseReadOnly(const std::string& path, bool contents) const {
  if (readOnly_.count(folderOf(path)) || (contents && readOnly_.count(path)))
    throw Error(ErrorKind::IO, "cannot change " + path + ": Read-only file system");
}

void MemoryEnv::setReadOnly(const std::string& path, bool readOnly) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (readOnly) {
    readOnly_.insert(trimFolder(path));
  } else {
    readOnly_.erase(trimFolder(path));
  }
}

FileStatus MemoryEnv::status(const std::string& path) {
  FileStatus s;
  bool folder = false;
  {
    // Released at the end of this block, because exists() below locks mutex_ itself and a
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> guard(mutex_);
    if (auto inode = find(path)) {
      s.exists = s.regular = true;
      s.size = inode->data.size();
      s.mode = inode->mode;
      s.stamp = std::to_string(inode->serial);
      s.writable = !readOnly_.count(path) && !readOnly_.count(folderOf(path));
      return s;
    }
    folder = readOnly_.count(trimFolder(path)) == 0;
  }
  // Folders exist implicitly: any other path is a folder one may create files in.
  s.exists = exists(path);
  s.directory = true;
  s.mode = 0755;
  s.writable = folder;
  return s;
}

void MemoryEnv::matchPermissions(const std::string& path, const FileStatus& like) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto inode = find(path)) inode->mode = like.mode;
}

// An existing name keeps its Inode, so synced still holds the old contents until a sync. A new
// name is only queued: even with sync true, the file can vanish in a crash until its folder is
// synced.
void MemoryEnv::writeFile(const std::string& path, const std::string& contents, bool sync) {
  std::lock_guard<std::mutex> guard(mutex_);
  refuseReadOnly(path, true);
  auto inode = find(path);
  if (!inode) {
    inode = std::make_shared<Inode>();
    files_[path] = inode;
    recordChange({folderOf(path), path, inode, ""});
  }
  inode->data = contents;
  inode->serial = ++serial_;
  inode->lastWriteSize = contents.size();
  inode->patches.clear();
  inode->dirty = !sync;
  if (sync) inode->synced = contents;
}

// Patches are kept only on top of synced contents, over which a torn crash replays them. After an
// unsynced whole write the file is dirty without patches, so nothing is added here.
void MemoryEnv::writeAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  std::lock_guard<std::mutex> guard(mutex_);
  refuseReadOnly(path, true);
  auto inode = find(path);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot open " + path + ": no such file");
  if (inode->data.size() < offset + bytes.size()) inode->data.resize(offset + bytes.size(), '\0');
  inode->data.replace(offset, bytes.size(), bytes);
  inode->serial = ++serial_;
  // Torn writes of a file written whole and not yet synced stay as they were.
  if (inode->synced && (!inode->dirty || !inode->patches.empty())) inode->patches.emplace_back(offset, bytes);
  inode->dirty = true;
}

void MemoryEnv::truncate(const std::string& path, std::uint64_t size) {
  std::lock_guard<std::mutex> guard(mutex_);
  refuseReadOnly(path, true);
  auto inode = find(path);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot open " + path + ": no such file");
  inode->data.resize(size, '\0');
  inode->serial = ++serial_;
  if (inode->synced && (!inode->dirty || !inode->patches.empty())) {
    // The new size goes in the offset's place, and the empty bytes mark the entry as a resize.
    inode->patches.emplace_back(size, std::string());
    inode->resized = true;
  }
  inode->dirty = true;
}

void MemoryEnv::syncFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto inode = find(path);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot open " + path + ": no such file");
  inode->synced = inode->data;
  inode->dirty = false;
  inode->patches.clear();
  inode->resized = false;
}

void MemoryEnv::rename(const std::string& from, const std::string& to) {
  std::lock_guard<std::mutex> guard(mutex_);
  refuseReadOnly(to, false);
  auto inode = find(from);
  if (!inode) throw Error(ErrorKind::NotFound, "cannot rename " + from + ": no such file");
  // Without this, the erase below would remove the file itself.
  if (from == to) return;
  files_[to] = inode;
  files_.erase(from);
  // A rename across folders becomes durable with the target folder.
  recordChange({folderOf(to), to, inode, from});
}

void MemoryEnv::remove(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Comes before the read-only check, so removing a missing file is no error even in a read-only
  // folder.
  if (!find(path)) return;
  refuseReadOnly(path, false);
  files_.erase(path);
  recordChange({folderOf(path), "", nullptr, path});
}

void MemoryEnv::syncDirectory(const std::string& directory) {
  std::lock_guard<std::mutex> guard(mutex_);
  std::string folder = trimFolder(directory);
  std::vector<Change> rest;
  // Changes are replayed in their order: after creating /d/a.new and renaming it to /d/a, the
  // first adds /d/a.new and the second swaps it for /d/a. Changes of other folders stay queued.
  for (auto& change : pending_) {
    if (change.folder != folder) {
      rest.push_back(std::move(change));
      continue;
    }
    if (!change.erase.empty()) durable_.erase(change.erase);
    // Only the name becomes durable here: if the contents were never synced, a crash that drops
    // data leaves an empty file.
    if (!change.set.empty()) durable_[change.set] = change.inode;
  }
  pending_ = std::move(rest);
}

std::vector<std::string> MemoryEnv::list(const std::string& directory) {
  std::lock_guard<std::mutex> guard(mutex_);
  std::string folder = trimFolder(directory);
  std::vector<std::string> names;
  for (const auto& [path, inode] : files_) {
    if (folderOf(path) == folder) names.push_back(path.substr(path.rfind('/') + 1));
  }
  return names;
}

// Tries once before looking at the clock, so waitMs 0 gives one attempt, then polls about every
// millisecond until the deadline. mutex_ is released before the sleep so that the holder's
// unlock() can get in.
std::unique_ptr<FileLock> MemoryEnv::lock(const std::string& path, bool exclusive, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  while (true) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (!find(path) && readOnly_.count(folderOf(path))) {
        // Read-only media: no lock file, nobody can commit here either.
        if (exclusive) throw Error(ErrorKind::IO, "cannot open lock file " + path + ": Read-only file system");
        return std::make_unique<FileLock>();
      }
      if (!find(path)) {
        auto inode = std::make_shared<Inode>();
        files_[path] = inode;
        recordChange({folderOf(path), path, inode, ""});
      }
      LockState& state = locks_[path];
      bool free = exclusive ? (!state.exclusive && state.shared == 0) : !state.exclusive;
      if (free) {
        if (exclusive) {
          state.exclusive = true;
        } else {
          ++state.shared;
        }
        return std::make_unique<MemoryLock>(this, path, exclusive, generation_);
      }
    }
    if (Clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void MemoryEnv::unlock(const std::string& path, bool exclusive, unsigned generation) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (generation != generation_) return;  // dropped by a crash
  LockState& state = locks_[path];
  if (exclusive) {
    state.exclusive = false;
  } else if (state.shared > 0) {
    --state.shared;
  }
}

void MemoryEnv::syncAll() {
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto& [path, inode] : files_) {
    inode->synced = inode->data;
    inode->dirty = false;
    inode->patches.clear();
    inode->resized = false;
  }
  durable_ = files_;
  // durable_ already contains the queued changes, so a later syncDirectory() must not replay them
  // over it.
  pending_.clear();
}

void MemoryEnv::crash(const CrashPlan& plan) {
  std::lock_guard<std::mutex> guard(mutex_);
  // The seed fixes the random choices, so the same plan on the same state gives the same result.
  std::mt19937 random(plan.seed);
  std::map<std::string, std::shared_ptr<Inode>> names = durable_;
  for (const auto& change : pending_) {
    bool keep = plan.names == CrashPlan::Names::Keep || (plan.names == CrashPlan::Names::Random && (random() & 1) != 0);
    if (!keep) continue;
    if (!change.erase.empty()) names.erase(change.erase);
    if (!change.set.empty()) names[change.set] = change.inode;
  }
  for (auto& [path, inode] : names) {
    // A lock file created by lock() is not dirty but was never synced, so the second test is
    // needed to bring it in.
    if (inode->dirty || !inode->synced) {
      switch (plan.data) {
        case CrashPlan::Data::Keep:
          break;
        case CrashPlan::Data::Drop:
          inode->data = inode->synced.value_or("");
          break;
        case CrashPlan::Data::Torn:
          if (!inode->patches.empty()) {
            // synced is set whenever there are patches. With synced "AAAA", then "BB" written at 0
            // and "CCCC" at 2, the first write is replayed whole and the second by half: "BBAA",
            // then "BBCC".
            std::string kept = *inode->synced;
            for (std::size_t i = 0; i < inode->patches.size(); ++i) {
              const auto& [offset, bytes] = inode->patches[i];
              const bool last = i + 1 == inode->patches.size();
              if (bytes.empty()) {  // a resize
                // A resize is not halved: as the last change it is lost altogether.
                if (inode->resized && !last) kept.resize(offset, '\0');
                continue;
              }
              const std::string part = last ? bytes.substr(0, bytes.size() / 2) : bytes;
              if (kept.size() < offset + part.size()) kept.resize(offset + part.size(), '\0');
              kept.replace(offset, part.size(), part);
            }
            inode->data = std::move(kept);
          } else {
            // A whole write of 10 bytes leaves its first 5.
            inode->data = inode->data.substr(0, inode->lastWriteSize / 2);
          }
          break;
      }
    }
    // What is left counts as synced, so a second crash starts from it. This also keeps an Inode
    // found under two names, possible when only some renames survive, from being cut twice.
    inode->synced = inode->data;
    inode->dirty = false;
    inode->patches.clear();
    inode->resized = false;
  }
  files_ = names;
  durable_ = std::move(names);
  pending_.clear();
  locks_.clear();
  ++generation_;
}

std::vector<std::string> MemoryEnv::paths() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::string> out;
  for (const auto& [path, inode] : files_) out.push_back(path);
  return out;
}

}  // namespace pdx
