#include "pool/pool_texts.h"

#include <optional>

#include "common/number_text.h"
#include "common/rounding.h"

namespace pool {

namespace {

std::string general(double x) { return common::generalText(x).str(); }
std::string whole(double x) { return common::wholeText(x).str(); }
std::string rounded(double x) { return general(common::RoundX(x)); }
std::string pipe(const std::optional<double>& diameter) {
  return diameter ? rounded(*diameter) : std::string(kNotInTable);
}

}  // namespace

std::string filterName(int noFilter) { return noFilter < 1 ? "شني" : "دياتمايت"; }

std::vector<ReportText> inputTexts(const PoolRecord& r) {
  return {
      {"SHPROJE", "QRL1", ":شماره پروژه", whole(r.SHPROJE)},
      {"NAME", "QRL2", ":نام پروژه", r.NAME},
      {"Shahr", "QRL3", ":شهر", r.Shahr},
      {"DATE1", "QRL4", ":تاريخ", r.DATE1},
      {"SMPool", "QRL5", ":(Sq.ft)مساحت", general(r.SMPool)},
      {"HajmPool", "QRL6", ":(gal)حجم", general(r.HajmPool)},
      {"MojazColor", "QRL7", ":(PPm)مقدار کلر", general(r.MojazColor)},
      {"MojazZaj", "QRLabel37", ":(PPm)مقدار زاج", general(r.MojazZaj)},
      {"Pmptasfye", "QRL8", ":(ft)فاصله پمپ ها تا استخر", general(r.Pmptasfye)},
      {"TiPool", "QRL9", ":(F)دماي آب", general(r.TiPool)},
      {"VaznShena", "QRL10", ":(Ib)وزن تقريبي شناگر", general(r.VaznShena)},
      {"TiMohit", "QRL11", ":(F)دماي فضا", general(r.TiMohit)},
      {"Tiwater1", "QRL12", ":(F)دماي آب تغذيه", general(r.Tiwater1)},
      {"Tiwater4", "QRL13", ":(F)دماي آب برگشتي استخر", general(r.Tiwater4)},
      {"Tiwater2", "QRL14", ":(F)دماي آبگرم ورودي به مبدل", general(r.Tiwater2)},
      {"Tiwater3", "QRL15", ":(F)دماي آبگرم خروجي از مبدل", general(r.Tiwater3)},
      {"MGardesh", "QRL16", ":(h)زمان يکبار گردش آب", general(r.MGardesh)},
      {"NoPool", "QRL17", ":(h)زمان پيش راه اندازي", whole(r.NoPool)},
      {"NoFilter", "QRL18", ":نوع فيلتر", filterName(r.NoFilter)},
      {"CoN", "QRL19", ": شركت", r.CoN},
      {"EngN", "QRL20", ": مهندس محاسب", r.EngN},
  };
}

std::vector<ReportText> resultTexts(const PoolResult& p) {
  return {
      {"bathers_now", "QRLabel3", "(بار استحمامي در هر لحظه (نفر", whole(p.bathersNow)},
      {"bathers_day", "QRLabel5", "(ظرفيت استحمامي در شبانه روز (نفر", whole(p.bathersDay)},
      {"makeup_water_gph", "QRLabel9", "(Gph) مقدار آب جبراني شناگران", rounded(p.makeupWaterGph)},
      {"chlorine_lb", "QRLabel11", "(lb)حد اقل کلر مورد نياز", rounded(p.chlorineLb)},
      {"alum_lb", "QRLabel7", "(lb)حد اقل زاج مورد نياز ", rounded(p.alumLb)},
      {"warmup_btuh", "QRLabel13", "(BTU/h)بار گرمايي راه اندازي", rounded(p.warmupBtuh)},
      {"surface_btuh", "QRLabel15", "(BTU/h)بار گرمايي سطحي", rounded(p.surfaceBtuh)},
      {"total_btuh", "QRLabel17", "(BTU/h)کل بار گرمايي استخر", rounded(p.totalBtuh)},
      {"lmtd_f", "QRLabel19", "(F)مبدل (LMTD)", rounded(p.lmtdF)},
      {"exchanger_area_sqft", "QRLabel21", "(Sq.ft)سطح حرارتي مبدل", rounded(p.exchangerAreaSqft)},
      {"hot_water_gpm", "QRLabel23", "(gpm)جريان آبگرم مبدل", rounded(p.hotWaterGpm)},
      {"filtration_gph", "QRLabel25", "(gph)دبي تصفيه", rounded(p.filtrationGph)},
      {"pump_head_ft", "QRLabel27", "(ft)هد پمپ", rounded(p.pumpHeadFt)},
      {"filter_area_sqft", "QRLabel29", "(Sq.ft)سطح مورد نياز فيلتراسيون", rounded(p.filterAreaSqft)},
      {"outlet_pipe_in", "QRLabel30", "(in)قطر لوله خروجي", pipe(p.outletPipeIn)},
      {"inlet_pipe_in", "QRLabel33", "(in)قطر لوله ورودي", pipe(p.inletPipeIn)},
      {"inlets", "QRLabel34", "تعداد ورودي ها", whole(p.inlets)},
      {"outlets", "QRLabel65", "تعداد دريچه هاي خروجي", whole(p.outlets)},
      {"safety_factor", "QRLabel47", ":(%)ضريب اطمينان", general(p.safetyFactor)},
  };
}

ReportText footerText(const PoolRecord& r) { return {"EngN", "QRLabel48", ":مهندس محاسب", r.EngN}; }

KeyTexts keyTexts(const std::vector<ReportText>& texts) {
  KeyTexts pairs;
  pairs.reserve(texts.size());
  for (const ReportText& t : texts) pairs.emplace_back(t.key, t.text);
  return pairs;
}

KeyTexts inputPairs(const PoolRecord& record) { return keyTexts(inputTexts(record)); }
KeyTexts resultPairs(const PoolResult& result) { return keyTexts(resultTexts(result)); }

}  // namespace pool
