/*
 * Lays out the summary pages of the booklet as a flat list of fixed-height entries and draws each
 * one on request. The constructor does all the paging: it flattens the data into lines, then adds
 * titles, sections, table heads and rows in print order while a running height decides the page
 * breaks. Afterwards an entry is addressed by its position, and its kind and index lead back to
 * the stored data. Heights are therefore fixed before anything is drawn, and a drawing method must
 * return a band of the height its entry was given. A separate lookup finds a finding's band in the
 * main booklet.
 */
#include "booklet/report/booklet_summary.h"

#include <algorithm>
#include <array>

#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "platform/report/bar_chart.h"

namespace booklet {

namespace {

using style::Column;
using style::kWidth;

// Slack for the page-fit tests, so that rounding in the summed heights does not push a row that
// exactly fills the page onto the next one.
constexpr double kEpsilonMm = 1e-6;
constexpr double kTitleMm = 16, kHeadMm = 9, kSectionMm = 8;
constexpr double kDesignMm = 5, kRoomMm = 4.2, kEmitterMm = 4.5, kFloorLoadMm = 10.5, kCheckMm = 5.5;
// 8 mm of heads, seven rows (the six parts and their sum) and 4 mm for the sentence below: 8 + 42
// + 4 = 54 mm. loadsBuilding() places its elements by the same figures.
constexpr double kLoadRowMm = 6, kLoadsBuildingMm = 8 + 7 * kLoadRowMm + 4;
// 1 Btu/h.sq.ft.F in W/m².K.
constexpr double kUToSi = 1 / (kBtuhPerWatt * kSqmPerSqft * 5.0 / 9.0);

// Indexed by the number given to addPage(), so the order here must follow the calls in the
// constructor.
const char* const kPageTitles[] = {"شرايط طراحي", "جدول فضاها", "جدول سفارش مبدل\u200cها",
                                   "سهم اجزاي ساختمان از تلفات حرارتي", "موارد قابل بررسي"};
// Indexed by the third member of a kSection entry, in the order the constructor adds them.
const char* const kSections[] = {"اقليم، دماها و ضرايب", "دماي داخل فضاها", "ضرايب هدايت تعريف كلي پروژه",
                                 "ضرايب هدايت جدارهاي بكار رفته", "تلفات هر طبقه: Btu/h، kW و سهم از طبقه (%)"};
// In the order of LoadShares::btuh: the same index picks the name and the load.
const char* const kParts[] = {"ديوارها", "پنجره\u200cها", "درها", "سقف\u200cها", "كف\u200cها", "هواي نفوذي"};

// Columns laid right to left by their widths (mm), the first at the page's right edge.
template <std::size_t N>
std::array<Column, N> columns(const double (&widths)[N]) {
  // Each left edge is the previous one less the column's own width: 70, 40, 40, 40 gives lefts of
  // 120, 80, 40 and 0. Widths adding up to more than kWidth would give a negative left, off the
  // page body.
  std::array<Column, N> out{};
  double right = kWidth;
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = {right - widths[i], widths[i]};
    right -= widths[i];
  }
  return out;
}

// Every set but the last adds up to the full 190 mm. kLoadWidths takes 100 mm, which leaves the
// left 90 mm of the band for the bar chart. Widening one column means narrowing another in the
// same set.
constexpr double kRoomWidths[] = {16, 8, 22, 11, 10, 12, 8, 14, 13, 14, 13, 13, 13, 23};
constexpr double kEmitterWidths[] = {20, 10, 22, 24, 18, 14, 18, 14, 50};
constexpr double kDesignWidths[] = {70, 40, 40, 40};
constexpr double kFloorLoadWidths[] = {20, 24, 24, 24, 24, 24, 24, 26};
constexpr double kCheckWidths[] = {18, 10, 28, 34, 100};
constexpr double kLoadWidths[] = {30, 20, 20, 16, 14};

const auto kRoomCols = columns(kRoomWidths);
const auto kEmitterCols = columns(kEmitterWidths);
const auto kDesignCols = columns(kDesignWidths);
const auto kFloorLoadCols = columns(kFloorLoadWidths);
const auto kCheckCols = columns(kCheckWidths);
const auto kLoadCols = columns(kLoadWidths);

QFont small(const style::Faces& faces, bool bold = false) { return style::text(faces, 6.5, bold); }

QString fig(double v) { return q(common::generalTextTrailingMinus(common::RoundX(v)).view()); }
QString whole(double v) { return q(common::wholeTextTrailingMinus(v).view()); }
QString general(double v) { return q(common::generalText(v).view()); }
// Takes a fraction, so 0.25 prints as 25. Each share is rounded on its own, so the printed parts
// need not add up to exactly the 100 shown in the sum rows.
QString percent(double share) { return q(common::generalText(common::roundHalfEven(share * 100, 1)).view()); }

// An empty text adds no element, so callers can pass optional values without testing them first.
void cellText(report::Band& b, const Column& c, double top, double h, const QString& text, const QFont& f,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter) {
  if (!text.isEmpty()) b.elements.push_back(style::cell(c, top, h, text, f, align));
}
void number(report::Band& b, const Column& c, double top, double h, const QString& text, const QFont& f) {
  if (!text.isEmpty()) b.elements.push_back(style::number(c, top, h, text, f));
}
// A text typed by the user (a model "600*150" or "آلومينيوم 350"): right to left when it holds Persian.
void typed(report::Band& b, const Column& c, double top, double h, const QString& text, const QFont& f) {
  // One character of Arabic script is enough: "آلومينيوم 350" goes right to left, while "600*150"
  // has none and stays left to right. An empty text takes the second path and draws nothing.
  const bool persian =
      std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.script() == QChar::Script_Arabic; });
  if (persian)
    cellText(b, c, top, h, text, f);
  else
    number(b, c, top, h, text, f);
}
// Levels run from 0, the lightest, to 2, the darkest; a level outside that range takes the nearest
// one. Callers add the shade before their texts, so that the box comes first in the band's element
// list.
void shade(report::Band& b, double h, int level) {
  static const QColor kShades[] = {QColor(244, 244, 244), QColor(232, 232, 232), QColor(218, 218, 218)};
  b.elements.push_back(report::Box{QRectF(0, 0, kWidth, h), kShades[std::clamp(level, 0, 2)], 0});
}
void underline(report::Band& b, double h) { b.elements.push_back(report::Rule{QLineF(0, h, kWidth, h), 0.1}); }

// N is taken from the columns, so too many captions fail to compile. A caption left out becomes a
// null pointer, which fromUtf8 turns into an empty string.
template <std::size_t N>
report::Band heads(const style::Faces& faces, const std::array<Column, N>& cols,
                   const std::array<const char*, N>& texts) {
  report::Band b{kHeadMm, {}};
  shade(b, kHeadMm, 2);
  for (std::size_t i = 0; i < N; ++i) {
    report::Text t = style::cell(cols[i], 0.3, kHeadMm - 0.6, QString::fromUtf8(texts[i]), small(faces, true));
    // Captions may be wider than their narrow columns, so they wrap within the head's height.
    t.wrap = true;
    b.elements.push_back(std::move(t));
  }
  b.elements.push_back(report::Box{QRectF(0, 0, kWidth, kHeadMm), std::nullopt, 0.2});
  return b;
}

// The floor and unit numbers index the result's vectors without a bounds check, so they must come
// from data built on the same result.
QString floorOf(const calc::ProjectResult& r, std::size_t floor) { return q(r.floors[floor].name); }
QString unitOf(const calc::ProjectResult& r, std::size_t unit) { return general(r.units[unit].Shvahed); }

}  // namespace

// The order of work matters: the design and emitter lines are built first because the paging below
// needs their counts, and bodyHeightMm_ must be set before the first put().
SummaryPages::SummaryPages(const calc::ProjectResult& result, SummaryData data, double bodyHeightMm, style::Faces faces)
    : result_(result), data_(std::move(data)), faces_(std::move(faces)), bodyHeightMm_(bodyHeightMm) {
  // Read from data_, as the data parameter has already been moved from.
  const DesignConditions& d = data_.design;
  const DesignProject& p = d.project;
  // Design lines: caption, imperial figure, SI figure.
  auto line = [&](const char* caption, QString imperial, QString si = {}) {
    designLines_.push_back({QString::fromUtf8(caption), std::move(imperial), std::move(si)});
  };
  // Takes degrees Fahrenheit and returns the imperial and SI texts as a pair.
  auto temp = [](double f) {
    return std::pair{fig(f) + QStringLiteral(" F"), fig(celsius(f)) + QStringLiteral(" °C")};
  };
  const QString missing = QStringLiteral("در جدول شهرها نيست");
  line("شهر", q(d.city));
  // A city without climate data still gets the same three captions, with a notice in place of the
  // figures, so the table has the same rows either way.
  if (d.climate) {
    line("ارتفاع از سطح دريا", fig(d.climate->Ertefa) + QStringLiteral(" ft"),
         fig(d.climate->Ertefa * kMetresPerFoot) + QStringLiteral(" m"));
    const auto [f, c] = temp(d.climate->Dama_Kd);
    line("دماي خشك طرح خارج (شهر)", f, c);
    line("رطوبت نسبي", fig(d.climate->DarsadRotobat) + QStringLiteral(" %"));
  } else {
    line("ارتفاع از سطح دريا", missing);
    line("دماي خشك طرح خارج (شهر)", missing);
    line("رطوبت نسبي", missing);
  }
  for (const auto& [caption, value] : {std::pair{"دماي طرح خارج پروژه", p.To1}, std::pair{"دماي طرح داخل پروژه", p.Ti1},
                                       std::pair{"دماي زمين", p.Tg}, std::pair{"دماي آب گرم رفت", p.TAG1}}) {
    const auto [f, c] = temp(value);
    line(caption, f, c);
  }
  // A temperature difference is only scaled, without the 32 degree offset that celsius() is for:
  // 36 F becomes 20 K.
  line("اختلاف دماي آب رفت و برگشت", fig(p.EDMr) + QStringLiteral(" F"), fig(p.EDMr * 5 / 9) + QStringLiteral(" K"));
  line("ضريب چگالي هوا", fig(p.Ga));
  line("ضريب اطمينان پروژه", q(p.Sf) + QStringLiteral(" %"));
  // One line for each entry of unitFactors. The third column holds the number of units here, not
  // an SI figure.
  for (const UnitFactors& u : d.unitFactors)
    line("ضريب اطمينان و ضريب ارتفاع واحدها", q(u.Sf) + QStringLiteral(" % ، ") + q(u.Z_ertefa) + QStringLiteral(" %"),
         QString::number(u.units) + QStringLiteral(" واحد"));

  // Emitter lines: every unit's radiators, unit heaters and unsized spaces, then the totals.
  const EmitterSchedule& e = data_.emitters;
  // Each line stores only positions within the schedule, which emitter() resolves later, so
  // data_.emitters must not change once these lines are built.
  for (std::size_t g = 0; g < e.units.size(); ++g) {
    const auto gi = static_cast<std::uint32_t>(g);
    for (std::size_t i = 0; i < e.units[g].radiators.size(); ++i)
      emitterLines_.push_back({EmitterLine::kRadiator, gi, static_cast<std::uint32_t>(i)});
    for (std::size_t i = 0; i < e.units[g].heaters.size(); ++i)
      emitterLines_.push_back({EmitterLine::kHeater, gi, static_cast<std::uint32_t>(i)});
    // A unit with no unsized spaces gets no line, so a zero count is not printed.
    if (e.units[g].unsized > 0) emitterLines_.push_back({EmitterLine::kUnsized, gi, 0});
  }
  // Totals belong to no unit; their group is a filler 0 that emitter() must not use, since the
  // schedule may hold no units at all.
  for (std::size_t i = 0; i < e.radiatorTotals.size(); ++i)
    emitterLines_.push_back({EmitterLine::kRadiatorTotal, 0, static_cast<std::uint32_t>(i)});
  for (std::size_t i = 0; i < e.heaterTotals.size(); ++i)
    emitterLines_.push_back({EmitterLine::kHeaterTotal, 0, static_cast<std::uint32_t>(i)});
  if (e.unsized > 0) emitterLines_.push_back({EmitterLine::kUnsizedTotal, 0, 0});

  // The pages, in order.
  addPage(0);
  // The second argument keeps the section caption on the same page as the first design line.
  put({Kind::kSection, false, 0, static_cast<float>(kSectionMm)}, kDesignMm);
  for (std::size_t i = 0; i < designLines_.size(); ++i)
    put({Kind::kDesignLine, false, static_cast<std::uint32_t>(i), static_cast<float>(kDesignMm)});
  // Room is asked for the head and one row as well: 8 + 9 + 5 = 22 mm must be free, or the caption
  // moves to the next page with its table.
  put({Kind::kSection, false, 1, static_cast<float>(kSectionMm)}, kHeadMm + kDesignMm);
  addTable(Kind::kInsideTemp, d.insideTemps.size(), 0, kDesignMm);
  put({Kind::kSection, false, 2, static_cast<float>(kSectionMm)}, kHeadMm + kDesignMm);
  // The row number indexes both projectU and kTitleLineCaptions, so each of them needs at least
  // these eight entries.
  addTable(Kind::kProjectU, 8, 1, kDesignMm);
  put({Kind::kSection, false, 3, static_cast<float>(kSectionMm)}, kHeadMm + kDesignMm);
  // The table number passed to addTable() selects the captions in head(); the two must be changed
  // together.
  addTable(Kind::kConstruction, d.constructions.size(), 2, kDesignMm);

  addPage(1);
  addTable(Kind::kRoom, data_.rooms.size(), 3, kRoomMm);

  addPage(2);
  addTable(Kind::kEmitter, emitterLines_.size(), 4, kEmitterMm);

  addPage(3);
  // Placed as one 54 mm entry, so the table and its chart cannot be split between pages.
  put({Kind::kLoadsBuilding, false, 0, static_cast<float>(kLoadsBuildingMm)});
  put({Kind::kSection, false, 4, static_cast<float>(kSectionMm)}, kHeadMm + kFloorLoadMm);
  addTable(Kind::kLoadsFloor, data_.loads.floors.size(), 5, kFloorLoadMm);

  addPage(4);
  // With nothing found, one sentence replaces the table; the other tables keep their heads even
  // when they have no rows.
  if (data_.findings.empty())
    put({Kind::kNoFindings, false, 0, static_cast<float>(kDesignMm)});
  else
    addTable(Kind::kCheck, data_.findings.size(), 6, kCheckMm);
}

// Adds an entry and breaks the page first if it does not fit together with keepNextMm. With a 100
// mm body and 90 mm used, an 8 mm section that keeps 14 mm needs 112 mm, so it opens a new page
// and used_ becomes 8. The used_ > 0 test leaves an entry taller than the page where it is when
// the page is still empty, since a break would gain nothing.
void SummaryPages::put(Entry e, double keepNextMm) {
  if (!e.newPage && used_ > 0 && used_ + e.heightMm + keepNextMm > bodyHeightMm_ + kEpsilonMm) e.newPage = true;
  if (e.newPage) used_ = 0;
  used_ += e.heightMm;
  entries_.push_back(e);
}

// A title always forces a new page, whatever room is left on the current one.
void SummaryPages::addPage(std::uint32_t title) { put({Kind::kTitle, true, title, static_cast<float>(kTitleMm)}); }

void SummaryPages::addTable(Kind kind, std::size_t rows, std::uint32_t table, double rowMm) {
  const Entry head{Kind::kHead, false, table, static_cast<float>(kHeadMm)};
  // The head keeps room for one row, so it does not stand alone at the foot of a page; an empty
  // table has no row to keep.
  put(head, rows > 0 ? rowMm : 0);
  // With a 100 mm body and 4.2 mm rows, a continued page holds its 9 mm head and 21 rows (97.2
  // mm); the next row would need 101.4 mm, so the head is repeated on a new page first.
  for (std::size_t i = 0; i < rows; ++i) {
    // The heads open every page the table runs on.
    if (used_ + rowMm > bodyHeightMm_ + kEpsilonMm) put({Kind::kHead, true, table, static_cast<float>(kHeadMm)});
    // The test above is the one put() makes, so put() does not break here on its own and leave a
    // row without heads, provided that a head and one row fit on a page.
    put({kind, false, static_cast<std::uint32_t>(i), static_cast<float>(rowMm)});
  }
}

// Gives the page break and height settled by the constructor, without building the band. The index
// must be below the number of entries; it is not checked.
report::BandSpec SummaryPages::spec(std::size_t index) const {
  const Entry& e = entries_[index];
  report::BandSpec s;
  s.kind = e.kind == Kind::kTitle ? report::BandKind::kTitle : report::BandKind::kDetail;
  s.heightMm = e.heightMm;
  s.newPage = e.newPage;
  return s;
}

// An empty string marks an entry that is not a title; outline() relies on that to give such
// entries no outline item.
QString SummaryPages::pageTitle(std::size_t index) const {
  const Entry& e = entries_[index];
  return e.kind == Kind::kTitle ? QString::fromUtf8(kPageTitles[e.index]) : QString();
}

std::vector<report::OutlineEntry> SummaryPages::outline(std::size_t index) const {
  const QString title = pageTitle(index);
  if (title.isEmpty()) return {};
  // Titles all go in at level 0, so the outline is a flat list of the summary pages.
  return {{0, title}};
}

// Builds the band anew on each call from the stored data and keeps nothing, so bands can be asked
// for in any order or repeatedly. A new kind needs a case here, a height in the constructor and,
// for a table, captions in head().
report::Band SummaryPages::band(std::size_t index) const {
  const Entry& e = entries_[index];
  switch (e.kind) {
    case Kind::kTitle: {
      report::Band b{kTitleMm, {}};
      b.elements.push_back(style::cell({0, kWidth}, 0, 9, QString::fromUtf8(kPageTitles[e.index]),
                                       style::heading(faces_, 14), Qt::AlignHCenter | Qt::AlignVCenter));
      // The rule lies at 12 of the band's 16 mm, which leaves 4 mm of space before the content.
      b.elements.push_back(report::Rule{QLineF(0, 12, kWidth, 12), 0.4});
      return b;
    }
    case Kind::kSection: {
      report::Band b{kSectionMm, {}};
      // The text starts 2 mm down, which sets the section apart from the rows above it.
      cellText(b, {0, kWidth}, 2, kSectionMm - 2, QString::fromUtf8(kSections[e.index]), style::text(faces_, 9),
               Qt::AlignRight | Qt::AlignVCenter);
      return b;
    }
    case Kind::kHead:
      return head(e.index);
    case Kind::kDesignLine:
      return designLine(e.index);
    case Kind::kInsideTemp:
      return insideTemp(e.index);
    case Kind::kProjectU:
      return projectU(e.index);
    case Kind::kConstruction:
      return construction(e.index);
    case Kind::kRoom:
      return room(e.index);
    case Kind::kEmitter:
      return emitter(e.index);
    case Kind::kLoadsBuilding:
      return loadsBuilding();
    case Kind::kLoadsFloor:
      return loadsFloor(e.index);
    case Kind::kCheck:
      return check(e.index);
    case Kind::kNoFindings: {
      report::Band b{kDesignMm, {}};
      cellText(b, {0, kWidth}, 0, kDesignMm, QStringLiteral("موردي براي بررسي يافت نشد."), style::text(faces_, 9),
               Qt::AlignRight | Qt::AlignVCenter);
      return b;
    }
  }
  // Each case returns, so this empty band is reached only by a kind that has no case.
  return {};
}

// The numbers are those the constructor passes to addTable(); the default serves table 6, the
// findings.
report::Band SummaryPages::head(std::uint32_t table) const {
  switch (table) {
    case 0:
      return heads(faces_, kDesignCols, {"نام فضا", "دماي داخل (F)", "دماي داخل (°C)", "تعداد فضا"});
    case 1:
      return heads(faces_, kDesignCols, {"جدار", "ضريب هدايت (Btu/h.sqft.F)", "ضريب هدايت (W/m².K)", ""});
    case 2:
      return heads(faces_, kDesignCols,
                   {"جدار", "ضريب هدايت (Btu/h.sqft.F)", "ضريب هدايت (W/m².K)", "مساحت sq.ft / m² (تعداد رديف)"});
    case 3:
      return heads(faces_, kRoomCols,
                   {"طبقه", "واحد", "نام فضا", "مساحت (sq.ft)", "مساحت (m²)", "حجم (cu.ft)", "دما (F)",
                    "تلفات حرارتي (Btu/h)", "تلفات حرارتي (W)", "بار گرمايي (Btu/h)", "بار گرمايي (W)",
                    "بار بر سطح (Btu/h.ft²)", "بار بر سطح (W/m²)", "مبدل"});
    case 4: {
      // The string must outlive the heads() call, which receives only its character pointer;
      // fromUtf8 copies the characters there.
      const std::string split = "براي نصب (حداكثر " + std::to_string(data_.emitters.sectionLimit) + " پره)";
      return heads(faces_, kEmitterCols,
                   {"طبقه", "واحد", "مبدل", "مدل", "پره هر رادياتور", "تعداد", "جمع پره\u200cها", "دور فن (rpm)",
                    split.c_str()});
    }
    case 5:
      return heads(faces_, kFloorLoadCols,
                   {"طبقه", kParts[0], kParts[1], kParts[2], kParts[3], kParts[4], kParts[5], "جمع تلفات"});
    default:
      return heads(faces_, kCheckCols, {"طبقه", "واحد", "فضا", "جدار", "مورد"});
  }
}

report::Band SummaryPages::designLine(std::size_t i) const {
  const DesignLine& l = designLines_[i];
  report::Band b{kDesignMm, {}};
  const QFont f = style::text(faces_, 8, false);
  cellText(b, kDesignCols[0], 0, kDesignMm, l.caption, f, Qt::AlignRight | Qt::AlignVCenter);
  // A figure with its unit reads left to right; a Persian value right to left.
  const bool latin = !l.imperial.isEmpty() && l.imperial[0].script() != QChar::Script_Arabic;
  // The first character decides: "95 F" starts with a digit and is set as a number, while the
  // notice for an unknown city is set as Persian text. An empty value goes to cellText(), which
  // adds nothing.
  if (latin)
    number(b, kDesignCols[1], 0, kDesignMm, l.imperial, f);
  else
    cellText(b, kDesignCols[1], 0, kDesignMm, l.imperial, f);
  if (!l.si.isEmpty() && l.si[0].script() != QChar::Script_Arabic)
    number(b, kDesignCols[2], 0, kDesignMm, l.si, f);
  else
    cellText(b, kDesignCols[2], 0, kDesignMm, l.si, f);
  underline(b, kDesignMm);
  return b;
}

// The temperature is stored in Fahrenheit and converted here; the last column counts the spaces
// behind the line.
report::Band SummaryPages::insideTemp(std::size_t i) const {
  const InsideTemperature& t = data_.design.insideTemps[i];
  report::Band b{kDesignMm, {}};
  const QFont f = style::text(faces_, 8, false);
  cellText(b, kDesignCols[0], 0, kDesignMm, q(t.space), f, Qt::AlignRight | Qt::AlignVCenter);
  number(b, kDesignCols[1], 0, kDesignMm, fig(t.Ti), f);
  number(b, kDesignCols[2], 0, kDesignMm, fig(celsius(t.Ti)), f);
  number(b, kDesignCols[3], 0, kDesignMm, QString::number(t.spaces), f);
  underline(b, kDesignMm);
  return b;
}

report::Band SummaryPages::projectU(std::size_t i) const {
  report::Band b{kDesignMm, {}};
  const QFont f = style::text(faces_, 8, false);
  // The captions are shared with a layout that ends them in a colon, which is stripped below
  // because a table cell needs none.
  QString caption = QString::fromUtf8(kTitleLineCaptions[i]);
  while (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  const double u = data_.design.projectU[i];
  cellText(b, kDesignCols[0], 0, kDesignMm, caption, f, Qt::AlignRight | Qt::AlignVCenter);
  number(b, kDesignCols[1], 0, kDesignMm, fig(u), f);
  // Converted from the unrounded value, so the SI figure does not carry the rounding of the
  // imperial one: 1 becomes about 5.68.
  number(b, kDesignCols[2], 0, kDesignMm, fig(u * kUToSi), f);
  underline(b, kDesignMm);
  return b;
}

report::Band SummaryPages::construction(std::size_t i) const {
  const Construction& c = data_.design.constructions[i];
  report::Band b{kDesignMm, {}};
  const QFont f = style::text(faces_, 8, false);
  // The range test comes before the lookup because kind indexes kKindCaptions directly; a kind
  // outside 0 to 4 prints a question mark.
  QString name = c.kind >= 0 && c.kind <= 4 ? q(calc::kKindCaptions[c.kind]) : QStringLiteral("?");
  const std::string_view state = calc::stateName(c.kind, c.state);
  if (!state.empty()) name += QLatin1Char(' ') + q(state);
  if (c.falseCeiling) name += QLatin1Char(' ') + q(calc::kRoofTypeNames[1]);
  cellText(b, kDesignCols[0], 0, kDesignMm, name, f, Qt::AlignRight | Qt::AlignVCenter);
  // A row without a coefficient prints the name of its method instead and leaves the SI column
  // empty.
  if (!c.hasU) {
    cellText(b, kDesignCols[1], 0, kDesignMm, QStringLiteral("روش محيط (بدون ضريب)"), f);
  } else if (c.falseCeiling) {
    // A false ceiling has two coefficients, printed as a pair in the same order in both unit
    // systems.
    number(b, kDesignCols[1], 0, kDesignMm, fig(c.u) + QStringLiteral(" / ") + fig(c.u2), f);
    number(b, kDesignCols[2], 0, kDesignMm, fig(c.u * kUToSi) + QStringLiteral(" / ") + fig(c.u2 * kUToSi), f);
  } else {
    number(b, kDesignCols[1], 0, kDesignMm, fig(c.u), f);
    number(b, kDesignCols[2], 0, kDesignMm, fig(c.u * kUToSi), f);
  }
  // Area in square feet, then in square metres, then the number of rows counted, in brackets.
  number(b, kDesignCols[3], 0, kDesignMm,
         fig(c.areaSqft) + QStringLiteral(" / ") + fig(squareMetres(c.areaSqft)) + QStringLiteral("  (") +
             QString::number(c.rows) + QStringLiteral(")"),
         f);
  underline(b, kDesignMm);
  return b;
}

// Draws both the spaces and the unit, floor and building totals. A space prints the ready texts in
// its cells, whereas a total composes its caption from the result; the area, loss and load columns
// are filled the same way for both.
report::Band SummaryPages::room(std::size_t i) const {
  const RoomLine& l = data_.rooms[i];
  report::Band b{kRoomMm, {}};
  const bool total = l.level != ScheduleLevel::kSpace;
  const QFont f = small(faces_, total);
  // The level less one chooses the shade, and shade() clamps it to the colours it has.
  if (total) shade(b, kRoomMm, static_cast<int>(l.level) - 1);
  const auto& c = kRoomCols;
  if (!total) {
    cellText(b, c[0], 0, kRoomMm, q(l.cells.floorName), f);
    number(b, c[1], 0, kRoomMm, q(l.cells.unit), f);
    cellText(b, c[2], 0, kRoomMm, q(l.cells.name), f, Qt::AlignRight | Qt::AlignVCenter);
    number(b, c[5], 0, kRoomMm, q(l.cells.volume), f);
    number(b, c[6], 0, kRoomMm, q(l.cells.inside), f);
    // The emitter as the CSV names it.
    QString emitter = q(l.cells.emitter);
    // An empty count means that the emitter was not calculated, so this is tested before the model
    // or count is used. The next branch compares with the exact Persian word, so a change in that
    // cell's wording would print a radiator's sections as a count of pieces.
    if (l.cells.count.empty())
      emitter += QStringLiteral(": محاسبه نشد");
    else if (l.cells.emitter == "رادياتور")
      emitter += QLatin1Char(' ') + q(l.cells.model) + QStringLiteral("، ") + q(l.cells.count) + QStringLiteral(" پره");
    else
      emitter += QLatin1Char(' ') + (l.cells.model.empty() ? QStringLiteral("بدون مدل") : q(l.cells.model)) +
                 QStringLiteral("، ") + q(l.cells.count) + QStringLiteral(" عدد");
    cellText(b, c[13], 0, kRoomMm, emitter, f, Qt::AlignRight | Qt::AlignVCenter);
  } else {
    QString what;
    if (l.level == ScheduleLevel::kUnit)
      what =
          QStringLiteral("جمع واحد ") + unitOf(result_, l.unit) + QStringLiteral(" طبقه ") + floorOf(result_, l.floor);
    else if (l.level == ScheduleLevel::kFloor)
      what = QStringLiteral("جمع طبقه ") + floorOf(result_, l.floor);
    else
      what = QStringLiteral("جمع ساختمان");
    // The caption spans the first three columns: from the left edge of c[2] at 144 mm to the right
    // edge of c[0] at 190 mm, 46 mm in all.
    cellText(b, {c[2].left, c[0].right() - c[2].left}, 0, kRoomMm, what, f, Qt::AlignRight | Qt::AlignVCenter);
    number(b, c[5], 0, kRoomMm, fig(l.volume), f);
    // Totals have no emitter, so that column shows the loss and the load in kilowatts.
    cellText(b, c[13], 0, kRoomMm,
             QStringLiteral("kW: ") + fig(kilowatts(l.heatLoss)) + QStringLiteral(" / ") + fig(kilowatts(l.load)), f);
  }
  number(b, c[3], 0, kRoomMm, fig(l.areaSqft), f);
  number(b, c[4], 0, kRoomMm, fig(squareMetres(l.areaSqft)), f);
  number(b, c[7], 0, kRoomMm, whole(l.heatLoss), f);
  number(b, c[8], 0, kRoomMm, whole(watts(l.heatLoss)), f);
  number(b, c[9], 0, kRoomMm, whole(l.load), f);
  number(b, c[10], 0, kRoomMm, whole(watts(l.load)), f);
  // Without a value both cells stay blank, rather than showing a zero.
  if (l.loadPerSqft) {
    number(b, c[11], 0, kRoomMm, fig(*l.loadPerSqft), f);
    // watts() converts the energy unit and the division converts the area: 100 Btu/h.ft² is about
    // 315 W/m².
    number(b, c[12], 0, kRoomMm, fig(watts(*l.loadPerSqft) / kSqmPerSqft), f);
  }
  underline(b, kRoomMm);
  return b;
}

report::Band SummaryPages::emitter(std::size_t i) const {
  const EmitterLine& l = emitterLines_[i];
  const EmitterSchedule& e = data_.emitters;
  report::Band b{kEmitterMm, {}};
  // Relies on the enumerators' order: the three total levels must come after the per-unit ones, or
  // a total would be read as a unit's line.
  const bool total = l.level >= EmitterLine::kRadiatorTotal;
  const QFont f = small(faces_, total);
  const auto& c = kEmitterCols;
  // A total does not touch e.units, because its group number is only a filler.
  if (total) {
    shade(b, kEmitterMm, 1);
    cellText(b, {c[1].left, c[0].right() - c[1].left}, 0, kEmitterMm, QStringLiteral("كل ساختمان"), f);
  } else {
    const EmitterGroup& g = e.units[l.group];
    cellText(b, c[0], 0, kEmitterMm, floorOf(result_, g.floor), f);
    number(b, c[1], 0, kEmitterMm, unitOf(result_, g.unit), f);
  }
  switch (l.level) {
    case EmitterLine::kRadiator: {
      const RadiatorOrder& o = e.units[l.group].radiators[l.item];
      cellText(b, c[2], 0, kEmitterMm, QStringLiteral("رادياتور"), f);
      typed(b, c[3], 0, kEmitterMm, q(o.model), f);
      number(b, c[4], 0, kEmitterMm, fig(o.sections), f);
      number(b, c[5], 0, kEmitterMm, QString::number(o.count), f);
      // Sections per radiator times radiators: 12 sections in 3 radiators make 36.
      number(b, c[6], 0, kEmitterMm, fig(o.sections * static_cast<double>(o.count)), f);
      // Shown only when a radiator has to be divided. If each of 3 radiators becomes 2 pieces of 6
      // sections, the cell gives 2, then 6, then 2 * 3 = 6 pieces in all.
      if (o.split.pieces > 1)
        cellText(b, c[8], 0, kEmitterMm,
                 QStringLiteral("هر يك ") + fig(o.split.pieces) + QStringLiteral(" رادياتور ") + fig(o.split.each) +
                     QStringLiteral(" پره\u200cاي (جمعاً ") + fig(o.split.pieces * static_cast<double>(o.count)) +
                     QStringLiteral(" رادياتور)"),
                 f, Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
    case EmitterLine::kHeater:
    case EmitterLine::kHeaterTotal: {
      // A unit's heater and a building total share one type and one drawing; only the list they
      // are taken from differs.
      const UnitHeaterOrder& o =
          l.level == EmitterLine::kHeater ? e.units[l.group].heaters[l.item] : e.heaterTotals[l.item];
      cellText(b, c[2], 0, kEmitterMm, QStringLiteral("يونيت هيتر"), f);
      if (o.model.empty())
        cellText(b, c[3], 0, kEmitterMm, QStringLiteral("بدون مدل"), f);
      else
        typed(b, c[3], 0, kEmitterMm, q(o.model), f);
      number(b, c[5], 0, kEmitterMm, fig(o.units), f);
      number(b, c[7], 0, kEmitterMm, q(o.fan), f);
      break;
    }
    case EmitterLine::kUnsized:
    case EmitterLine::kUnsizedTotal: {
      // The per-unit count is read only for a unit's line, as a total has no valid group.
      const std::size_t n = l.level == EmitterLine::kUnsized ? e.units[l.group].unsized : e.unsized;
      cellText(b, c[2], 0, kEmitterMm, QStringLiteral("بدون مبدل"), f);
      number(b, c[5], 0, kEmitterMm, QString::number(n), f);
      cellText(b, c[8], 0, kEmitterMm, QStringLiteral("فضاهايي كه مبدل آنها محاسبه نشد"), f,
               Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
    case EmitterLine::kRadiatorTotal: {
      const RadiatorTotal& t = e.radiatorTotals[l.item];
      cellText(b, c[2], 0, kEmitterMm, QStringLiteral("رادياتور"), f);
      typed(b, c[3], 0, kEmitterMm, q(t.model), f);
      number(b, c[5], 0, kEmitterMm, QString::number(t.radiators), f);
      number(b, c[6], 0, kEmitterMm, fig(t.sections), f);
      // Counts the pieces after division, which can exceed the number of radiators in column 5.
      cellText(b, c[8], 0, kEmitterMm, QStringLiteral("براي نصب: ") + fig(t.pieces) + QStringLiteral(" رادياتور"), f,
               Qt::AlignRight | Qt::AlignVCenter);
      break;
    }
  }
  underline(b, kEmitterMm);
  return b;
}

report::Band SummaryPages::loadsBuilding() const {
  const LoadShares& s = data_.loads.building;
  report::Band b{kLoadsBuildingMm, {}};
  const auto& c = kLoadCols;
  // The last column's left edge, 90 mm, is also the boundary between the chart and the table.
  const double tableLeft = c[4].left;
  b.elements.push_back(report::Box{QRectF(tableLeft, 0, kWidth - tableLeft, 8), QColor(218, 218, 218), 0.2});
  const char* headsText[] = {"جزء ساختمان", "Btu/h", "W", "kW", "سهم (%)"};
  for (std::size_t i = 0; i < 5; ++i) {
    // The first and last captions are Persian; the unit names between them are set left to right.
    if (i == 0 || i == 4)
      cellText(b, c[i], 0, 8, QString::fromUtf8(headsText[i]), small(faces_, true));
    else
      number(b, c[i], 0, 8, QString::fromUtf8(headsText[i]), small(faces_, true));
  }
  std::vector<report::Bar> bars;
  const QFont f = style::text(faces_, 7.5, false);
  // The extra last pass is the sum row. The sum flag is tested before btuh and kParts are indexed,
  // since neither has an entry for it.
  for (std::size_t p = 0; p <= kLoadParts; ++p) {
    const double top = 8 + static_cast<double>(p) * kLoadRowMm;
    const bool sum = p == kLoadParts;
    const double v = sum ? s.total() : s.btuh[p];
    const QFont rowFont = sum ? style::text(faces_, 7.5, true) : f;
    if (sum)
      b.elements.push_back(
          report::Box{QRectF(tableLeft, top, kWidth - tableLeft, kLoadRowMm), QColor(232, 232, 232), 0});
    cellText(b, c[0], top, kLoadRowMm, sum ? QStringLiteral("جمع تلفات حرارتي") : QString::fromUtf8(kParts[p]), rowFont,
             Qt::AlignRight | Qt::AlignVCenter);
    number(b, c[1], top, kLoadRowMm, whole(v), rowFont);
    number(b, c[2], top, kLoadRowMm, whole(watts(v)), rowFont);
    number(b, c[3], top, kLoadRowMm, fig(kilowatts(v)), rowFont);
    // The sum is a fixed 100, not the rounded shares added up.
    number(b, c[4], top, kLoadRowMm, sum ? QStringLiteral("100") : percent(s.share(p)), rowFont);
    b.elements.push_back(report::Rule{QLineF(tableLeft, top + kLoadRowMm, kWidth, top + kLoadRowMm), 0.1});
    // The sum gets no bar, as it would dwarf the parts and has no row in the chart's area.
    if (!sum) bars.push_back({QString(), v, percent(s.share(p)) + QStringLiteral(" %")});
  }
  // The heat losses above are before the units' safety and height factors and the appliances.
  std::vector<report::FlowPart> note = {
      words(std::string_view("بار گرمايي ساختمان با احتساب ضرايب:"), small(faces_)),
      figure(common::wholeTextTrailingMinus(result_.total.load).view(), small(faces_)), figure("Btu/h", small(faces_)),
      figure(std::string("(") + common::generalTextTrailingMinus(common::RoundX(kilowatts(result_.total.load))).str() +
                 " kW)",
             small(faces_))};
  // Rows without a type count in the total but in none of the six parts, so the sentence states
  // their loss to explain why the parts fall short of the sum.
  if (s.other != 0) {
    note.push_back(words(std::string_view("؛ رديف\u200cهاي بي\u200cنوع در جمع آمده\u200cاند:"), small(faces_)));
    note.push_back(figure(common::wholeTextTrailingMinus(s.other).view(), small(faces_)));
  }
  // Starts at 50 mm, right under the sum row, and fills the band's last 4 mm.
  addSentence(b, note, kWidth, 8 + 7 * kLoadRowMm, 4);
  // The chart beside the table, a bar to each part's row.
  report::BarChartStyle chart;
  chart.font = small(faces_);
  chart.labelWidthMm = 2;
  chart.textWidthMm = 16;
  // The area starts below the 8 mm of heads and gives each part the height of one table row, so
  // bars and rows line up; it ends 4 mm short of the table. The bars need no names, as the rows
  // beside them carry them.
  auto elements = report::barChart(QRectF(0, 8, tableLeft - 4, kLoadParts * kLoadRowMm), bars, chart);
  for (auto& el : elements) b.elements.push_back(std::move(el));
  return b;
}

report::Band SummaryPages::loadsFloor(std::size_t i) const {
  // The same index is used for result_.floors below, so the loads must be in the order of the
  // result's floors.
  const LoadShares& s = data_.loads.floors[i];
  report::Band b{kFloorLoadMm, {}};
  const auto& c = kFloorLoadCols;
  const QFont f = small(faces_);
  // Three lines of 3.5 mm share each cell: Btu/h, kilowatts and the share.
  const double line = kFloorLoadMm / 3;
  cellText(b, c[0], 0, kFloorLoadMm, floorOf(result_, i), small(faces_, true));
  for (std::size_t p = 0; p <= kLoadParts; ++p) {
    const double v = p == kLoadParts ? s.total() : s.btuh[p];
    // Column 0 holds the floor's name, so part p goes in column p + 1 and the sum in the last one.
    const Column& col = c[p + 1];
    number(b, col, 0, line, whole(v), f);
    number(b, col, line, line, fig(kilowatts(v)) + QStringLiteral(" kW"), f);
    number(b, col, 2 * line, line,
           p == kLoadParts ? QStringLiteral("100 %") : percent(s.share(p)) + QStringLiteral(" %"), f);
  }
  // Starts at column 1 because the right edge of column 0 is the edge of the page body; each rule
  // stands between two columns.
  for (std::size_t k = 1; k < c.size(); ++k)
    b.elements.push_back(report::Rule{QLineF(c[k].right(), 0, c[k].right(), kFloorLoadMm), 0.1});
  underline(b, kFloorLoadMm);
  return b;
}

// Each part of the finding's place has its own column, and an empty one leaves its cell blank.
report::Band SummaryPages::check(std::size_t i) const {
  const Finding& x = data_.findings[i];
  report::Band b{kCheckMm, {}};
  const QFont f = small(faces_);
  // The place in its parts, each repeated down the page (and so laid out once).
  cellText(b, kCheckCols[0], 0, kCheckMm, q(x.floorName), f);
  number(b, kCheckCols[1], 0, kCheckMm, q(x.unitText), f);
  cellText(b, kCheckCols[2], 0, kCheckMm, q(x.spaceText), f, Qt::AlignRight | Qt::AlignVCenter);
  cellText(b, kCheckCols[3], 0, kCheckMm, q(x.rowText), f, Qt::AlignRight | Qt::AlignVCenter);
  cellText(b, kCheckCols[4], 0, kCheckMm, q(x.message), f, Qt::AlignRight | Qt::AlignVCenter);
  underline(b, kCheckMm);
  return b;
}

// Finds the position of the booklet band a finding refers to: the wall's row if it names a wall,
// otherwise the header of its space. A finding without a space has no band. The search goes
// through the entries from the start and returns the first match, so its cost grows with the
// booklet's length.
std::size_t bookletBandOf(const TReport2& booklet, const Finding& finding) {
  if (finding.space == kNoIndex) return kNoIndex;
  const Row row = finding.wall == kNoIndex ? Row::kSpaceHeader : Row::kWall;
  // The entries hold 32-bit indices. kNoIndex has been ruled out for the value chosen here, so the
  // cast does not turn it into an ordinary index.
  const auto index = static_cast<std::uint32_t>(finding.wall == kNoIndex ? finding.space : finding.wall);
  const std::vector<Entry>& entries = booklet.entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].row == row && entries[i].index == index) return i;
  // The wall or space has no row in this booklet, so callers must test for kNoIndex before using
  // the result as a position.
  return kNoIndex;
}

}  // namespace booklet
