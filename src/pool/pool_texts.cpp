/*
 * Turns a pool record and its calculated result into the texts of the report. Each entry joins a
 * key, a report label, a caption and a formatted value, in printing order. The key and text pairs
 * are cut from those same lists, so both outputs carry the same wording and number format. Entered
 * values are formatted as they are, while calculated measures are rounded first.
 */
#include "pool/pool_texts.h"

#include <optional>

#include "common/number_text.h"
#include "common/rounding.h"

namespace pool {

namespace {

// Formats without rounding first, so an entered 1.5 ppm is not passed through RoundX.
std::string general(double x) { return common::generalText(x).str(); }
std::string whole(double x) { return common::wholeText(x).str(); }
// Rounds before formatting; used for calculated measures, whose raw values can carry long
// fractions.
std::string rounded(double x) { return general(common::RoundX(x)); }
// An empty diameter means the flow lies at or beyond the pipe table's last bound, so the report
// prints a fixed note instead of a number.
std::string pipe(const std::optional<double>& diameter) {
  return diameter ? rounded(*diameter) : std::string(kNotInTable);
}

}  // namespace

// Looks the name up by the enum's position, so this list must keep the exact order of ReportLabel.
// That order is not numeric: QRLabel37 stands between QRL7 and QRL8, and QRLabel7 follows
// QRLabel11. A label added to the enum needs its name at the same place here, because a list left
// too short compiles and ends in null pointers.
const char* labelName(ReportLabel label) {
  static constexpr const char* kNames[kReportLabelCount] = {
      "QRL1",      "QRL2",      "QRL3",      "QRL4",      "QRL5",      "QRL6",      "QRL7",
      "QRLabel37", "QRL8",      "QRL9",      "QRL10",     "QRL11",     "QRL12",     "QRL13",
      "QRL14",     "QRL15",     "QRL16",     "QRL17",     "QRL18",     "QRL19",     "QRL20",
      "QRLabel3",  "QRLabel5",  "QRLabel9",  "QRLabel11", "QRLabel7",  "QRLabel13", "QRLabel15",
      "QRLabel17", "QRLabel19", "QRLabel21", "QRLabel23", "QRLabel25", "QRLabel27", "QRLabel29",
      "QRLabel30", "QRLabel33", "QRLabel34", "QRLabel65", "QRLabel47", "QRLabel48",
  };
  return kNames[static_cast<std::size_t>(label)];
}

// Splits at 1 just as filterConstants does, so the printed name matches the constants used for the
// same index; -1 and 0 both give the first name.
std::string filterName(int noFilter) { return noFilter < 1 ? "شني" : "دياتمايت"; }

// Builds the entered values in the order of the labels. Keys repeat the record's field names. The
// project number and the warm-up hours go through whole(), the other numbers through general(),
// and the filter index is printed as its name.
std::vector<ReportText> inputTexts(const PoolRecord& r) {
  return {
      {"SHPROJE", ReportLabel::QRL1, ":شماره پروژه", whole(r.SHPROJE)},
      {"NAME", ReportLabel::QRL2, ":نام پروژه", r.NAME},
      {"Shahr", ReportLabel::QRL3, ":شهر", r.Shahr},
      {"DATE1", ReportLabel::QRL4, ":تاريخ", r.DATE1},
      {"SMPool", ReportLabel::QRL5, ":(Sq.ft)مساحت", general(r.SMPool)},
      {"HajmPool", ReportLabel::QRL6, ":(gal)حجم", general(r.HajmPool)},
      {"MojazColor", ReportLabel::QRL7, ":(PPm)مقدار کلر", general(r.MojazColor)},
      {"MojazZaj", ReportLabel::QRLabel37, ":(PPm)مقدار زاج", general(r.MojazZaj)},
      {"Pmptasfye", ReportLabel::QRL8, ":(ft)فاصله پمپ ها تا استخر", general(r.Pmptasfye)},
      {"TiPool", ReportLabel::QRL9, ":(F)دماي آب", general(r.TiPool)},
      {"VaznShena", ReportLabel::QRL10, ":(Ib)وزن تقريبي شناگر", general(r.VaznShena)},
      {"TiMohit", ReportLabel::QRL11, ":(F)دماي فضا", general(r.TiMohit)},
      {"Tiwater1", ReportLabel::QRL12, ":(F)دماي آب تغذيه", general(r.Tiwater1)},
      {"Tiwater4", ReportLabel::QRL13, ":(F)دماي آب برگشتي استخر", general(r.Tiwater4)},
      {"Tiwater2", ReportLabel::QRL14, ":(F)دماي آبگرم ورودي به مبدل", general(r.Tiwater2)},
      {"Tiwater3", ReportLabel::QRL15, ":(F)دماي آبگرم خروجي از مبدل", general(r.Tiwater3)},
      {"MGardesh", ReportLabel::QRL16, ":(h)زمان يکبار گردش آب", general(r.MGardesh)},
      {"NoPool", ReportLabel::QRL17, ":(h)زمان پيش راه اندازي", whole(r.NoPool)},
      {"NoFilter", ReportLabel::QRL18, ":نوع فيلتر", filterName(r.NoFilter)},
      {"CoN", ReportLabel::QRL19, ": شركت", r.CoN},
      {"EngN", ReportLabel::QRL20, ": مهندس محاسب", r.EngN},
  };
}

// Chooses the format by the kind of value: counts of bathers, inlets and outlets are whole,
// measures are rounded, and pipe diameters may turn into the not-in-table note. The safety factor
// is printed unrounded, like an input.
std::vector<ReportText> resultTexts(const PoolResult& p) {
  return {
      {"bathers_now", ReportLabel::QRLabel3, "(بار استحمامي در هر لحظه (نفر", whole(p.bathersNow)},
      {"bathers_day", ReportLabel::QRLabel5, "(ظرفيت استحمامي در شبانه روز (نفر", whole(p.bathersDay)},
      {"makeup_water_gph", ReportLabel::QRLabel9, "(Gph) مقدار آب جبراني شناگران", rounded(p.makeupWaterGph)},
      {"chlorine_lb", ReportLabel::QRLabel11, "(lb)حد اقل کلر مورد نياز", rounded(p.chlorineLb)},
      {"alum_lb", ReportLabel::QRLabel7, "(lb)حد اقل زاج مورد نياز ", rounded(p.alumLb)},
      {"warmup_btuh", ReportLabel::QRLabel13, "(BTU/h)بار گرمايي راه اندازي", rounded(p.warmupBtuh)},
      {"surface_btuh", ReportLabel::QRLabel15, "(BTU/h)بار گرمايي سطحي", rounded(p.surfaceBtuh)},
      {"total_btuh", ReportLabel::QRLabel17, "(BTU/h)کل بار گرمايي استخر", rounded(p.totalBtuh)},
      {"lmtd_f", ReportLabel::QRLabel19, "(F)مبدل (LMTD)", rounded(p.lmtdF)},
      {"exchanger_area_sqft", ReportLabel::QRLabel21, "(Sq.ft)سطح حرارتي مبدل", rounded(p.exchangerAreaSqft)},
      {"hot_water_gpm", ReportLabel::QRLabel23, "(gpm)جريان آبگرم مبدل", rounded(p.hotWaterGpm)},
      {"filtration_gph", ReportLabel::QRLabel25, "(gph)دبي تصفيه", rounded(p.filtrationGph)},
      {"pump_head_ft", ReportLabel::QRLabel27, "(ft)هد پمپ", rounded(p.pumpHeadFt)},
      {"filter_area_sqft", ReportLabel::QRLabel29, "(Sq.ft)سطح مورد نياز فيلتراسيون", rounded(p.filterAreaSqft)},
      {"outlet_pipe_in", ReportLabel::QRLabel30, "(in)قطر لوله خروجي", pipe(p.outletPipeIn)},
      {"inlet_pipe_in", ReportLabel::QRLabel33, "(in)قطر لوله ورودي", pipe(p.inletPipeIn)},
      {"inlets", ReportLabel::QRLabel34, "تعداد ورودي ها", whole(p.inlets)},
      {"outlets", ReportLabel::QRLabel65, "تعداد دريچه هاي خروجي", whole(p.outlets)},
      {"safety_factor", ReportLabel::QRLabel47, ":(%)ضريب اطمينان", general(p.safetyFactor)},
  };
}

// Kept apart from inputTexts, which already holds an entry with the key EngN; adding this one
// there would put the key into the pairs twice.
ReportText footerText(const PoolRecord& r) { return {"EngN", ReportLabel::QRLabel48, ":مهندس محاسب", r.EngN}; }

// Gives an empty string when the hall is not warmer than the water, so a caller can test for a
// note with empty().
std::string surfaceNote(const PoolResult& result) {
  return result.hallWarmerThanWater ? std::string(kWarmHallNote) : std::string();
}

// Keeps the order of the entries and drops label and caption. Nothing is merged, so keys must
// already be unique within the list passed in.
KeyTexts keyTexts(const std::vector<ReportText>& texts) {
  KeyTexts pairs;
  pairs.reserve(texts.size());
  for (const ReportText& t : texts) pairs.emplace_back(t.key, t.text);
  return pairs;
}

// Goes through the report's own list, so a field added to inputTexts appears in these pairs
// without a change here.
KeyTexts inputPairs(const PoolRecord& record) { return keyTexts(inputTexts(record)); }
KeyTexts resultPairs(const PoolResult& result) { return keyTexts(resultTexts(result)); }

}  // namespace pool
