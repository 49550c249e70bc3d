#include "store/folder_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/transaction.h"

namespace store {

namespace fs = std::filesystem;

namespace {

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
  const std::string lower = lowerName(name);
  return lower.size() > 3 && lower.compare(lower.size() - 3, 3, ".db") == 0;
}

std::uint64_t FolderSnapshot::bytes() const {
  std::uint64_t n = 0;
  for (const FolderFile& f : files) n += f.contents.size();
  return n;
}

bool isCarriedName(const std::string& name) { return pdx::journal::isStageableName(name); }

FolderSnapshot readFolder(const std::string& folder, pdx::Env* env) {
  pdx::Env& files = envOr(env);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw FolderCopyError(folder + ": no such folder", "");
  FolderSnapshot snapshot;
  std::string at;
  try {
    auto reading = pdx::lockDirectoryForReading(files, folder);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      std::error_code typeError;
      if (!entry.is_regular_file(typeError) || !isCarriedName(name)) {
        snapshot.skipped.push_back(name);
        continue;
      }
      names.push_back(name);
    }
    if (ec) throw FolderCopyError(folder + ": cannot list the folder (" + ec.message() + ")", "");
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lowerName(a) < lowerName(b); });
    for (const std::string& name : names) {
      at = name;
      snapshot.files.push_back({name, files.readFile(join(folder, name))});
    }
  } catch (const pdx::Error& e) {
    throw FolderCopyError(at.empty() ? folder + ": " + e.what() : "cannot read " + at + ": " + e.what(), at);
  }
  std::sort(snapshot.skipped.begin(), snapshot.skipped.end());
  return snapshot;
}

void writeFolder(const std::string& folder, const std::vector<FolderFile>& files, pdx::Env* env) {
  pdx::Env& disk = envOr(env);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) throw FolderCopyError(folder + ": cannot make the folder", "");

  std::set<std::string> incoming, tables;
  for (const FolderFile& f : files) {
    incoming.insert(lowerName(f.name));
    if (isTableFile(f.name)) tables.insert(stemOf(f.name));
  }
  // The folder's files as they are, listed once: a file keeps the spelling of the one
  // it replaces (an exact name first, else the first that differs only in case).
  std::vector<std::string> present;
  std::map<std::string, std::string> byLowerName;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    byLowerName.emplace(lowerName(name), name);
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) present.push_back(std::move(name));
  }
  std::vector<std::pair<std::string, const FolderFile*>> targets;  // name on disk, file
  std::string at;
  try {
    pdx::Transaction t(env);
    for (const FolderFile& f : files) {
      std::string name = f.name;
      if (std::find(present.begin(), present.end(), f.name) == present.end()) {
        const auto same = byLowerName.find(lowerName(f.name));
        if (same != byLowerName.end()) name = same->second;
      }
      at = f.name;
      t.stage(join(folder, name), f.contents);
      targets.emplace_back(name, &f);
    }
    for (const std::string& name : present) {
      if (!isCarriedName(name) || incoming.count(lowerName(name))) continue;
      if (tables.count(stemOf(name))) t.stageRemove(join(folder, name));
    }
    at.clear();
    t.commit();
  } catch (const pdx::Error& e) {
    throw FolderCopyError(at.empty() ? "cannot write into " + folder + ": " + e.what()
                                     : "cannot write " + at + " into " + folder + ": " + e.what(),
                          at);
  }
  for (const auto& [name, file] : targets) {
    std::uint64_t size = 0;
    try {
      size = disk.fileSize(join(folder, name));
    } catch (const pdx::Error& e) {
      throw FolderCopyError(name + " in " + folder + " cannot be checked: " + e.what(), name, true);
    }
    if (size != file->contents.size())
      throw FolderCopyError(name + " in " + folder + " holds " + std::to_string(size) + " bytes, not " +
                                std::to_string(file->contents.size()),
                            name, true);
  }
}

}  // namespace store
