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

#include "platform/pdx/table.h"

namespace pdx::crash_writer {

inline const char* const kTableNames[] = {"Ledger.DB", "Log.DB", "Memo.DB"};

inline std::string memoBody(long long g) {
  std::string body = "memo " + std::to_string(g) + ":";
  auto size = static_cast<std::size_t>((g * 977) % 6000);
  for (std::size_t i = 0; i < size; ++i) body += static_cast<char>('A' + (g + static_cast<long long>(i)) % 26);
  return body;
}

inline void createTables(const std::string& dir) {
  auto field = [](const char* name, FieldType type, int size = 0) { return FieldDef{name, type, size}; };
  TableSchema ledger;
  ledger.fields = {field("Id", FieldType::Long), field("Gen", FieldType::Long),
                   field("Note", FieldType::Alpha, 24)};
  ledger.keyFields = 1;
  Table::create(dir + "/Ledger.DB", ledger);
  TableSchema log;
  log.fields = {field("Gen", FieldType::Long), field("Text", FieldType::Alpha, 16)};
  Table::create(dir + "/Log.DB", log);
  TableSchema memo;
  memo.fields = {field("Id", FieldType::Long), field("Gen", FieldType::Long),
                 field("Body", FieldType::Memo, 20)};
  memo.keyFields = 1;
  Table::create(dir + "/Memo.DB", memo);
  OpenOptions writable;
  writable.writable = true;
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

}  // namespace pdx::crash_writer
