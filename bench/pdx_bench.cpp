// Table engine figures on a generated wall table (the fields of bankjd.DB and its three
// secondary indexes): a warm scan (the same process three times, so the heap is warm;
// the cold scan a user meets is scan_bench's) beside pxlib's, exact lookups on a
// five-field index at two table sizes, inserts in one transaction, and peak memory.
//
//   pdx_bench [ROWS] [FOLDER]     ROWS defaults to 200000; FOLDER to a fresh temp folder
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "wall_table.h"

#ifdef GARMA_HAVE_PXLIB
extern "C" {
#include <paradox.h>
}
#endif

namespace {

using Clock = std::chrono::steady_clock;
using pdx::Value;

// Measures the table engine phase by phase, each in a forked child. `main` has two tables
// generated, the larger one scanned, keys looked up in both, and rows inserted into the larger
// one. A child works on a copy of the parent's memory, so phases pass results on only through the
// table files; each prints its own figures, and the parent learns just its peak memory and exit
// status. The order matters: the first phase writes the files the others open, and the insert
// phase changes the larger table, so it comes last.
double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Runs PHASE in a child process (so each phase's peak memory is its own) and returns
// that peak in MiB; the phase prints its own figures.
long inChild(const std::function<void()>& phase) {
  // Text still buffered at the fork would be copied into the child and printed twice, which shows
  // when stdout is a pipe or a file.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    phase();
    std::fflush(stdout);
    // Ends the child here, so it never goes on into the parent's later phases or its folder
    // removal. `_exit` does not flush stdio, hence the flush just before.
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  // `wait4` reports the usage of this one child; RUSAGE_CHILDREN would give the largest of all
  // children so far, hiding a smaller later phase.
  wait4(pid, &status, 0, &usage);
  // An exception that escapes a phase aborts the child by signal, so WIFEXITED is false and the
  // parent carries on with the next phase.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (phase failed)\n");
  return usage.ru_maxrss / 1024;  // KiB on Linux
}

struct ScanResult {
  double seconds;
  std::size_t rows;
  double checksum;
};

ScanResult scanOurs(const std::string& path) {
  const auto start = Clock::now();
  auto t = pdx::Table::open(path);
  double sum = 0;
  std::size_t rows = 0;
  for (pdx::RowId id : t->scan()) {
    pdx::Row r = t->row(id);
    // A field holding no double gives a null pointer and adds nothing to the sum.
    if (auto* d = std::get_if<double>(&r[wall_table::kMasa1])) sum += *d;
    ++rows;
  }
  return {seconds(start), rows, sum};
}

#ifdef GARMA_HAVE_PXLIB
void quiet(pxdoc_t*, int, const char*, void*) {}

ScanResult scanPxlib(const std::string& path) {
  const auto start = Clock::now();
  pxdoc_t* doc = PX_new3(quiet, nullptr, nullptr, nullptr, nullptr);
  if (PX_open_file(doc, path.c_str()) < 0) return {0, 0, 0};
  const int n = PX_get_num_fields(doc), records = PX_get_num_records(doc);
  double sum = 0;
  for (int r = 0; r < records; ++r) {
    pxval_t** values = PX_retrieve_record(doc, r);
    if (!values) break;
    sum += values[9]->value.dval;
    for (int f = 0; f < n; ++f) {
      // The record is freed from the inside out, string, then value, then array, through the
      // document's own free function to match its allocator.
      if (values[f]->type == pxfAlpha && !values[f]->isnull && values[f]->value.str.val)
        doc->free(doc, values[f]->value.str.val);
      doc->free(doc, values[f]);
    }
    doc->free(doc, values);
  }
  PX_close(doc);
  PX_delete(doc);
  return {seconds(start), static_cast<std::size_t>(records), sum};
}
#endif

// Average microseconds per exact lookup of an existing five-field key.
double lookups(const std::string& path, std::int64_t rows, int count, std::size_t& found) {
  auto t = pdx::Table::open(path);
  t->lookup("IPSTVF", {Value{1.0}});  // the index is built on first use: not timed
  // The fixed seed draws the same keys on every run with the same ROWS, so timings stay
  // comparable.
  std::mt19937_64 random(42);
  std::vector<pdx::Row> keys;
  for (int i = 0; i < count; ++i) {
    // Regenerates a row from its number instead of reading it from the table; the remainder keeps
    // the number within 0 to rows - 1, so `rows` must be above zero.
    pdx::Row w = wall_table::wall(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(rows)));
    keys.push_back({w[1], w[2], w[15], w[3], w[4]});
  }
  found = 0;
  const auto start = Clock::now();
  for (const pdx::Row& key : keys) found += t->lookup("IPSTVF", key).size();
  // For example, 0.05 s over 10000 lookups is 5 us each.
  return seconds(start) * 1e6 / count;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t rows = argc > 1 ? std::stoll(argv[1]) : 200000;
  std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::temp_directory_path() / ("garma-pdx-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string big = (folder / "bankjd.DB").string(), small = (folder / "small.DB").string();

  std::printf("wall table: %lld rows, 17 fields, key No, indexes IDXJD1, IDXJEDAR, IPSTVF\n",
              static_cast<long long>(rows));
  // 200000 rows give a small table of 20000; 5000 would give 500, which is raised to 1000.
  const std::int64_t smallRows = std::max<std::int64_t>(rows / 10, 1000);
  long peak = 0;
  peak = std::max(peak, inChild([&] {
                    const auto start = Clock::now();
                    wall_table::make(big, rows);
                    std::printf("  generate and write (one transaction) %8.2f s\n", seconds(start));
                    wall_table::make(small, smallRows);
                  }));
  std::printf("    peak %ld MiB\n", peak);

  const long scanPeak = inChild([&] {
    ScanResult ours{1e9, 0, 0};
    for (int i = 0; i < 3; ++i) {
      ScanResult r = scanOurs(big);
      // Keeps the fastest run; the starting 1e9 s makes the first one replace the placeholder.
      if (r.seconds < ours.seconds) ours = r;
    }
    std::printf("  open + scan, ours    %8.3f s  (%zu rows, warm: best of 3 in one process; cold: scan_bench)\n",
                ours.seconds, ours.rows);
#ifdef GARMA_HAVE_PXLIB
    ScanResult theirs{1e9, 0, 0};
    for (int i = 0; i < 3; ++i) {
      ScanResult r = scanPxlib(big);
      if (r.seconds < theirs.seconds) theirs = r;
    }
    std::printf("  open + scan, pxlib   %8.3f s  (%zu rows, best of 3)\n", theirs.seconds, theirs.rows);
    // The sums are compared exactly, without a tolerance, so both scans must add the same values
    // in the same order.
    std::printf("  warm scan ratio pxlib/ours %7.1fx%s\n", theirs.seconds / ours.seconds,
                theirs.checksum == ours.checksum ? "" : "  [values differ!]");
#else
    std::printf("  pxlib not found: no comparison\n");
#endif
  });
  std::printf("    peak %ld MiB\n", scanPeak);
  peak = std::max(peak, scanPeak);

  const long lookupPeak = inChild([&] {
    std::size_t foundBig = 0, foundSmall = 0;
    const double perBig = lookups(big, rows, 10000, foundBig);
    const double perSmall = lookups(small, smallRows, 10000, foundSmall);
    std::printf("  10000 lookups IPSTVF  %8.2f us each on %lld rows (%zu rows found)\n", perBig,
                static_cast<long long>(rows), foundBig);
    std::printf("  10000 lookups IPSTVF  %8.2f us each on %lld rows (%zu rows found)\n", perSmall,
                static_cast<long long>(smallRows), foundSmall);
    std::printf("  lookup cost for 10x the rows: %.2fx (a linear search would take 10x)\n", perBig / perSmall);
  });
  std::printf("    peak %ld MiB\n", lookupPeak);
  peak = std::max(peak, lookupPeak);

  const long insertPeak = inChild([&] {
    pdx::OpenOptions o;
    o.writable = true;
    auto t = pdx::Table::open(big, o);
    t->lookup("IPSTVF", {Value{1.0}});  // build the indexes the inserts keep up to date
    t->lookup("IDXJD1", {Value{1.0}});
    t->lookup("IDXJEDAR", {Value{1.0}});
    const auto start = Clock::now();
    pdx::Transaction tx;
    tx.join(*t);
    // Numbering continues where the lookups' range ends: with 200000 rows, 200000 to 209999.
    for (std::int64_t i = 0; i < 10000; ++i) t->insert(wall_table::wall(rows + i));
    // Taken before the commit, so the rest of the total is the commit's share: 0.30 s in all with
    // 0.05 s here leaves 0.25 s.
    const double inMemory = seconds(start);
    tx.commit();
    std::printf("  10000 inserts, one transaction %6.3f s (%.3f s in memory, %.3f s writing the files)\n",
                seconds(start), inMemory, seconds(start) - inMemory);
  });
  std::printf("    peak %ld MiB\n", insertPeak);
  peak = std::max(peak, insertPeak);
  std::printf("  peak memory of any phase %ld MiB (goal < 200)\n", peak);
  // A folder named on the command line is kept with its tables; only the default temporary one is
  // deleted.
  if (argc <= 2) std::filesystem::remove_all(folder);
  return 0;
}
