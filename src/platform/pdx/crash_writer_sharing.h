// What pdx_crash_writer does for the sharing tests and the soak (scripts/soak.sh):
// programs that keep one folder's tables open together, each writing in turn.
//
//   create PATH            creates the table PATH (keyed Long Id, Long Who), adds the
//                          row (1, process id), prints "created"; exit 4 when it exists.
//   share-writer PATH ID COUNT
//                          opens PATH (created beforehand) without holding its lock and
//                          adds rows ID*1000000 + k, k = 1..COUNT, one commit each.
//   soak-writer DIR ID SECONDS
//                          for SECONDS: adds row ID*1000000 + k to both A.DB and B.DB in
//                          one transaction, printing k once the commit returned.
//   soak-reader DIR SECONDS
//                          for SECONDS: reads A.DB and B.DB (alternately opened afresh and
//                          refreshed) under one folder read; every read must find both
//                          tables readable and holding the same rows. Prints
//                          "reads N inconsistent M".
//   soak-check DIR ACKFILE...
//                          every k an ACKFILE (soak-writer ID's output, named by its ID)
//                          lists must be in both tables. Prints "acknowledged N lost M".
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "platform/pdx/env.h"
#include "platform/pdx/error.h"
#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace pdx::crash_writer {

inline TableSchema sharingSchema() {
  TableSchema s;
  s.fields = {FieldDef{"Id", FieldType::Long, 0}, FieldDef{"Who", FieldType::Long, 0}};
  s.keyFields = 1;
  return s;
}

inline OpenOptions sharedWriter(int waitMs) {
  OpenOptions o;
  o.writable = true;
  o.holdLock = false;
  o.lockWaitMs = waitMs;
  return o;
}

inline std::set<std::int64_t> idsOf(const Table& t) {
  std::set<std::int64_t> out;
  for (RowId r : t.scan()) out.insert(std::get<std::int64_t>(t.value(r, 0)));
  return out;
}

inline int create(const std::string& path) {
  try {
    Table::create(path, sharingSchema());
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::InvalidArgument) throw;
    std::fprintf(stderr, "%s\n", e.what());
    return 4;
  }
  auto t = Table::open(path, sharedWriter(5000));
  t->insert({Value(std::int64_t{1}), Value(static_cast<std::int64_t>(::getpid()))});
  std::printf("created\n");
  return 0;
}

inline int shareWriter(const std::string& path, long long id, int count) {
  auto t = Table::open(path, sharedWriter(20000));
  for (int k = 1; k <= count; ++k)
    t->insert({Value(static_cast<std::int64_t>(id * 1000000 + k)), Value(static_cast<std::int64_t>(id))});
  return 0;
}

inline bool timeLeft(std::chrono::steady_clock::time_point end) { return std::chrono::steady_clock::now() < end; }

inline int soakWriter(const std::string& dir, long long id, int seconds, void (*say)(const std::string&)) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  auto a = Table::open(dir + "/A.DB", sharedWriter(20000));
  auto b = Table::open(dir + "/B.DB", sharedWriter(20000));
  for (long long k = 1; timeLeft(end); ++k) {
    const Row row{Value(static_cast<std::int64_t>(id * 1000000 + k)), Value(static_cast<std::int64_t>(id))};
    Transaction t;
    t.join(*a);
    t.join(*b);
    a->insert(row);
    b->insert(row);
    t.commit();
    say(std::to_string(k));
  }
  return 0;
}

inline int soakReader(const std::string& dir, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  OpenOptions reading;
  long long reads = 0, inconsistent = 0;
  std::unique_ptr<Table> a, b;
  while (timeLeft(end)) {
    std::set<std::int64_t> inA, inB;
    {
      // One read of both tables: no commit may land between them.
      auto folder = lockDirectoryForReading(Env::real(), dir);
      if (reads % 2 == 0 || !a) {
        a = Table::open(dir + "/A.DB", reading);
        b = Table::open(dir + "/B.DB", reading);
      } else {
        a->refresh();
        b->refresh();
      }
      inA = idsOf(*a);
      inB = idsOf(*b);
    }
    ++reads;
    if (inA != inB) ++inconsistent;
  }
  std::printf("reads %lld inconsistent %lld\n", reads, inconsistent);
  return inconsistent == 0 ? 0 : 6;
}

inline int soakCheck(const std::string& dir, int files, char** ackFiles) {
  auto a = Table::open(dir + "/A.DB");
  auto b = Table::open(dir + "/B.DB");
  const std::set<std::int64_t> inA = idsOf(*a), inB = idsOf(*b);
  long long acknowledged = 0, lost = 0;
  for (int f = 0; f < files; ++f) {
    const std::string name = ackFiles[f];
    const long long id = std::stoll(name.substr(name.find_last_of('-') + 1));
    std::ifstream in(name);
    for (long long k; in >> k;) {
      ++acknowledged;
      const std::int64_t key = id * 1000000 + k;
      if (!inA.count(key) || !inB.count(key)) ++lost;
    }
  }
  std::printf("acknowledged %lld lost %lld rows %zu tables-agree %s\n", acknowledged, lost, inA.size(),
              inA == inB ? "yes" : "no");
  return lost == 0 && inA == inB ? 0 : 6;
}

}  // namespace pdx::crash_writer
