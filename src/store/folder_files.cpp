#include "store/folder_files.h"

#include <algorithm>
#include <filesystem>
#include <set>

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

// The table a file belongs to: its name before the first '.', lower case.
std::string stemOf(const std::string& name) { return lowerName(name.substr(0, name.find('.'))); }

bool isTableFile(const std::string& name) {
  const std::string lower = lowerName(name);
  return lower.size() > 3 && lower.compare(lower.size() - 3, 3, ".db") == 0;
}

}  // namespace

std::uint64_t FolderSnapshot::bytes() const {
  std::uint64_t n = 0;
  for (const FolderFile& f : files) n += f.contents.size();
  return n;
}

std::string lowerName(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

std::string findName(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::string found;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string n = entry.path().filename().string();
    if (n == name) return n;
    if (found.empty() && lowerName(n) == lowerName(name)) found = n;
  }
  return found;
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
  std::vector<std::pair<std::string, const FolderFile*>> targets;  // name on disk, file
  std::string at;
  try {
    pdx::Transaction t(env);
    for (const FolderFile& f : files) {
      std::string name = findName(folder, f.name);
      if (name.empty()) name = f.name;
      at = f.name;
      t.stage(join(folder, name), f.contents);
      targets.emplace_back(name, &f);
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !isCarriedName(name) || incoming.count(lowerName(name))) continue;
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
