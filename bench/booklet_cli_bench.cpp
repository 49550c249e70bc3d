// `garma-cli booklet` on the 50-floor tower (tower_data.h) with its summary and check
// pages: the whole process as a user runs it, against `garma-cli calc --json` of the
// same tower in the same run, both pinned to one core; then the same work in this
// process, phase by phase (read, calculate, lay out, write), and Qt's own painting of
// the same strings to PDF for comparison. Prints times, peak memory and the ratios.
//
//   booklet_cli_bench [--cli PATH] [--sources DIR] [--runs N] [--keep DIR]
//   (PATH of garma-cli, by default beside this program; DIR of schema/ and tables/, by
//    default the project's data/; N runs of each process, the fastest counted, 3 by
//    default; --keep makes the folder there and leaves it)
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "booklet/report/booklet_report_job.h"
#include "platform/fonts/fonts.h"
#include "platform/report/pdf_writer.h"
#include "qt_painting.h"
#include "store/data_folder.h"
#include "store/data_module.h"
#include "store/project_reader.h"
#include "tower_data.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double peakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

struct ProcessRun {
  double wall = 0, cpu = 0, peakMB = 0;
  int status = -1;
};

// Runs ARGS on core 0 with its output to OUT; wall and processor time, peak memory.
ProcessRun runPinned(const std::vector<std::string>& args, const std::string& out) {
  std::fflush(stdout);  // or the child's copy of the buffer prints again
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    if (!freopen(out.c_str(), "w", stdout)) _exit(126);
    if (!freopen("/dev/null", "w", stderr)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProcessRun r;
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  r.wall = seconds(start);
  r.cpu = u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  r.peakMB = u.ru_maxrss / 1024.0;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

ProcessRun fastest(const std::vector<std::string>& args, const std::string& out, int runs) {
  ProcessRun best;
  for (int i = 0; i < runs; ++i) {
    const ProcessRun r = runPinned(args, out);
    if (i == 0 || r.wall < best.wall) best = r;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sources = (fs::path(__FILE__).parent_path().parent_path() / "data").string();
  std::string cli = (fs::path(argv[0]).parent_path() / "garma-cli").string();
  std::string keep;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--sources")
      sources = argv[i + 1];
    else if (a == "--cli")
      cli = argv[i + 1];
    else if (a == "--runs")
      runs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--keep")
      keep = argv[i + 1];
  }
  const fs::path folder =
      keep.empty() ? fs::temp_directory_path() / ("garma-booklet-cli-" + std::to_string(getpid())) : fs::path(keep);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path data = folder / "DataBase";
  const std::string ini = (folder / "bench.ini").string();
  {
    FILE* f = std::fopen(ini.c_str(), "w");
    std::fputs("[General]\nSessionPassword=bench\n", f);
    std::fclose(f);
  }
  store::DataFolderOptions options;
  options.sources = sources;
  options.target = data.string();
  options.password = "bench";
  store::makeDataFolder(options);
  tower::fill(data.string());
  std::printf("tower: %d floors x %d units x %d spaces x %d walls, with the summary and check pages\n", tower::kFloors,
              tower::kUnits, tower::kSpaces, tower::kWalls);

  // The processes, as a user runs them, one core each.
  const std::string pdf = (folder / "tower.pdf").string();
  const std::vector<std::string> base = {"--data", data.string(), "--project", "1", "--settings", ini};
  std::vector<std::string> calcArgs = {cli, "calc"}, bookletArgs = {cli, "booklet"};
  calcArgs.insert(calcArgs.end(), base.begin(), base.end());
  calcArgs.push_back("--json");
  bookletArgs.insert(bookletArgs.end(), base.begin(), base.end());
  bookletArgs.insert(bookletArgs.end(), {"--pdf", pdf});
  std::vector<std::string> plainArgs = bookletArgs;
  plainArgs[plainArgs.size() - 1] = (folder / "plain.pdf").string();
  plainArgs.push_back("--no-summary");
  const ProcessRun calc = fastest(calcArgs, (folder / "calc.json").string(), runs);
  const ProcessRun booklet = fastest(bookletArgs, (folder / "booklet.out").string(), runs);
  const ProcessRun plain = fastest(plainArgs, (folder / "plain.out").string(), runs);
  if (calc.status != 0 || booklet.status != 0 || plain.status != 0)
    std::printf("a process failed: calc %d, booklet %d, booklet --no-summary %d (is %s built?)\n", calc.status,
                booklet.status, plain.status, cli.c_str());
  std::printf("garma-cli calc --json:            %.3f s (%.3f s processor), %.0f MB peak\n", calc.wall, calc.cpu,
              calc.peakMB);
  std::printf("garma-cli booklet --no-summary:   %.3f s (%.3f s processor), %.0f MB peak\n", plain.wall, plain.cpu,
              plain.peakMB);
  std::printf("garma-cli booklet (with summary): %.3f s (%.3f s processor), %.0f MB peak, %.1f MB file\n", booklet.wall,
              booklet.cpu, booklet.peakMB, QFile(QString::fromStdString(pdf)).size() / 1e6);
  std::printf("booklet / calc --json = %.2f (goal: under 2; the booklet under 1 s and 400 MB)\n",
              booklet.wall / calc.wall);

  // The same work in this process, phase by phase (the booklet's progress steps).
  qputenv("QT_QPA_PLATFORM", "offscreen");
  auto start = Clock::now();
  QGuiApplication app(argc, argv);
  fonts::installFontSubstitutes();
  const double startup = seconds(start);
  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(data.string());
  DM1.registerSessionPassword("bench");
  store::BookletCursors cursors(DM1);
  booklet::Request request;
  request.project = tower::kProject;
  request.programFolder = QCoreApplication::applicationDirPath();
  std::vector<std::pair<int, double>> steps;
  start = Clock::now();
  const booklet::Job job(DM1, cursors, request, [&](int g) { steps.emplace_back(g, seconds(start)); });
  auto at = [&](int gauge) {
    for (const auto& [g, t] : steps)
      if (g == gauge) return t;
    return 0.0;
  };
  const double read = at(40), calculated = at(60), laidOut = at(100);
  start = Clock::now();
  const QString failure = report::writePdf(job.document(), QString::fromStdString(pdf));
  const double write = seconds(start);
  if (!failure.isEmpty()) std::printf("PDF failed: %s\n", failure.toStdString().c_str());
  std::printf(
      "in one process: Qt and fonts %.3f s, read %.3f s, calculate %.3f s, lay out %.3f s "
      "(pictures, titles, summary rows, checks, pagination), write %.3f s; %d pages, %zu findings\n",
      startup, read, calculated - read, laidOut - calculated, write, job.document().pageCount(), job.findings().size());
  std::printf("peak memory of this process: %.0f MB\n", peakMB());

  // Qt's own painting of the same strings at the same places to PDF.
  const std::string raw = (folder / "raw.pdf").string();
  const qt_painting::Painted painted = qt_painting::paintTexts(job.document(), job.source(), raw);
  const std::size_t strings = painted.strings;
  const double qt = painted.seconds;
  std::printf("Qt's QPainter::drawText of the same %zu strings to PDF: %.3f s; our write / Qt's = %.2f\n", strings, qt,
              write / qt);
  DM1.Database1.close();
  if (keep.empty()) fs::remove_all(folder);
  return 0;
}
