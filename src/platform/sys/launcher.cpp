#include "platform/sys/launcher.h"

#include <QProcess>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>
extern char** environ;
#endif

namespace sys {

LaunchError::LaunchError(const QString& path, int code)
    : std::runtime_error(("Failed to excecute program" + path + ".Error cod " + QString::number(code)).toStdString()),
      code_(code) {}

#ifdef _WIN32

int launchProgram(const QString& path, bool wait, ShowMode show, const QString& commandLine) {
  // The program is named in the command line rather than as the application
  // name, so that a name without ".exe" and a relative path are found the way
  // the shell finds them.
  std::wstring line = L"\"" + path.toStdWString() + L"\"";
  if (!commandLine.isEmpty()) line += L" " + commandLine.toStdWString();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show == ShowMode::Hidden ? SW_HIDE : SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                      &process)) {
    throw LaunchError(path, static_cast<int>(GetLastError()));
  }
  CloseHandle(process.hThread);
  DWORD exitCode = 0;
  if (wait) {
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_FAILED) {
      GetExitCodeProcess(process.hProcess, &exitCode);
    }
  }
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

#else

int launchProgram(const QString& path, bool wait, ShowMode /*show*/, const QString& commandLine) {
  // posix_spawn reports the exec failure itself (ENOENT = 2 for a missing
  // file, EACCES for a file that may not be run), which QProcess hides.
  const QByteArray program = path.toLocal8Bit();
  std::vector<QByteArray> args{program};
  for (const QString& a : QProcess::splitCommand(commandLine)) args.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.constData(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) throw LaunchError(path, rc);

  if (!wait) {
    // Reap the child when it ends so that it does not linger as a zombie.
    std::thread([pid] {
      int ignored = 0;
      while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return 0;
  }
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done < 0) return 0;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

#endif

}  // namespace sys
