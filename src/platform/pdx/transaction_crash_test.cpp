// Crash safety proven by exhaustion: a multi-file commit is crashed (or fails) at every
// step that changes the disk, under several models of what a crash keeps; recovery is
// itself crashed at every step; each time, the folder must come back entirely old or
// entirely new, all files together, and a commit that returned must be new.
#include <gtest/gtest.h>

#include <algorithm>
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

// Old state: three tables' files and the Windows engine's files beside them.
const Files kOld = {
    {"a.DB", std::string(3000, 'a')}, {"a.PX", "a-index-old"},    {"b.DB", "b-old"},
    {"b.XG0", "b-secondary-old"},     {"PDOXUSRS.NET", "theirs"}, {"b.VAL", "validity"},
};
// New state: a.DB shrinks, a.PX grows, b.XG0 goes away, c.DB is created.
const Files kNew = {
    {"a.DB", std::string(1000, 'A')},
    {"a.PX", std::string(5000, 'P')},
    {"b.DB", "b-new"},
    {"c.DB", "c-created"},
    {"PDOXUSRS.NET", "theirs"},
    {"b.VAL", "validity"},
};

const CrashPlan kPlans[] = {
    {CrashPlan::Data::Keep, CrashPlan::Names::Keep, 0},  // process killed
    {CrashPlan::Data::Drop, CrashPlan::Names::Drop, 0},  // power cut, nothing pending kept
    {CrashPlan::Data::Drop, CrashPlan::Names::Keep, 0},
    {CrashPlan::Data::Torn, CrashPlan::Names::Random, 1},  // power cut, arbitrary subsets
    {CrashPlan::Data::Torn, CrashPlan::Names::Random, 2},
    {CrashPlan::Data::Drop, CrashPlan::Names::Random, 3},
    {CrashPlan::Data::Keep, CrashPlan::Names::Random, 4},
};

struct Participant2 : Participant {
  std::vector<bool> finished;
  void stageFiles(Transaction& t) override {
    for (const auto& [name, contents] : kNew) {
      if (kOld.count(name) && kOld.at(name) == contents) continue;  // unchanged
      t.stage("/d/" + name, contents);
    }
    t.stageRemove("/d/b.XG0");
  }
  void finish(bool committed) override { finished.push_back(committed); }
};

void setUp(MemoryEnv& env) {
  for (const auto& [name, contents] : kOld) env.writeFile("/d/" + name, contents, true);
  env.syncAll();
}

Files snapshot(MemoryEnv& env) {
  Files out;
  for (const auto& name : env.list("/d")) {
    if (name != journal::kFolderLockName && name != journal::kTurnstileName) out[name] = env.readFile("/d/" + name);
  }
  return out;
}

std::string describe(const Files& files) {
  std::ostringstream out;
  for (const auto& [name, contents] : files) {
    out << "  " << name << " (" << contents.size() << " bytes: " << contents.substr(0, 12) << ")\n";
  }
  return out.str();
}

enum class Outcome { Old, New, Neither };

Outcome classify(MemoryEnv& env) {
  Files now = snapshot(env);
  if (now == kOld) return Outcome::Old;
  if (now == kNew) return Outcome::New;
  return Outcome::Neither;
}

// Runs the commit with the Env armed at STEP; returns true when commit() returned.
bool runCommit(MemoryEnv& env, int step, FaultyEnv::Action action, int* steps = nullptr,
               std::vector<bool>* finished = nullptr) {
  FaultyEnv faulty(env);
  faulty.arm(step, action);
  Participant2 table;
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
  if (steps) *steps = faulty.steps();
  if (finished) *finished = table.finished;
  return returned;
}

int commitSteps() {
  MemoryEnv env;
  setUp(env);
  int steps = 0;
  EXPECT_TRUE(runCommit(env, 0, FaultyEnv::Action::Crash, &steps));
  EXPECT_EQ(classify(env), Outcome::New);
  return steps;
}

TEST(TransactionCrash, EveryCrashPointRecoversToAllOldOrAllNew) {
  const int steps = commitSteps();
  ASSERT_GE(steps, 10);
  std::map<Outcome, int> seen;
  for (int step = 1; step <= steps + 1; ++step) {  // steps + 1: crash after commit returned
    for (const auto& plan : kPlans) {
      MemoryEnv env;
      setUp(env);
      bool returned = runCommit(env, step, FaultyEnv::Action::Crash);
      EXPECT_EQ(returned, step > steps);
      env.crash(plan);
      Files afterCrash = snapshot(env);
      recoverDirectory(env, "/d");
      Outcome outcome = classify(env);
      ++seen[outcome];
      std::string where = "crash at step " + std::to_string(step) + ", plan " + std::to_string(int(plan.data)) + "/" +
                          std::to_string(int(plan.names)) + "/" + std::to_string(plan.seed) + "\nleft:\n" +
                          describe(afterCrash) + "recovered:\n" + describe(snapshot(env));
      ASSERT_NE(outcome, Outcome::Neither) << where;
      if (returned) {
        ASSERT_EQ(outcome, Outcome::New) << "a returned commit was lost: " << where;
      }

      // The same crash, then recovery crashed at each of its own steps, then recovered
      // again: the outcome must not change.
      for (int rstep = 1;; ++rstep) {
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
      // After recovery the folder takes new commits.
      Transaction next(&env);
      next.stage("/d/c.DB", "later");
      next.commit();
      EXPECT_EQ(env.readFile("/d/c.DB"), "later");
    }
  }
  // Both outcomes happen, so the steps before and after the commit point were reached.
  EXPECT_GT(seen[Outcome::Old], 0);
  EXPECT_GT(seen[Outcome::New], 0);
}

// An I/O error at any step: commit() throws exactly when the change did not happen,
// the tables are told the same, and a crash after the error changes nothing of that.
TEST(TransactionCrash, EveryFailurePointIsReportedTruthfully) {
  const int steps = commitSteps();
  int threw = 0;
  for (int step = 1; step <= steps; ++step) {
    for (bool crashAfter : {false, true}) {
      MemoryEnv env;
      setUp(env);
      std::vector<bool> finished;
      bool returned = runCommit(env, step, FaultyEnv::Action::Fail, nullptr, &finished);
      threw += returned ? 0 : 1;
      EXPECT_EQ(finished, std::vector<bool>{returned}) << "step " << step;
      if (crashAfter) {
        env.crash({CrashPlan::Data::Torn, CrashPlan::Names::Random, 7u + step});
        recoverDirectory(env, "/d");
        EXPECT_EQ(classify(env), returned ? Outcome::New : Outcome::Old)
            << "failure at step " << step << " then crash\n"
            << describe(snapshot(env));
      } else {
        // The same process carries on: its next commit first finishes what the failure
        // left, and never writes over it.
        Transaction next(&env);
        next.stage("/d/c.DB", "later");
        next.commit();
        Files expected = returned ? kNew : kOld;
        expected["c.DB"] = "later";
        EXPECT_EQ(snapshot(env), expected) << "failure at step " << step << ", then a commit\n"
                                           << describe(snapshot(env));
      }
    }
  }
  EXPECT_GT(threw, 0);
  EXPECT_LT(threw, 2 * steps) << "failures after the commit point must not be reported";
}

}  // namespace
}  // namespace pdx
