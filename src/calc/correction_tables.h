// Correction factors of heat emitters: the radiator table (room temperature by
// water temperature) and the unit heater table (water temperature by entering
// air temperature), and the two-stage interpolation that reads them.
// Constant data; pure functions; any thread.
#pragma once

#include <array>
#include <optional>

namespace calc {

// A correction table: column keys, row keys (both ascending) and the cells.
template <int Rows, int Columns>
struct CorrectionTable {
  std::array<double, Columns> columnKeys;
  std::array<double, Rows> rowKeys;
  std::array<std::array<double, Columns>, Rows> cells;
};

// Radiators: columns are room temperatures 41..77 F, rows water temperatures 158..212 F.
extern const CorrectionTable<7, 8> kRadiatorCorrection;

// Unit heaters: columns are water temperatures 150..250 F, rows entering-air
// temperatures 30..100 F. The lookup reads the water columns 150..220 and the
// air rows 30..90; the 100 F row serves only entering air of 90 F or more.
extern const CorrectionTable<8, 11> kUnitHeaterCorrection;

// The two-stage lookup over the first `columns` columns and `rows` rows of a
// table, for a column value x and a row value y:
//  1. column stage: the first column c with x < K[c]; per row, below the first
//     key v = x / K[1] * T[1] (scaled in proportion, not held flat), else the
//     straight line between columns c-1 and c;
//  2. row stage: the first row r with y < R[r]; below the first key
//     F = y / R[1] * v[1], else the straight line between rows r-1 and r.
// Nothing when x is not below the last used column key or y not below the last
// used row key.
template <int Rows, int Columns>
std::optional<double> lookupCorrection(const CorrectionTable<Rows, Columns>& table, int columns, int rows, double x,
                                       double y);

// Radiator factor for a room at `roomTemp` (77 F or more is read as 76 F) and
// water at `waterTemp` (above 211 F is read as 211 F).
double radiatorCorrection(double roomTemp, double waterTemp);

// Unit heater factor for water at `waterTemp` (220 F or more is read as 219 F)
// and entering air at `airTemp`. Entering air of 90 F or more, where the table's
// rows 30..90 end, is read between the 90 F and 100 F rows of the table, and as
// the 100 F row from 100 F on.
double unitHeaterCorrection(double waterTemp, double airTemp);

}  // namespace calc
