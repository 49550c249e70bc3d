// Transaction: the participants, the staged files and the rollback rules around the
// file-level commit (transaction.cpp).
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "platform/pdx/transaction_files.h"

namespace pdx {

// State shared by the methods below. `staged` is keyed by the normalised path, so a file staged
// several times has one entry and is committed once. `active` starts true and finish() clears it
// for good.
struct Transaction::Impl {
  Env* env = nullptr;
  int lockWaitMs = kLockWaitMs;
  bool active = true;
  std::vector<Participant*> participants;
  // Full path (normalised) -> what the commit does with it (name filled in at commit).
  std::map<std::string, StagedFile> staged;
  // Kept apart from `staged` so that staging a file again doesn't lose its stamp; commit() joins
  // the two by path.
  std::map<std::string, std::string> expected;  // file -> stamp it was read at (staged or not)

  void requireActive(const char* what) const {
    if (!active) {
      throw Error(ErrorKind::InvalidArgument, std::string("cannot ") + what + ": the transaction is already finished");
    }
  }

  // The entry of PATH (normalised), given new contents: a copy, removal or earlier contents staged
  // for it before no longer apply; that it must be new does.
  StagedFile& replace(const std::string& path) {
    StagedFile& f = staged[path];
    f.contents.clear();
    f.remove = false;
    f.source.clear();
    f.copyLimit = 0;
    f.patched = false;
    f.patches.clear();
    return f;
  }

  // Ends the transaction: every participant keeps or drops its changes.
  void finish(bool committed) {
    // Cleared before the participants are called, and the list is moved out first, so a
    // participant that calls back from its finish() finds a finished transaction and can't alter
    // the list being walked.
    active = false;
    staged.clear();
    expected.clear();
    auto list = std::move(participants);
    participants.clear();
    for (Participant* p : list) p->finish(committed);
  }
};

namespace {

// Checks the bare file name, then tidies the path as text only: "/d/x/../a.DB" becomes "/d/a.DB".
// Letter case is kept and symbolic links are not resolved.
std::string normalise(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (!journal::isStageableName(name)) {
    throw Error(ErrorKind::InvalidArgument, "cannot save " + path + ": not a file a table may own");
  }
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

Transaction::Transaction(Env* env) : impl_(std::make_unique<Impl>()) { impl_->env = env ? env : &Env::real(); }

// Leaving the scope without a commit rolls back. Participants are held as plain pointers, so they
// must still exist at that point.
Transaction::~Transaction() {
  if (impl_->active) rollback();
}

void Transaction::join(Table& table) {
  impl_->requireActive("join a table");
  table.attach(this);
}

void Transaction::join(Participant* participant) {
  impl_->requireActive("join a table");
  auto& list = impl_->participants;
  // A participant joined twice is still asked to stage, and told the outcome, once.
  if (std::find(list.begin(), list.end(), participant) == list.end()) list.push_back(participant);
}

void Transaction::stage(const std::string& path, std::string contents) {
  impl_->requireActive("save a file");
  impl_->replace(normalise(path)).contents = std::move(contents);
}

void Transaction::stageNew(const std::string& path, std::string contents) {
  impl_->requireActive("save a file");
  StagedFile& f = impl_->replace(normalise(path));
  f.contents = std::move(contents);
  f.mustBeNew = true;
}

void Transaction::stageCopy(const std::string& path, const std::string& source, std::uint64_t maxBytes) {
  impl_->requireActive("save a file");
  StagedFile& f = impl_->replace(normalise(path));
  f.source = source;
  f.copyLimit = maxBytes;
}

// Changes bytes without changing the size. With 100 bytes of contents staged, 4 bytes at offset 96
// fit (96 + 4 = 100), while at offset 97 they throw.
void Transaction::stagePatch(const std::string& path, std::uint64_t offset, std::string bytes) {
  impl_->requireActive("save a file");
  const std::string key = normalise(path);
  auto it = impl_->staged.find(key);
  if (it != impl_->staged.end() && !it->second.patched) {
    StagedFile& f = it->second;  // whole new contents staged already: patch them
    if (f.remove || !f.source.empty() || offset + bytes.size() > f.contents.size())
      throw Error(ErrorKind::InvalidArgument, "cannot save " + path + ": a change outside the contents staged");
    f.contents.replace(offset, bytes.size(), bytes);
    return;
  }
  // The first patch of a file creates its entry; later ones find it patched and append, so patches
  // stay in call order.
  if (it == impl_->staged.end()) impl_->replace(key).patched = true;
  impl_->staged[key].patches.emplace_back(offset, std::move(bytes));
}

void Transaction::expectUnchanged(const std::string& path, std::string stamp) {
  impl_->requireActive("save a file");
  // An empty stamp is ignored and leaves an earlier one in force.
  if (!stamp.empty()) impl_->expected[normalise(path)] = std::move(stamp);
}

void Transaction::stageRemove(const std::string& path) {
  impl_->requireActive("remove a file");
  impl_->replace(normalise(path)).remove = true;
}

void Transaction::commit() {
  impl_->requireActive("commit");
  try {
    // Walked by index because stageFiles() may join further participants, which can reallocate the
    // list; those are then asked in this same loop.
    for (std::size_t i = 0; i < impl_->participants.size(); ++i) {
      impl_->participants[i]->stageFiles(*this);
    }
    if (!impl_->staged.empty()) {
      std::string folder;
      std::vector<StagedFile> files;
      for (auto& [path, staged] : impl_->staged) {
        std::filesystem::path p(path);
        // A bare name such as "a.DB" has no parent and counts as being in ".".
        std::string parent = p.has_parent_path() ? p.parent_path().string() : std::string(".");
        if (files.empty()) {
          folder = parent;
        } else if (parent != folder) {
          throw Error(ErrorKind::InvalidArgument,
                      "cannot save " + path + " with files of " + folder + ": a transaction spans one folder");
        }
        // Moving out of `staged` is fine because finish() clears it whether the commit succeeds or
        // throws.
        StagedFile& f = files.emplace_back(std::move(staged));
        f.name = p.filename().string();
        if (auto e = impl_->expected.find(path); e != impl_->expected.end()) f.expectedStamp = e->second;
      }
      // Throws only when nothing changed on disk.
      commitFiles(*impl_->env, folder, std::move(files), impl_->lockWaitMs);
    }
  } catch (...) {
    impl_->finish(false);
    throw;
  }
  // Outside the try, so an exception from a participant here can't report a durable commit as
  // rolled back.
  impl_->finish(true);
}

void Transaction::rollback() {
  if (!impl_->active) return;
  impl_->finish(false);
}

bool Transaction::active() const { return impl_->active; }

void Transaction::setLockWait(int ms) { impl_->lockWaitMs = ms; }

}  // namespace pdx
