// Helpers of the deletion, floor copy and crash tests: the building tables of a data
// folder read whole, and a second project made by copying the demo project's rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"
#include "store/store_test_support.h"

namespace store::testing {

// The tables a deletion or a floor copy may touch.
inline const std::vector<std::string> kPlanTables = {"Bank1.DB",  "bankvh.DB", "bankfz.DB",
                                                     "bankjd.DB", "TypMas.DB", "Tajhizat.DB"};

// One table's rows, as stored, with its field names.
struct TableRows {
  std::vector<std::string> fields;
  std::vector<pdx::Row> rows;  // in primary order

  int field(const std::string& name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (lower(fields[i]) == lower(name)) return static_cast<int>(i);
    return -1;
  }
  // The number in FIELD of ROW (0 for an empty value).
  double number(const pdx::Row& row, const std::string& name) const {
    const pdx::Value& v = row.at(static_cast<std::size_t>(field(name)));
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return 0;
  }
  std::vector<pdx::Row> where(const std::function<bool(const pdx::Row&)>& keep) const {
    std::vector<pdx::Row> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), keep);
    return out;
  }
  bool operator==(const TableRows&) const = default;
  static std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
};

using Tables = std::map<std::string, TableRows>;

// A row as one text ("1|2.5|name|null|..."), for sorting and comparing rows.
inline std::string rowText(const pdx::Row& row) {
  std::string out;
  for (const pdx::Value& v : row) {
    if (auto d = std::get_if<double>(&v))
      out += std::to_string(*d);
    else if (auto i = std::get_if<std::int64_t>(&v))
      out += std::to_string(static_cast<double>(*i));
    else if (auto s = std::get_if<std::string>(&v))
      out += *s;
    else if (std::holds_alternative<std::monostate>(v))
      out += "null";
    else
      out += "?";
    out += "|";
  }
  return out;
}

// The rows of T on FLOOR of project P with No, Shsk and Tabage left out, as sorted
// texts: what a copy of that floor must reproduce. An empty field reads as 0, as a copy
// writes it.
inline std::vector<std::string> floorRows(const TableRows& t, double P, double floor) {
  std::vector<std::string> out;
  for (pdx::Row r :
       t.where([&](const pdx::Row& r) { return t.number(r, "Shproje") == P && t.number(r, "Tabage") == floor; })) {
    for (const char* f : {"No", "Shsk", "Tabage"}) r[t.field(f)] = pdx::Value{};
    for (pdx::Value& v : r)
      if (std::holds_alternative<std::monostate>(v)) v = 0.0;
    out.push_back(rowText(r));
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline TableRows readRows(const std::string& path, pdx::Env* env = nullptr) {
  pdx::OpenOptions options;
  options.passwords = {kTestPassword};
  options.env = env;
  auto table = pdx::Table::open(path, options);
  TableRows out;
  for (const pdx::FieldDef& f : table->fields()) out.fields.push_back(f.name);
  for (pdx::RowId id : table->scan()) out.rows.push_back(table->row(id));
  return out;
}

inline Tables readTables(const std::string& folder, pdx::Env* env = nullptr) {
  Tables out;
  for (const std::string& t : kPlanTables) out[t] = readRows(folder + "/" + t, env);
  return out;
}

// Adds project TO as a copy of project FROM's rows in every plan table (new numbers for
// the auto-increment keys), and an equipment row for each of the two projects.
inline void addProjectCopy(const std::string& folder, double from, double to) {
  pdx::OpenOptions writable;
  writable.writable = true;
  writable.passwords = {kTestPassword};
  std::vector<std::unique_ptr<pdx::Table>> tables;
  pdx::Transaction t;
  for (const std::string& name : kPlanTables) {
    tables.push_back(pdx::Table::open(folder + "/" + name, writable));
    pdx::Table& table = *tables.back();
    t.join(table);
    const int project = table.fieldIndex(name == "Bank1.DB" ? "SHPROJE" : "Shproje");
    const int shsk = table.fieldIndex("Shsk");
    const int no = table.fieldIndex("No");
    for (pdx::RowId id : table.scan()) {
      pdx::Row row = table.row(id);
      if (row[project] != pdx::Value(from)) continue;
      row[project] = to;
      if (shsk >= 0) row[shsk] = to;
      if (no >= 0) row[no] = pdx::Value{};
      table.insert(row);
    }
    if (name == "Tajhizat.DB") {
      for (double p : {from, to}) {
        pdx::Row row(table.fields().size());
        row[project] = p;
        row[1] = 1000.0 * p;
        table.insert(row);
      }
    }
  }
  t.commit();
}

}  // namespace store::testing
