/*
 * Flattens the result tree into a list of small entries and answers the report's questions by
 * index into that list. The constructor fixes the print order; spec gives a row's kind, height and
 * page-break rules from its entry alone, and band builds the elements only when asked. The index
 * inside an entry means a floor, unit, space or wall depending on its row, so each use must look
 * at the row first. The outline also relies on the order, since it finds a floor's start by
 * comparing neighbouring entries.
 */
#include "booklet/report/booklet_report.h"

#include <QStringList>

#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"
#include "common/number_text.h"

namespace booklet {

TReport2::TReport2(const calc::ProjectResult& result, BookletTitle title, Pictures pictures, style::Faces faces)
    : result_(result), title_(std::move(title)), pictures_(std::move(pictures)), faces_(std::move(faces)) {
  auto u32 = [](std::size_t v) { return static_cast<std::uint32_t>(v); };
  // Room for every row without growing: a unit uses two of its three places. Three floors of two
  // units without spaces reserve 2 + 18 + 3 = 23 places for 17 rows.
  entries_.reserve(2 + result.units.size() * 3 + result.spaces.size() * 2 + result.walls.size() + result.floors.size());
  entries_.push_back({Row::kTitle, 0, 0});
  for (std::size_t f = 0; f < result.floors.size(); ++f) {
    const calc::FloorResult& floor = result.floors[f];
    // Units, spaces and walls lie in flat lists, and each parent holds the first index and the
    // count of its own. An empty range adds no rows, but the parent's footer still follows.
    for (std::size_t u = floor.firstUnit; u < floor.firstUnit + floor.unitCount; ++u) {
      entries_.push_back({Row::kUnitHeader, u32(u), u32(f)});
      const calc::UnitResult& unit = result.units[u];
      for (std::size_t s = unit.firstSpace; s < unit.firstSpace + unit.spaceCount; ++s) {
        entries_.push_back({Row::kSpaceHeader, u32(s), u32(f)});
        const calc::SpaceResult& space = result.spaces[s];
        for (std::size_t w = space.firstWall; w < space.firstWall + space.wallCount; ++w)
          entries_.push_back({Row::kWall, u32(w), u32(f)});
        entries_.push_back({Row::kSpaceFooter, u32(s), u32(f)});
      }
      entries_.push_back({Row::kUnitFooter, u32(u), u32(f)});
    }
    entries_.push_back({Row::kFloorFooter, u32(f), u32(f)});
  }
  entries_.push_back({Row::kSummary, 0, 0});
}

report::PageSetup TReport2::pageSetup() {
  report::PageSetup setup;  // A4 portrait, 10 mm margins
  // The footer's height comes off the page body. The booklet, summary and plant pages must all be
  // laid out with this same setup, because the plant page sizes its first band to fill one body
  // exactly.
  setup.footerHeightMm = style::kPageFooter;
  return setup;
}

report::BandSpec TReport2::spec(std::size_t index) const {
  using report::BandKind;
  const Entry& e = entries_[index];
  switch (e.row) {
    case Row::kTitle:
      return {BandKind::kTitle, 0, style::kTitle, false, false};
    // A header stays with the first row under it; a footer with the row before it.
    case Row::kUnitHeader:
      return {BandKind::kGroupHeader, 1, style::kUnitHeader, true, false};
    case Row::kSpaceHeader: {
      // The heading with two of its rows at least, and again over its rows on a new page.
      report::BandSpec s{BandKind::kGroupHeader, 2, style::kSpaceHeader, true, false};
      // With a 17 mm heading and 5.5 mm wall lines, 17 + 2 * 5.5 = 28 mm must be free, or the
      // heading moves to the next page.
      s.keepWithNextCount = 2;
      s.repeatOnNewPage = true;
      return s;
    }
    case Row::kWall:
      return {BandKind::kDetail, 3, style::kWallLine, false, false};
    case Row::kSpaceFooter:
      return {BandKind::kGroupFooter, 2, style::kSpaceFooter, false, true};
    case Row::kUnitFooter:
      return {BandKind::kGroupFooter, 1, style::kUnitFooter, false, true};
    case Row::kFloorFooter:
      return {BandKind::kGroupFooter, 0, style::kFloorFooter, false, true};
    case Row::kSummary:
      return {BandKind::kSummary, 0, style::kSummary, false, false};
  }
  // Reached only by a value outside Row. The switch has no default, so a compiler can warn when a
  // new row is not handled.
  return {};
}

report::Band TReport2::band(std::size_t index) const {
  const Entry& e = entries_[index];
  switch (e.row) {
    case Row::kTitle:
      return titleBand();
    case Row::kUnitHeader:
      return unitHeader(e);
    case Row::kSpaceHeader:
      return spaceHeader(e);
    case Row::kWall:
      return wallLine(e);
    case Row::kSpaceFooter:
      return spaceFooter(e);
    case Row::kUnitFooter:
      return unitFooter(e);
    case Row::kFloorFooter:
      return floorFooter(e);
    case Row::kSummary:
      return summary();
  }
  return {};
}

// The page comes in counted from 0 and is printed from 1, while the count is printed as it is:
// pageFooter(1, 7) shows 2 and 7.
report::Band TReport2::pageFooter(int page, int pageCount) const {
  report::Band b{style::kPageFooter, {}};
  const QFont f = style::text(faces_, 10);
  auto parts = report::flowRightToLeft({{QStringLiteral("صفحه"), f, Qt::RightToLeft},
                                        {QString::number(page + 1), f, Qt::LeftToRight},
                                        {QStringLiteral("از"), f, Qt::RightToLeft},
                                        {QString::number(pageCount), f, Qt::LeftToRight}},
                                       style::kWidth / 2 + 8, 1, 6, 1.5);
  for (auto& t : parts) b.elements.push_back(std::move(t));
  return b;
}

report::Band TReport2::continuedBand(std::size_t index) const {
  const Entry& e = entries_[index];
  // Only a space's heading has a continued form; for any other row this is the plain band.
  return e.row == Row::kSpaceHeader ? spaceHeader(e, true) : band(index);
}

std::vector<report::OutlineEntry> TReport2::outline(std::size_t index) const {
  const Entry& e = entries_[index];
  std::vector<report::OutlineEntry> out;
  // A floor starts at its first unit's header, or at its footer when it has no unit.
  const Entry& before = entries_[index > 0 ? index - 1 : 0];
  // The title's entry carries floor 0 like the first floor's rows, so comparing floors alone would
  // miss the first floor; hence the test for the title. A second unit follows a footer of its own
  // floor and starts nothing, while the footer of a floor without units follows another floor's
  // row, or the title, and does.
  const bool floorStarts = index > 0 && (before.row == Row::kTitle || before.floor != e.floor);
  switch (e.row) {
    case Row::kTitle:
      out.push_back({0, QStringLiteral("مشخصات و اطلاعات كلي پروژه")});
      break;
    case Row::kUnitHeader:
    case Row::kFloorFooter: {
      if (floorStarts) out.push_back({0, QStringLiteral("طبقه ") + q(result_.floors[e.floor].name)});
      if (e.row == Row::kUnitHeader)
        out.push_back({1, QStringLiteral("واحد ") + q(common::generalText(result_.units[e.index].Shvahed).view())});
      break;
    }
    case Row::kSpaceHeader:
      out.push_back({2, q(result_.spaces[e.index].Faza)});
      break;
    case Row::kSummary:
      out.push_back({0, QStringLiteral("نتايج مجموع محاسبات بار طبقات ساختمان")});
      break;
    default:
      break;
  }
  return out;
}

report::DocumentInfo TReport2::info() const {
  report::DocumentInfo i;
  i.title = QStringLiteral("دفترچه محاسبات بار ساختمان");
  i.author = q(title_.engineer);
  QStringList subject;
  // Empty parts are left out before joining, so a project without a city gets no dangling comma.
  for (const std::string& part : {title_.projectName, title_.city})
    if (!part.empty()) subject << q(part);
  i.subject = subject.join(QStringLiteral("، "));
  return i;
}

}  // namespace booklet
