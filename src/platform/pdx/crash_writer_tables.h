// What pdx_crash_writer does to real tables, shared with the test that checks them.
//
// Three tables in one folder, changed together by each generation G (one transaction):
//  - Ledger.DB, keyed on Id, secondary index ByGen on Gen: row 0 holds Gen = G; rows
//    Id = G-3 .. G (Id >= 1) exist, each with Gen = Id; older rows are removed.
//  - Log.DB, unkeyed: rows Gen = G-4 .. G (>= 1), the oldest removed as one is added.
//  - Memo.DB, keyed on Id with a memo: row 0 holds Gen = G and the memo memoBody(G),
//    whose length varies so the blob file grows and shrinks.
// So after any crash all three must agree on one G, and hold exactly what G implies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdx/table.h"

namespace pdx::crash_writer {

inline const char* const kTableNames[] = {"Ledger.DB", "Log.DB", "Memo.DB"};

inline std::string memoBody(long long g) {
  std::string body = "memo " + std::to_string(g) + ":";
  auto size = static_cast<std::size_t>((g * 977) % 6000);
  for (std::size_t i = 0; i < size; ++i) body += static_cast<char>('A' + (g + static_cast<long long>(i)) % 26);
  return body;
}

// ENV = nullptr: the real file system.
inline void createTables(const std::string& dir, Env* env = nullptr) {
  auto field = [](const char* name, FieldType type, int size = 0) { return FieldDef{name, type, size}; };
  TableSchema ledger;
  ledger.fields = {field("Id", FieldType::Long), field("Gen", FieldType::Long), field("Note", FieldType::Alpha, 24)};
  ledger.keyFields = 1;
  CreateOptions create;
  create.env = env;
  Table::create(dir + "/Ledger.DB", ledger, create);
  TableSchema log;
  log.fields = {field("Gen", FieldType::Long), field("Text", FieldType::Alpha, 16)};
  Table::create(dir + "/Log.DB", log, create);
  TableSchema memo;
  memo.fields = {field("Id", FieldType::Long), field("Gen", FieldType::Long), field("Body", FieldType::Memo, 20)};
  memo.keyFields = 1;
  Table::create(dir + "/Memo.DB", memo, create);
  OpenOptions writable;
  writable.writable = true;
  writable.env = env;
  auto table = Table::open(dir + "/Ledger.DB", writable);
  table->createIndex({"ByGen", {"Gen"}, false, true});
}

inline Value number(long long n) { return Value(static_cast<std::int64_t>(n)); }

// The changes of generation G (the tables hold generation G-1).
inline void writeGeneration(Table& ledger, Table& log, Table& memo, long long g) {
  auto upsertRow0 = [](Table& t, const Row& row) {
    auto found = t.lookup("", {number(0)});
    if (found.empty()) {
      t.insert(row);
    } else {
      t.update(found.front(), row);
    }
  };
  upsertRow0(ledger, {number(0), number(g), std::string("current")});
  ledger.insert({number(g), number(g), "row " + std::to_string(g)});
  if (g - 4 >= 1) {
    for (RowId id : ledger.lookup("", {number(g - 4)})) ledger.remove(id);
  }

  log.insert({number(g), "log " + std::to_string(g)});
  if (log.size() > 5) {
    auto rows = log.scan();
    auto oldest = *std::min_element(rows.begin(), rows.end(), [&](RowId a, RowId b) {
      return std::get<std::int64_t>(log.value(a, 0)) < std::get<std::int64_t>(log.value(b, 0));
    });
    log.remove(oldest);
  }

  upsertRow0(memo, {number(0), number(g), memoBody(g)});
}

struct OpenTables {
  std::unique_ptr<Table> ledger, log, memo;
};

inline OpenTables openTables(const std::string& dir, const OpenOptions& options) {
  return {Table::open(dir + "/Ledger.DB", options), Table::open(dir + "/Log.DB", options),
          Table::open(dir + "/Memo.DB", options)};
}

// The generation the three tables agree on (0 before the first) in *G, and "" when each
// holds exactly what that generation implies; else what is wrong.
inline std::string checkTables(const OpenTables& t, long long* generation) {
  auto integer = [](const Table& table, RowId id, int field) {
    const Value v = table.value(id, field);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
  };
  auto text = [](const Table& table, RowId id, int field) {
    const Value v = table.value(id, field);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string("<not text>");
  };
  const Table& ledger = *t.ledger;
  auto row0 = ledger.lookup("", {number(0)});
  const long long g = row0.empty() ? 0 : integer(ledger, row0.front(), 1);
  *generation = g;
  const std::string at = " (generation " + std::to_string(g) + ")";

  if (ledger.size() != static_cast<std::size_t>(g == 0 ? 0 : 1 + std::min(g, 4LL)))
    return "Ledger.DB has " + std::to_string(ledger.size()) + " rows" + at;
  if (ledger.scan("ByGen").size() != ledger.size()) return "Ledger.DB index ByGen disagrees" + at;
  for (long long id = std::max(1LL, g - 3); id <= g; ++id) {
    auto rows = ledger.lookup("", {number(id)});
    if (rows.size() != 1 || integer(ledger, rows[0], 1) != id ||
        text(ledger, rows[0], 2) != "row " + std::to_string(id))
      return "Ledger.DB row " + std::to_string(id) + " is wrong" + at;
  }
  if (g > 0 && ledger.lookup("ByGen", {number(g)}).size() != 2) return "ByGen lookup is wrong" + at;

  std::vector<long long> gens, expected;
  for (RowId id : t.log->scan()) {
    gens.push_back(integer(*t.log, id, 0));
    if (text(*t.log, id, 1) != "log " + std::to_string(gens.back())) return "Log.DB text is wrong" + at;
  }
  std::sort(gens.begin(), gens.end());
  for (long long n = std::max(1LL, g - 4); n <= g; ++n) expected.push_back(n);
  if (gens != expected) return "Log.DB holds other generations" + at;

  auto memoRows = t.memo->scan();
  if (memoRows.size() != (g == 0 ? 0u : 1u)) return "Memo.DB has " + std::to_string(memoRows.size()) + " rows" + at;
  if (g > 0 && (integer(*t.memo, memoRows[0], 1) != g || text(*t.memo, memoRows[0], 2) != memoBody(g)))
    return "Memo.DB row is wrong" + at;
  return "";
}

}  // namespace pdx::crash_writer
