// The 50-floor tower the benchmarks share: 8 units a floor, 10 spaces a unit, 8 walls
// a space (400 units, 4000 spaces, 32000 walls), written into a data folder made from
// the project's sources. Every tenth space is heated by a unit heater.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pdx/table.h"
#include "platform/pdx/transaction.h"

namespace tower {

// The walls loop indexes four arrays sized kWalls in fill(), so a larger kWalls needs a new entry
// in each of them: the language fills the rest with null or zero, and std::string cannot be built
// from a null kind.
inline constexpr int kFloors = 50, kUnits = 8, kSpaces = 10, kWalls = 8;
inline constexpr double kProject = 1;

// Rows of TABLE in field order from NAME -> VALUE pairs (the rest empty).
struct RowMaker {
  // Held by reference, so the table must outlive the maker; fill() uses each maker within one
  // insert expression.
  const pdx::Table& table;
  pdx::Row row;
  explicit RowMaker(const pdx::Table& t) : table(t), row(t.fields().size()) {}
  // Puts the value at the field's own index, so the order of the set() calls does not matter and a
  // second call for the same field replaces the first. Names follow each table's spelling:
  // Codefaza for bankfz.DB, CodeFaza for bankjd.DB.
  RowMaker& set(const char* field, pdx::Value v) {
    row[table.fieldIndex(field)] = std::move(v);
    return *this;
  }
};

// Opens the four tables in a folder prepared beforehand and adds the tower's rows to what they
// hold; it clears nothing first. Rows go in from the project down to its walls, tied together by
// repeated key values, not by row numbers.
inline void fill(const std::string& folder) {
  auto open = [&](const char* name) {
    pdx::OpenOptions o;
    o.writable = true;
    return pdx::Table::open(folder + "/" + name, o);
  };
  auto projects = open("Bank1.DB");
  auto units = open("bankvh.DB");
  auto spaces = open("bankfz.DB");
  auto walls = open("bankjd.DB");
  // Declared after the tables, so it is destroyed before them. Each table joins before its first
  // insert, which puts all the rows under the one commit at the end.
  pdx::Transaction t;
  for (auto* table : {projects.get(), units.get(), spaces.get(), walls.get()}) t.join(*table);

  projects->insert(RowMaker(*projects)
                       .set("SHPROJE", kProject)
                       .set("NAME", std::string("برج پنجاه طبقه"))
                       .set("SHAHR", std::string("تهران"))
                       .set("Ga", 0.9)
                       .set("Tg", 60.0)
                       .set("TAG1", 180.0)
                       .set("To1", 20.0)
                       .row);
  // The arrays run in parallel: entry w describes the same wall in each. With w = 3, the row is a
  // window with code 1, state 1 and side 0.
  const char* kinds[kWalls] = {"ديوار", "ديوار", "ديوار", "پنجره", "پنجره", "درب", "سقف", "كف"};
  const double kindCodes[kWalls] = {0, 0, 0, 1, 1, 2, 3, 4};
  const std::int64_t states[kWalls] = {1, 1, 0, 1, 1, 0, 1, 1};
  const std::int64_t sides[kWalls] = {0, 2, 3, 0, 2, 1, 0, -1};
  for (int f = 0; f < kFloors; ++f) {
    // Runs from -2 (f = 0) to 47 (f = 49).
    const double floor = f - 2;  // two basements, the ground floor, then 47 more
    for (int u = 1; u <= kUnits; ++u) {
      units->insert(RowMaker(*units)
                        .set("Shproje", kProject)
                        .set("Shsk", kProject)
                        .set("Tabage", floor)
                        .set("Shvahed", double(u))
                        .set("Ertefa", 10.0)
                        .set("Sf", 10.0)
                        .set("Z_ertefa", 5.0)
                        .row);
      // Codes restart at 1 in each unit, so a space is identified by project, floor, unit and code
      // together. NMobadel is 1 for s = 10 and 0 for the others, one such space a unit.
      for (int s = 1; s <= kSpaces; ++s) {
        spaces->insert(RowMaker(*spaces)
                           .set("Shproje", kProject)
                           .set("Shsk", kProject)
                           .set("Tabage", floor)
                           .set("Shvahed", double(u))
                           .set("Codefaza", double(s))
                           .set("Faza", "فضا " + std::to_string(s))
                           .set("Ertefa", 10.0)
                           .set("Ti_", 70.0)
                           .set("To_", 20.0)
                           .set("A_", 150.0)
                           .set("V_", 1500.0)
                           .set("Air_", 1.0)
                           .set("V_varm", 0.0)
                           .set("NMobadel", std::int64_t{s == kSpaces})
                           .set("E_Rad", std::int64_t{1})
                           .set("NRad", std::int64_t{0})
                           .set("Rad1", 393.0)
                           .set("Rad2", 0.23)
                           .set("Rad3", 45.0)
                           .set("Rad4", 2.2)
                           .set("Rad5", 0.246)
                           .set("DorFan", 1.0)
                           .set("Un1", 1.0)
                           .set("MRad", std::string("600*150"))
                           .row);
        // Masa1 runs from 40 to 47 with w, so the eight walls of a space differ in size; Masa2 is
        // 30 for the last one (w = 7) and 0 for the rest.
        for (int w = 0; w < kWalls; ++w)
          walls->insert(RowMaker(*walls)
                            .set("Shproje", kProject)
                            .set("Shsk", kProject)
                            .set("Tabage", floor)
                            .set("Shvahed", double(u))
                            .set("CodeFaza", double(s))
                            .set("Jedare", std::string(kinds[w]))
                            .set("Id_jedar", kindCodes[w])
                            .set("Id_njedar", states[w])
                            .set("Id_gjedar", sides[w])
                            .set("Masa1", 40.0 + w)
                            .set("Masa2", w == 7 ? 30.0 : 0.0)
                            .set("To_", 20.0)
                            .set("Ti_", 70.0)
                            .set("Z_1", 0.3)
                            .set("Z_2", 0.5)
                            .row);
      }
    }
  }
  // Reached after all 36401 rows: 1 project, 400 units, 4000 spaces and 32000 walls. An exception
  // on the way leaves the function before this commit.
  t.commit();
}

}  // namespace tower
