// The files a backup or a restore carries from one folder to another, read as one
// consistent state and written as one commit, and the dated safety copy taken before a
// folder's tables are replaced.
//
// Carried: the files of the program's own tables (store/table_sources.h:
// dataFolderTables(), their .DB, .PX, .MB and secondary index files), and only regular
// files: everything else is skipped and named (subfolders, lock files, symbolic links,
// which could point anywhere outside the folder, programs or papers kept beside the
// tables, tables of other programs), so a stray file cannot make a backup or restore
// copy gigabytes or carry a file from outside. No carried file may be larger than
// kLargestTableFile, and none is held in memory whole: the commit copies each in
// pieces from the snapshot's folder, which it holds for reading meanwhile. Names keep
// their case; on the way in, a file whose name differs only in case from one already in
// the target replaces that one.
//
// Who: one thread. Errors: FolderCopyError naming the file and the cause.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdx {
class Env;
class FileLock;
}  // namespace pdx

namespace store {

// Larger than any table file this program writes by far: a carried file beyond it (a
// stray sparse file of gigabytes named like a table) is refused before it is read.
inline constexpr std::uint64_t kLargestTableFile = 256ull << 20;

class FolderCopyError : public std::runtime_error {
 public:
  enum class Kind {
    Failed,            // reading or writing failed (the message names the file and cause)
    InsideDataFolder,  // a backup aimed at the data folder itself or a folder inside it
    TooLarge,          // a table file larger than kLargestTableFile
  };
  FolderCopyError(const std::string& message, std::string file, bool written = false, Kind kind = Kind::Failed)
      : std::runtime_error(message), file_(std::move(file)), written_(written), kind_(kind) {}
  const std::string& file() const { return file_; }  // the file it stopped at ("" = none)
  // True when the files were committed but a check afterwards failed.
  bool written() const { return written_; }
  Kind kind() const { return kind_; }

 private:
  std::string file_;
  bool written_;
  Kind kind_;
};

struct FolderFile {
  std::string name;        // file name in the folder
  std::string source;      // its path, copied from when written (never held in memory whole)
  std::uint64_t size = 0;  // its size when listed
};

struct FolderSnapshot {
  // The folder stays held for reading while the snapshot lives, so its files are copied
  // as they were listed: no program's commit lands in between.
  std::shared_ptr<pdx::FileLock> reading;
  std::vector<FolderFile> files;     // carried, sorted by name ignoring case
  std::vector<std::string> skipped;  // entries left out on purpose (links included), sorted
  std::vector<std::string> links;    // of those, the symbolic links, sorted
  std::vector<std::string> others;   // of those, plain files that are none of the program's tables, sorted
  std::uint64_t bytes() const;
};

// True for a name a backup or restore carries (see above).
bool isCarriedName(const std::string& name);

// Every carried file of FOLDER, listed under the folder's read lock, which the snapshot
// keeps: no commit of any program lands before its files are written elsewhere. ENV
// null = the real file system.
FolderSnapshot readFolder(const std::string& folder, pdx::Env* env = nullptr);

// Writes FILES into FOLDER (created with its missing parents) in one commit: afterwards
// it holds all of them or, after a failure or a crash, none of the changes, and a
// failure before the commit leaves none of its temporary files behind. Files of the
// same table (same name before the first '.') that FOLDER holds but FILES lacks are
// removed in the same commit, so no stale index is left beside a table it does not
// belong to. Then each file's size on disk is checked against what was written.
void writeFolder(const std::string& folder, const std::vector<FolderFile>& files, pdx::Env* env = nullptr);

// Copies the carried files of FOLDER into a new folder beside it named
// "<folder>-before-<what>-<date>-<time>" and returns its path. The copy is made under
// the name "<folder>-unfinished-copy-<date>-<time>" and renamed only once every file is
// written and synced, so a folder with the final name is always whole; an unfinished
// copy left by an earlier crash is removed first. The caller holds the locks of the
// tables (no commit may land meanwhile). On failure nothing of the copy is left.
std::string makeSafetyCopy(const std::string& folder, const std::string& what, pdx::Env* env = nullptr);

// Whether NAME is a table's data file (".db" in any case).
bool isTableFile(const std::string& name);

}  // namespace store
