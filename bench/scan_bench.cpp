// A cold scan: a fresh process opens the wall table and reads every row, as garma-cli
// and the program do, against pxlib doing the same; each run is its own process (so
// no heap is warm), the two alternating, the file already in the system's cache.
// Prints the median time, the peak resident memory beside the file's size, and the
// ratios.
//
//   scan_bench [ROWS] [--runs N] [--folder DIR]     (200000 rows, 5 runs each)
//   scan_bench --pxlib FILE...   time pxlib reading every row of each FILE in this
//                                process (one line per file, then the total)
//   scan_bench --ours FILE       (internal) one of our cold scans, in this process
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pdx/table.h"
#include "wall_table.h"

#ifdef GARMA_HAVE_PXLIB
extern "C" {
#include <paradox.h>
}
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Every row decoded; returns a checksum over one field so nothing is skipped.
double scanOurs(const std::string& path, std::size_t& rows) {
  auto t = pdx::Table::open(path);
  double sum = 0;
  rows = 0;
  for (pdx::RowId id : t->scan()) {
    pdx::Row r = t->row(id);
    if (auto* d = std::get_if<double>(&r[wall_table::kMasa1])) sum += *d;
    ++rows;
  }
  return sum;
}

#ifdef GARMA_HAVE_PXLIB
void quiet(pxdoc_t*, int, const char*, void*) {}

// Every row of FILE through pxlib, every value freed; the sum of field SUMFIELD when
// it is a number.
double scanPxlib(const std::string& path, std::size_t& rows, int sumField) {
  pxdoc_t* doc = PX_new3(quiet, nullptr, nullptr, nullptr, nullptr);
  rows = 0;
  if (PX_open_file(doc, path.c_str()) < 0) {
    PX_delete(doc);
    return 0;
  }
  const int n = PX_get_num_fields(doc), records = PX_get_num_records(doc);
  double sum = 0;
  for (int r = 0; r < records; ++r) {
    pxval_t** values = PX_retrieve_record(doc, r);
    if (!values) break;
    if (sumField < n && values[sumField]->type == pxfNumber && !values[sumField]->isnull)
      sum += values[sumField]->value.dval;
    for (int f = 0; f < n; ++f) {
      if (values[f]->type == pxfAlpha && !values[f]->isnull && values[f]->value.str.val)
        doc->free(doc, values[f]->value.str.val);
      doc->free(doc, values[f]);
    }
    doc->free(doc, values);
    ++rows;
  }
  PX_close(doc);
  PX_delete(doc);
  return sum;
}
#endif

struct Run {
  double seconds = 0;
  long peakKiB = 0;
  std::string out;
};

// Runs this program with ARGS in a fresh process; its time (measured there, from
// before the open) and its peak resident memory.
Run fresh(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    std::vector<char*> argv;
    std::string self = fs::read_symlink("/proc/self/exe").string();
    argv.push_back(self.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Run run;
  char buf[512];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) run.out.append(buf, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.peakKiB = usage.ru_maxrss;
  run.seconds = std::atof(run.out.c_str());
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--ours") == 0) {
    const auto start = Clock::now();
    std::size_t rows = 0;
    const double sum = scanOurs(argv[2], rows);
    std::printf("%.6f %zu %.3f\n", seconds(start), rows, sum);
    return 0;
  }
#ifdef GARMA_HAVE_PXLIB
  if (argc >= 3 && std::strcmp(argv[1], "--pxlib-one") == 0) {
    const auto start = Clock::now();
    std::size_t rows = 0;
    const double sum = scanPxlib(argv[2], rows, wall_table::kMasa1);
    std::printf("%.6f %zu %.3f\n", seconds(start), rows, sum);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--pxlib") == 0) {
    const auto start = Clock::now();
    for (int i = 2; i < argc; ++i) {
      const auto one = Clock::now();
      std::size_t rows = 0;
      PX_boot();
      scanPxlib(argv[i], rows, 0);
      std::printf("  pxlib %-40s %8zu rows %8.3f s\n", argv[i], rows, seconds(one));
    }
    std::printf("  pxlib, all files %.3f s\n", seconds(start));
    return 0;
  }
#endif
  std::int64_t rows = 200000;
  int runs = 5;
  std::string folderArg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--folder" && i + 1 < argc)
      folderArg = argv[++i];
    else
      rows = std::stoll(a);
  }
  const fs::path folder = folderArg.empty()
                              ? fs::temp_directory_path() / ("garma-scan-bench-" + std::to_string(::getpid()))
                              : fs::path(folderArg);
  fs::create_directories(folder);
  const std::string path = (folder / "bankjd.DB").string();
  {  // made in a child of its own, so this process stays small
    const pid_t pid = fork();
    if (pid == 0) {
      wall_table::make(path, rows);
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  const double fileMiB = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  std::printf("cold open and scan of %lld rows (.DB %.1f MiB), a fresh process each, median of %d\n",
              static_cast<long long>(rows), fileMiB, runs);
  std::vector<double> ours, theirs;
  long oursPeak = 0, theirsPeak = 0;
  for (int i = 0; i < runs; ++i) {
    Run o = fresh({"--ours", path});
    ours.push_back(o.seconds);
    oursPeak = std::max(oursPeak, o.peakKiB);
#ifdef GARMA_HAVE_PXLIB
    Run t = fresh({"--pxlib-one", path});
    theirs.push_back(t.seconds);
    theirsPeak = std::max(theirsPeak, t.peakKiB);
    if (i == 0) {
      // "seconds rows checksum": the two must agree.
      const std::string oRest = o.out.substr(o.out.find(' ')), tRest = t.out.substr(t.out.find(' '));
      if (oRest != tRest) std::printf("  [rows or values differ: ours%s pxlib%s]\n", oRest.c_str(), tRest.c_str());
    }
#endif
  }
  std::printf("  ours   %8.3f s   peak resident %6.1f MiB (file + %.1f MiB)\n", median(ours), oursPeak / 1024.0,
              oursPeak / 1024.0 - fileMiB);
#ifdef GARMA_HAVE_PXLIB
  std::printf("  pxlib  %8.3f s   peak resident %6.1f MiB\n", median(theirs), theirsPeak / 1024.0);
  std::printf("  pxlib / ours %.1fx (goal >= 10x); resident goal: under the file + 20 MiB\n",
              median(theirs) / median(ours));
#else
  std::printf("  pxlib not found: no comparison\n");
#endif
  if (folderArg.empty()) fs::remove_all(folder);
  return 0;
}
