// Texts of the pool report: every echoed input and every result as the report prints
// it, with the report label that shows it and the caption printed beside it.
//
// Results go through the display rounding RoundX (100 or more whole, 1 to below 100 two
// decimals, below 1 three decimals, halves to even) and the general number format;
// counts of people, inlets and outlets are whole numbers. The same texts feed the
// report window, garma-cli's JSON ({"inputs": {...}, "results": {...}}) and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pool/pool_calculation.h"
#include "rows/pool_record.h"

namespace pool {

// Every value label of the pool report, named as the report names it: the echo of the
// record (QRL1 to QRL20 and QRLabel37), the results, and the engineer's name in the
// footer (QRLabel48). The report places its texts by these names, so a mistyped label is
// a compile error rather than a blank cell.
enum class ReportLabel : std::uint8_t {
  QRL1,
  QRL2,
  QRL3,
  QRL4,
  QRL5,
  QRL6,
  QRL7,
  QRLabel37,
  QRL8,
  QRL9,
  QRL10,
  QRL11,
  QRL12,
  QRL13,
  QRL14,
  QRL15,
  QRL16,
  QRL17,
  QRL18,
  QRL19,
  QRL20,
  QRLabel3,
  QRLabel5,
  QRLabel9,
  QRLabel11,
  QRLabel7,
  QRLabel13,
  QRLabel15,
  QRLabel17,
  QRLabel19,
  QRLabel21,
  QRLabel23,
  QRLabel25,
  QRLabel27,
  QRLabel29,
  QRLabel30,
  QRLabel33,
  QRLabel34,
  QRLabel65,
  QRLabel47,
  QRLabel48,
};
inline constexpr std::size_t kReportLabelCount = static_cast<std::size_t>(ReportLabel::QRLabel48) + 1;

// The label's name on the report ("QRL1", "QRLabel3", ...).
const char* labelName(ReportLabel label);

struct ReportText {
  std::string key;      // input: the record field; result: the JSON key (bathers_now, ...)
  ReportLabel label{};  // report label that shows the text
  std::string caption;  // caption printed beside the value
  std::string text;     // the value as printed
};

// Shown where a pipe table has no row for the filtration flow.
inline constexpr const char* kNotInTable = "خارج از جدول";

// Shown when the hall is warmer than the pool water.
inline constexpr const char* kWarmHallNote = "بار گرمايي سطحي صفر منظور شد، زيرا دماي فضا از دماي آب استخر بيشتر است";

// Name of the filter type: "شني" (sand) below 1, "دياتمايت" (diatomite) from 1 on, the
// same rule that picks the filter constants.
std::string filterName(int noFilter);

// The echo of the record, in report order: SHPROJE, NAME, Shahr, DATE1, SMPool,
// HajmPool, MojazColor, MojazZaj, Pmptasfye, TiPool, VaznShena, TiMohit, Tiwater1,
// Tiwater4, Tiwater2, Tiwater3, MGardesh, NoPool, NoFilter (the filter name), CoN, EngN.
std::vector<ReportText> inputTexts(const PoolRecord& record);

// The results, in the order bathers_now, bathers_day, makeup_water_gph, chlorine_lb,
// alum_lb, warmup_btuh, surface_btuh, total_btuh, lmtd_f, exchanger_area_sqft,
// hot_water_gpm, filtration_gph, pump_head_ft, filter_area_sqft, outlet_pipe_in,
// inlet_pipe_in, inlets, outlets, safety_factor.
std::vector<ReportText> resultTexts(const PoolResult& result);

// The engineer's name again, in the footer (label QRLabel48).
ReportText footerText(const PoolRecord& record);

// Why the surface load is 0 when the hall is warmer than its water (empty otherwise): the
// note the calculation window and the report show under the results.
std::string surfaceNote(const PoolResult& result);

// (key, text) pairs of the given texts, in their order: the shape garma-cli prints.
using KeyTexts = std::vector<std::pair<std::string, std::string>>;
KeyTexts keyTexts(const std::vector<ReportText>& texts);

// Shorthands: the "inputs" and "results" objects of the JSON, in order.
KeyTexts inputPairs(const PoolRecord& record);
KeyTexts resultPairs(const PoolResult& result);

}  // namespace pool
