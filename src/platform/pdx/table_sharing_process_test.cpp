// Programs sharing one folder, as real processes (pdx_crash_writer): two creators of one
// table never both succeed, and writers that keep a table open together, writing in
// turn, lose none of each other's rows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pdx/table.h"

// Starts copies of the writer program against tables in one temporary folder and judges the
// outcome by exit status, printed text and the row count found on reopening. Both tests go through
// runTogether, which spawns every command before it waits for the first, so the children really
// overlap. Nothing is checked in the table until all of them have ended.
extern char** environ;

namespace pdx {
namespace {

namespace fs = std::filesystem;

#ifdef PDX_CRASH_WRITER
const char* const kWriter = PDX_CRASH_WRITER;
#else
const char* const kWriter = nullptr;
#endif

struct Folder {
  Folder() {
    path = (fs::temp_directory_path() / ("garma-sharing-" + std::to_string(::getpid()))).string();
    // Clears what an earlier process with the same id may have left, so that no table exists at
    // the start.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

struct ChildRun {
  // Also the result for a child ended by a signal, so it can never pass for a normal exit status.
  int status = -1;
  std::string out;
};

// Starts every command at once (each with its output in a file), then waits for all.
std::vector<ChildRun> runTogether(const std::string& folder, const std::vector<std::vector<std::string>>& commands) {
  std::vector<pid_t> pids;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Lies beside the folder, not in it, so the tables' folder holds no output files. The process
    // id and the index keep the names apart.
    const std::string out = folder + "/../out-" + std::to_string(::getpid()) + "-" + std::to_string(i);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{kWriter};
    args.insert(args.end(), commands[i].begin(), commands[i].end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and outlive
    // the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, kWriter, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    pids.push_back(pid);
  }
  std::vector<ChildRun> runs(commands.size());
  for (std::size_t i = 0; i < pids.size(); ++i) {
    int status = 0;
    ::waitpid(pids[i], &status, 0);
    runs[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string out = folder + "/../out-" + std::to_string(::getpid()) + "-" + std::to_string(i);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    runs[i].out = text.str();
    fs::remove(out);
  }
  return runs;
}

TEST(TableSharingProcess, OfTwoCreatorsOfOneTableExactlyOneSucceedsAndKeepsItsRow) {
  // Must come before runTogether, which builds a std::string from kWriter and cannot do so from
  // null.
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  Folder folder;
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    // A new name for each trial, so that every race starts without a table.
    const std::string path = folder.path + "/T" + std::to_string(trial) + ".DB";
    auto runs = runTogether(folder.path, {{"create", path}, {"create", path}});
    int created = 0;
    for (const ChildRun& r : runs) {
      EXPECT_TRUE(r.status == 0 || r.status == 4) << r.status;
      created += r.status == 0 && r.out == "created\n";
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Table::open(path)->size(), 1u);  // the winner's row, never lost
  }
}

TEST(TableSharingProcess, WritersKeepingOneTableOpenTogetherLoseNoRow) {
  if (!kWriter) GTEST_SKIP() << "pdx_crash_writer not built";
  Folder folder;
  const std::string path = folder.path + "/T.DB";
  auto runs = runTogether(folder.path, {{"create", path}});
  ASSERT_EQ(runs[0].status, 0);
  runs = runTogether(
      folder.path,
      {{"share-writer", path, "1", "40"}, {"share-writer", path, "2", "40"}, {"share-writer", path, "3", "40"}});
  for (const ChildRun& r : runs) EXPECT_EQ(r.status, 0);
  // The row left by create plus 40 from each of three writers: 121.
  EXPECT_EQ(Table::open(path)->size(), 1u + 3 * 40);
}

}  // namespace
}  // namespace pdx
