// The files a backup or a restore carries from one folder to another, read as one
// consistent state and written as one commit.
//
// Carried: every regular file of the folder except the lock files (ours, garma-*.lock,
// and the older Windows engine's *.LCK, PDOXUSRS.*, PARADOX.*), its validity files
// (*.VAL, which our engine never touches) and the traces of an unfinished save (which
// the read lock finishes first). Subfolders are skipped on purpose. Names keep their
// case; on the way in, a file whose name differs only in case from one already in the
// target replaces that one.
//
// Who: one thread. Errors: FolderCopyError naming the file and the cause.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdx {
class Env;
}

namespace store {

class FolderCopyError : public std::runtime_error {
 public:
  FolderCopyError(const std::string& message, std::string file, bool written = false)
      : std::runtime_error(message), file_(std::move(file)), written_(written) {}
  const std::string& file() const { return file_; }  // the file it stopped at ("" = none)
  // True when the files were committed but a check afterwards failed.
  bool written() const { return written_; }

 private:
  std::string file_;
  bool written_;
};

struct FolderFile {
  std::string name;      // file name in the folder
  std::string contents;  // the whole file
};

struct FolderSnapshot {
  std::vector<FolderFile> files;     // carried, sorted by name ignoring case
  std::vector<std::string> skipped;  // entries left out on purpose (subfolders, locks)
  std::uint64_t bytes() const;
};

// True for a name a backup or restore carries (see above).
bool isCarriedName(const std::string& name);

// Every carried file of FOLDER, read under the folder's read lock, so no commit of any
// program lands halfway through. ENV null = the real file system.
FolderSnapshot readFolder(const std::string& folder, pdx::Env* env = nullptr);

// Writes FILES into FOLDER (created when missing) in one commit: afterwards it holds all
// of them or, after a failure or a crash, none of the changes. Files of the same table
// (same name before the first '.') that FOLDER holds but FILES lacks are removed in the
// same commit, so no stale index is left beside a table it does not belong to. Then
// each file's size on disk is checked against what was written.
void writeFolder(const std::string& folder, const std::vector<FolderFile>& files, pdx::Env* env = nullptr);

// Whether NAME is a table's data file (".db" in any case).
bool isTableFile(const std::string& name);

}  // namespace store
