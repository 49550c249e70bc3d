/*
 * Copies a data folder's table files to a backup folder and puts them back from one. Both
 * directions read the source into a FolderSnapshot through readFolder and hand its files to
 * writeFolder, so names, skipped entries and links in the results come from that snapshot. A
 * restore first runs inspectDataFolder on the source, then locks the target's tables, reads the
 * source, makes the safety copy and only then writes; each stage turns its failure into a
 * RestoreRefused reason. The list of tables lacking indexes travels from the inspection to the
 * rebuild at the end.
 */
#include "store/folder_backup.h"

#include <filesystem>
#include <memory>

#include "platform/db/values.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/folder_files.h"
#include "store/index_rebuild.h"
#include "store/table_sources.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// The separator goes in only once the text is non-empty: "faza.DB" and "word.DB" with ", " give
// "faza.DB, word.DB", and an empty list gives "".
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : separator) + p;
  return s;
}

// Whether INNER is OUTER or a folder inside it, after resolving links and "..".
bool isWithin(const std::string& inner, const std::string& outer) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist yet, which a first backup needs
  // because its folder is still to be made.
  const fs::path in = fs::weakly_canonical(fs::absolute(inner), ec);
  const fs::path out = fs::weakly_canonical(fs::absolute(outer), ec);
  auto i = in.begin();
  // Compares whole path components, not characters: /x/DataBaseCopy is outside /x/DataBase because
  // "DataBaseCopy" differs from "DataBase", though the text starts the same. Equal paths count as
  // within.
  for (auto o = out.begin(); o != out.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing separator of a folder path
    if (i == in.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

std::string backupFolderOf(const std::string& chosen) {
  return !chosen.empty() && chosen.back() == '/' ? chosen + kBackupFolderName : chosen + "/" + kBackupFolderName;
}

BackupResult backupDataFolder(const std::string& dataFolder, const std::string& chosen, pdx::Env* env) {
  // Must come before backupFolderOf, which would turn an empty choice into "/BackubData", a folder
  // at the file system root.
  if (chosen.empty()) throw FolderCopyError("no folder chosen for the backup", "");
  BackupResult result;
  result.folder = backupFolderOf(chosen);
  // Tests the final folder, not the chosen one: with data in /a/BackubData and /a chosen, the
  // backup would land on the data folder itself.
  if (isWithin(result.folder, dataFolder))
    throw FolderCopyError("cannot back up " + dataFolder + " into " + result.folder +
                              ": the backup may not lie inside the data folder; choose a folder outside it",
                          "", false, FolderCopyError::Kind::InsideDataFolder);
  FolderSnapshot snapshot = readFolder(dataFolder, env);
  // A snapshot can carry index files as well, so a non-empty one does not prove there is a table.
  // Refusing before writeFolder keeps an earlier backup from being touched.
  bool anyTable = false;
  for (const FolderFile& f : snapshot.files) anyTable = anyTable || isTableFile(f.name);
  if (!anyTable) throw FolderCopyError(dataFolder + " holds no table to back up", "");
  writeFolder(result.folder, snapshot.files, env);
  for (const FolderFile& f : snapshot.files) result.files.push_back(f.name);
  result.bytes = snapshot.bytes();
  result.skipped = std::move(snapshot.skipped);
  result.links = std::move(snapshot.links);
  result.others = std::move(snapshot.others);
  return result;
}

// Collects every finding instead of stopping at the first, so one message can name them all; a
// table that cannot be opened is noted and the loop goes on to the next.
DataFolderCheck inspectDataFolder(const std::string& folder, const std::vector<std::string>& passwords, pdx::Env* env) {
  DataFolderCheck check;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    check.problems.push_back(folder + ": no such folder");
    return check;
  }
  pdx::Env& disk = env ? *env : pdx::Env::real();
  pdx::OpenOptions reading;
  reading.passwords = passwords;
  reading.env = env;
  for (const TableSource& expected : dataFolderTables()) {
    // The name as spelled on disk may differ in case from the schema's. Later messages use the
    // disk's spelling, while a missing table is listed under the schema's.
    const std::string name = pdx::findFileNoCase(disk, folder, expected.fileName);
    if (name.empty()) {
      if (!expected.optional) check.missing.push_back(expected.fileName);
      continue;
    }
    const fs::path path = fs::path(folder) / name;
    // symlink_status looks at the entry itself, so a link to a regular file is still reported as a
    // link. A failed query yields a type that is not regular and ends up as a problem too.
    const fs::file_status type = fs::symlink_status(path, ec);
    if (!fs::is_regular_file(type)) {
      check.problems.push_back(name + " in " + folder + (fs::is_symlink(type) ? " is a link" : " is no regular file"));
      continue;
    }
    std::unique_ptr<pdx::Table> table;
    try {
      const std::uint64_t size = disk.fileSize(path.string());
      // Checked before opening; the error thrown here is caught just below and becomes an ordinary
      // "cannot be read" entry.
      if (size > kLargestTableFile)
        throw pdx::Error(pdx::ErrorKind::Corrupt,
                         "it is " + std::to_string(size) + " bytes, larger than any table file of this program");
      table = pdx::Table::open(path.string(), reading);
    } catch (const pdx::Error& e) {
      check.problems.push_back(name + " in " + folder + " cannot be read: " + e.what());
      continue;
    }
    // Only presence and type are compared; extra fields and a different field order pass.
    for (const pdx::FieldDef& field : expected.schema.fields) {
      const pdx::FieldDef* found = nullptr;
      for (const pdx::FieldDef& f : table->fields())
        if (db::sameName(f.name, field.name)) found = &f;
      if (!found) {
        check.missing.push_back(name + ": field " + field.name);
      } else if (found->type != field.type) {
        check.problems.push_back(name + " in " + folder + ": field " + field.name + " is of type " +
                                 pdx::typeLetter(found->type) + ", not " + pdx::typeLetter(field.type));
      }
    }
    const std::vector<pdx::IndexInfo> present = table->indexes();
    for (const pdx::IndexSpec& index : expected.indexes) {
      bool there = false;
      for (const pdx::IndexInfo& i : present) there = there || db::sameName(i.name, index.name);
      if (!there) {
        // One entry per table is enough however many indexes it lacks, since the rebuild is given
        // table names. This list does not affect ok().
        check.lackIndexes.push_back(expected.fileName);
        break;
      }
    }
  }
  return check;
}

std::string DataFolderCheck::message(const std::string& folder) const {
  std::string lacks;
  // The folder is put in front here because the missing entries do not name it, whereas each
  // problem already does.
  if (!missing.empty()) lacks = folder + " holds no " + joined(missing, ", ");
  if (problems.empty()) return lacks;
  return lacks.empty() ? joined(problems, "; ") : lacks + "; " + joined(problems, "; ");
}

// Tables that merely lack a secondary index give "" here, as message() leaves lackIndexes out.
std::string checkDataFolder(const std::string& folder, const std::vector<std::string>& passwords, pdx::Env* env) {
  return inspectDataFolder(folder, passwords, env).message(folder);
}

RestoreResult restoreDataFolder(const std::string& dataFolder, const std::string& chosen,
                                const std::vector<std::string>& passwords, pdx::Env* env) {
  using Reason = RestoreRefused::Reason;
  std::error_code ec;
  if (!fs::is_directory(dataFolder, ec)) throw RestoreRefused(Reason::Copy, dataFolder + ": no such data folder");
  // Compares the folders' identity on disk, so another spelling or a link to the data folder is
  // caught. If CHOSEN does not exist the result is false, and the inspection below reports it.
  if (fs::equivalent(dataFolder, chosen, ec))
    throw RestoreRefused(Reason::SameFolder, chosen + " is the data folder itself");
  const DataFolderCheck check = inspectDataFolder(chosen, passwords, env);
  if (!check.ok())
    throw RestoreRefused(Reason::NotDataFolder,
                         "not a data folder of this program: " + check.message(chosen) + " (nothing was changed)", {},
                         check.missing);

  // Every table of the data folder held for writing until the end: another program
  // that has one open past the lock wait refuses the restore, and none can open one
  // meanwhile.
  pdx::Env& disk = env ? *env : pdx::Env::real();
  // Owns the locks, so any throw below releases those already taken.
  std::vector<std::unique_ptr<pdx::FileLock>> held;
  for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code typeError;
    // Links and files that are none of the program's tables are not locked.
    if (!fs::is_regular_file(entry.symlink_status(typeError)) || !isTableFile(name) || !isCarriedName(name)) continue;
    try {
      held.push_back(pdx::lockTableForWriting(disk, entry.path().string(), pdx::kLockWaitMs));
    } catch (const pdx::Error& e) {
      throw RestoreRefused(Reason::FolderBusy,
                           name + " in " + dataFolder + " is held by another program (" + e.what() + ")");
    }
  }

  // The inspection opens tables only, so an oversized index file such as bankjd.XG7 is first
  // refused here. Reading before the safety copy means such a refusal leaves no safety folder
  // behind.
  FolderSnapshot incoming;
  try {
    incoming = readFolder(chosen, env);
  } catch (const FolderCopyError& e) {
    throw RestoreRefused(Reason::NotDataFolder, e.what());
  }
  RestoreResult result;
  try {
    // Made while the locks are held, so the copy matches the state that writeFolder is about to
    // replace.
    result.safetyFolder = makeSafetyCopy(dataFolder, "restore", env);
  } catch (const FolderCopyError& e) {
    throw RestoreRefused(Reason::SafetyCopy, std::string(e.what()) + " (nothing was changed)");
  }
  try {
    writeFolder(dataFolder, incoming.files, env);
  } catch (const FolderCopyError& e) {
    // written() separates a failure after the new files were in place from one that left the old
    // ones. Both carry Reason::Copy and the safety folder; the message text tells them apart.
    if (e.written()) throw RestoreRefused(Reason::Copy, std::string("restored, but ") + e.what(), result.safetyFolder);
    throw RestoreRefused(Reason::Copy, std::string(e.what()) + " (the data folder is as it was)", result.safetyFolder);
  }
  for (const FolderFile& f : incoming.files) result.files.push_back(f.name);
  result.skipped = std::move(incoming.skipped);
  result.links = std::move(incoming.links);
  result.others = std::move(incoming.others);
  // The locks are released first, so rebuildIndexes runs with none of them held by this function.
  held.clear();
  if (!check.lackIndexes.empty()) {
    try {
      // The list was drawn up from the chosen folder but applies to the data folder, which now
      // holds the same tables. rebuilt is filled only after success; on an IndexRebuildError it
      // stays empty and rebuildFailed carries the text.
      rebuildIndexes(dataFolder, passwords, env, check.lackIndexes);
      result.rebuilt = check.lackIndexes;
    } catch (const IndexRebuildError& e) {
      result.rebuildFailed = e.what();
    }
  }
  return result;
}

}  // namespace store
