// Crash-safe commits of files in one data folder, and their recovery.
//
// A commit changes several files of one folder as one step, in one of two ways.
// Whole files (the default, and always for a file created, removed or copied): it
// never writes over a live file: each new file is written beside its target and
// renamed over it only after a commit record (the journal) has been made durable. The
// journal is the commit point: before it is durable the old files are untouched; after,
// the renames are redone by whoever finds the journal, however often that takes.
// In place (setBlockCommits, when every file exists and most of it stays): the byte
// ranges that differ are written into the files themselves, after an undo record of
// what they held has been made durable; the files are valid tables before and after,
// never a log to be replayed, and a file the commit does not change is not touched.
//
// Files (all in the data folder, described in doc/formats/journal.md):
//   T.garma-new-ID   new contents of target T, commit ID
//   garma-journal-ID the commit record: per file "replace T with temp, size, CRC" or
//                    "remove T", closed by a checksum over the whole record
//   garma-dir.lock   the folder lock: exclusive for committing and recovering,
//                    shared for reading tables
//   garma-dir-turn.lock  passed before the folder lock, so waiting writers go first
//   garma-undo-ID    the undo record of a commit in place: per file its size before
//                    and after, per range its offset, the bytes before and the CRC of
//                    the bytes after, closed by a checksum over the whole record
//
// Invariants:
//  1. A commit holds the folder lock exclusively from before its first write until
//     after its last. So a process that gets the folder lock (shared or exclusive)
//     sees no live commit: every journal and temp file it finds is left by a dead one.
//  2. A temp file and its name are durable (file synced, folder synced) before the
//     journal that names it is written.
//  3. The journal is written and synced, then the folder is synced: from then on the
//     commit is decided (COMMITTED). Before that, no target has been touched.
//  4. A journal that does not decode (cut short, damaged) was never committed: its
//     temp files are garbage and the targets are still the old files.
//  5. Redo of a committed journal: for each "replace", if the temp file exists it must
//     have the recorded size and CRC, and is renamed over the target; if it is gone,
//     the rename already happened (by 2 it existed durably at the commit point, and only
//     the redo renames it away). Each "remove" removes its target (absent is fine).
//     Redo is idempotent, so a crash during redo is recovered by redoing again.
//  6. The journal is removed only after the redone renames are durable (folder synced),
//     and that removal is synced before the commit returns. So at most one journal
//     can exist in a folder (commits and recoveries run one at a time by 1, and each
//     starts by recovering), and a returned commit can never be redone over a later
//     change.
//  7. A temp file named by no decodable journal is garbage and is removed by recovery.
//  8. Files of the Windows engine (*.LCK, PDOXUSRS.*, PARADOX.*) and *.VAL files are
//     never written, renamed or removed (stage() refuses them).
//  9. Lock order: a table's writer lock (garma-<table>.lock, held while the table is
//     open for writing) is taken before the folder lock, never while holding it; the
//     folder lock is held only for one read, commit or recovery. So no two processes
//     can wait for each other in a cycle.
//
// Commits in place (invariant 1 holds for them too):
// 10. The undo record is written and synced, and the folder synced, before the first
//     byte of any file is written: a record that does not decode (cut short, damaged)
//     belongs to a commit that wrote nothing, and is removed.
// 11. Every range written is named by the record with the bytes it held before (up to
//     the old size) and the CRC of what it holds after; each file's sizes before and
//     after are recorded. Recovery of a decodable record: when every file has its new
//     size and every range its new bytes, the commit is complete and stands; otherwise
//     every file is cut back to its old size and every range given its old bytes,
//     whatever subset of the writes reached the disk, then each file is synced. Both
//     are idempotent, so a crash during recovery is recovered by doing it again.
// 12. The commit returns once every changed file is synced; the record is then removed
//     without syncing the folder. A record that comes back after a crash finds its
//     commit complete (11) and is removed. It cannot come back after a later commit:
//     every commit syncs the folder (the whole-file kind before its renames, the
//     in-place kind before its writes), which makes the removal durable first.
// 13. Our own writes leave each file at its size before or after the commit; a file of
//     any other size under a record that is not complete was changed by a program that
//     knows nothing of our records, and recovery refuses (keeping the record) rather
//     than write old ranges over that change.
// 14. A failure before the record is durable removes it; a failure while writing in
//     place writes the old ranges back at once (with the folder still held) and
//     reports the commit failed; when even that fails, the record stays and the next
//     recovery decides by 11, which the error says.
//
// States of one commit (function of each transition in brackets):
//
//   IDLE --[lock folder, recoverLocked]--> LOCKED
//   LOCKED --[write + sync temps, sync folder]--> STAGED
//   STAGED --[write + sync journal, sync folder]--> COMMITTED      (commit point)
//   COMMITTED --[applyRecord: renames, removes, sync folder]--> APPLIED
//   APPLIED --[remove journal, sync folder]--> DONE --[unlock]--> IDLE
//
//   Error (pdx::Error) in LOCKED or STAGED: remove temps and journal (best effort),
//   unlock, throw: nothing changed. Error in COMMITTED or APPLIED: the commit stands;
//   what is left undone is redone by the next recovery (every commit and every read
//   of the folder starts with one), commit() returns normally.
//   Crash anywhere: recoverLocked on the next open takes the folder from wherever it
//   was to IDLE with the journal's commit either fully applied (COMMITTED and later) or
//   fully absent (earlier): invariants 3 to 7.
//
// States of one commit in place:
//
//   IDLE --[lock folder, recoverLocked, checkTargets, planInPlace]--> PLANNED
//   PLANNED --[write + sync undo record, sync folder]--> RECORDED
//   RECORDED --[resize, write ranges, sync each changed file]--> WRITTEN  (commit point)
//   WRITTEN --[remove record, no sync]--> DONE --[unlock]--> IDLE
//
//   Error in PLANNED: remove the record, throw. Error in RECORDED: roll back now,
//   remove the record, throw (invariant 14). Error in WRITTEN: the commit stands.
//   Crash anywhere: the next recovery keeps the commit when it is complete, else rolls
//   it back (invariant 11).
#include "platform/pdx/transaction.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/paths.h"
#include "platform/pdx/transaction_files.h"

namespace pdx {
namespace {

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool blockCommitsFromEnvironment() {
  const char* v = std::getenv("GARMA_BLOCK_COMMITS");
  return v && std::string(v) == "1";
}

std::atomic<bool>& blockCommitsSwitch() {
  static std::atomic<bool> on{blockCommitsFromEnvironment()};
  return on;
}

// Our entries that a recovery must deal with: journals and temp files. Only regular
// files count; a folder or FIFO that merely carries such a name is not ours and is
// left alone (it must not make every open of the folder fail).
std::vector<std::string> pendingNames(Env& env, const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) {
    if ((journal::isJournalName(n) || journal::isTempName(n) || journal::isUndoName(n)) &&
        env.status(join(folder, n)).regular)
      out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A pending commit in a folder nobody may write stays pending: say so, naming it,
// instead of failing on the lock file.
void requireWritableForRecovery(Env& env, const std::string& folder, const std::string& first) {
  if (env.status(folder).writable) return;
  throw Error(ErrorKind::ReadOnly, "the data folder " + folder + " holds an unfinished save (" + first +
                                       ") that cannot be finished because the folder cannot be "
                                       "written; open it once where it can be written");
}

// The folder lock held for reading, counted per folder on the thread that holds it.
class ReadingLock : public FileLock {
 public:
  ReadingLock(std::unique_ptr<FileLock> lock, std::string folder) : lock_(std::move(lock)), folder_(std::move(folder)) {
    ++held()[folder_];
  }
  ~ReadingLock() override {
    lock_.reset();
    if (--held()[folder_] == 0) held().erase(folder_);
  }
  static int depth(const std::string& folder) {
    const auto it = held().find(folder);
    return it == held().end() ? 0 : it->second;
  }

 private:
  static std::map<std::string, int>& held() {
    thread_local std::map<std::string, int> folders;
    return folders;
  }
  std::unique_ptr<FileLock> lock_;
  std::string folder_;
};

std::unique_ptr<FileLock> lockFolder(Env& env, const std::string& folder, bool exclusive, int waitMs,
                                     bool throughTurnstile = true) {
  // Writers first. Readers share the folder lock while they read; a stream of them
  // overlapping one another would keep a writer out for good. So everyone passes a
  // turnstile before the folder lock: readers hold it shared for an instant, a writer
  // holds it exclusively while it waits for the folder lock, which lets the readers
  // already in finish and makes the next ones wait behind the writer.
  const auto start = std::chrono::steady_clock::now();
  auto turn = throughTurnstile ? env.lock(join(folder, journal::kTurnstileName), exclusive, waitMs)
                               : std::make_unique<FileLock>();
  std::unique_ptr<FileLock> lock;
  if (turn) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const int left = std::max(0, waitMs - static_cast<int>(waited.count()));
    lock = env.lock(join(folder, journal::kFolderLockName), exclusive, left);
  }
  if (!lock) {
    throw Error(ErrorKind::Locked, "the data folder " + folder + " is busy: another program is saving to it");
  }
  return lock;  // the turnstile opens again here
}

// Redo of a committed record (invariant 5). Verifies every temp file still present
// before changing anything, so a damaged one leaves the folder as found.
void applyRecord(Env& env, const std::string& folder, const journal::Record& record, bool verify) {
  std::vector<const journal::Entry*> renames;
  for (const auto& e : record.entries) {
    if (e.kind != journal::Entry::Kind::Replace) continue;
    std::string temp = join(folder, e.temp);
    if (!env.exists(temp)) continue;  // renamed by an earlier redo
    if (verify) {
      std::string bytes = env.readFile(temp, e.size);
      if (bytes.size() != e.size || journal::crc32(bytes) != e.crc) {
        throw Error(ErrorKind::Corrupt, "cannot finish an interrupted save in " + folder + ": the new contents of " +
                                            e.target + " are damaged (" + e.temp + ")");
      }
    }
    renames.push_back(&e);
  }
  for (const auto* e : renames) env.rename(join(folder, e->temp), join(folder, e->target));
  for (const auto& e : record.entries) {
    if (e.kind == journal::Entry::Kind::Remove) env.remove(join(folder, e.target));
  }
  env.syncDirectory(folder);
}

// An undecodable journal is the trace of a commit that never happened (cut short by a
// crash: every temp file it names is still there, since temps are durable before the
// journal is written), unless some of the temp files it names are gone: then its
// renames had begun and it was damaged afterwards. That folder has tables at mixed
// states, so refuse, naming them, and keep the evidence.
void refuseDamagedAfterRenames(Env& env, const std::string& folder, const std::string& name, const std::string& text) {
  const std::string id = journal::idOfJournal(name);
  bool renamed = false;
  std::vector<std::string> tables;
  auto note = [&tables](const std::string& target) {
    if (std::find(tables.begin(), tables.end(), target) == tables.end()) tables.push_back(target);
  };
  for (const auto& e : journal::salvage(text)) {
    if (e.kind != journal::Entry::Kind::Replace) continue;
    note(e.target);
    // A temp file is gone only when neither the name the line gives nor the name this
    // commit gave the target's new contents is there: a damaged byte inside one of the
    // two names is a damaged record, not a sign that the renames began.
    if (!env.status(join(folder, e.temp)).regular && !env.status(join(folder, journal::tempName(e.target, id))).regular)
      renamed = true;
  }
  if (!renamed) return;
  const std::string marker = ".garma-new-" + id;
  for (const auto& n : env.list(folder)) {
    if (n.size() > marker.size() && n.compare(n.size() - marker.size(), marker.size(), marker) == 0)
      note(n.substr(0, n.size() - marker.size()));
  }
  std::string list;
  for (const auto& t : tables) list += (list.empty() ? "" : ", ") + t;
  throw Error(ErrorKind::Corrupt, "the data folder " + folder +
                                      " holds a save that was interrupted after it began "
                                      "replacing files, and its record " +
                                      name + " is damaged: " + list +
                                      " may be partly new and partly old. Nothing was changed; the record and the new "
                                      "contents (*" +
                                      marker + ") are kept for inspection. Restore the folder from a backup");
}

// Writes back what an undo record's ranges held before, every file at its old size,
// and syncs each (idempotent: a crash during it is repaired by doing it again).
void rollBack(Env& env, const std::string& folder, const journal::UndoRecord& record) {
  for (const auto& f : record.files) {
    const std::string path = join(folder, f.target);
    if (env.status(path).size != f.sizeBefore) env.truncate(path, f.sizeBefore);
    for (const auto& r : record.ranges)
      if (r.target == f.target && !r.before.empty()) env.writeAt(path, r.offset, r.before);
    env.syncFile(path);
  }
}

// True when every file of RECORD is as its commit left it: at its new size, every
// range holding what was written there.
bool undoComplete(Env& env, const std::string& folder, const journal::UndoRecord& record) {
  for (const auto& f : record.files)
    if (env.status(join(folder, f.target)).size != f.sizeAfter) return false;
  for (const auto& r : record.ranges) {
    if (r.afterSize == 0) continue;
    const std::string bytes = env.readPart(join(folder, r.target), r.offset, r.afterSize);
    if (bytes.size() != r.afterSize || journal::crc32(bytes) != r.afterCrc) return false;
  }
  return true;
}

// Recovery of an undo record (the commit it records was written in place, invariants
// 10 to 13): a commit whose every range is new stands; any other is rolled back. A
// record that does not decode was cut short before any file was touched.
void recoverUndo(Env& env, const std::string& folder, const std::string& name) {
  const std::string path = join(folder, name);
  std::optional<journal::UndoRecord> record;
  try {
    record = journal::decodeUndo(env.readFile(path, 1ull << 32));
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::Corrupt) throw;
  }
  if (record && !undoComplete(env, folder, *record)) {
    // Our own writes leave each file at its size before or after; any other size means
    // a program that knew nothing of this record changed the file since, and writing
    // the old ranges back would tear its change.
    for (const auto& f : record->files) {
      const FileStatus st = env.status(join(folder, f.target));
      if (!st.regular || (st.size != f.sizeBefore && st.size != f.sizeAfter))
        throw Error(ErrorKind::Corrupt, "the data folder " + folder + " holds an interrupted save (" + name + ") of " +
                                            f.target +
                                            ", which another program has changed since; nothing was changed and the "
                                            "record is kept for inspection. Restore the folder from a backup");
    }
    rollBack(env, folder, *record);
  }
  env.remove(path);
}

// Recovery with the folder lock held exclusively (invariant 1: nothing is live).
void recoverLocked(Env& env, const std::string& folder) {
  const auto pending = pendingNames(env, folder, env.list(folder));
  if (pending.empty()) return;
  try {
    for (const auto& name : pending)
      if (journal::isUndoName(name)) recoverUndo(env, folder, name);
    for (const auto& name : pending) {
      if (!journal::isJournalName(name)) continue;
      std::string path = join(folder, name);
      std::optional<journal::Record> record;
      std::string text;
      try {
        text = env.readFile(path, 1u << 24);
        record = journal::decode(text);
      } catch (const Error& e) {
        if (e.kind() != ErrorKind::Corrupt) throw;  // too large: not a record of ours
      }
      if (record) {
        applyRecord(env, folder, *record, true);
      } else {
        refuseDamagedAfterRenames(env, folder, name, text);
      }
      env.remove(path);
    }
    for (const auto& name : pendingNames(env, folder, env.list(folder))) {
      if (journal::isTempName(name)) env.remove(join(folder, name));
    }
    env.syncDirectory(folder);
  } catch (const Error& e) {
    if (e.kind() == ErrorKind::Corrupt) throw;  // already says what was found
    throw Error(e.kind(), "cannot finish an earlier save in " + folder + " that was interrupted (" + e.what() + ")");
  }
}

// Before anything is written (with the folder held): a new file must not exist yet
// (two programs creating one table: the second fails instead of both succeeding), a
// file computed from an earlier read must still be as it was read, and every file
// replaced or removed must be a regular file this process may write.
void checkTargets(Env& env, const std::string& folder, const std::vector<StagedFile>& files) {
  std::vector<std::string> names;
  bool listed = false;
  for (const auto& file : files) {
    const std::string path = join(folder, file.name);
    if (file.mustBeNew) {
      if (!listed) names = env.list(folder), listed = true;
      for (const auto& n : names) {
        if (upperAscii(n) == upperAscii(file.name))
          throw Error(ErrorKind::InvalidArgument, join(folder, n) + ": a table of that name already exists");
      }
    }
    const FileStatus st = env.status(path);
    if (!file.expectedStamp.empty() && st.stamp != file.expectedStamp) {
      // Another program's commit (perhaps one a dead program left and the recovery
      // above just finished) replaced the file after this program read it: writing our
      // copy would silently undo that commit.
      throw Error(ErrorKind::Locked,
                  "the table " + path +
                      " was saved by another program after it was read here; "
                      "nothing was changed: read it again and repeat the change",
                  path);
    }
    if (!st.exists) continue;
    if (!st.regular) throw Error(ErrorKind::IO, "cannot save " + path + ": it is not a regular file");
    if (!st.writable) throw Error(ErrorKind::ReadOnly, "cannot save " + path + ": the file is read only");
  }
}

// One file's part of a commit written in place.
struct InPlaceFile {
  std::string path;
  std::string name;
  std::uint64_t sizeBefore = 0, sizeAfter = 0;
  std::vector<std::pair<std::uint64_t, std::string_view>> writes;  // into the staged bytes
};

constexpr std::uint64_t kCompareChunk = 512;      // the unit of change: one disk sector
constexpr std::uint64_t kReadPiece = 1ull << 20;  // the old file is compared in pieces

// The ranges of NOW (to be written at BASE) that differ from the file's bytes there,
// in sectors, adjacent ones joined: each a range of RECORD and a write of FILE.
void diffRange(Env& env, const std::string& path, std::uint64_t base, std::string_view now, InPlaceFile& file,
               journal::UndoRecord& record) {
  bool open = false;  // the last range may still grow
  for (std::uint64_t piece = 0; piece < now.size(); piece += kReadPiece) {
    const std::uint64_t length = std::min<std::uint64_t>(kReadPiece, now.size() - piece);
    const std::string old = env.readPart(path, base + piece, length);
    if (old.size() != length) throw Error(ErrorKind::IO, "cannot save " + path + ": it changed while it was read");
    for (std::uint64_t at = 0; at < length; at += kCompareChunk) {
      const std::uint64_t n = std::min<std::uint64_t>(kCompareChunk, length - at);
      if (std::memcmp(old.data() + at, now.data() + piece + at, n) == 0) {
        open = false;
        continue;
      }
      if (open) {
        record.ranges.back().before.append(old, at, n);
        record.ranges.back().afterSize += n;
        file.writes.back().second = now.substr(file.writes.back().first - base, record.ranges.back().afterSize);
        continue;
      }
      journal::UndoRange r;
      r.target = file.name;
      r.offset = base + piece + at;
      r.before = old.substr(at, n);
      r.afterSize = n;
      record.ranges.push_back(std::move(r));
      file.writes.emplace_back(base + piece + at, now.substr(piece + at, n));
      open = true;
    }
  }
}

// Plans a commit in place: the byte ranges of each file that differ from its new
// contents (or its staged patches). False when some file cannot be written in place
// (created, removed, copied from elsewhere, not a regular file yet): then the commit
// replaces whole files.
bool planInPlace(Env& env, const std::string& folder, const std::vector<StagedFile>& files, journal::UndoRecord& record,
                 std::vector<InPlaceFile>& changed) {
  for (const auto& file : files)
    if (file.remove || file.mustBeNew || !file.source.empty() || !env.status(join(folder, file.name)).regular)
      return false;
  for (const auto& file : files) {
    InPlaceFile plan;
    plan.path = join(folder, file.name);
    plan.name = file.name;
    plan.sizeBefore = env.status(plan.path).size;
    const std::size_t firstRange = record.ranges.size();
    if (file.patched) {
      plan.sizeAfter = plan.sizeBefore;
      for (const auto& [offset, bytes] : file.patches) {
        if (offset + bytes.size() > plan.sizeBefore)
          throw Error(ErrorKind::InvalidArgument, "cannot save " + plan.path + ": a change past its end");
        diffRange(env, plan.path, offset, bytes, plan, record);
      }
    } else {
      const std::string& now = file.contents;
      plan.sizeAfter = now.size();
      diffRange(env, plan.path, 0, std::string_view(now).substr(0, std::min(plan.sizeBefore, plan.sizeAfter)), plan,
                record);
      if (plan.sizeAfter > plan.sizeBefore) {
        journal::UndoRange r;  // the new tail: nothing to give back but the old size
        r.target = file.name;
        r.offset = plan.sizeBefore;
        r.afterSize = plan.sizeAfter - plan.sizeBefore;
        record.ranges.push_back(std::move(r));
        plan.writes.emplace_back(plan.sizeBefore, std::string_view(now).substr(plan.sizeBefore));
      } else if (plan.sizeBefore > plan.sizeAfter) {
        journal::UndoRange r;  // the cut tail: kept to be given back
        r.target = file.name;
        r.offset = plan.sizeAfter;
        for (std::uint64_t at = plan.sizeAfter; at < plan.sizeBefore; at += kReadPiece)
          r.before += env.readPart(plan.path, at, std::min(kReadPiece, plan.sizeBefore - at));
        record.ranges.push_back(std::move(r));
      }
    }
    if (record.ranges.size() == firstRange && plan.sizeAfter == plan.sizeBefore) continue;  // unchanged
    for (std::size_t i = firstRange, w = 0; i < record.ranges.size(); ++i) {
      auto& r = record.ranges[i];
      if (r.afterSize == 0) continue;
      r.afterCrc = journal::crc32(plan.writes[w++].second);
    }
    record.files.push_back({file.name, plan.sizeBefore, plan.sizeAfter});
    changed.push_back(std::move(plan));
  }
  return true;
}

// Gives each patched file its whole new contents (the file as it is with the patches
// applied), for a commit that replaces whole files.
void applyPatches(Env& env, const std::string& folder, std::vector<StagedFile>& files) {
  for (auto& file : files) {
    if (!file.patched) continue;
    file.contents = env.readFile(join(folder, file.name));
    for (const auto& [offset, bytes] : file.patches) {
      if (offset + bytes.size() > file.contents.size())
        throw Error(ErrorKind::InvalidArgument, "cannot save " + join(folder, file.name) + ": a change past its end");
      file.contents.replace(offset, bytes.size(), bytes);
    }
    file.patched = false;
    file.patches.clear();
  }
}

// True when a commit in place would write most of its files anyway (rows inserted in the
// middle of an index shift every block after them): then writing the changes and their
// undo bytes costs more than writing the files whole beside their targets.
bool rewritesMost(const journal::UndoRecord& record) {
  std::uint64_t total = 0, changed = 0;
  for (const auto& f : record.files) total += std::max(f.sizeBefore, f.sizeAfter);
  for (const auto& r : record.ranges) changed += std::max<std::uint64_t>(r.before.size(), r.afterSize);
  return changed > total / 2 && changed > (64u << 10);
}

// The commit in place (invariants 10 to 13): the undo record made durable, then the
// changed ranges written and each changed file synced, then the record removed.
// Returns normally once the change is durable; throws with nothing changed otherwise
// (or, when even the undoing fails, saying that the next open decides).
void commitInPlace(Env& env, const std::string& folder, const journal::UndoRecord& record,
                   const std::vector<InPlaceFile>& changed) {
  const std::string undoPath = join(folder, journal::undoName(journal::newCommitId()));
  try {
    env.writeFile(undoPath, journal::encodeUndo(record), true);
    env.syncDirectory(folder);  // the record's name is durable: RECORDED
  } catch (const Error&) {
    try {
      env.remove(undoPath);
    } catch (const Error&) {
      // A record left behind is removed by the next recovery (cut short) or rolled back
      // (complete), which changes nothing: no file was written yet.
    }
    throw;
  }
  try {
    for (const auto& file : changed) {  // RECORDED -> WRITTEN
      if (file.sizeAfter != file.sizeBefore) env.truncate(file.path, file.sizeAfter);
      for (const auto& [offset, bytes] : file.writes) env.writeAt(file.path, offset, bytes);
      env.syncFile(file.path);
    }
  } catch (const Error& e) {
    // Not committed: give the old bytes back while the folder is still held.
    try {
      rollBack(env, folder, record);
      env.remove(undoPath);
    } catch (const Error& undo) {
      throw Error(ErrorKind::IO, std::string("saving failed (") + e.what() + ") and could not be undone (" +
                                     undo.what() + "); the next open of " + folder + " undoes it");
    }
    throw;
  }
  try {  // WRITTEN -> DONE: the removal need not be durable (invariant 12)
    env.remove(undoPath);
  } catch (const Error&) {
    // The commit stands; the next recovery finds every range new and removes the record.
  }
}

}  // namespace

void setBlockCommits(bool on) { blockCommitsSwitch() = on; }
bool blockCommits() { return blockCommitsSwitch(); }

// The protocol of one commit (the state diagram above). Returns normally once the
// commit point is passed; throws (with nothing changed) before it.
void commitFiles(Env& env, const std::string& folder, std::vector<StagedFile> files, int lockWaitMs) {
  if (!env.status(folder).writable) {
    throw Error(ErrorKind::ReadOnly, "cannot save in " + folder + ": the data folder cannot be written");
  }
  auto lock = lockFolder(env, folder, true, lockWaitMs);  // IDLE -> LOCKED
  recoverLocked(env, folder);
  checkTargets(env, folder, files);

  if (blockCommits()) {
    journal::UndoRecord undo;
    std::vector<InPlaceFile> changed;
    if (planInPlace(env, folder, files, undo, changed) && !rewritesMost(undo)) {
      if (!changed.empty()) commitInPlace(env, folder, undo, changed);
      return;
    }
  }
  applyPatches(env, folder, files);

  const std::string id = journal::newCommitId();
  const std::string journalPath = join(folder, journal::journalName(id));
  journal::Record record;
  std::vector<std::string> written;
  try {
    for (const auto& file : files) {  // LOCKED -> STAGED
      journal::Entry e;
      e.target = file.name;
      if (file.remove) {
        e.kind = journal::Entry::Kind::Remove;
      } else {
        e.kind = journal::Entry::Kind::Replace;
        e.temp = journal::tempName(file.name, id);
        written.push_back(join(folder, e.temp));
        const FileStatus before = env.status(join(folder, file.name));
        if (!file.source.empty()) {
          const Env::Copied copied = env.copyFile(file.source, written.back(), file.copyLimit, true);
          e.size = copied.size;
          e.crc = copied.crc;
        } else {
          e.size = file.contents.size();
          e.crc = journal::crc32(file.contents);
          env.writeFile(written.back(), file.contents, true);
        }
        // The replacement keeps the mode and owner of the file it replaces, so a table
        // shared by a group stays writable by the group.
        if (before.regular) env.matchPermissions(written.back(), before);
      }
      record.entries.push_back(std::move(e));
    }
    env.syncDirectory(folder);
    written.push_back(journalPath);  // STAGED -> COMMITTED
    env.writeFile(journalPath, journal::encode(record), true);
    env.syncDirectory(folder);
  } catch (const Error& e) {
    // Not committed. Undo the traces, every one that can go even when one cannot (the
    // next recovery removes what is left); if the journal itself stays, it (if complete)
    // decides at the next recovery, so say so rather than claim nothing happened.
    std::optional<std::string> cleanupFailure;
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
      try {
        env.remove(*it);
      } catch (const Error& cleanup) {
        if (*it == journalPath) cleanupFailure = cleanup.what();
      }
    }
    try {
      env.syncDirectory(folder);
    } catch (const Error& cleanup) {
      if (!written.empty() && written.back() == journalPath && !cleanupFailure) cleanupFailure = cleanup.what();
    }
    if (cleanupFailure) {
      throw Error(ErrorKind::IO, std::string("saving failed (") + e.what() + ") and could not be cleaned up (" +
                                     *cleanupFailure + "); the next open of " + folder + " decides it");
    }
    throw;
  }

  try {  // COMMITTED -> APPLIED -> DONE
    applyRecord(env, folder, record, false);
    env.remove(journalPath);
    env.syncDirectory(folder);
  } catch (const Error&) {
    // The commit stands; the next recovery (at the next commit or read) finishes it.
  }
}

void recoverDirectory(Env& env, const std::string& directory, int waitMs) {
  const auto pending = pendingNames(env, directory, env.list(directory));
  if (pending.empty()) return;
  requireWritableForRecovery(env, directory, pending.front());
  auto lock = lockFolder(env, directory, true, waitMs);
  recoverLocked(env, directory);
}

std::unique_ptr<FileLock> lockDirectoryForReading(Env& env, const std::string& directory, int waitMs) {
  // A read inside a read of the same folder on this thread (tables opened while the
  // folder is held for one consistent read of them all) skips the turnstile: a writer
  // waiting there for this very thread's outer read would wait for it in vain.
  const std::string key = std::filesystem::path(directory).lexically_normal().string();
  const bool nested = ReadingLock::depth(key) > 0;
  // Recovery needs the lock exclusively, reading shares it; a commit may slip in
  // between, so check again under the shared lock.
  for (int attempt = 0;; ++attempt) {
    auto lock = lockFolder(env, directory, false, waitMs, !nested);
    if (pendingNames(env, directory, env.list(directory)).empty())
      return std::make_unique<ReadingLock>(std::move(lock), key);
    if (attempt == 3) {
      throw Error(ErrorKind::IO,
                  "the data folder " + directory + " keeps showing unfinished saves that cannot be repaired");
    }
    lock.reset();
    recoverDirectory(env, directory, waitMs);
  }
}

std::unique_ptr<FileLock> lockTableForWriting(Env& env, const std::string& tablePath, int waitMs) {
  std::filesystem::path path(tablePath);
  std::string folder = path.parent_path().string();
  if (folder.empty()) folder = ".";
  std::string name = path.filename().string();
  auto lock = env.lock(join(folder, journal::tableLockName(name)), true, waitMs);
  if (!lock) {
    throw Error(ErrorKind::Locked,
                "the table " + tablePath + " is open for writing elsewhere (waited " + std::to_string(waitMs) + " ms)",
                tablePath);
  }
  return lock;
}

}  // namespace pdx
