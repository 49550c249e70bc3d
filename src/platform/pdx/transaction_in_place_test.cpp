// Commits written in place (changed byte ranges under an undo record), proven like the
// whole-file commits: crashed and failed at every step between and within the writes of
// several ranges of several files, under every crash model, with recovery itself
// crashed at each of its steps; each time every file comes back entirely old or
// entirely new, all together, and a commit that returned is new. Also: what a commit
// in place writes and syncs, a damaged record, and a record naming a file that another
// program has changed since.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/journal.h"
#include "platform/pdx/transaction.h"

namespace pdx {
namespace {

using Files = std::map<std::string, std::string>;

// Commits in place for the life of this object, as they were after.
class InPlace {
 public:
  InPlace() : was_(blockCommits()) { setBlockCommits(true); }
  ~InPlace() { setBlockCommits(was_); }
  InPlace(const InPlace&) = delete;
  InPlace& operator=(const InPlace&) = delete;

 private:
  bool was_;
};

std::string patched(std::string s, std::size_t at, const std::string& with) { return s.replace(at, with.size(), with); }

// a.DB changes in three ranges far apart (three writes), a.PX grows, b.DB shrinks,
// b.XG0 is staged unchanged (it must be neither written nor synced).
const std::string kA(8192, 'a');
const Files kOld = {
    {"a.DB", kA},
    {"a.PX", std::string(1500, 'p')},
    {"b.DB", std::string(3000, 'b')},
    {"b.XG0", "b-secondary"},
    {"PDOXUSRS.NET", "theirs"},
};
const Files kNew = {
    {"a.DB", patched(patched(patched(kA, 10, "HEAD"), 3000, std::string(700, 'M')), 8000, "TAIL")},
    {"a.PX", std::string(1500, 'p') + std::string(2100, 'P')},
    {"b.DB", std::string(1000, 'B')},
    {"b.XG0", "b-secondary"},
    {"PDOXUSRS.NET", "theirs"},
};

const CrashPlan kPlans[] = {
    {CrashPlan::Data::Keep, CrashPlan::Names::Keep, 0},   {CrashPlan::Data::Drop, CrashPlan::Names::Drop, 0},
    {CrashPlan::Data::Drop, CrashPlan::Names::Keep, 0},   {CrashPlan::Data::Torn, CrashPlan::Names::Random, 1},
    {CrashPlan::Data::Torn, CrashPlan::Names::Random, 2}, {CrashPlan::Data::Torn, CrashPlan::Names::Keep, 3},
    {CrashPlan::Data::Keep, CrashPlan::Names::Random, 4},
};

struct Staging : Participant {
  std::vector<bool> finished;
  void stageFiles(Transaction& t) override {
    for (const auto& [name, contents] : kNew)
      if (name != "PDOXUSRS.NET") t.stage("/d/" + name, contents);
  }
  void finish(bool committed) override { finished.push_back(committed); }
};

void setUp(MemoryEnv& env) {
  for (const auto& [name, contents] : kOld) env.writeFile("/d/" + name, contents, true);
  env.syncAll();
}

Files snapshot(MemoryEnv& env) {
  Files out;
  for (const auto& name : env.list("/d"))
    if (name != journal::kFolderLockName && name != journal::kTurnstileName) out[name] = env.readFile("/d/" + name);
  return out;
}

std::string describe(const Files& files) {
  std::ostringstream out;
  for (const auto& [name, contents] : files)
    out << "  " << name << " (" << contents.size() << " bytes: " << contents.substr(0, 12) << ")\n";
  return out.str();
}

enum class Outcome { Old, New, Neither };

Outcome classify(MemoryEnv& env) {
  Files now = snapshot(env);
  if (now == kOld) return Outcome::Old;
  if (now == kNew) return Outcome::New;
  return Outcome::Neither;
}

bool runCommit(MemoryEnv& env, int step, FaultyEnv::Action action, std::vector<std::string>* log = nullptr,
               std::vector<bool>* finished = nullptr) {
  FaultyEnv faulty(env);
  faulty.arm(step, action);
  Staging table;
  bool returned = false;
  try {
    Transaction t(&faulty);
    t.join(&table);
    t.commit();
    returned = true;
  } catch (const SimulatedCrash&) {
  } catch (const Error&) {
    EXPECT_EQ(action, FaultyEnv::Action::Fail);
  }
  if (log) *log = faulty.log();
  if (finished) *finished = table.finished;
  return returned;
}

std::vector<std::string> commitLog() {
  MemoryEnv env;
  setUp(env);
  std::vector<std::string> log;
  EXPECT_TRUE(runCommit(env, 0, FaultyEnv::Action::Crash, &log));
  EXPECT_EQ(classify(env), Outcome::New) << describe(snapshot(env));
  return log;
}

TEST(TransactionInPlace, WritesTheChangedRangesOfChangedFilesOnly) {
  InPlace on;
  const std::vector<std::string> log = commitLog();
  std::string all;
  int syncs = 0, aWrites = 0;
  for (const auto& step : log) {
    all += "  " + step + "\n";
    if (step.rfind("sync", 0) == 0) ++syncs;
    if (step.rfind("write at", 0) == 0 && step.find("/d/a.DB") != std::string::npos) ++aWrites;
    EXPECT_EQ(step.find("b.XG0"), std::string::npos) << "an unchanged file was touched:\n" << all;
    EXPECT_EQ(step.rfind("rename", 0), std::string::npos) << "no file is replaced whole:\n" << all;
  }
  EXPECT_EQ(aWrites, 3) << all;
  // The record (its contents, its name), then each of the three changed files.
  EXPECT_EQ(syncs, 2 + 3) << all;
}

TEST(TransactionInPlace, AnUnchangedCommitTouchesNothing) {
  InPlace on;
  MemoryEnv memory;
  setUp(memory);
  FaultyEnv env(memory);
  env.arm(0, FaultyEnv::Action::Fail);
  Transaction t(&env);
  t.stage("/d/a.DB", kA);
  t.stage("/d/b.XG0", "b-secondary");
  t.commit();
  EXPECT_EQ(env.steps(), 0) << (env.log().empty() ? "" : env.log().front());
  EXPECT_EQ(snapshot(memory), kOld);
}

TEST(TransactionInPlace, EveryCrashPointRecoversToAllOldOrAllNew) {
  InPlace on;
  const int steps = static_cast<int>(commitLog().size());
  ASSERT_GE(steps, 10);
  std::map<Outcome, int> seen;
  for (int step = 1; step <= steps + 1; ++step) {
    for (const auto& plan : kPlans) {
      MemoryEnv env;
      setUp(env);
      std::vector<std::string> log;
      const bool returned = runCommit(env, step, FaultyEnv::Action::Crash, &log);
      EXPECT_EQ(returned, step > steps);
      env.crash(plan);
      const Files afterCrash = snapshot(env);
      recoverDirectory(env, "/d");
      const Outcome outcome = classify(env);
      ++seen[outcome];
      const std::string where =
          "crash at step " + std::to_string(step) + " (" + (log.empty() ? std::string("-") : log.back()) + "), plan " +
          std::to_string(int(plan.data)) + "/" + std::to_string(int(plan.names)) + "/" + std::to_string(plan.seed) +
          "\nleft:\n" + describe(afterCrash) + "recovered:\n" + describe(snapshot(env));
      ASSERT_NE(outcome, Outcome::Neither) << where;
      if (returned) {
        ASSERT_EQ(outcome, Outcome::New) << "a returned commit was lost: " << where;
      }

      for (int rstep = 1;; ++rstep) {  // recovery crashed at each of its own steps
        MemoryEnv again;
        setUp(again);
        runCommit(again, step, FaultyEnv::Action::Crash);
        again.crash(plan);
        FaultyEnv faulty(again);
        faulty.arm(rstep, FaultyEnv::Action::Crash);
        bool finished = true;
        try {
          recoverDirectory(faulty, "/d");
        } catch (const SimulatedCrash&) {
          finished = false;
        }
        if (finished) break;
        again.crash(plan);
        recoverDirectory(again, "/d");
        ASSERT_EQ(classify(again), outcome) << where << "recovery crashed at step " << rstep;
      }
      // The folder takes the next commit, in place again.
      Transaction next(&env);
      next.stage("/d/b.XG0", "later");
      next.commit();
      EXPECT_EQ(env.readFile("/d/b.XG0"), "later");
    }
  }
  EXPECT_GT(seen[Outcome::Old], 0);
  EXPECT_GT(seen[Outcome::New], 0);
}

TEST(TransactionInPlace, EveryFailurePointIsReportedTruthfully) {
  InPlace on;
  const int steps = static_cast<int>(commitLog().size());
  int threw = 0;
  for (int step = 1; step <= steps; ++step) {
    for (bool crashAfter : {false, true}) {
      MemoryEnv env;
      setUp(env);
      std::vector<bool> finished;
      const bool returned = runCommit(env, step, FaultyEnv::Action::Fail, nullptr, &finished);
      threw += returned ? 0 : 1;
      EXPECT_EQ(finished, std::vector<bool>{returned}) << "step " << step;
      if (crashAfter) {
        env.crash({CrashPlan::Data::Torn, CrashPlan::Names::Random, 7u + step});
        recoverDirectory(env, "/d");
        EXPECT_EQ(classify(env), returned ? Outcome::New : Outcome::Old)
            << "failure at step " << step << " then crash\n"
            << describe(snapshot(env));
      } else {
        // Failed means nothing changed, at once (the process undid its writes); a record
        // it could not remove is left for the next recovery.
        Files now = snapshot(env);
        for (auto it = now.begin(); it != now.end();) it = journal::isUndoName(it->first) ? now.erase(it) : ++it;
        EXPECT_EQ(now, returned ? kNew : kOld) << "failure at step " << step << "\n" << describe(snapshot(env));
        Transaction next(&env);
        next.stage("/d/b.XG0", "later");
        next.commit();
        Files expected = returned ? kNew : kOld;
        expected["b.XG0"] = "later";
        EXPECT_EQ(snapshot(env), expected) << "failure at step " << step << ", then a commit";
      }
    }
  }
  EXPECT_GT(threw, 0);
}

// The commit crashed after the first range of a.DB was written; returns the record's name.
std::string leaveInterrupted(MemoryEnv& env) {
  std::vector<std::string> log = commitLog();
  int firstWrite = 0;
  for (std::size_t i = 0; i < log.size() && !firstWrite; ++i)
    if (log[i].rfind("write at", 0) == 0) firstWrite = static_cast<int>(i) + 2;  // past it
  setUp(env);
  EXPECT_FALSE(runCommit(env, firstWrite, FaultyEnv::Action::Crash));
  env.crash({CrashPlan::Data::Keep, CrashPlan::Names::Keep, 0});
  for (const auto& name : env.list("/d"))
    if (journal::isUndoName(name)) return name;
  ADD_FAILURE() << "no undo record left";
  return {};
}

TEST(TransactionInPlace, ADamagedOrCutRecordMeansNothingWasWrittenYet) {
  InPlace on;
  MemoryEnv env;
  setUp(env);
  // A record cut short (the crash came while it was written): no range was written yet.
  const std::string cut = journal::encodeUndo({{{"a.DB", 8192, 8192}}, {}}).substr(0, 20);
  env.writeFile("/d/" + journal::undoName("0-0-1"), cut, true);
  env.syncAll();
  recoverDirectory(env, "/d");
  EXPECT_EQ(snapshot(env), kOld);
}

TEST(TransactionInPlace, ARecordOfAFileAnotherProgramGrewSinceIsKeptAndRefused) {
  InPlace on;
  MemoryEnv env;
  const std::string record = leaveInterrupted(env);
  ASSERT_FALSE(record.empty());
  const std::string torn = env.readFile("/d/a.DB");
  ASSERT_NE(torn, kOld.at("a.DB"));
  // Another program (one that knows nothing of our records) appends blocks to a.DB.
  env.writeFile("/d/a.DB", torn + std::string(4096, 'x'), true);
  env.syncAll();
  try {
    recoverDirectory(env, "/d");
    FAIL() << "recovered over another program's change";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
    EXPECT_NE(std::string(e.what()).find("a.DB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(env.readFile("/d/a.DB"), torn + std::string(4096, 'x')) << "the other program's file was changed";
  EXPECT_TRUE(env.exists("/d/" + record)) << "the evidence was removed";
}

TEST(TransactionInPlace, AnInterruptedCommitIsUndoneByTheNextReaderOrWriter) {
  InPlace on;
  MemoryEnv env;
  const std::string record = leaveInterrupted(env);
  ASSERT_FALSE(record.empty());
  { auto reading = lockDirectoryForReading(env, "/d"); }
  EXPECT_EQ(snapshot(env), kOld);
}

}  // namespace
}  // namespace pdx
