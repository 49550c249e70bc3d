// Backup and restore of a data folder: a backup then a restore give back every table
// byte for byte; a restore from anything but a readable data folder, or while another
// program holds a table, touches nothing; a restore crashed at any step leaves the old
// folder or the restored one, whole and readable.
#include "store/folder_backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/db/values.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/folder_files.h"
#include "store/index_rebuild.h"
#include "store/store_test_support.h"
#include "store/table_sources.h"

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
  Backup()
      : root("backup", testing::memoryBase()),
        data((root.path() / "DataBase").string()),
        chosen((root.path() / "usb").string()) {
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
  BackupResult b = backupDataFolder(data, chosen + "/");                           // a root: no second separator
  EXPECT_EQ(b.folder, chosen + "/BackubData");
  // A program kept beside the tables is none of the program's tables: skipped and named.
  for (const char* skipped : {"Old", "PDOXUSRS.NET", "BANK1.LCK", "garma-bankvh.db.lock", "Vidiv.exe"})
    EXPECT_NE(std::find(b.skipped.begin(), b.skipped.end(), skipped), b.skipped.end()) << skipped;
  const Files copied = filesOf(b.folder);
  EXPECT_FALSE(fs::exists(b.folder + "/Vidiv.exe"));
  EXPECT_EQ(b.others, std::vector<std::string>{"Vidiv.exe"}) << "locks and subfolders are expected, not named";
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
      {"an empty folder",
       [](const std::string& f) {
         for (const auto& e : fs::directory_iterator(f)) fs::remove_all(e.path());
       }},
      {"no wall table", [](const std::string& f) { fs::remove(f + "/bankjd.DB"); }},
      {"tables of another kind only",
       [](const std::string& f) {
         for (const char* t : {"Bank1.DB", "bankvh.DB", "bankfz.DB", "bankjd.DB"}) fs::remove(f + "/" + t);
       }},
      {"a damaged unit table", [](const std::string& f) { fs::resize_file(f + "/bankvh.DB", 100); }},
      {"a garbled theme table",
       [](const std::string& f) {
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
    EXPECT_EQ(e.reason(), Reason::SameFolder);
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

// Names in FOLDER that hold a temporary file of the engine's commits.
std::vector<std::string> tempFilesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".garma-new-") != std::string::npos)
      out.push_back(e.path().filename().string());
  return out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(Backup, LinksAreNeitherFollowedNorCopied) {
  TempFolder outside("outside");
  const std::string secret = outside.str() + "/secret.DB";
  std::ofstream(secret) << "a file outside the data folder";
  fs::create_symlink(secret, data + "/Evil.DB");
  fs::create_symlink(secret, data + "/bankvh.XG9");  // named like an index of a table of ours
  BackupResult b = backupDataFolder(data, chosen);
  EXPECT_EQ(b.links, (std::vector<std::string>{"Evil.DB", "bankvh.XG9"}));
  EXPECT_TRUE(contains(b.skipped, "Evil.DB"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(b.folder + "/Evil.DB")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(b.folder + "/bankvh.XG9")));
  EXPECT_FALSE(contains(b.files, "bankvh.XG9"));
}

// A stray sparse file of gigabytes costs the backup nothing when it is none of the
// program's tables, and stops it with its size named when it is one of their files.
TEST_F(Backup, LargeStrayFilesAreSkippedOrRefusedByTheirSize) {
  constexpr std::uintmax_t kTwoGB = 2ull << 30;
  {
    std::ofstream{data + "/Big.DB"}.close();
    fs::resize_file(data + "/Big.DB", kTwoGB);
    const auto start = std::chrono::steady_clock::now();
    BackupResult b = backupDataFolder(data, chosen);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(contains(b.skipped, "Big.DB"));
    EXPECT_FALSE(fs::exists(b.folder + "/Big.DB"));
    EXPECT_LT(b.bytes, kLargestTableFile);
  }
  // A restore source with the same stray table is restored without it.
  const std::string source = (root.path() / "source").string();
  fs::create_directories(source);
  testing::copyDemoFolder(source);
  fs::copy_file(data + "/Big.DB", source + "/Big.DB");
  fs::remove(data + "/Big.DB");
  changeATable(data);
  RestoreResult r = restoreDataFolder(data, source, kPasswords);
  EXPECT_EQ(r.others, std::vector<std::string>{"Big.DB"});
  EXPECT_FALSE(fs::exists(data + "/Big.DB"));
  EXPECT_EQ(filesOf(data), filesOf(source));

  // An index file of a table of ours that large: refused, named, nothing changed.
  std::ofstream{source + "/bankjd.XG7"}.close();
  fs::resize_file(source + "/bankjd.XG7", kTwoGB);
  changeATable(data);
  const Files before = filesOf(data);
  const std::size_t safetyCopies = safetyFolders(data).size();
  try {
    restoreDataFolder(data, source, kPasswords);
    ADD_FAILURE() << "restored a 2 GB index file";
  } catch (const RestoreRefused& e) {
    EXPECT_EQ(e.reason(), Reason::NotDataFolder);
    EXPECT_NE(std::string(e.what()).find("bankjd.XG7"), std::string::npos) << e.what();
  }
  EXPECT_EQ(filesOf(data), before);
  EXPECT_FALSE(fs::exists(data + "/bankjd.XG7"));
  EXPECT_EQ(safetyFolders(data).size(), safetyCopies);
  // The same file in the data folder stops a backup with its size.
  fs::rename(source + "/bankjd.XG7", data + "/bankjd.XG7");
  try {
    backupDataFolder(data, chosen);
    ADD_FAILURE() << "backed up a 2 GB index file";
  } catch (const FolderCopyError& e) {
    EXPECT_EQ(e.kind(), FolderCopyError::Kind::TooLarge) << e.what();
    EXPECT_EQ(e.file(), "bankjd.XG7");
  }
}

// A large table file within the limit is carried in pieces: backup, restore and the
// safety copy never bring more than a small part of it into memory at once.
TEST_F(Backup, LargeTableFilesAreCopiedInPieces) {
  constexpr std::uintmax_t kLarge = 64ull << 20;
  std::ofstream{data + "/bankjd.XG5"}.close();
  fs::resize_file(data + "/bankjd.XG5", kLarge);
  testing::HookedEnv disk;
  const BackupResult b = backupDataFolder(data, chosen, &disk);
  EXPECT_EQ(fs::file_size(b.folder + "/bankjd.XG5"), kLarge);
  changeATable(data);
  const RestoreResult r = restoreDataFolder(data, b.folder, kPasswords, &disk);
  EXPECT_EQ(fs::file_size(data + "/bankjd.XG5"), kLarge);
  EXPECT_EQ(fs::file_size(r.safetyFolder + "/bankjd.XG5"), kLarge);
  EXPECT_LT(disk.largestRead, 8u << 20) << "a file was read whole";
}

// An Env on the real disk that cannot write nor remove one file, as a name too long for
// the file system cannot be: the engine's own clean-up stops at it.
class OneFileRefused : public pdx::FaultyEnv {
 public:
  explicit OneFileRefused(std::string part) : FaultyEnv(pdx::Env::real()), part_(std::move(part)) {}
  void writeFile(const std::string& path, const std::string& contents, bool sync) override {
    if (path.find(part_) != std::string::npos) throw pdx::Error(pdx::ErrorKind::IO, path + ": File name too long");
    FaultyEnv::writeFile(path, contents, sync);
  }
  void remove(const std::string& path) override {
    if (path.find(part_) != std::string::npos) throw pdx::Error(pdx::ErrorKind::IO, path + ": File name too long");
    FaultyEnv::remove(path);
  }

 private:
  std::string part_;
};

TEST_F(Backup, AFailedBackupLeavesNoTemporaryFile) {
  BackupResult first = backupDataFolder(data, chosen);
  const Files last = filesOf(first.folder);
  changeATable(data);
  OneFileRefused refusing("bankvh.DB.garma-new-");
  EXPECT_THROW(backupDataFolder(data, chosen, &refusing), FolderCopyError);
  EXPECT_EQ(tempFilesIn(first.folder), std::vector<std::string>{});
  EXPECT_EQ(filesOf(first.folder), last);
  // Failing at any write of its commit, likewise.
  for (int step = 1; step < 40; ++step) {
    pdx::FaultyEnv faulty(pdx::Env::real());
    faulty.arm(step, pdx::FaultyEnv::Action::Fail);
    try {
      backupDataFolder(data, chosen, &faulty);
    } catch (const FolderCopyError&) {
    }
    EXPECT_EQ(tempFilesIn(first.folder), std::vector<std::string>{}) << "step " << step;
  }
}

TEST_F(Backup, NotIntoTheDataFolderButIntoFoldersYetToBeMade) {
  fs::create_directories(data + "/inside");
  for (const std::string& target :
       {data, data + "/", data + "/inside", data + "/inside/deeper", chosen + "/../DataBase/inside"}) {
    SCOPED_TRACE(target);
    try {
      backupDataFolder(data, target);
      ADD_FAILURE() << "backed up into the data folder";
    } catch (const FolderCopyError& e) {
      EXPECT_EQ(e.kind(), FolderCopyError::Kind::InsideDataFolder) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(data + "/BackubData"));
  EXPECT_FALSE(fs::exists(data + "/inside/BackubData"));
  EXPECT_FALSE(fs::exists(data + "/inside/deeper"));
  // A folder beside it whose name starts the same is outside it.
  BackupResult beside = backupDataFolder(data, data + "Copy/a/b");
  EXPECT_EQ(filesOf(beside.folder), filesOf(data));
  fs::remove_all(data + "Copy");
}

// Killed at every step of the safety copy: a folder with the safety copy's name is always
// whole, and what a crash left half-written is gone after the next restore.
TEST_F(Backup, ASafetyCopyIsNamedOnlyWhenWhole) {
  BackupResult b = backupDataFolder(data, chosen);
  changeATable(data);
  const Files oldFiles = filesOf(data);
  const std::string unfinishedPrefix = "DataBase-unfinished-copy-";
  int unfinished = 0;
  for (int step = 1;; ++step) {
    pdx::FaultyEnv faulty(pdx::Env::real());
    faulty.arm(step, pdx::FaultyEnv::Action::Crash);
    bool crashed = false;
    try {
      restoreDataFolder(data, b.folder, kPasswords, &faulty);
    } catch (const pdx::SimulatedCrash&) {
      crashed = true;
    }
    pdx::recoverDirectory(pdx::Env::real(), data);
    for (const std::string& s : safetyFolders(data)) {
      EXPECT_EQ(filesOf(s), oldFiles) << s << " after a crash at step " << step;
      fs::remove_all(s);
    }
    for (const auto& e : fs::directory_iterator(root.path()))
      if (e.path().filename().string().rfind(unfinishedPrefix, 0) == 0) ++unfinished;
    if (!crashed || filesOf(data) != oldFiles) break;  // past the safety copy
  }
  EXPECT_GT(unfinished, 5) << "crashes during the copy left unfinished copies to clear";
  for (const auto& [name, bytes] : oldFiles) pdx::Env::real().writeFile(data + "/" + name, bytes, false);
  RestoreResult r = restoreDataFolder(data, b.folder, kPasswords);
  for (const auto& e : fs::directory_iterator(root.path()))
    EXPECT_NE(e.path().filename().string().rfind(unfinishedPrefix, 0), 0u) << e.path();
  EXPECT_EQ(filesOf(r.safetyFolder), oldFiles);
}

// Deletes every file of TABLE (any case, any extension) in FOLDER.
void removeTable(const std::string& folder, const std::string& table) {
  for (const auto& e : fs::directory_iterator(folder))
    if (db::lowerAscii(e.path().stem().string()) == db::lowerAscii(table)) fs::remove(e.path());
}

// Another folder's set of tables (the building tables, but not the program's catalogues,
// or a catalogue of another shape) is refused, naming what it lacks, before any change.
TEST_F(Backup, ARestoreNeedsEveryTableAndFieldOfTheProgram) {
  changeATable(data);
  const Files before = filesOf(data);
  struct Case {
    const char* name;
    void (*spoil)(const std::string& folder);
    std::vector<std::string> missing;
    const char* says;
  };
  const Case cases[] = {
      {"no catalogues",
       [](const std::string& f) {
         for (const char* t : {"faza", "shahrg", "Tajhizat", "TypMas", "word"}) removeTable(f, t);
       },
       {"faza.DB", "shahrg.DB", "Tajhizat.DB", "TypMas.DB", "word.DB"},
       "holds no"},
      {"a space table without a field",
       [](const std::string& f) {
         removeTable(f, "faza");
         pdx::TableSchema schema;
         schema.fields = {{"Codefaza", pdx::FieldType::Short, 2}};
         schema.keyFields = 1;
         pdx::Table::create(f + "/faza.DB", schema);
       },
       {"faza.DB: field Faza"},
       "field Faza"},
      {"a catalogue that is a link to a file elsewhere",
       [](const std::string& f) {
         fs::create_directories(f + "/Old");
         fs::rename(f + "/word.DB", f + "/Old/word.DB");
         fs::create_symlink(f + "/Old/word.DB", f + "/word.DB");
       },
       {},
       "word.DB in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder from("other-set", testing::memoryBase());
    testing::copyDemoFolder(from.str());
    c.spoil(from.str());
    try {
      restoreDataFolder(data, from.str(), kPasswords);
      ADD_FAILURE() << "restored";
    } catch (const RestoreRefused& e) {
      EXPECT_EQ(e.reason(), Reason::NotDataFolder) << e.what();
      std::vector<std::string> missing = e.missing();
      for (std::string& m : missing) m = db::lowerAscii(m);
      for (std::string m : c.missing) {
        m = db::lowerAscii(m);
        EXPECT_TRUE(contains(missing, m)) << m << " in " << e.what();
        EXPECT_NE(db::lowerAscii(e.what()).find(m), std::string::npos) << e.what();
      }
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(filesOf(data), before);
    EXPECT_TRUE(safetyFolders(data).empty());
  }
}

// A table lacking one of its secondary indexes is restored and the index made, so every
// window that opens the table by that index works afterwards.
TEST_F(Backup, ARestoreMakesTheIndexesItsSourceLacks) {
  TempFolder from("no-index", testing::memoryBase());
  testing::copyDemoFolder(from.str());
  pdx::OpenOptions writable;
  writable.writable = true;
  pdx::Table::open(from.str() + "/Tajhizat.DB", writable)->dropIndex("ISp");
  RestoreResult r = restoreDataFolder(data, from.str(), kPasswords);
  EXPECT_EQ(r.rebuilt, std::vector<std::string>{"Tajhizat.DB"});
  EXPECT_EQ(r.rebuildFailed, "");
  bool made = false;
  for (const pdx::IndexInfo& i : pdx::Table::open(data + "/Tajhizat.DB")->indexes()) made = made || i.name == "ISp";
  EXPECT_TRUE(made);
  EXPECT_EQ(checkDataFolder(data, kPasswords), "");
}

// Another writer that finishes within the lock wait is waited for, not refused.
TEST_F(Backup, ARestoreWaitsForAWriterToFinish) {
  BackupResult b = backupDataFolder(data, chosen);
  changeATable(data);
  auto held = pdx::lockTableForWriting(pdx::Env::real(), data + "/bankfz.DB", 0);
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    held.reset();
  });
  RestoreResult r = restoreDataFolder(data, b.folder, kPasswords);
  release.join();
  EXPECT_EQ(filesOf(data), filesOf(b.folder));
}

}  // namespace
}  // namespace store
