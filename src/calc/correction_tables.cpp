/*
 * Holds the two correction tables and reads them by interpolating first across the columns, then
 * between two rows. The two public factor functions cap their inputs before the lookup, because it
 * finds nothing at or beyond the last key in use. NaN passes through the caps and comes out as
 * NaN.
 */
#include "calc/correction_tables.h"

#include <cmath>

namespace calc {

// Column keys come first, then row keys, then one line of cells per row key: water 167 at room 50
// reads 1.11.
const CorrectionTable<7, 8> kRadiatorCorrection = {
    {41, 50, 53.6, 59, 64.4, 68, 71.6, 77},
    {158, 167, 176, 185, 194, 203, 212},
    {{
        {1.11, 1, 0.96, 0.89, 0.83, 0.78, 0.74, 0.68},
        {1.23, 1.11, 1.01, 1, 0.93, 0.89, 0.85, 0.78},
        {1.34, 1.23, 1.18, 1.11, 1.04, 1, 0.96, 0.89},
        {1.47, 1.34, 1.3, 1.23, 1.16, 1.11, 1.07, 1},
        {1.59, 1.47, 1.42, 1.34, 1.27, 1.23, 1.18, 1.11},
        {1.71, 1.59, 1.54, 1.47, 1.39, 1.34, 1.3, 1.23},
        {1.84, 1.71, 1.66, 1.59, 1.51, 1.47, 1.42, 1.35},
    }},
};

const CorrectionTable<8, 11> kUnitHeaterCorrection = {
    {150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250},
    {30, 40, 50, 60, 70, 80, 90, 100},
    {{
        {1.05, 1.13, 1.21, 1.33, 1.4, 1.46, 1.56, 1.66, 1.74, 1.81, 1.91},
        {0.96, 1.02, 1.1, 1.21, 1.28, 1.38, 1.46, 1.54, 1.62, 1.74, 1.79},
        {0.86, 0.92, 1, 1.1, 1.19, 1.28, 1.32, 1.45, 1.52, 1.61, 1.71},
        {0.75, 0.82, 0.9, 1, 1.09, 1.18, 1.25, 1.3, 1.44, 1.5, 1.63},
        {0.68, 0.75, 0.8, 0.92, 1, 1.08, 1.16, 1.26, 1.3, 1.42, 1.5},
        {0.56, 0.67, 0.74, 0.82, 0.9, 0.98, 1.08, 1.16, 1.24, 1.3, 1.41},
        {0.5, 0.58, 0.65, 0.74, 0.82, 0.9, 0.98, 1.05, 1.15, 1.22, 1.29},
        {0.44, 0.49, 0.57, 0.64, 0.74, 0.82, 0.89, 0.96, 1.06, 1.14, 1.2},
    }},
};

namespace {

// Column stage for one row of the table; c is the 0-based first column with x < K[c].
template <int Rows, int Columns>
double columnValue(const CorrectionTable<Rows, Columns>& t, int c, int row, double x) {
  const auto& k = t.columnKeys;
  const auto& v = t.cells[row];
  // Below the first key there is no column to the left, so the value shrinks in proportion: x =
  // 20.5 with first key 41 gives half the first cell.
  if (c == 0) return x / k[0] * v[0];
  return v[c - 1] + (x - k[c - 1]) / (k[c] - k[c - 1]) * (v[c] - v[c - 1]);
}

// The comparison is strict, so a value on a key picks the next column, and the interpolation then
// starts exactly at the key's own cell. NaN is below no key and finds nothing.
template <int Rows, int Columns>
std::optional<int> firstColumnAbove(const CorrectionTable<Rows, Columns>& t, int columns, double x) {
  for (int c = 0; c < columns && c < Columns; ++c)
    if (x < t.columnKeys[c]) return c;
  return std::nullopt;
}

}  // namespace

template <int Rows, int Columns>
std::optional<double> lookupCorrection(const CorrectionTable<Rows, Columns>& t, int columns, int rows, double x,
                                       double y) {
  const auto c = firstColumnAbove(t, columns, x);
  if (!c) return std::nullopt;
  for (int r = 0; r < rows && r < Rows; ++r) {
    // Written as a negated "less than" so that a NaN y skips every row.
    if (!(y < t.rowKeys[r])) continue;
    const double v = columnValue(t, *c, r, x);
    if (r == 0) return y / t.rowKeys[0] * v;
    const double below = columnValue(t, *c, r - 1, x);
    // Unit heater, water 185 and air 44: the 40 row gives 1.245 and the 50 row 1.145, so the
    // result is 1.245 + 0.4 * (1.145 - 1.245) = 1.205.
    return below + (y - t.rowKeys[r - 1]) / (t.rowKeys[r] - t.rowKeys[r - 1]) * (v - below);
  }
  return std::nullopt;
}

// The template's body is in this .cpp, so each table size used elsewhere must be instantiated here
// or it won't link.
template std::optional<double> lookupCorrection(const CorrectionTable<7, 8>&, int, int, double, double);
template std::optional<double> lookupCorrection(const CorrectionTable<8, 11>&, int, int, double, double);

double radiatorCorrection(double roomTemp, double waterTemp) {
  // 77 is the last column key and would find no column. Values between 76 and 77 are read as they
  // are.
  const double x = roomTemp >= 77 ? 76 : roomTemp;
  const double y = waterTemp > 211 ? 211 : waterTemp;
  // The caps keep both values under the last keys; only NaN finds no cell.
  return lookupCorrection(kRadiatorCorrection, 8, 7, x, y).value_or(std::nan(""));
}

double unitHeaterCorrection(double waterTemp, double airTemp) {
  const double x = waterTemp >= 220 ? 219 : waterTemp;
  // Only the first 8 columns and 7 rows are searched, so air of 90 or more finds no row and goes
  // on below.
  if (auto f = lookupCorrection(kUnitHeaterCorrection, 8, 7, x, airTemp)) return *f;
  // Entering air of 90 F or more: the table's own 100 F row continues the rows,
  // held flat from 100 F on.
  const auto c = firstColumnAbove(kUnitHeaterCorrection, 8, x);
  // The cap keeps x below the 220 key, so only a NaN water temperature leaves c empty.
  if (!c || std::isnan(airTemp)) return std::nan("");
  const double v90 = columnValue(kUnitHeaterCorrection, *c, 6, x);
  const double v100 = columnValue(kUnitHeaterCorrection, *c, 7, x);
  const double y = airTemp >= 100 ? 100 : airTemp;
  // Meets the 90 row at 90. Water 180 and air 92.5 give 0.74 + 0.25 * (0.64 - 0.74) = 0.715.
  return v90 + (y - 90) / 10 * (v100 - v90);
}

}  // namespace calc
