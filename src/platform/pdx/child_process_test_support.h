// A child process for the crash tests: started with its stdout and stderr on pipes,
// killed with SIGKILL at a moment the test picks (the engine's writer, or a program's
// own worker that commits in a loop).
//
// A child's start (loading, and in a sanitized build mapping the shadow memory) takes
// from a few milliseconds to most of a second depending on the build and the load, while
// the interesting moments (recovery, every phase of a commit) come after it. So a test
// that aims kills at those moments waits for the child to say it is running
// (waitForLine) and places its kills relative to that moment, not to the spawn.
//
// Who: the test thread that made it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace pdx::testing_support {

// A running program with its stdout and stderr on pipes; killed when destroyed.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    if (rc != 0) throw std::runtime_error("cannot start " + program);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
    ::close(err_);
  }
  void kill() { ::kill(pid_, SIGKILL); }
  // Waits for the end; returns the exit code, or -signal when killed.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  // Reads stdout until a whole line equal to `line` arrived; returns the time since the
  // child was spawned, or nothing when the child closed its stdout (ended) or `limit`
  // passed first. What was read stays part of out().
  std::optional<std::chrono::steady_clock::duration> waitForLine(const std::string& line,
                                                                 std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
      if (hasLine(line)) return std::chrono::steady_clock::now() - started_;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      int ready = ::poll(&p, 1, static_cast<int>(left.count()));
      if (ready < 0) return std::nullopt;
      if (ready == 0) continue;
      char buffer[256];
      ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      seen_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // After wait(): everything the child printed.
  std::string out() { return seen_ + drain(out_); }
  std::string err() { return drain(err_); }

 private:
  bool hasLine(const std::string& line) const {
    std::size_t start = 0;
    while (start < seen_.size()) {
      auto end = seen_.find('\n', start);
      if (end == std::string::npos) return false;
      if (seen_.compare(start, end - start, line) == 0 && end - start == line.size()) return true;
      start = end + 1;
    }
    return false;
  }
  static std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::string seen_;
  pid_t pid_ = 0;
  int out_ = -1;
  int err_ = -1;
};

}  // namespace pdx::testing_support
