// The file-system seam of the table engine: every read, write, sync, rename and lock
// goes through an Env, so tests can run on memory or inject faults and crashes.
//
// Real(): the operating system. Paths are plain UTF-8 strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pdx {

// How long every writer waits for another program's lock, a table's or the data
// folder's, before failing with Error(Locked): one figure for the program's windows,
// garma-cli and every maintenance command (save, copy, deletion, insert, rebuild,
// mkdata, backup, restore). Long enough for the largest commit to finish, short
// enough that a window does not seem to hang.
inline constexpr int kLockWaitMs = 5000;

// An exclusive or shared inter-process lock; released when destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// What the engine needs to know of one path, without reading it.
struct FileStatus {
  bool exists = false;
  bool regular = false;  // a plain file: not a folder, FIFO, device or socket
  bool directory = false;
  // This process may change it: a file it may write, a folder in which it may create,
  // rename and remove files. False for a file or folder no one may write (no write
  // permission bit at all), even for a privileged user, and on read-only media.
  bool writable = false;
  std::uint64_t size = 0;
  unsigned mode = 0;  // permission bits (0777)
  unsigned owner = 0, group = 0;
  // Differs whenever the file was replaced or written since: two equal stamps mean
  // the same contents.
  std::string stamp;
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
  // Never throws: a path that cannot be examined reads as not existing.
  virtual FileStatus status(const std::string& path) = 0;
  // Up to LENGTH bytes of the regular file PATH from OFFSET (fewer at its end), so a
  // reader takes only what a file's own header justifies. Throws as readFile.
  virtual std::string readPart(const std::string& path, std::uint64_t offset, std::uint64_t length);
  // Gives PATH the permission bits and, where the system allows, the owner and group
  // of LIKE. Best effort, never throws: a file whose owner cannot be kept is still a
  // valid file.
  virtual void matchPermissions(const std::string& path, const FileStatus& like);
  // Writes the whole file (created or truncated) and syncs it when sync is true.
  virtual void writeFile(const std::string& path, const std::string& contents, bool sync) = 0;
  // Copies the regular file FROM to TO (created or truncated) and syncs TO when sync is
  // true; returns the bytes copied and their CRC-32. The file system's version copies
  // in pieces, so memory does not follow the file's size. Throws as readFile (Corrupt
  // beyond maxBytes, before anything is written) and writeFile.
  struct Copied {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
  };
  virtual Copied copyFile(const std::string& from, const std::string& to, std::uint64_t maxBytes, bool sync);
  // Writes BYTES at OFFSET of the existing regular file PATH, in place (the file grows
  // when it ends before), without syncing: until syncFile, a crash may keep any part of
  // it. Throws as writeFile (NotFound for a missing file: it never creates one).
  virtual void writeAt(const std::string& path, std::uint64_t offset, std::string_view bytes) = 0;
  // Cuts (or extends with zeros) the existing file PATH to SIZE bytes, without syncing.
  virtual void truncate(const std::string& path, std::uint64_t size) = 0;
  // Makes the contents and size of PATH durable (its name is the folder's: syncDirectory).
  virtual void syncFile(const std::string& path) = 0;
  virtual void rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  virtual void remove(const std::string& path) = 0;                         // absent: no error
  virtual void syncDirectory(const std::string& directory) = 0;
  // Names (not paths) of the entries of a directory.
  virtual std::vector<std::string> list(const std::string& directory) = 0;
  // Takes a lock named by PATH (the file is created if needed, with its folder's
  // permission bits within the umask, so whoever may write the folder may lock in it).
  // waitMs = 0: fail at once. Returns nullptr when the lock is held elsewhere after
  // waiting.
  virtual std::unique_ptr<FileLock> lock(const std::string& path, bool exclusive, int waitMs) = 0;
};

}  // namespace pdx
