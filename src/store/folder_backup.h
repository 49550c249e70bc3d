// Backup of the data folder into `BackubData` under a chosen folder, and restore of the
// data folder from a chosen folder.
//
// Backup: the carried files of the data folder (folder_files.h) are read as one
// consistent state (under the folder's read lock, so no commit lands halfway) and
// written into the backup folder in one commit, each checked by size afterwards. The
// result names what was copied; a failure names the first file it stopped at.
//
// Restore, only when every check passes, in this order, touching nothing before:
//  1. the chosen folder holds a data folder: Bank1.db and the building tables
//     bankvh.db, bankfz.db, bankjd.db, and every table file in it opens with the
//     session's passwords;
//  2. no program holds a table of the data folder open for writing (the locks are
//     kept until the restore ends, so none can start meanwhile);
//  3. the whole data folder is copied into a safety folder beside it, named with the
//     date and time ("DataBase-before-restore-20261217-231500");
//  4. the chosen folder's files replace the data folder's in one commit (staged beside
//     their targets and swapped in by the engine's journal), so a failure or a crash
//     halfway leaves the old folder as it was, or the restored one whole.
//
// Who: one thread; the caller's own connection on the data folder must be closed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdx {
class Env;
}

namespace store {

inline constexpr const char* kBackupFolderName = "BackubData";

// CHOSEN followed by "/BackubData" (by "BackubData" alone when it ends with a separator).
std::string backupFolderOf(const std::string& chosen);

struct BackupResult {
  std::string folder;                // the backup folder written
  std::vector<std::string> files;    // the files copied, by name
  std::uint64_t bytes = 0;
  std::vector<std::string> skipped;  // entries of the data folder left out on purpose
};

// Throws FolderCopyError naming the first failure (nothing to back up included).
BackupResult backupDataFolder(const std::string& dataFolder, const std::string& chosen, pdx::Env* env = nullptr);

class RestoreRefused : public std::runtime_error {
 public:
  enum class Reason {
    NotDataFolder,  // check 1 failed: nothing touched
    FolderBusy,     // check 2 failed: nothing touched
    SafetyCopy,     // the safety copy failed: nothing touched (it is removed again)
    Copy,           // the restore's commit failed: the data folder is as it was
  };
  RestoreRefused(Reason reason, const std::string& message, std::string safetyFolder = {})
      : std::runtime_error(message), reason_(reason), safetyFolder_(std::move(safetyFolder)) {}
  Reason reason() const { return reason_; }
  const std::string& safetyFolder() const { return safetyFolder_; }  // Copy: where the safety copy is

 private:
  Reason reason_;
  std::string safetyFolder_;
};

struct RestoreResult {
  std::string safetyFolder;          // the copy of the data folder as it was before
  std::vector<std::string> files;    // the files restored, by name
};

// "" when FOLDER holds a data folder readable with PASSWORDS; else what is wrong.
std::string checkDataFolder(const std::string& folder, const std::vector<std::string>& passwords,
                            pdx::Env* env = nullptr);

// Restores DATA_FOLDER from CHOSEN. Throws RestoreRefused.
RestoreResult restoreDataFolder(const std::string& dataFolder, const std::string& chosen,
                                const std::vector<std::string>& passwords, pdx::Env* env = nullptr);

}  // namespace store
