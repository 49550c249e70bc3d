// The generated wall table the engine benchmarks share: the fields of bankjd.DB, key No,
// and its three secondary indexes (IDXJD1, IDXJEDAR, IPSTVF); ten walls to a space,
// spaces spread over 50 projects, 10 floors and 4 units (a five-field key finds about
// ten rows).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace wall_table {

inline pdx::TableSchema schema() {
  using pdx::FieldType;
  pdx::TableSchema s;
  s.fields = {
      {"No", FieldType::AutoInc, 0},      {"Shproje", FieldType::Number, 0},  {"Shsk", FieldType::Number, 0},
      {"Shvahed", FieldType::Number, 0},  {"CodeFaza", FieldType::Number, 0}, {"Jedare", FieldType::Alpha, 20},
      {"Id_jedar", FieldType::Number, 0}, {"Id_njedar", FieldType::Short, 0}, {"Id_gjedar", FieldType::Short, 0},
      {"Masa1", FieldType::Number, 0},    {"Masa2", FieldType::Number, 0},    {"To_", FieldType::Number, 0},
      {"Ti_", FieldType::Number, 0},      {"Z_1", FieldType::Number, 0},      {"Z_2", FieldType::Number, 0},
      {"Tabage", FieldType::Number, 0},   {"Delitfield", FieldType::Short, 0}};
  s.keyFields = 1;
  return s;
}

inline const char* const kKinds[] = {"ديوار", "پنجره", "درب", "سقف", "كف"};

// Field numbers the benchmarks read or change.
inline constexpr int kMasa1 = 9;  // in no index

// The I-th wall (No left empty: the table numbers it).
inline pdx::Row wall(std::int64_t i) {
  using pdx::Value;
  const std::int64_t space = i / 10;
  // Whole numbers on purpose: each key steps once every so many spaces.
  const std::int64_t floorStep = space / 50, unitStep = space / 500, codeStep = space / 2000;
  const double project = static_cast<double>(1 + space % 50), floor = static_cast<double>(floorStep % 10 - 2),
               unit = static_cast<double>(1 + unitStep % 4), code = static_cast<double>(1 + codeStep);
  const int kind = static_cast<int>(i % 5);
  return {Value{},
          Value{project},
          Value{project},
          Value{unit},
          Value{code},
          Value{std::string(kKinds[kind])},
          Value{static_cast<double>(kind)},
          Value{std::int64_t{i % 3}},
          Value{std::int64_t{i % 8}},
          Value{12.5 + static_cast<double>(i % 17)},
          Value{0.0},
          Value{-4.0},
          Value{68.0},
          Value{0.35},
          Value{},
          Value{floor},
          Value{}};
}

// Writes a fresh table of ROWS walls with its three indexes at PATH (one transaction).
inline void make(const std::string& path, std::int64_t rows) {
  std::filesystem::path p(path);
  for (const auto& e : std::filesystem::directory_iterator(p.parent_path())) {
    const std::string n = e.path().filename().string();
    if (n.rfind(p.stem().string() + ".", 0) == 0) std::filesystem::remove(e.path());
  }
  pdx::Table::create(path, schema());
  pdx::OpenOptions o;
  o.writable = true;
  auto t = pdx::Table::open(path, o);
  pdx::Transaction tx;
  tx.join(*t);
  for (std::int64_t i = 0; i < rows; ++i) t->insert(wall(i));
  t->createIndex({"IDXJD1",
                  {"shproje", "shsk", "Tabage", "shvahed", "Codefaza", "Id_jedar", "Id_njedar", "Id_gjedar"},
                  true,
                  true});
  t->createIndex({"IDXJEDAR", {"shproje", "shsk", "shvahed", "Codefaza"}, true, true});
  t->createIndex({"IPSTVF", {"shproje", "shsk", "Tabage", "shvahed", "Codefaza"}, true, true});
  tx.commit();
}

}  // namespace wall_table
