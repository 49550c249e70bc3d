// One-row commits against SQLite: a one-row insert and a one-row update (of a field in
// no index) of the wall table with its three secondary indexes, each its own commit, at
// several table sizes, interleaved in one run with SQLite (the C library, same rows and
// indexes, synchronous=FULL, one transaction per statement) in WAL and in rollback-
// journal mode. Ours twice: replacing whole files (the engine's default) and written in
// place (pdx::setBlockCommits). Prints the median of the repetitions, the ratio of the
// in-place commit to SQLite WAL, and what one in-place commit writes and syncs.
//
//   commit_bench [--sizes 1000,10000,...] [--reps N] [--cpu N] [--folder DIR]
//   (defaults: 1000,10000,32000,100000,300000; 5; the last processor allowed; a fresh
//    temp folder, removed at the end)
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdx/env.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "wall_table.h"

#ifdef GARMA_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Takes its own copy of the samples, so sorting leaves the caller's order alone. An even count
// gives the upper of the two middle values: four samples give index 2, the third smallest. An
// empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The real file system, counting what changes the disk.
class CountingEnv : public pdx::Env {
 public:
  // One call counts once however many bytes it carries, so writes and bytes have to be read
  // together. Calls that only read or lock are forwarded without being counted.
  struct Counts {
    int writes = 0, syncs = 0, renames = 0, removes = 0;
    std::uint64_t bytes = 0;
  };
  Counts counts;

  bool exists(const std::string& p) override { return base_.exists(p); }
  std::string readFile(const std::string& p, std::uint64_t max) override { return base_.readFile(p, max); }
  std::uint64_t fileSize(const std::string& p) override { return base_.fileSize(p); }
  pdx::FileStatus status(const std::string& p) override { return base_.status(p); }
  std::string readPart(const std::string& p, std::uint64_t o, std::uint64_t n) override {
    return base_.readPart(p, o, n);
  }
  void matchPermissions(const std::string& p, const pdx::FileStatus& like) override { base_.matchPermissions(p, like); }
  // A synced whole-file write adds to both writes and syncs, since it costs the disk both.
  void writeFile(const std::string& p, const std::string& c, bool sync) override {
    ++counts.writes;
    counts.bytes += c.size();
    if (sync) ++counts.syncs;
    base_.writeFile(p, c, sync);
  }
  // Counted after the copy, because the number of bytes is known only from its result.
  Copied copyFile(const std::string& from, const std::string& to, std::uint64_t max, bool sync) override {
    Copied c = base_.copyFile(from, to, max, sync);
    ++counts.writes;
    counts.bytes += c.size;
    if (sync) ++counts.syncs;
    return c;
  }
  // Has no sync of its own to count; the sync of bytes written in place shows up through syncFile.
  void writeAt(const std::string& p, std::uint64_t offset, std::string_view bytes) override {
    ++counts.writes;
    counts.bytes += bytes.size();
    base_.writeAt(p, offset, bytes);
  }
  void syncFile(const std::string& p) override {
    ++counts.syncs;
    base_.syncFile(p);
  }
  // Counts as a write but adds no bytes, as it carries no data.
  void truncate(const std::string& p, std::uint64_t size) override {
    ++counts.writes;
    base_.truncate(p, size);
  }
  void rename(const std::string& from, const std::string& to) override {
    ++counts.renames;
    base_.rename(from, to);
  }
  void remove(const std::string& p) override {
    ++counts.removes;
    base_.remove(p);
  }
  // Directory syncs share the counter of file syncs, so the printed figure is their sum.
  void syncDirectory(const std::string& d) override {
    ++counts.syncs;
    base_.syncDirectory(d);
  }
  std::vector<std::string> list(const std::string& d) override { return base_.list(d); }
  std::unique_ptr<pdx::FileLock> lock(const std::string& p, bool exclusive, int waitMs) override {
    return base_.lock(p, exclusive, waitMs);
  }

 private:
  pdx::Env& base_ = pdx::Env::real();
};

// Our table, opened as the program opens it: kept open, the table's lock taken for
// each write only, each write its own commit.
struct Ours {
  // Must stay declared before the table, which is opened with a pointer to it: members are
  // destroyed in reverse order, so the table goes first.
  CountingEnv env;
  std::unique_ptr<pdx::Table> table;
  // Taken once at opening, so updates pick from these rows and never from those inserted later.
  std::vector<pdx::RowId> ids;
  std::int64_t next = 0;

  Ours(const std::string& path, std::int64_t rows) : next(rows) {
    // The table is built before it is opened with the counting environment, so the building adds
    // nothing to the counts.
    wall_table::make(path, rows);
    pdx::OpenOptions o;
    o.writable = true;
    o.holdLock = false;
    o.env = &env;
    table = pdx::Table::open(path, o);
    ids = table->scan();
  }
  void insert() { table->insert(wall_table::wall(next++)); }
  // Stepping by 7919 scatters successive updates over the table instead of walking neighbouring
  // rows: with 1000 rows, n = 1 takes index 919 and n = 2 index 838. The row is read, changed in
  // one field and handed back whole, so the timed span includes that read. The list of ids must
  // not be empty, as its size is the divisor.
  void update(std::int64_t n) {
    const pdx::RowId id = ids[static_cast<std::size_t>(n) * 7919 % ids.size()];
    pdx::Row r = table->row(id);
    r[wall_table::kMasa1] = pdx::Value{100.0 + static_cast<double>(n)};
    table->update(id, r);
  }
};

#ifdef GARMA_HAVE_SQLITE
// Accepts the three codes that mean success: OK from open, prepare and exec, DONE from a step that
// has finished, ROW from one that returns a row. Anything else ends the whole program with status
// 1.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

// The same rows and indexes in SQLite.
struct Lite {
  sqlite3* db = nullptr;
  sqlite3_stmt* ins = nullptr;
  sqlite3_stmt* upd = nullptr;
  std::int64_t rows = 0, next = 0;

  void exec(const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }
  // Field 0 is skipped because SQLite numbers No itself. Fields 1 to 16 go to the parameters of
  // the same number, so the INSERT must list its sixteen columns in the order of the row's fields.
  void bindWall(sqlite3_stmt* s, std::int64_t i) {
    const pdx::Row r = wall_table::wall(i);
    for (int f = 1; f < 17; ++f) {
      const pdx::Value& v = r[static_cast<std::size_t>(f)];
      // The type held by the value picks the bind call, and a value holding none of the three
      // types becomes NULL. Text is bound as SQLITE_TRANSIENT so that SQLite copies it: the row is
      // gone by the time the statement is stepped.
      if (auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(s, f, *d);
      else if (auto* n = std::get_if<std::int64_t>(&v))
        sqlite3_bind_int64(s, f, *n);
      else if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(s, f, t->c_str(), -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(s, f);
    }
  }
  Lite(const std::string& path, std::int64_t n, bool wal) : rows(n), next(n) {
    // A folder named by the user may still hold an earlier run's database, where CREATE TABLE
    // would fail. Its side files go too, so that none is taken for part of the new database.
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::remove(path + "-journal");
    check(sqlite3_open(path.c_str(), &db), db, "open");
    exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    // In WAL mode FULL syncs the log at each commit; NORMAL would leave that out, and the
    // comparison would no longer be between durable commits.
    exec("PRAGMA synchronous=FULL");
    exec(
        "CREATE TABLE bankjd(No INTEGER PRIMARY KEY AUTOINCREMENT, Shproje REAL, Shsk REAL, Shvahed REAL, "
        "CodeFaza REAL, Jedare TEXT, Id_jedar REAL, Id_njedar INTEGER, Id_gjedar INTEGER, Masa1 REAL, Masa2 REAL, "
        "To_ REAL, Ti_ REAL, Z_1 REAL, Z_2 REAL, Tabage REAL, Delitfield INTEGER)");
    const char* insert =
        "INSERT INTO bankjd(Shproje, Shsk, Shvahed, CodeFaza, Jedare, Id_jedar, Id_njedar, Id_gjedar, Masa1, Masa2, "
        "To_, Ti_, Z_1, Z_2, Tabage, Delitfield) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // Prepared once the table exists, since preparing looks up its columns. Timed statements thus
    // reuse a compiled insert or update, while BEGIN and COMMIT are compiled each time.
    check(sqlite3_prepare_v2(db, insert, -1, &ins, nullptr), db, "prepare insert");
    check(sqlite3_prepare_v2(db, "UPDATE bankjd SET Masa1 = ? WHERE No = ?", -1, &upd, nullptr), db, "prepare update");
    // One transaction for the whole load; otherwise every row would pay for its own synced commit.
    exec("BEGIN");
    for (std::int64_t i = 0; i < n; ++i) insertRow(i);
    exec("COMMIT");
    // Created after the load, so each index is built in one go rather than maintained row by row.
    exec("CREATE INDEX IDXJD1 ON bankjd(Shproje, Shsk, Tabage, Shvahed, CodeFaza, Id_jedar, Id_njedar, Id_gjedar)");
    exec("CREATE INDEX IDXJEDAR ON bankjd(Shproje, Shsk, Shvahed, CodeFaza)");
    exec("CREATE INDEX IPSTVF ON bankjd(Shproje, Shsk, Tabage, Shvahed, CodeFaza)");
  }
  // Statements are finalized first, because sqlite3_close refuses to close a connection that still
  // has any.
  ~Lite() {
    sqlite3_finalize(ins);
    sqlite3_finalize(upd);
    sqlite3_close(db);
  }
  // Opens no transaction itself, so it serves both the bulk load and the single timed insert. The
  // reset is needed before the statement can be bound again.
  void insertRow(std::int64_t i) {
    bindWall(ins, i);
    check(sqlite3_step(ins), db, "insert");
    sqlite3_reset(ins);
  }
  // One statement in its own transaction, as our commits are.
  void insert() {
    exec("BEGIN");
    insertRow(next++);
    exec("COMMIT");
  }
  void update(std::int64_t n) {
    exec("BEGIN");
    sqlite3_bind_double(upd, 1, 100.0 + static_cast<double>(n));
    // The same stride as in our table, moved to keys that start at 1: with 1000 rows, n = 1 gives
    // No 920, the 920th row loaded.
    sqlite3_bind_int64(upd, 2, 1 + n * 7919 % rows);
    check(sqlite3_step(upd), db, "update");
    sqlite3_reset(upd);
    exec("COMMIT");
  }
};
#endif

// An empty piece between two commas, or one that doesn't start with a number, makes std::stoll
// throw. An empty text gives an empty list, and then nothing is measured.
std::vector<std::int64_t> parseSizes(const std::string& text) {
  std::vector<std::int64_t> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(std::stoll(part));
  return out;
}

// A negative number picks the highest processor this process may use: with 0 to 3 allowed, that is
// 3. If pinning fails, the run goes on unpinned and the "pinned" line is not printed.
void pin(int cpu) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  if (cpu < 0)
    for (int c = CPU_SETSIZE - 1; c >= 0; --c)
      if (CPU_ISSET(c, &allowed)) {
        cpu = c;
        break;
      }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (sched_setaffinity(0, sizeof one, &one) == 0) std::printf("pinned to processor %d\n", cpu);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int64_t> sizes{1000, 10000, 32000, 100000, 300000};
  int reps = 5, cpu = -1;
  std::string folderArg;
  // Options are read in pairs: an unknown name is skipped with its value, and a last argument
  // without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--sizes")
      sizes = parseSizes(argv[i + 1]);
    else if (a == "--reps")
      reps = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--cpu")
      cpu = std::atoi(argv[i + 1]);
    else if (a == "--folder")
      folderArg = argv[i + 1];
  }
  pin(cpu);
  const fs::path folder = folderArg.empty()
                              ? fs::temp_directory_path() / ("garma-commit-bench-" + std::to_string(::getpid()))
                              : fs::path(folderArg);
  fs::create_directories(folder);

  std::printf("one-row commits of the wall table (3 secondary indexes), median of %d, ms\n", reps);
#ifdef GARMA_HAVE_SQLITE
  std::printf("%-8s %-7s %9s %9s %9s %9s %9s   %s\n", "rows", "commit", "whole", "in place", "WAL", "rollback",
              "place/WAL", "in place: writes, MB, syncs, renames");
#else
  std::printf("SQLite not found (libsqlite3-dev): our figures only\n");
#endif
  for (const std::int64_t rows : sizes) {
    Ours ours((folder / "bankjd.DB").string(), rows);
#ifdef GARMA_HAVE_SQLITE
    Lite wal((folder / "wal.sqlite").string(), rows, true);
    Lite rollback((folder / "rollback.sqlite").string(), rows, false);
#endif
    // One untimed round: our table builds its indexes on first use.
    ours.insert();
    ours.update(0);
    // Read after our untimed round, which therefore ran under the engine's own setting, and put
    // back after each pair of our commits.
    const bool wasInPlace = pdx::blockCommits();
#ifdef GARMA_HAVE_SQLITE
    wal.insert();
    wal.update(0);
    rollback.insert();
    rollback.update(0);
#endif
    // Updates run on tables the insert rounds have already enlarged: with 5 repetitions ours has
    // gained 11 rows by then (one untimed, two per repetition) and each SQLite table 6.
    for (const char* kind : {"insert", "update"}) {
      const bool insert = std::strcmp(kind, "insert") == 0;
      std::vector<double> o, p, w, r;
      CountingEnv::Counts counts;
      for (int i = 1; i <= reps; ++i) {
        pdx::setBlockCommits(false);
        auto start = Clock::now();
        insert ? ours.insert() : ours.update(i);
        o.push_back(ms(start));
        pdx::setBlockCommits(true);
        start = Clock::now();
        // Cleared just before the in-place commit, so the counts cover that commit alone. Each
        // repetition overwrites them, and the printed ones come from the last, not from a median.
        ours.env.counts = {};
        // Numbers from reps + 1 on keep this update apart from the whole-file ones: with 5
        // repetitions those use 1 to 5 and these 6 to 10, so the field gets a value none of them
        // wrote.
        insert ? ours.insert() : ours.update(reps + i);
        p.push_back(ms(start));
        counts = ours.env.counts;
        pdx::setBlockCommits(wasInPlace);
#ifdef GARMA_HAVE_SQLITE
        start = Clock::now();
        insert ? wal.insert() : wal.update(i);
        w.push_back(ms(start));
        start = Clock::now();
        insert ? rollback.insert() : rollback.update(i);
        r.push_back(ms(start));
#endif
      }
#ifdef GARMA_HAVE_SQLITE
      // The ratio divides the two medians; above 1 the in-place commit is slower than SQLite's WAL
      // commit.
      std::printf("%-8lld %-7s %9.2f %9.2f %9.2f %9.2f %8.1fx   %d, %.2f, %d, %d\n", static_cast<long long>(rows), kind,
                  median(o), median(p), median(w), median(r), median(p) / median(w), counts.writes, counts.bytes / 1e6,
                  counts.syncs, counts.renames);
#else
      std::printf("%-8lld %-7s %9.2f %9.2f   %d, %.2f, %d, %d\n", static_cast<long long>(rows), kind, median(o),
                  median(p), counts.writes, counts.bytes / 1e6, counts.syncs, counts.renames);
#endif
      // Shows each finished line at once even when the output goes to a pipe or file, as large
      // sizes take a while.
      std::fflush(stdout);
    }
  }
  // A folder named by the user is kept, with the tables of the last size in it.
  if (folderArg.empty()) fs::remove_all(folder);
  return 0;
}
