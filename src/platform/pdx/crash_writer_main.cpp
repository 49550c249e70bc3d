// pdx_crash_writer: a child process for the engine's process tests. It commits in a loop
// so the test can kill it at any moment, or competes with another writer for a table.
//
//   pdx_crash_writer files DIR FILES
//     Prints "ready" before touching DIR, then forever: reads the generation N of the file set in DIR (0 when there is
//     none), commits generation N+1 of FILES files (f0, f1, ...; plus "extra", present in every generation not
//     divisible by 3), then prints "N+1\n" on stdout.
//   pdx_crash_writer tables DIR
//     Prints "ready" before touching DIR, then forever: commits the next generation of the three tables of
//     crash_writer_tables.h (created beforehand by the test) in one transaction, then
//     prints the generation on stdout.
//   pdx_crash_writer table-increment TABLE COUNT WAIT_MS
//     COUNT times: opens TABLE (keyed on a Long, a Long N in field 1) for writing,
//     waiting up to WAIT_MS for another writer, adds 1 to N of its first row (the
//     write commits at once), closes it. Exit 3 with the error on stderr when the
//     table stayed locked.
//   pdx_crash_writer increment DIR TABLE COUNT WAIT_MS
//     COUNT times: takes the writer's lock of DIR/TABLE (waiting up to WAIT_MS), adds 1
//     to the number held in that file, commits, releases. Exit 0; exit 3 with the
//     error on stderr when the lock was not had in time.
//
// The sharing and soak modes are described in crash_writer_sharing.h.
//
// The contents of generation N are given by crash_writer_contents() so the test can
// check every byte of what it finds.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pdx/crash_writer_contents.h"
#include "platform/pdx/crash_writer_sharing.h"
#include "platform/pdx/crash_writer_tables.h"
#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace {

using pdx::crash_writer::contents;
using pdx::crash_writer::generationOf;

void say(const std::string& line) {
  std::string text = line + "\n";
  // Unbuffered, so what the parent reads was printed before any kill.
  if (::write(1, text.data(), text.size()) < 0) std::exit(5);
}

int files(const std::string& dir, int count) {
  pdx::Env& env = pdx::Env::real();
  say("ready");
  while (true) {
    long long n = 0;
    {
      auto reading = pdx::lockDirectoryForReading(env, dir);
      std::string f0 = dir + "/f0";
      if (env.exists(f0)) n = generationOf(env.readFile(f0));
    }
    if (n < 0) {
      std::fprintf(stderr, "%s/f0 is damaged\n", dir.c_str());
      return 6;
    }
    ++n;
    pdx::Transaction t;
    for (int i = 0; i < count; ++i) t.stage(dir + "/f" + std::to_string(i), contents(i, n));
    if (n % 3 == 0) {
      t.stageRemove(dir + "/extra");
    } else {
      t.stage(dir + "/extra", contents(-1, n));
    }
    t.commit();
    say(std::to_string(n));
  }
}

int tables(const std::string& dir) {
  // Before the opens: they recover the folder, a moment the test wants to kill in.
  say("ready");
  pdx::OpenOptions writable;
  writable.writable = true;
  writable.lockWaitMs = 5000;
  auto ledger = pdx::Table::open(dir + "/Ledger.DB", writable);
  auto log = pdx::Table::open(dir + "/Log.DB", writable);
  auto memo = pdx::Table::open(dir + "/Memo.DB", writable);
  long long g = 0;
  auto row0 = ledger->lookup("", {pdx::crash_writer::number(0)});
  if (!row0.empty()) g = std::get<std::int64_t>(ledger->value(row0.front(), 1));
  while (true) {
    ++g;
    pdx::Transaction t;
    t.join(*ledger);
    t.join(*log);
    t.join(*memo);
    pdx::crash_writer::writeGeneration(*ledger, *log, *memo, g);
    t.commit();
    say(std::to_string(g));
  }
}

int tableIncrement(const std::string& path, int count, int waitMs) {
  pdx::OpenOptions writable;
  writable.writable = true;
  writable.lockWaitMs = waitMs;
  for (int k = 0; k < count; ++k) {
    auto table = pdx::Table::open(path, writable);
    pdx::RowId id = table->scan().at(0);
    pdx::Row row = table->row(id);
    row[1] = pdx::Value(std::get<std::int64_t>(row[1]) + 1);
    table->update(id, row);
  }
  return 0;
}

int increment(const std::string& dir, const std::string& table, int count, int waitMs) {
  pdx::Env& env = pdx::Env::real();
  const std::string path = dir + "/" + table;
  for (int k = 0; k < count; ++k) {
    auto writing = pdx::lockTableForWriting(env, path, waitMs);
    long long n = 0;
    {
      auto reading = pdx::lockDirectoryForReading(env, dir);
      if (env.exists(path)) n = std::stoll(env.readFile(path));
    }
    pdx::Transaction t;
    t.stage(path, std::to_string(n + 1));
    t.commit();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "files" && argc == 4) return files(argv[2], std::atoi(argv[3]));
    if (mode == "tables" && argc == 3) return tables(argv[2]);
    if (mode == "table-increment" && argc == 5) {
      return tableIncrement(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    namespace cw = pdx::crash_writer;
    if (mode == "create" && argc == 3) return cw::create(argv[2]);
    if (mode == "share-writer" && argc == 5) return cw::shareWriter(argv[2], std::atoll(argv[3]), std::atoi(argv[4]));
    if (mode == "soak-writer" && argc == 5)
      return cw::soakWriter(argv[2], std::atoll(argv[3]), std::atoi(argv[4]), say);
    if (mode == "soak-reader" && argc == 4) return cw::soakReader(argv[2], std::atoi(argv[3]));
    if (mode == "soak-check" && argc >= 4) return cw::soakCheck(argv[2], argc - 3, argv + 3);
    if (mode == "increment" && argc == 6) {
      return increment(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    }
  } catch (const pdx::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return e.kind() == pdx::ErrorKind::Locked ? 3 : 4;
  }
  std::fprintf(
      stderr,
      "usage: pdx_crash_writer files DIR FILES | tables DIR | table-increment TABLE COUNT WAIT_MS | increment DIR TABLE COUNT WAIT_MS\n"
      "       | create PATH | share-writer PATH ID COUNT | soak-writer DIR ID SECONDS | soak-reader DIR SECONDS\n"
      "       | soak-check DIR ACKFILE...\n");
  return 2;
}
