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
// returns to the state it had when it joined.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pdx {

class Env;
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

  void join(Table& table);            // table.attach(this)
  void join(Participant* participant);

  // Called by participants from stageFiles.
  void stage(const std::string& path, std::string contents);
  void stageRemove(const std::string& path);

  // Throws pdx::Error (IO) when the files cannot be written; then nothing changed on
  // disk and every participant is rolled back.
  void commit();
  void rollback();
  bool active() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Finishes or undoes a commit interrupted by a crash in DIRECTORY. Tables call this
// before they read their files; it is cheap when there is nothing to recover.
void recoverDirectory(Env& env, const std::string& directory);

}  // namespace pdx
