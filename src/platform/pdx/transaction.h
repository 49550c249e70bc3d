// All-or-nothing commits of whole files, over one or several tables.
//
// What: a Transaction collects the complete new contents of every file its tables
// changed (and files to remove), then commit() makes them durable as one step: after a
// crash at any moment, each file is as it was before the commit or as it is after it,
// for all files together, and the next open of any table in that folder recovers
// without help (see doc/formats/journal.md).
//
// Who: one thread. A table joins with join(); until commit() or rollback() its writes
// stay in memory. Destroying an uncommitted Transaction rolls back: every joined table
// returns to the state it had when it joined. All files of one transaction are in one
// folder. While committing, the transaction holds that folder exclusively (other
// processes' commits and reads of it wait); participants stage their files before the
// folder is taken, so stageFiles may read files of the folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pdx/env.h"

namespace pdx {

class Table;
class Transaction;

// What a table does for a transaction (implemented by tables).
class Participant {
 public:
  virtual ~Participant() = default;
  // Stages the complete new contents of every file this participant changed.
  virtual void stageFiles(Transaction& t) = 0;
  // Called once at the end: committed = keep the memory image; else restore the image
  // taken when it joined.
  virtual void finish(bool committed) = 0;
};

class Transaction {
 public:
  explicit Transaction(Env* env = nullptr);  // nullptr = the real file system
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void join(Table& table);  // table.attach(this)
  void join(Participant* participant);

  // Called by participants from stageFiles.
  void stage(const std::string& path, std::string contents);
  void stageRemove(const std::string& path);
  // Like stage, for a file that must not exist yet: checked with the folder held, so
  // of two programs creating the same file only one succeeds (the other's commit
  // throws InvalidArgument and changes nothing).
  void stageNew(const std::string& path, std::string contents);
  // Like stage, with the new contents copied from the file SOURCE when committing (in
  // pieces: the file is never held in memory whole), refused as Corrupt when it is
  // larger than maxBytes. SOURCE must not change until the commit returns.
  void stageCopy(const std::string& path, const std::string& source, std::uint64_t maxBytes);
  // Like stage, for a file that stays as it is on disk but for BYTES at OFFSET (within
  // its present size); several patches of one file may be staged. Committed in place
  // (setBlockCommits), or else the file is read and written whole with them applied.
  void stagePatch(const std::string& path, std::uint64_t offset, std::string bytes);
  // The staged file PATH was computed from the file whose stamp (FileStatus::stamp) is
  // STAMP. The commit checks it with the folder held, after finishing any commit a dead
  // program left: if another program's commit replaced the file since, writing it would
  // undo that commit, so commit() throws Error(Locked) naming the table and changes
  // nothing. The caller reads the table again and repeats its change.
  void expectUnchanged(const std::string& path, std::string stamp);

  // Throws pdx::Error (IO) when the files cannot be written, ReadOnly when the folder
  // or a file to replace cannot be written; then nothing changed on
  // disk and every participant is rolled back. Also throws (then too with nothing
  // changed) Locked when another process keeps the folder busy past the lock wait,
  // InvalidArgument when the staged files are not all in one folder, and whatever a
  // participant's stageFiles threw. Once commit() returns, the change survives a crash.
  void commit();
  void rollback();
  bool active() const;
  // How long commit() waits for another process to release the folder (kLockWaitMs).
  void setLockWait(int ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// How commits write files that exist already. Off (the default): every changed file is
// written whole beside its target and renamed over it. On: the byte ranges that differ
// are written in place under an undo record, and a file the commit does not change is
// neither written nor synced; files created, removed or copied are still written whole.
// The environment variable GARMA_BLOCK_COMMITS=1 turns it on for a process.
void setBlockCommits(bool on);
bool blockCommits();

// Finishes or undoes a commit interrupted by a crash in DIRECTORY. Tables call this
// before they read their files; it is cheap (one listing of the folder) when there is
// nothing to recover. Throws Error: Locked when a commit in another process holds the
// folder past waitMs; IO when the folder cannot be repaired (then it is left as found).
void recoverDirectory(Env& env, const std::string& directory, int waitMs = kLockWaitMs);

// Held while reading the files of one or more tables in DIRECTORY, so they are read as
// one consistent state: no other process applies a commit until it is released (keep
// it only while reading, not while the table is open). Recovers first, like
// recoverDirectory. In a folder where no lock file can be made (read-only media) it
// is an empty lock. Throws as recoverDirectory.
std::unique_ptr<FileLock> lockDirectoryForReading(Env& env, const std::string& directory, int waitMs = kLockWaitMs);

// The lock of a writer on one table (TABLE_PATH is the .DB), held for as long as the
// table is open for writing, so two writers never work on the same table. Throws
// Error(Locked) naming the table when another writer (this process or another) still
// holds it after waitMs; IO when the lock file cannot be made.
std::unique_ptr<FileLock> lockTableForWriting(Env& env, const std::string& tablePath, int waitMs);

}  // namespace pdx
