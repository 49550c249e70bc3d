/*
 * Copies table files between folders and reports every failure it detects as a FolderCopyError. A
 * snapshot holds names, paths and listed sizes but no contents, so writeFolder opens the sources
 * only when it stages them, and the snapshot with its read lock has to live until then. Reading a
 * folder and making a safety copy both select files through listCarried, so they agree on what
 * belongs to a folder. The operations keep the file in hand in a variable named at, which is empty
 * while no single file is to blame.
 */
#include "store/folder_files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/transaction.h"
#include "store/table_sources.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// The environment serves locks, sizes, copies and commits; folder listings and existence tests go
// straight to std::filesystem whichever environment is passed.
pdx::Env& envOr(pdx::Env* env) { return env ? *env : pdx::Env::real(); }

std::string join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Folder names compare without regard to case ("Bank1.db" = "BANK1.DB").
std::string lowerName(const std::string& name) { return db::lowerAscii(name); }

// The table a file belongs to: its name before the first '.', lower case.
std::string stemOf(const std::string& name) { return lowerName(name.substr(0, name.find('.'))); }

}  // namespace

bool isTableFile(const std::string& name) {
  // The length test keeps the subtraction from wrapping and demands a character before the
  // extension: "a.DB" passes, ".db" alone does not.
  const std::string lower = lowerName(name);
  return lower.size() > 3 && lower.compare(lower.size() - 3, 3, ".db") == 0;
}

std::uint64_t FolderSnapshot::bytes() const {
  std::uint64_t n = 0;
  for (const FolderFile& f : files) n += f.size;
  return n;
}

bool isCarriedName(const std::string& name) {
  // Both tests must hold; listCarried uses the first one alone to pick which of the skipped files
  // are reported in others.
  return pdx::journal::isStageableName(name) && isDataFolderTableFile(name);
}

namespace {

// The carried files of FOLDER by name (sorted ignoring case); the rest into SNAPSHOT's
// skipped and links. A symbolic link is never followed: it is no file of the folder.
std::vector<std::string> listCarried(const std::string& folder, FolderSnapshot& snapshot) {
  std::error_code ec;
  std::vector<std::string> names;
  // Listing errors land in ec and end the loop; the check after it throws, so a partial listing is
  // never taken for the whole folder.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // The status is that of the entry itself, so a link to a regular file still counts as a link.
    // If the status cannot be read, the entry is neither link nor regular file and ends up in
    // skipped.
    const fs::file_status type = it->symlink_status(typeError);
    if (fs::is_symlink(type)) {
      snapshot.links.push_back(name);
      snapshot.skipped.push_back(name);
    } else if (!fs::is_regular_file(type) || !isCarriedName(name)) {
      snapshot.skipped.push_back(name);
      // Lock files and the engine's traces are expected; anything else is named.
      if (fs::is_regular_file(type) && pdx::journal::isStageableName(name)) snapshot.others.push_back(name);
    } else {
      names.push_back(name);
    }
  }
  if (ec) throw FolderCopyError(folder + ": cannot list the folder (" + ec.message() + ")", "");
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lowerName(a) < lowerName(b); });
  std::sort(snapshot.skipped.begin(), snapshot.skipped.end());
  std::sort(snapshot.links.begin(), snapshot.links.end());
  std::sort(snapshot.others.begin(), snapshot.others.end());
  return names;
}

// The size of FOLDER/NAME, refused when it is larger than any table file of the program
// (a stray sparse file of gigabytes would otherwise be copied whole).
std::uint64_t carriedSize(pdx::Env& disk, const std::string& folder, const std::string& name) {
  // A file of exactly 256 MiB (268435456 bytes) still passes. makeSafetyCopy ignores the result
  // and calls this only for the refusal.
  const std::uint64_t size = disk.fileSize(join(folder, name));
  if (size > kLargestTableFile)
    throw FolderCopyError(name + " in " + folder + " is " + std::to_string(size) +
                              " bytes, larger than any table file of this program (at most " +
                              std::to_string(kLargestTableFile) + "); move it out of the folder",
                          name, false, FolderCopyError::Kind::TooLarge);
  return size;
}

// A path ending in '/' has an empty filename(), from which makeSafetyCopy could build no name.
// "/data//" becomes "/data", while "/" stays as it is.
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string unusedName(const std::string& base) {
  std::string name = base;
  std::error_code ec;
  // Tries "x", then "x-2", "x-3" and so on. Links are not followed, so a dangling one also counts
  // as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

FolderSnapshot readFolder(const std::string& folder, pdx::Env* env) {
  pdx::Env& files = envOr(env);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw FolderCopyError(folder + ": no such folder", "");
  FolderSnapshot snapshot;
  std::string at;
  try {
    // The lock comes before the listing, so the names and sizes belong to the state the lock
    // protects. If anything below throws, destroying the snapshot gives up its hold on the lock.
    snapshot.reading = pdx::lockDirectoryForReading(files, folder);
    for (const std::string& name : listCarried(folder, snapshot)) {
      at = name;
      snapshot.files.push_back({name, join(folder, name), carriedSize(files, folder, name)});
    }
  } catch (const pdx::Error& e) {
    // Only engine errors are reworded here; a FolderCopyError from the listing or the size check
    // passes through with its own text and kind.
    throw FolderCopyError(at.empty() ? folder + ": " + e.what() : "cannot read " + at + ": " + e.what(), at);
  }
  return snapshot;
}

std::string makeSafetyCopy(const std::string& folder, const std::string& what, pdx::Env* env) {
  pdx::Env& disk = envOr(env);
  // Made absolute first because a bare relative name such as "data" has an empty parent path, and
  // the copy is placed in the parent.
  const fs::path data = fs::absolute(withoutTrailingSeparator(folder));
  const fs::path parent = data.parent_path();
  const std::string base = data.filename().string();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  // An unfinished copy is what a crash during an earlier one left: never a safety copy.
  const std::string unfinishedPrefix = base + "-unfinished-copy-";
  std::error_code ec;
  // Collected first and deleted after the loop, since removing entries during iteration may or may
  // not show up in it. A leftover that cannot be deleted does no harm: unusedName then avoids its
  // name.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->path().filename().string().rfind(unfinishedPrefix, 0) == 0 &&
        fs::is_directory(it->symlink_status(typeError)))
      stale.push_back(it->path());
  }
  for (const fs::path& p : stale) fs::remove_all(p, ec);

  std::string named = unusedName((parent / (base + "-before-" + what + "-" + stamp)).string());
  const std::string temp = unusedName((parent / (unfinishedPrefix + stamp)).string());
  // For a directory that already exists this returns false without setting an error, hence the two
  // wordings of the cause.
  if (!fs::create_directory(temp, ec))
    throw FolderCopyError("cannot make the safety copy " + temp + ": " + (ec ? ec.message() : "it exists"), "");
  std::string at;
  try {
    FolderSnapshot listing;
    auto reading = pdx::lockDirectoryForReading(disk, data.string());
    for (const std::string& name : listCarried(data.string(), listing)) {
      at = name;
      carriedSize(disk, data.string(), name);
      disk.copyFile(join(data.string(), name), join(temp, name), kLargestTableFile, true);
    }
    at.clear();
    // The order matters: the copy's directory entries are synced before the rename gives it the
    // final name, and syncing the parent then makes the rename itself last.
    disk.syncDirectory(temp);
    disk.rename(temp, named);
    disk.syncDirectory(parent.string());
  } catch (const pdx::Error& e) {
    fs::remove_all(temp, ec);
    throw FolderCopyError(
        "the safety copy of " + data.string() + " failed" + (at.empty() ? "" : " at " + at) + ": " + e.what(), at);
  } catch (const FolderCopyError&) {
    // The message and kind, TooLarge for example, are already right, so this only clears away the
    // partial copy.
    fs::remove_all(temp, ec);
    throw;
  }
  return named;
}

void writeFolder(const std::string& folder, const std::vector<FolderFile>& files, pdx::Env* env) {
  pdx::Env& disk = envOr(env);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The result of the creation is not looked at; what counts is that a folder is there now,
  // whether new or old.
  if (!fs::is_directory(folder, ec)) throw FolderCopyError(folder + ": cannot make the folder", "");

  std::set<std::string> incoming, tables;
  for (const FolderFile& f : files) {
    incoming.insert(lowerName(f.name));
    // Only a .db file puts its table in this set. With BANK.DB coming in, an old bank.XG1 that is
    // not among the files is removed below; with BANK.PX alone it stays.
    if (isTableFile(f.name)) tables.insert(stemOf(f.name));
  }
  // The folder's files as they are, listed once: a file keeps the spelling of the one
  // it replaces (an exact name first, else the first that differs only in case).
  std::vector<std::string> present;
  std::map<std::string, std::string> byLowerName;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // emplace keeps the first spelling met, so later names differing only in case do not displace
    // it.
    byLowerName.emplace(lowerName(name), name);
    std::error_code typeError;
    if (fs::is_regular_file(entry.symlink_status(typeError))) present.push_back(std::move(name));
  }
  std::vector<std::pair<std::string, const FolderFile*>> targets;  // name on disk, file
  std::string at;
  try {
    pdx::Transaction t(env);
    for (const FolderFile& f : files) {
      std::string name = f.name;
      // The exact match goes first because a case-sensitive folder can hold both "BANK.DB" and
      // "Bank.db", and the map knows only one of them. With "Bank.db" alone present, an incoming
      // "BANK.DB" is written as "Bank.db".
      if (std::find(present.begin(), present.end(), f.name) == present.end()) {
        const auto same = byLowerName.find(lowerName(f.name));
        if (same != byLowerName.end()) name = same->second;
      }
      at = f.name;
      t.stageCopy(join(folder, name), f.source, kLargestTableFile);
      // Keeps the spelling actually used on disk, which the check after the commit needs. The
      // pointer refers into the caller's vector, which outlives this call.
      targets.emplace_back(name, &f);
    }
    for (const std::string& name : present) {
      if (!isCarriedName(name) || incoming.count(lowerName(name))) continue;
      if (tables.count(stemOf(name))) t.stageRemove(join(folder, name));
    }
    at.clear();
    t.commit();
  } catch (const pdx::Error& e) {
    // Not committed: the engine has removed every file it wrote that could go.
    throw FolderCopyError(at.empty() ? "cannot write into " + folder + ": " + e.what()
                                     : "cannot write " + at + " into " + folder + ": " + e.what(),
                          at);
  }
  // The commit is done by now, so both errors below pass written = true: the caller must treat the
  // folder as changed. Sizes are compared with those in the list, not contents.
  for (const auto& [name, file] : targets) {
    std::uint64_t size = 0;
    try {
      size = disk.fileSize(join(folder, name));
    } catch (const pdx::Error& e) {
      throw FolderCopyError(name + " in " + folder + " cannot be checked: " + e.what(), name, true);
    }
    if (size != file->size)
      throw FolderCopyError(
          name + " in " + folder + " holds " + std::to_string(size) + " bytes, not " + std::to_string(file->size), name,
          true);
  }
}

}  // namespace store
