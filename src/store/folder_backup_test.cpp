// Backup and restore of a data folder: a backup then a restore give back every table
// byte for byte; a restore from anything but a readable data folder, or while another
// program holds a table, touches nothing; a restore crashed at any step leaves the old
// folder or the restored one, whole and readable.
#include "store/folder_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/folder_files.h"
#include "store/store_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Files = std::map<std::string, std::string>;
using Reason = RestoreRefused::Reason;

const std::vector<std::string> kPasswords = {testing::kTestPassword};

// The carried files of FOLDER, by name, with their bytes.
Files filesOf(const std::string& folder) {
  Files out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && isCarriedName(e.path().filename().string()))
      out[e.path().filename().string()] = pdx::Env::real().readFile(e.path().string());
  return out;
}

// Folders beside DATA whose names start with DATA's name and "-before-restore-".
std::vector<std::string> safetyFolders(const std::string& data) {
  std::vector<std::string> out;
  const std::string prefix = fs::path(data).filename().string() + "-before-restore-";
  for (const auto& e : fs::directory_iterator(fs::path(data).parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
  return out;
}

void changeATable(const std::string& folder) {
  pdx::OpenOptions writable;
  writable.writable = true;
  writable.passwords = kPasswords;
  auto units = pdx::Table::open(folder + "/bankvh.DB", writable);
  units->remove(units->scan().front());
}

class Backup : public ::testing::Test {
 protected:
  Backup() : root("backup", testing::memoryBase()), data((root.path() / "DataBase").string()), chosen((root.path() / "usb").string()) {
    fs::create_directories(data);
    fs::create_directories(chosen);
    testing::copyDemoFolder(data);
  }
  TempFolder root;
  std::string data, chosen;
};

TEST_F(Backup, BackupThenRestoreGivesBackEveryTableByteForByte) {
  const Files original = filesOf(data);
  BackupResult b = backupDataFolder(data, chosen);
  EXPECT_EQ(b.folder, chosen + "/BackubData");
  EXPECT_EQ(filesOf(b.folder), original);
  EXPECT_EQ(b.files.size(), original.size());

  changeATable(data);
  const Files changed = filesOf(data);
  ASSERT_NE(changed, original);
  RestoreResult r = restoreDataFolder(data, b.folder, kPasswords);
  EXPECT_EQ(filesOf(data), original);
  // The folder as it was before the restore waits beside it.
  ASSERT_EQ(safetyFolders(data), std::vector<std::string>{r.safetyFolder});
  EXPECT_EQ(filesOf(r.safetyFolder), changed);
}

TEST_F(Backup, SubfoldersAndLockFilesAreLeftOutOnPurpose) {
  fs::create_directories(data + "/Old");
  std::ofstream(data + "/PDOXUSRS.NET") << "theirs";
  std::ofstream(data + "/BANK1.LCK") << "theirs";
  std::ofstream(data + "/Vidiv.exe") << "a program kept in the data folder";
  auto held = pdx::lockTableForWriting(pdx::Env::real(), data + "/bankvh.DB", 0);  // a lock file of ours
  BackupResult b = backupDataFolder(data, chosen + "/");  // a root: no second separator
  EXPECT_EQ(b.folder, chosen + "/BackubData");
  for (const char* skipped : {"Old", "PDOXUSRS.NET", "BANK1.LCK", "garma-bankvh.db.lock"})
    EXPECT_NE(std::find(b.skipped.begin(), b.skipped.end(), skipped), b.skipped.end()) << skipped;
  const Files copied = filesOf(b.folder);
  EXPECT_TRUE(copied.count("Vidiv.exe"));
  EXPECT_FALSE(fs::exists(b.folder + "/Old"));
  EXPECT_FALSE(fs::exists(b.folder + "/PDOXUSRS.NET"));
  EXPECT_EQ(copied, filesOf(data));
}

TEST_F(Backup, AFailedBackupNamesItsFailureAndKeepsTheLastBackup) {
  BackupResult first = backupDataFolder(data, chosen);
  const Files last = filesOf(first.folder);
  changeATable(data);
  pdx::FaultyEnv faulty(pdx::Env::real());
  faulty.arm(1, pdx::FaultyEnv::Action::Fail);
  try {
    backupDataFolder(data, chosen, &faulty);
    FAIL() << "the backup reported success";
  } catch (const FolderCopyError& e) {
    EXPECT_NE(std::string(e.what()).find("BackubData"), std::string::npos) << e.what();
  }
  EXPECT_EQ(filesOf(first.folder), last);
  // A folder with no table is no data folder to back up.
  TempFolder empty("empty");
  EXPECT_THROW(backupDataFolder(empty.str(), chosen), FolderCopyError);
}

TEST_F(Backup, StaleIndexesOfABackedUpTableAreRemoved) {
  BackupResult b = backupDataFolder(data, chosen);
  std::ofstream(b.folder + "/bankvh.XG9") << "an index the table no longer has";
  std::ofstream(b.folder + "/notes.txt") << "the user's own file";
  backupDataFolder(data, chosen);
  EXPECT_FALSE(fs::exists(b.folder + "/bankvh.XG9"));
  EXPECT_TRUE(fs::exists(b.folder + "/notes.txt"));
}

TEST_F(Backup, ARestoreFromAnythingButAReadableDataFolderTouchesNothing) {
  const Files before = filesOf(data);
  struct Case {
    const char* name;
    void (*spoil)(const std::string& folder);
  };
  const Case cases[] = {
      {"an empty folder", [](const std::string& f) {
         for (const auto& e : fs::directory_iterator(f)) fs::remove_all(e.path());
       }},
      {"no wall table", [](const std::string& f) { fs::remove(f + "/bankjd.DB"); }},
      {"tables of another kind only", [](const std::string& f) {
         for (const char* t : {"Bank1.DB", "bankvh.DB", "bankfz.DB", "bankjd.DB"}) fs::remove(f + "/" + t);
       }},
      {"a damaged unit table", [](const std::string& f) { fs::resize_file(f + "/bankvh.DB", 100); }},
      {"a garbled theme table", [](const std::string& f) {
         std::string bytes = pdx::Env::real().readFile(f + "/BankFont.DB");
         for (std::size_t i = 0x100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
         pdx::Env::real().writeFile(f + "/BankFont.DB", bytes, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder from("restore-from");
    testing::copyDemoFolder(from.str());
    c.spoil(from.str());
    try {
      restoreDataFolder(data, from.str(), kPasswords);
      ADD_FAILURE() << "restored";
    } catch (const RestoreRefused& e) {
      EXPECT_EQ(e.reason(), Reason::NotDataFolder) << e.what();
    }
    EXPECT_EQ(filesOf(data), before);
    EXPECT_TRUE(safetyFolders(data).empty());
  }
  try {
    restoreDataFolder(data, data + "/", kPasswords);
    ADD_FAILURE() << "restored the folder onto itself";
  } catch (const RestoreRefused& e) {
    EXPECT_EQ(e.reason(), Reason::NotDataFolder);
  }
}

TEST_F(Backup, ARestoreWaitsForNoOtherProgram) {
  BackupResult b = backupDataFolder(data, chosen);
  changeATable(data);
  const Files before = filesOf(data);
  {
    auto held = pdx::lockTableForWriting(pdx::Env::real(), data + "/bankfz.DB", 0);
    try {
      restoreDataFolder(data, b.folder, kPasswords);
      ADD_FAILURE() << "restored under another writer";
    } catch (const RestoreRefused& e) {
      EXPECT_EQ(e.reason(), Reason::FolderBusy);
      EXPECT_NE(std::string(e.what()).find("bankfz.DB"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(filesOf(data), before);
  EXPECT_TRUE(safetyFolders(data).empty());
  restoreDataFolder(data, b.folder, kPasswords);  // free again
  EXPECT_EQ(filesOf(data), filesOf(b.folder));
}

// Crashed at every step that changes the disk: afterwards (the next open recovers) the
// data folder is wholly the old one or wholly the restored one, and every table reads.
TEST_F(Backup, ARestoreCrashedAtAnyStepLeavesAWholeReadableFolder) {
  BackupResult b = backupDataFolder(data, chosen);
  changeATable(data);
  const Files oldFiles = filesOf(data), newFiles = filesOf(b.folder);
  int crashes = 0, olds = 0, news = 0;
  for (int step = 1;; ++step) {
    pdx::FaultyEnv faulty(pdx::Env::real());
    faulty.arm(step, pdx::FaultyEnv::Action::Crash);
    bool finished = false;
    try {
      restoreDataFolder(data, b.folder, kPasswords, &faulty);
      finished = true;
    } catch (const pdx::SimulatedCrash&) {
      ++crashes;
    }
    pdx::recoverDirectory(pdx::Env::real(), data);
    const Files now = filesOf(data);
    if (now == oldFiles) {
      ++olds;
    } else if (now == newFiles) {
      ++news;
    } else {
      ADD_FAILURE() << "the data folder is neither old nor restored after a crash at step " << step;
    }
    EXPECT_EQ(checkDataFolder(data, kPasswords), "") << "step " << step;
    for (const std::string& s : safetyFolders(data)) fs::remove_all(s);
    if (finished) break;
    // Back to the old folder for the next step.
    if (now != oldFiles)
      for (const auto& [name, bytes] : oldFiles) pdx::Env::real().writeFile(data + "/" + name, bytes, false);
  }
  EXPECT_GT(crashes, 10);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

}  // namespace
}  // namespace store
