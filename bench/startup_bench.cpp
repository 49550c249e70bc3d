// Start-up: how long the program takes to show its main window (created, shown, painted,
// its first activation done: data folder checked, themes applied), beside a minimal Qt
// main window with a menu, each a fresh process, taken in turns in the same run so both
// meet the same machine. Prints each one's median and best and their ratio.
//
//   startup_bench [RUNS]        (default 15 of each; run it where the program runs: the
//                                data folder beside it, a display or QT_QPA_PLATFORM)
//   startup_bench --child garma|minimal [--phases]   (one start, what the runs time;
//                                with --phases, where the program's time goes)
//
// Lies beside garma in the build's bin/, so the program finds its data folder and
// marker table there. Figures depend on the machine and on what else it runs.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "app/program_icon.h"
#include "app/program_start.h"
#include "platform/sys/folders.h"
#include "platform/sys/settings.h"
#include "platform/ui/application.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process (no teardown: it is not what is timed) once WINDOW has been painted
// and READY says the start is complete.
class EndAtFirstPaint : public QObject {
 public:
  EndAtFirstPaint(QWidget* window, std::function<bool()> ready) : window_(window), ready_(std::move(ready)) {
    window->installEventFilter(this);
    // A start that never completes is reported, not waited for.
    QTimer::singleShot(20000, [] { _exit(3); });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) painted_ = true;
    if (painted_) QTimer::singleShot(0, this, [this] { endWhenReady(); });
    return false;
  }

 private:
  void endWhenReady() {
    if (ready_ && !ready_()) {
      QTimer::singleShot(1, this, [this] { endWhenReady(); });
      return;
    }
    std::fflush(stdout);
    _exit(0);
  }
  QWidget* window_;
  std::function<bool()> ready_;
  bool painted_ = false;
};

int childMinimal(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("Open"));
  file->addAction(QStringLiteral("Exit"));
  window.menuBar()->addMenu(QStringLiteral("Tools"))->addAction(QStringLiteral("Options"));
  window.setCentralWidget(new QLabel(QStringLiteral("minimal")));
  window.resize(637, 644);
  EndAtFirstPaint end(&window, {});
  window.show();
  return application.exec();
}

// With --phases, where the time of one start goes, on stderr.
bool tellPhases = false;
Clock::time_point phaseStart = Clock::now();
void phase(const char* name) {
  if (!tellPhases) return;
  const Clock::time_point now = Clock::now();
  std::fprintf(stderr, "  %-28s %7.1f ms\n", name, std::chrono::duration<double>(now - phaseStart).count() * 1000);
  phaseStart = now;
}

// What the program's main does (app/app_main.cpp), up to its main window on screen:
// painted, and with UNTIL_STARTED its first activation done as well.
int childGarma(int argc, char** argv, bool untilStarted) {
  phase("static start to main");
  ui::Application application(argc, argv);
  phase("application");
  application.setWindowIcon(app::programIcon());
  const sys::ProgramFolders folders = sys::ProgramFolders::ofRunningProgram();
  sys::provideDataHome(folders);
  auto settings = std::make_unique<sys::Settings>(sys::Settings::forProgram(folders.shippedFolder));
  app::Program program(folders, std::move(settings));
  phase("icon, folders, settings");
  app::createWindows(program);
  phase("every window created");
  EndAtFirstPaint end(program.Form1, [&program, untilStarted] {
    if (!untilStarted) return true;
    if (program.Form1->started()) phase("shown, painted, activated");
    return program.Form1->started();
  });
  program.Form1->showNonModal();
  phase("main window shown");
  return application.exec();
}

// Seconds from starting `self --child KIND` to its end; negative when it failed.
double timeChild(const char* self, const char* kind) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, "--child", kind, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    tellPhases = argc >= 4 && std::strcmp(argv[3], "--phases") == 0;
    if (std::strcmp(argv[2], "garma") == 0) return childGarma(argc, argv, true);
    if (std::strcmp(argv[2], "garma-painted") == 0) return childGarma(argc, argv, false);
    return childMinimal(argc, argv);
  }
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
  std::vector<double> garma, painted, minimal;
  // One start of each first, unmeasured: the files are in the page cache for both.
  timeChild(argv[0], "minimal");
  timeChild(argv[0], "garma");
  for (int i = 0; i < runs; ++i) {
    const double m = timeChild(argv[0], "minimal");
    const double p = timeChild(argv[0], "garma-painted");
    const double g = timeChild(argv[0], "garma");
    if (m < 0 || p < 0 || g < 0) {
      std::fprintf(stderr, "startup_bench: a start failed (minimal %.3f, garma %.3f, %.3f)\n", m, p, g);
      return 1;
    }
    minimal.push_back(m);
    painted.push_back(p);
    garma.push_back(g);
  }
  const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()) * 1000; };
  const double mm = median(minimal), pm = median(painted), gm = median(garma);
  std::printf("minimal Qt main window with a menu:   median %.1f ms, best %.1f ms\n", mm * 1000, best(minimal));
  std::printf("garma main window painted:            median %.1f ms, best %.1f ms (ratio %.2f)\n", pm * 1000,
              best(painted), pm / mm);
  std::printf("garma painted and started (themes):   median %.1f ms, best %.1f ms (ratio %.2f)\n", gm * 1000,
              best(garma), gm / mm);
  std::printf("over %d runs each, in turns\n", runs);
  return 0;
}
