#include "store/folder_backup.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/folder_files.h"

namespace store {

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A folder beside DATA_FOLDER named after it, the date and the time, not yet there.
std::string safetyFolderFor(const std::string& dataFolder) {
  const fs::path data = fs::absolute(withoutTrailingSeparator(dataFolder));
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (data.parent_path() / (data.filename().string() + "-before-restore-" + stamp)).string();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string backupFolderOf(const std::string& chosen) {
  return !chosen.empty() && chosen.back() == '/' ? chosen + kBackupFolderName : chosen + "/" + kBackupFolderName;
}

BackupResult backupDataFolder(const std::string& dataFolder, const std::string& chosen, pdx::Env* env) {
  if (chosen.empty()) throw FolderCopyError("no folder chosen for the backup", "");
  FolderSnapshot snapshot = readFolder(dataFolder, env);
  bool anyTable = false;
  for (const FolderFile& f : snapshot.files) anyTable = anyTable || isTableFile(f.name);
  if (!anyTable) throw FolderCopyError(dataFolder + " holds no table to back up", "");
  BackupResult result;
  result.folder = backupFolderOf(chosen);
  writeFolder(result.folder, snapshot.files, env);
  for (const FolderFile& f : snapshot.files) result.files.push_back(f.name);
  result.bytes = snapshot.bytes();
  result.skipped = std::move(snapshot.skipped);
  return result;
}

std::string checkDataFolder(const std::string& folder, const std::vector<std::string>& passwords, pdx::Env* env) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return folder + ": no such folder";
  for (const char* required : {"Bank1.db", "bankvh.db", "bankfz.db", "bankjd.db"})
    if (pdx::findFileNoCase(env ? *env : pdx::Env::real(), folder, required).empty())
      return folder + " holds no " + required;
  pdx::OpenOptions reading;
  reading.passwords = passwords;
  reading.env = env;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !isTableFile(name)) continue;
    try {
      pdx::Table::open(entry.path().string(), reading);
    } catch (const pdx::Error& e) {
      return name + " in " + folder + " cannot be read: " + e.what();
    }
  }
  return "";
}

RestoreResult restoreDataFolder(const std::string& dataFolder, const std::string& chosen,
                                const std::vector<std::string>& passwords, pdx::Env* env) {
  using Reason = RestoreRefused::Reason;
  std::error_code ec;
  if (!fs::is_directory(dataFolder, ec)) throw RestoreRefused(Reason::Copy, dataFolder + ": no such data folder");
  if (fs::equivalent(dataFolder, chosen, ec))
    throw RestoreRefused(Reason::NotDataFolder, chosen + " is the data folder itself");
  if (std::string wrong = checkDataFolder(chosen, passwords, env); !wrong.empty())
    throw RestoreRefused(Reason::NotDataFolder, wrong);

  // Every table of the data folder held for writing until the end: another program
  // that has one open refuses the restore, and none can open one meanwhile.
  pdx::Env& disk = env ? *env : pdx::Env::real();
  std::vector<std::unique_ptr<pdx::FileLock>> held;
  for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !isTableFile(name)) continue;
    try {
      held.push_back(pdx::lockTableForWriting(disk, entry.path().string(), 0));
    } catch (const pdx::Error& e) {
      throw RestoreRefused(Reason::FolderBusy, name + " in " + dataFolder + " is held by another program (" +
                                                   e.what() + ")");
    }
  }

  FolderSnapshot incoming, current;
  try {
    incoming = readFolder(chosen, env);
  } catch (const FolderCopyError& e) {
    throw RestoreRefused(Reason::NotDataFolder, e.what());
  }
  RestoreResult result;
  result.safetyFolder = safetyFolderFor(dataFolder);
  try {
    current = readFolder(dataFolder, env);
    writeFolder(result.safetyFolder, current.files, env);
  } catch (const FolderCopyError& e) {
    fs::remove_all(result.safetyFolder, ec);
    throw RestoreRefused(Reason::SafetyCopy, std::string("the safety copy failed: ") + e.what());
  }
  try {
    writeFolder(dataFolder, incoming.files, env);
  } catch (const FolderCopyError& e) {
    if (e.written()) throw RestoreRefused(Reason::Copy, std::string("restored, but ") + e.what(), result.safetyFolder);
    throw RestoreRefused(Reason::Copy, std::string(e.what()) + " (the data folder is as it was)", result.safetyFolder);
  }
  for (const FolderFile& f : incoming.files) result.files.push_back(f.name);
  return result;
}

}  // namespace store
