// A floor copy and a deletion are all or nothing even when the process dies: crashed at
// every step that changes the disk, and killed at random moments while a worker copies
// and deletes floors in a loop, the tables come back wholly before or wholly after.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/db/session.h"
#include "platform/pdx/child_process_test_support.h"
#include "platform/pdx/env_faulty.h"
#include "platform/pdx/transaction.h"
#include "store/data_module.h"
#include "store/floor_copy.h"
#include "store/plan_delete.h"
#include "store/plan_test_support.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Empties the target first, so nothing a crashed run left there can reach the next one.
void copyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().extension() != ".lock") fs::copy(e.path(), to / e.path().filename());
}

// One change of the building, run on DIR through ENV (null: the real file system).
using Change = void (*)(const std::string& dir, pdx::Env* env);

// Session and cursors live only inside this call and are destroyed even when a simulated crash is
// thrown, so the caller reads the tables with nothing of this run still open.
void run(const std::string& dir, pdx::Env* env, const std::function<void(TDM1&)>& change) {
  db::Session session;
  TDM1 DM1(session);
  DM1.setDataFolder(dir);
  DM1.registerSessionPassword(testing::kTestPassword);
  // Set before the change runs, so that the change's disk steps go through the given environment.
  DM1.Database1.setEnv(env);
  change(DM1);
}

struct CrashCase {
  const char* name;
  std::function<void(TDM1&)> change;
};

TEST(PlanCrash, ACrashAtAnyStepLeavesTheTablesWhollyBeforeOrAfter) {
  TempFolder base("plan-crash-base", testing::memoryBase());
  testing::copyDemoFolder(base.str());
  testing::addProjectCopy(base.str(), 1, 2);
  const CrashCase cases[] = {
      {"floor copy to seven floors", [](TDM1& DM1) { copyFloor(DM1, 1, 1, parseFloorList("3-9")); }},
      {"project deletion", [](TDM1& DM1) { deletePlan(DM1.Database1, DeleteLevel::Project, {1}); }},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work("plan-crash", testing::memoryBase());
    const testing::Tables before = testing::readTables(base.str());
    copyFolder(base.path(), work.path());
    // A run without faults supplies the "after" state. It must differ from "before", or the
    // comparisons below could not tell a lost change from a finished one.
    run(work.str(), nullptr, c.change);
    const testing::Tables after = testing::readTables(work.str());
    ASSERT_NE(before, after);
    int crashes = 0, olds = 0, news = 0;
    // There is no upper limit: each pass crashes one step later, until the step number lies beyond
    // the last step of the change and the run returns.
    for (int step = 1;; ++step) {
      copyFolder(base.path(), work.path());
      pdx::FaultyEnv faulty(pdx::Env::real());
      faulty.arm(step, pdx::FaultyEnv::Action::Crash);
      bool finished = false;
      try {
        run(work.str(), &faulty, c.change);
        finished = true;
      } catch (const pdx::SimulatedCrash&) {
        // Only the simulated crash is expected; another exception leaves the loop and fails the
        // test.
        ++crashes;
      }
      const testing::Tables now = testing::readTables(work.str());  // recovers first
      if (now == before) {
        ++olds;
        // Old tables are fine after a crash, but not once the call has returned, because by then
        // the commit must last.
        EXPECT_FALSE(finished) << "a change that returned is lost, step " << step;
      } else if (now == after) {
        ++news;
      } else {
        ADD_FAILURE() << "the tables are neither before nor after a crash at step " << step;
      }
      // Leaves only after the checks, so the run that finished is compared too.
      if (finished) break;
    }
    EXPECT_GT(crashes, 5);
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
  }
}

#ifdef STORE_PLAN_WORKER
const char* const kWorker = STORE_PLAN_WORKER;
#else
const char* const kWorker = nullptr;
#endif

// The floors 3 to 9 of project 1 that hold units are F..9 for some F, each a whole copy
// of floor 1, and nothing else changed; returns F (10 when none holds units).
int checkFloors(const testing::Tables& base, const testing::Tables& now, const std::string& where) {
  const char* const building[] = {"bankvh.DB", "bankfz.DB", "bankjd.DB"};
  int lowest = 10;
  // Walks upwards, so the first floor with units sets lowest and all higher ones must have units
  // too. With units on 5 to 9, lowest is 5 and floors 3 and 4 must be empty; a gap at 7 fails
  // because 7 >= 5.
  for (int f = 3; f <= 9; ++f) {
    const bool present = !testing::floorRows(now.at("bankvh.DB"), 1, f).empty();
    if (present && lowest == 10) lowest = f;
    for (const char* table : building) {
      const auto rows = testing::floorRows(now.at(table), 1, f);
      if (present) {
        EXPECT_EQ(rows, testing::floorRows(base.at(table), 1, 1)) << table << " floor " << f << ", " << where;
      } else {
        EXPECT_TRUE(rows.empty()) << table << " floor " << f << " is half there, " << where;
      }
    }
    EXPECT_EQ(present, f >= lowest) << "floor " << f << ", " << where;
  }
  // The worker never changes floors 0 to 2, so they must equal the base, including floor 1, the
  // source of the copies.
  for (int f = 0; f <= 2; ++f)
    for (const char* table : building)
      EXPECT_EQ(testing::floorRows(now.at(table), 1, f), testing::floorRows(base.at(table), 1, f)) << where;
  EXPECT_EQ(now.at("Bank1.DB"), base.at("Bank1.DB")) << where;
  return lowest;
}

TEST(PlanCrash, AWorkerKilledAtRandomMomentsNeverLeavesHalfAFloor) {
  if (!kWorker) GTEST_SKIP() << "store_plan_worker not built";
  TempFolder dir("plan-kill", testing::memoryBase());
  testing::copyDemoFolder(dir.str());
  const testing::Tables base = testing::readTables(dir.str());
  // The fixed seed repeats the same pauses on each run, though where a kill lands still depends on
  // the machine's speed.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> pause(50, 1200);
  std::set<int> seen;
  int commits = 0;
  // The folder is not restored between rounds: each worker carries on from whatever the previous
  // kill left, so it must also cope with that state.
  for (int round = 0; round < 16; ++round) {
    const int ms = pause(random);
    pdx::testing_support::ChildProcess worker(kWorker, {dir.str(), testing::kTestPassword});
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    worker.kill();
    // The process must be gone before its output is counted and the tables are read.
    worker.wait();
    const std::string out = worker.out();
    // The worker writes one line after each commit, so newlines count commits. A kill between
    // commit and write loses a line, which makes this a lower bound.
    commits += static_cast<int>(std::count(out.begin(), out.end(), '\n'));
    // The worker prints an exception's text to stderr, so trouble with the tables a kill left
    // behind shows up here.
    EXPECT_EQ(worker.err(), "") << "round " << round;
    seen.insert(checkFloors(base, testing::readTables(dir.str()),
                            "round " + std::to_string(round) + ", killed after " + std::to_string(ms) + " ms"));
  }
  EXPECT_GT(commits, 5) << "the worker hardly ran";
  // checkFloors can return 3 to 10; at least three different values show that the kills hit
  // different stages of the loop.
  EXPECT_GT(seen.size(), 2u) << "the kills all found the same state";
}

}  // namespace
}  // namespace store
