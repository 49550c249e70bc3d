// Crash safety of real tables: one transaction over three tables (inserts, updates,
// deletes, a secondary index, a memo) is crashed at every step under several crash
// models, and failed at every step; the tables reopened afterwards must agree on the
// old or the new generation, never anything between.
#include <gtest/gtest.h>

#include "platform/pdx/crash_writer_tables.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/transaction.h"

namespace pdx {
namespace {

using crash_writer::OpenTables;

const std::string kDir = "/data";
const long long kBefore = 5;  // the generation on disk before the commit under test

// A folder at generation kBefore, all durable.
void setUp(MemoryEnv& env) {
  crash_writer::createTables(kDir, &env);
  OpenOptions writable;
  writable.writable = true;
  writable.env = &env;
  OpenTables t = crash_writer::openTables(kDir, writable);
  for (long long g = 1; g <= kBefore; ++g) {
    Transaction txn(&env);
    txn.join(*t.ledger);
    txn.join(*t.log);
    txn.join(*t.memo);
    crash_writer::writeGeneration(*t.ledger, *t.log, *t.memo, g);
    txn.commit();
  }
  env.syncAll();
}

// Commits generation kBefore + 1 through ENV armed at STEP. Returns true when commit()
// returned; *sawError when it threw a pdx::Error.
bool commitNext(MemoryEnv& memory, int step, FaultyEnv::Action action, int* steps = nullptr) {
  FaultyEnv env(memory);
  OpenOptions writable;
  writable.writable = true;
  writable.env = &env;
  OpenTables t = crash_writer::openTables(kDir, writable);
  env.arm(step, action);
  try {
    Transaction txn(&env);
    txn.join(*t.ledger);
    txn.join(*t.log);
    txn.join(*t.memo);
    crash_writer::writeGeneration(*t.ledger, *t.log, *t.memo, kBefore + 1);
    txn.commit();
    if (steps) *steps = env.steps();
    // The tables in memory now hold the new generation too.
    long long g = 0;
    EXPECT_EQ(crash_writer::checkTables(t, &g), "");
    EXPECT_EQ(g, kBefore + 1);
    return true;
  } catch (const SimulatedCrash&) {
    return false;
  } catch (const Error& e) {
    EXPECT_EQ(action, FaultyEnv::Action::Fail) << e.what();
    // Rolled back in memory: the tables hold the old generation.
    long long g = 0;
    EXPECT_EQ(crash_writer::checkTables(t, &g), "");
    EXPECT_EQ(g, kBefore);
    return false;
  }
}

// Reopens the tables (which recovers the folder) and returns the generation they agree
// on, or -1 after reporting what is wrong.
long long reopen(MemoryEnv& env, const std::string& where) {
  OpenOptions options;
  options.env = &env;
  long long g = -1;
  std::string wrong;
  try {
    wrong = crash_writer::checkTables(crash_writer::openTables(kDir, options), &g);
  } catch (const Error& e) {
    wrong = e.what();
  }
  EXPECT_EQ(wrong, "") << where;
  return wrong.empty() ? g : -1;
}

TEST(TransactionTablesCrash, EveryCrashPointLeavesAllTablesOldOrAllNew) {
  int steps = 0;
  {
    MemoryEnv env;
    setUp(env);
    ASSERT_TRUE(commitNext(env, 0, FaultyEnv::Action::Crash, &steps));
    ASSERT_EQ(reopen(env, "no crash"), kBefore + 1);
  }
  ASSERT_GE(steps, 12) << "three tables with index and memo write many files";
  const CrashPlan plans[] = {
      {CrashPlan::Data::Keep, CrashPlan::Names::Keep, 0},
      {CrashPlan::Data::Drop, CrashPlan::Names::Drop, 0},
      {CrashPlan::Data::Torn, CrashPlan::Names::Random, 11},
      {CrashPlan::Data::Drop, CrashPlan::Names::Random, 12},
  };
  int oldSeen = 0, newSeen = 0;
  for (int step = 1; step <= steps + 1; ++step) {
    for (const auto& plan : plans) {
      MemoryEnv env;
      setUp(env);
      bool returned = commitNext(env, step, FaultyEnv::Action::Crash);
      env.crash(plan);
      std::string where = "crash at step " + std::to_string(step) + " of " + std::to_string(steps) + ", plan " +
                          std::to_string(int(plan.data)) + "/" + std::to_string(int(plan.names)) + "/" +
                          std::to_string(plan.seed);
      long long g = reopen(env, where);
      if (g == kBefore) ++oldSeen;
      if (g == kBefore + 1) ++newSeen;
      ASSERT_TRUE(g == kBefore || g == kBefore + 1) << where << ": generation " << g;
      if (returned) {
        ASSERT_EQ(g, kBefore + 1) << "a returned commit was lost, " << where;
      }
    }
  }
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

TEST(TransactionTablesCrash, EveryFailurePointIsReportedTruthfully) {
  int steps = 0;
  {
    MemoryEnv env;
    setUp(env);
    commitNext(env, 0, FaultyEnv::Action::Fail, &steps);
  }
  for (int step = 1; step <= steps; ++step) {
    MemoryEnv env;
    setUp(env);
    bool returned = commitNext(env, step, FaultyEnv::Action::Fail);
    EXPECT_EQ(reopen(env, "failure at step " + std::to_string(step)), returned ? kBefore + 1 : kBefore)
        << "failure at step " << step;
  }
}

}  // namespace
}  // namespace pdx
