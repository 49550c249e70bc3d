// Texts of the pool report: every echoed input and every result as the report prints
// it, with the report label that shows it and the caption printed beside it.
//
// Results go through the display rounding RoundX (100 or more whole, 1 to below 100 two
// decimals, below 1 three decimals, halves to even) and the general number format;
// counts of people, inlets and outlets are whole numbers. The same texts feed the
// report window, garma-cli's JSON ({"inputs": {...}, "results": {...}}) and the tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pool/pool_calculation.h"
#include "pool/pool_record.h"

namespace pool {

struct ReportText {
  std::string key;      // input: the record field; result: the JSON key (bathers_now, ...)
  std::string label;    // report label that shows the text (QRL1, QRLabel3, ...)
  std::string caption;  // caption printed beside the value
  std::string text;     // the value as printed
};

// Shown where a pipe table has no row for the filtration flow.
inline constexpr const char* kNotInTable = "خارج از جدول";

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

// (key, text) pairs of the given texts, in their order: the shape garma-cli prints.
using KeyTexts = std::vector<std::pair<std::string, std::string>>;
KeyTexts keyTexts(const std::vector<ReportText>& texts);

// Shorthands: the "inputs" and "results" objects of the JSON, in order.
KeyTexts inputPairs(const PoolRecord& record);
KeyTexts resultPairs(const PoolResult& result);

}  // namespace pool
