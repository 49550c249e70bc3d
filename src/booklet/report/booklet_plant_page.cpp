/*
 * Builds the plant's pages once, in the constructor, and afterwards only hands them out. A running
 * height y goes down the first band: the title bar, the head texts from plantPageTexts, one line
 * per figure under its section's heading, then the pipe table. Pipe rows that would pass the end
 * of the body become bands of their own behind it. Of the drawing helpers only heading moves y on;
 * after the others the caller adds the height they took.
 */
#include "booklet/report/booklet_plant_page.h"

#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"
#include "common/number_text.h"
#include "plant/plant_texts.h"

namespace booklet {

namespace {

using namespace style;

constexpr double kLine = 4.4;      // a figure's line
constexpr double kHeading = 7.5;   // a section's heading
constexpr double kPipeLine = 4.6;  // a pipe row

// The figure lines, right to left: label, value and unit, SI value and unit.
constexpr Column kLabel{96, 94};
// Each column is a left edge and a width: this one runs from 66 to 94, which leaves 2 mm free
// before the label at 96.
constexpr Column kValue{66, 28};
constexpr Column kUnit{52, 14};
constexpr Column kSi{22, 28};
constexpr Column kSiUnit{6, 16};

// The pipe table, right to left.
constexpr Column kPipeName{150, 40};
constexpr Column kPipeLoad{124, 26};
constexpr Column kPipeGpm{106, 18};
constexpr Column kPipeM3h{88, 18};
constexpr Column kPipeSize{70, 18};
constexpr Column kPipeDn{54, 16};
constexpr Column kPipeVelocity{28, 26};
constexpr Column kPipeFriction{0, 28};

// The bar starts 1 mm below y and is 7.5 - 1.5 = 6 mm high, so 0.5 mm stays free under it once y
// has moved on.
void heading(const style::Faces& faces, report::Band& b, double& y, const QString& text) {
  b.elements.push_back(report::Box{QRectF(0, y + 1, kWidth, kHeading - 1.5), QColor(225, 225, 225), 0.3});
  b.elements.push_back(
      cell({0, kWidth - 3}, y + 1, kHeading - 1.5, text, style::text(faces, 10), Qt::AlignRight | Qt::AlignVCenter));
  y += kHeading;
}

void figureLine(report::Band& b, double y, const plant::PlantLine& l, const QFont& f) {
  b.elements.push_back(cell(kLabel, y, kLine, q(l.persian), f, Qt::AlignRight | Qt::AlignVCenter));
  b.elements.push_back(number(kValue, y, kLine, q(l.value), f, Qt::AlignRight | Qt::AlignVCenter));
  b.elements.push_back(number(kUnit, y, kLine, q(l.unit), f, Qt::AlignLeft | Qt::AlignVCenter));
  b.elements.push_back(number(kSi, y, kLine, q(l.si), f, Qt::AlignRight | Qt::AlignVCenter));
  b.elements.push_back(number(kSiUnit, y, kLine, q(l.siUnit), f, Qt::AlignLeft | Qt::AlignVCenter));
}

void pipeHeads(report::Band& b, double y, const QFont& f) {
  b.elements.push_back(report::Box{QRectF(0, y, kWidth, 2 * kPipeLine), QColor(240, 240, 240), 0.2});
  auto head = [&](const Column& c, const char* top, const char* unit) {
    b.elements.push_back(cell(c, y, kPipeLine, QString::fromUtf8(top), f));
    b.elements.push_back(number(c, y + kPipeLine, kPipeLine, QString::fromUtf8(unit), f));
  };
  head(kPipeName, "لوله", "");
  head(kPipeLoad, "بار", "Btu/h");
  head(kPipeGpm, "دبي", "gpm");
  head(kPipeM3h, "دبي", "m³/h");
  head(kPipeSize, "قطر", "in");
  head(kPipeDn, "قطر", "DN");
  head(kPipeVelocity, "سرعت", "ft/s");
  head(kPipeFriction, "افت فشار", "ft/100 ft");
}

void pipeLine(report::Band& b, double y, const plant::PipeRow& p, const QFont& f) {
  b.elements.push_back(cell(kPipeName, y, kPipeLine, q(p.persian), f, Qt::AlignRight | Qt::AlignVCenter));
  // The first pair spells out the type that the braces after it convert to; its string is a
  // reference, so the texts of p are not copied.
  for (const auto& [c, text] : {std::pair<Column, const std::string&>{kPipeLoad, p.load},
                                {kPipeGpm, p.gpm},
                                {kPipeM3h, p.m3h},
                                {kPipeSize, p.size},
                                {kPipeDn, p.dn},
                                {kPipeVelocity, p.velocity},
                                {kPipeFriction, p.friction}})
    b.elements.push_back(number(c, y, kPipeLine, q(text), f));
  // The rule lies on the row's lower edge, so a row drawn at y = 0 just fills a band of height
  // kPipeLine.
  b.elements.push_back(report::Rule{QLineF(0, y + kPipeLine, kWidth, y + kPipeLine), 0.1});
}

}  // namespace

PlantPageTexts plantPageTexts(const std::string& projectName, const plant::PlantSource& source) {
  PlantPageTexts texts{q(projectName), q(plant::pipeKindPersian(source.inputs.Lole)), {}};
  // Without a pool the text stays empty, and the constructor prints a fixed word in its place.
  if (source.pool)
    texts.pool = q(common::generalText(source.pool->record).view()) + QStringLiteral(" ") + q(source.pool->name);
  return texts;
}

PlantPages::PlantPages(const report::PageSetup& setup, const plant::PlantResult& plant, const PlantPageTexts& texts,
                       const style::Faces& faces)
    : bodyHeight_(setup.bodyHeightMm()) {
  const QFont f = style::text(faces, 8.5, false);
  report::Band page{bodyHeight_, {}};
  double y = 0;
  page.elements.push_back(report::Box{QRectF(0, 0, kWidth, 11), QColor(210, 215, 225), 0.4});
  page.elements.push_back(cell({0, kWidth}, 0.5, 10, QStringLiteral("محاسبات موتورخانه"), style::heading(faces, 15)));
  y = 12;
  addSentence(
      page,
      {words(std::string_view("پروژه:"), style::text(faces, 10)), words(texts.projectName, style::text(faces, 10))},
      kWidth - 3, y, 6);
  addSentence(page,
              {words(std::string_view("استخر:"), style::text(faces, 10)),
               words(texts.pool.isEmpty() ? QStringLiteral("ندارد") : texts.pool, style::text(faces, 10))},
              kWidth / 2, y, 6);
  y += 7;
  addSentence(page,
              {words(std::string_view("لوله‌ها:"), style::text(faces, 10)),
               words(texts.pipeKind, style::text(faces, 10))},
              kWidth - 3, y, 6);
  y += 7;

  // The initial section may equal that of the first line, so the flag forces a heading which the
  // comparison alone would miss.
  bool first = true;
  plant::Section section{};
  for (const plant::PlantLine& l : plant::plantLines(plant)) {
    // A heading is written at each change of section, so plantLines must keep a section's lines
    // together; a section that came back later would be headed twice.
    if (first || l.section != section) heading(faces, page, y, q(plant::sectionPersian(l.section)));
    first = false;
    section = l.section;
    figureLine(page, y, l, f);
    y += kLine;
  }
  heading(faces, page, y, q(plant::sectionPersian(plant::Section::kPipes)));
  pipeHeads(page, y, f);
  y += 2 * kPipeLine;
  const std::vector<plant::PipeRow> rows = plant::pipeRows(plant);
  std::size_t r = 0;
  // A row goes on this page only when its whole height fits. In a 269 mm body a row at y = 264
  // ends at 268.6 and fits; the next would end at 273.2 and does not. r lives outside the loop
  // because the rest starts from it.
  for (; r < rows.size() && y + kPipeLine <= bodyHeight_; ++r, y += kPipeLine) pipeLine(page, y, rows[r], f);
  bands_.push_back(std::move(page));
  // Each leftover row is drawn from the top of its own band, so pages can break between them.
  for (; r < rows.size(); ++r) {
    report::Band row{kPipeLine, {}};
    pipeLine(row, 0, rows[r], f);
    bands_.push_back(std::move(row));
  }
}

report::BandSpec PlantPages::spec(std::size_t index) const {
  // The full body height is claimed however little is drawn, which keeps other bands off this
  // page. The band exists even when there are no pipe rows.
  if (index == 0) return {report::BandKind::kSummary, 0, bodyHeight_, false, false};
  return {report::BandKind::kDetail, 0, bands_[index].heightMm, false, false};
}

std::vector<report::OutlineEntry> PlantPages::outline(std::size_t index) const {
  if (index == 0) return {{0, QStringLiteral("محاسبات موتورخانه")}};
  return {};
}

}  // namespace booklet
