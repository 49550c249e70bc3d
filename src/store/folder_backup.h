// Backup of the data folder into `BackubData` under a chosen folder, and restore of the
// data folder from a chosen folder.
//
// Backup: the carried files of the data folder (folder_files.h: the program's tables,
// regular files only; links and other files are skipped and named) are read as one
// consistent state (under the folder's read lock, so no commit lands halfway) and
// written into the backup folder in one commit, each checked by size afterwards. The
// backup folder may not be the data folder or lie inside it (each backup would nest the
// last one); missing folders above it are made. The result names what was copied and
// what was skipped; a failure names the first file it stopped at and leaves no
// temporary file behind.
//
// Restore, only when every check passes, in this order, touching nothing before:
//  1. the chosen folder holds a data folder of this program: every table of its
//     shipped schemas (store/table_sources.h), as a regular file, readable with the
//     session's passwords, with every field the schema names, of its type; a missing
//     secondary index is no reason to refuse (it is made after the restore), a missing
//     table or field is, and every one missing is named;
//  2. no program holds a table of the data folder open for writing (each waited for up
//     to pdx::kLockWaitMs; the locks are kept until the restore ends, so none can start
//     meanwhile);
//  3. the program's tables of the data folder are copied into a safety folder beside
//     it, named with the date and time ("DataBase-before-restore-20261217-231500"),
//     under a temporary name until the copy is whole (folder_files.h: makeSafetyCopy);
//  4. the chosen folder's table files replace the data folder's in one commit (staged
//     beside their targets and swapped in by the engine's journal), so a failure or a
//     crash halfway leaves the old folder as it was, or the restored one whole;
//  5. the secondary indexes the chosen folder lacked are made (index_rebuild.h); if
//     that fails the restore stands and the result says to run the rebuild.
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
  std::string folder;              // the backup folder written
  std::vector<std::string> files;  // the files copied, by name
  std::uint64_t bytes = 0;
  std::vector<std::string> skipped;  // entries of the data folder left out on purpose
  std::vector<std::string> links;    // of those, the symbolic links (never followed)
  std::vector<std::string> others;   // of those, plain files that are none of the program's tables
};

// Throws FolderCopyError naming the first failure (nothing to back up included).
BackupResult backupDataFolder(const std::string& dataFolder, const std::string& chosen, pdx::Env* env = nullptr);

class RestoreRefused : public std::runtime_error {
 public:
  enum class Reason {
    NotDataFolder,  // check 1 failed: nothing touched
    SameFolder,     // the chosen folder is the data folder itself: nothing touched
    FolderBusy,     // check 2 failed: nothing touched
    SafetyCopy,     // the safety copy failed: nothing touched (it is removed again)
    Copy,           // the restore's commit failed: the data folder is as it was
  };
  RestoreRefused(Reason reason, const std::string& message, std::string safetyFolder = {},
                 std::vector<std::string> missing = {})
      : std::runtime_error(message),
        reason_(reason),
        safetyFolder_(std::move(safetyFolder)),
        missing_(std::move(missing)) {}
  Reason reason() const { return reason_; }
  const std::string& safetyFolder() const { return safetyFolder_; }  // Copy: where the safety copy is
  // NotDataFolder: what the chosen folder lacks of the program's tables ("faza.DB",
  // "bankjd.DB: field Masa1"); empty when it is no folder of tables at all.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  Reason reason_;
  std::string safetyFolder_;
  std::vector<std::string> missing_;
};

struct RestoreResult {
  std::string safetyFolder;          // the copy of the data folder as it was before
  std::vector<std::string> files;    // the files restored, by name
  std::vector<std::string> skipped;  // entries of the chosen folder not restored (not the program's tables)
  std::vector<std::string> links;    // of those, the symbolic links (never followed)
  std::vector<std::string> others;   // of those, plain files that are none of the program's tables
  std::vector<std::string> rebuilt;  // tables whose missing indexes were made afterwards
  std::string rebuildFailed;         // non-empty: making them failed (run the rebuild)
};

// What a folder holds of the tables the program needs (check 1 above).
struct DataFolderCheck {
  std::vector<std::string> missing;      // tables and fields it lacks: "faza.db", "bankjd.DB: field Masa1"
  std::vector<std::string> problems;     // every other reason to refuse (unreadable, a link, a wrong type)
  std::vector<std::string> lackIndexes;  // tables lacking a secondary index of their schema (made afterwards)
  bool ok() const { return missing.empty() && problems.empty(); }
  // One line naming all of it ("" when ok): "<folder> holds no faza.db, word.DB; ...".
  std::string message(const std::string& folder) const;
};
DataFolderCheck inspectDataFolder(const std::string& folder, const std::vector<std::string>& passwords,
                                  pdx::Env* env = nullptr);

// "" when FOLDER holds a data folder readable with PASSWORDS; else what is wrong.
std::string checkDataFolder(const std::string& folder, const std::vector<std::string>& passwords,
                            pdx::Env* env = nullptr);

// Restores DATA_FOLDER from CHOSEN. Throws RestoreRefused.
RestoreResult restoreDataFolder(const std::string& dataFolder, const std::string& chosen,
                                const std::vector<std::string>& passwords, pdx::Env* env = nullptr);

}  // namespace store
