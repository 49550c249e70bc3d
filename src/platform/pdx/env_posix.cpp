// Env::real(): the POSIX file system.
//
// Locks are open-file-description locks (fcntl F_OFD_SETLK, flock where that is
// missing) on a small lock file: they belong to one open of the file, so two locks
// taken in the same process conflict just as two processes do, and the kernel drops
// them when the process dies, however it dies. Waiting is by polling, so a waiting
// caller never blocks past its limit.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/paths.h"

namespace pdx {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
  ErrorKind kind = (err == ENOENT || err == ENOTDIR) ? ErrorKind::NotFound : ErrorKind::IO;
  const Cause cause = (err == ENOSPC || err == EDQUOT) ? Cause::DiskFull : Cause::Other;
  throw Error(kind, "cannot " + what + " " + path + ": " + std::strerror(err), path, {}, cause);
}

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

int openRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void writeAll(int fd, std::string_view contents, const std::string& path) {
  const char* p = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", path, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// A write in place keeps the file's identity and, since the system stamps writes with
// a coarse clock, may keep its modification time: give the file a time it never had
// (a finer clock, past the one it has), so its stamp (FileStatus::stamp) changes.
void freshTime(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("stat", path, errno);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const timespec& had = st.st_mtim;
  if (now.tv_sec < had.tv_sec || (now.tv_sec == had.tv_sec && now.tv_nsec <= had.tv_nsec)) {
    now = had;
    if (++now.tv_nsec == 1000000000) now.tv_nsec = 0, ++now.tv_sec;
  }
  const timespec times[2] = {{0, UTIME_OMIT}, now};
  if (::futimens(fd, times) != 0) fail("stamp", path, errno);
}

class PosixLock : public FileLock {
 public:
  explicit PosixLock(int fd) : fd_(fd) {}
  ~PosixLock() override { ::close(fd_); }  // closing the description drops its lock

 private:
  int fd_;
};

// A shared lock in a folder where no lock file can be created: nobody can write there
// either, so there is nothing to exclude.
class NoLock : public FileLock {};

// One attempt. Returns true when taken, false when held elsewhere.
bool tryLock(int fd, bool exclusive, const std::string& path) {
#ifdef F_OFD_SETLK
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // the whole file
  while (true) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    if (errno != EINVAL) fail("lock", path, errno);
    break;  // a file system without OFD locks: fall back to flock
  }
#endif
  while (true) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    fail("lock", path, errno);
  }
}

// Opens PATH for reading when it is a regular file. Opening does not block (a FIFO
// named like a table file would wait for a writer forever) and a folder, FIFO, device
// or socket is refused with a message saying what it is.
Fd openRegular(const std::string& path) {
  Fd fd(openRetry(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (fd.get() < 0) fail("open", path, errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) fail("stat", path, errno);
  if (!S_ISREG(st.st_mode)) {
    throw Error(ErrorKind::IO,
                "cannot read " + path + ": it is " + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file"));
  }
  return fd;
}

class PosixEnv : public Env {
 public:
  bool exists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }

  std::string readFile(const std::string& path, std::uint64_t maxBytes) override {
    Fd fd = openRegular(path);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) fail("stat", path, errno);
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) {
      throw Error(ErrorKind::Corrupt, "file " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    // Read until end of file: the file may have changed size since fstat.
    char buffer[65536];
    while (true) {
      ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("read", path, errno);
      }
      if (n == 0) break;
      if (out.size() + static_cast<std::uint64_t>(n) > maxBytes) {
        throw Error(ErrorKind::Corrupt, "file " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
      }
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  std::string readPart(const std::string& path, std::uint64_t offset, std::uint64_t length) override {
    Fd fd = openRegular(path);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) fail("stat", path, errno);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (offset >= size) return {};
    std::string out(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
      ssize_t n = ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("read", path, errno);
      }
      if (n == 0) break;  // shrunk since fstat
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return out;
  }

  FileStatus status(const std::string& path) override {
    FileStatus s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.directory = S_ISDIR(st.st_mode);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.mode = st.st_mode & 07777;
    s.owner = st.st_uid;
    s.group = st.st_gid;
    // No write bit at all means "keep it as it is" even to a privileged user; access()
    // answers for this user and for read-only media (EROFS).
    const unsigned need = s.directory ? (W_OK | X_OK) : W_OK;
    s.writable = (st.st_mode & 0222) != 0 && ::access(path.c_str(), need) == 0;
    s.stamp = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
              std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
              std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
    return s;
  }

  void matchPermissions(const std::string& path, const FileStatus& like) override {
    // Owner first: chown may clear the set-id bits that chmod then restores.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return;
    if (st.st_uid != like.owner || st.st_gid != like.group) {
      if (::chown(path.c_str(), like.owner, like.group) != 0) {
        // Not allowed to give the file away: keep at least the group where we may.
        [[maybe_unused]] int ignored = ::chown(path.c_str(), static_cast<uid_t>(-1), like.group);
      }
    }
    [[maybe_unused]] int ignored = ::chmod(path.c_str(), static_cast<mode_t>(like.mode & 07777));
  }

  std::uint64_t fileSize(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) fail("stat", path, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  void writeFile(const std::string& path, const std::string& contents, bool sync) override {
    Fd fd(openRetry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (fd.get() < 0) fail("create", path, errno);
    writeAll(fd.get(), contents, path);
    if (sync && ::fsync(fd.get()) != 0) fail("sync", path, errno);
    if (::close(fd.release()) != 0) fail("close", path, errno);
  }

  Copied copyFile(const std::string& from, const std::string& to, std::uint64_t maxBytes, bool sync) override {
    Fd in = openRegular(from);
    struct stat st;
    if (::fstat(in.get(), &st) != 0) fail("stat", from, errno);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
      throw Error(ErrorKind::Corrupt, "file " + from + " is larger than " + std::to_string(maxBytes) + " bytes");
    Fd out(openRetry(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (out.get() < 0) fail("create", to, errno);
    Copied copied;
    std::string piece(1 << 20, '\0');  // one piece in memory at a time
    for (;;) {
      const ssize_t n = ::read(in.get(), piece.data(), piece.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("read", from, errno);
      }
      if (n == 0) break;
      const std::string_view part(piece.data(), static_cast<std::size_t>(n));
      if (copied.size + part.size() > maxBytes)
        throw Error(ErrorKind::Corrupt, "file " + from + " is larger than " + std::to_string(maxBytes) + " bytes");
      writeAll(out.get(), part, to);
      copied.size += part.size();
      copied.crc = journal::crc32(part, copied.crc);
    }
    if (sync && ::fsync(out.get()) != 0) fail("sync", to, errno);
    if (::close(out.release()) != 0) fail("close", to, errno);
    return copied;
  }

  void writeAt(const std::string& path, std::uint64_t offset, std::string_view bytes) override {
    Fd fd(openRetry(path.c_str(), O_WRONLY));
    if (fd.get() < 0) fail("open", path, errno);
    std::uint64_t at = offset;
    while (!bytes.empty()) {
      const ssize_t n = ::pwrite(fd.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("write", path, errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
      at += static_cast<std::uint64_t>(n);
    }
    freshTime(fd.get(), path);
    if (::close(fd.release()) != 0) fail("write", path, errno);
  }
  void truncate(const std::string& path, std::uint64_t size) override {
    Fd fd(openRetry(path.c_str(), O_WRONLY));
    if (fd.get() < 0) fail("open", path, errno);
    int rc;
    do {
      rc = ::ftruncate(fd.get(), static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) fail("resize", path, errno);
    freshTime(fd.get(), path);
  }
  void syncFile(const std::string& path) override {
    Fd fd(openRetry(path.c_str(), O_RDONLY));
    if (fd.get() < 0) fail("open", path, errno);
    if (::fsync(fd.get()) != 0) fail("sync", path, errno);
  }
  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("rename " + from + " to", to, errno);
  }

  void remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("remove", path, errno);
  }

  void syncDirectory(const std::string& directory) override {
    Fd fd(openRetry(directory.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() < 0) fail("open folder", directory, errno);
    // Some file systems cannot sync a folder (EINVAL); their entries are as durable
    // as they will ever be.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) fail("sync folder", directory, errno);
  }

  std::vector<std::string> list(const std::string& directory) override {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) fail("list folder", directory, errno);
    std::vector<std::string> names;
    errno = 0;
    while (struct dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    int err = errno;
    ::closedir(dir);
    if (err != 0) fail("list folder", directory, err);
    return names;
  }

  std::unique_ptr<FileLock> lock(const std::string& path, bool exclusive, int waitMs) override {
    // The folder's permission bits, so a folder shared by a group gives lock files
    // the group may open for writing too (the umask still applies).
    mode_t mode = 0666;
    struct stat folder;
    if (::stat(directoryOf(path).c_str(), &folder) == 0) mode = (folder.st_mode & 0666) | 0600;
    Fd fd(openRetry(path.c_str(), O_RDWR | O_CREAT, mode));
    if (fd.get() < 0) {
      int err = errno;
      bool readOnlyPlace = err == EROFS || err == EACCES || err == EPERM;
      if (exclusive || !readOnlyPlace) fail("open lock file", path, err);
      Fd ro(openRetry(path.c_str(), O_RDONLY));
      if (ro.get() < 0) {
        if (errno == ENOENT) return std::make_unique<NoLock>();
        fail("open lock file", path, errno);
      }
      return takeLock(std::move(ro), exclusive, waitMs, path);
    }
    return takeLock(std::move(fd), exclusive, waitMs, path);
  }

 private:
  static std::unique_ptr<FileLock> takeLock(Fd&& fd, bool exclusive, int waitMs, const std::string& path) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    auto pause = std::chrono::milliseconds(1);
    while (true) {
      if (tryLock(fd.get(), exclusive, path)) return std::make_unique<PosixLock>(fd.release());
      auto now = Clock::now();
      if (now >= deadline) return nullptr;
      // Round the time left up, so the last millisecond sleeps instead of spinning, and
      // keep the back-off bounded so long waits neither overflow nor oversleep.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      std::this_thread::sleep_for(std::min(pause, left));
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
  }
};

}  // namespace

Env& Env::real() {
  static PosixEnv env;
  return env;
}

}  // namespace pdx
