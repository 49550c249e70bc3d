// garma-cli backup [--data DIR] --to FOLDER [--settings FILE]
// garma-cli restore [--data DIR] --from FOLDER [--settings FILE]
//
// backup copies the program's tables of the data folder DIR into FOLDER/BackubData as
// one consistent snapshot, each file checked by size (FOLDER and its missing parents are
// made; a FOLDER inside DIR is refused); links and other files are skipped and named;
// restore puts the data folder of FOLDER in place of DIR's
// after copying DIR whole into a dated safety folder beside it, and only when FOLDER
// holds a data folder the session password reads and no program holds a table of DIR.
// Each prints one line of what it did, or one line on stderr naming the reason (exit 1)
// with nothing changed.
#include <filesystem>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/wording.h"
#include "store/folder_backup.h"
#include "store/folder_files.h"

namespace cli {

namespace {

std::string folderOption(const Parsed& args, const std::string& name, const char* what) {
  std::string folder = option(args, name);
  if (folder.empty()) throw UsageError(name + " FOLDER is needed: " + what);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw std::runtime_error(folder + ": no such folder");
  return folder;
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

int backupCommand(const Parsed& args, std::ostream& out) {
  const std::string data = dataFolderPath(args);
  const std::string to = option(args, "--to");
  if (to.empty()) throw UsageError("--to FOLDER is needed: the folder to hold BackubData");
  const store::BackupResult r = store::backupDataFolder(data, to);
  out << "backed up " << counted(r.files.size(), "file", "files") << " (" << counted(r.bytes, "byte", "bytes")
      << ") of " << data << " into " << r.folder << "\n";
  if (!r.links.empty()) out << "skipped links (not followed): " << joined(r.links) << "\n";
  if (!r.others.empty()) out << "left out (not the program's tables): " << joined(r.others) << "\n";
  return 0;
}

int restoreCommand(const Parsed& args, std::ostream& out) {
  // A folder that lost its project table is what a restore repairs.
  const std::string data = dataFolderPath(args, false);
  const std::string from = folderOption(args, "--from", "the folder to restore from");
  std::vector<std::string> passwords;
  if (std::string p = sessionPasswordSetting(args); !p.empty()) passwords.push_back(p);
  try {
    const store::RestoreResult r = store::restoreDataFolder(data, from, passwords);
    out << "restored " << counted(r.files.size(), "file", "files") << " of " << from << " into " << data
        << "; the folder as it was is in " << r.safetyFolder << "\n";
    if (!r.links.empty()) out << "skipped links (not followed): " << joined(r.links) << "\n";
    if (!r.others.empty()) out << "left out (not the program's tables): " << joined(r.others) << "\n";
    if (!r.rebuilt.empty()) out << "indexes made for " << joined(r.rebuilt) << "\n";
    if (!r.rebuildFailed.empty())
      out << "the missing indexes could not be made (" << r.rebuildFailed << "); run garma-cli rebuild\n";
  } catch (const store::RestoreRefused& e) {
    std::string where = e.safetyFolder().empty() ? "" : "; the folder as it was is also in " + e.safetyFolder();
    throw std::runtime_error(std::string("not restored: ") + e.what() + where);
  }
  return 0;
}

}  // namespace cli
