// The bands of the building tree: unit header, space header, wall line, space
// footer with its emitter block, unit and floor footers, and the summary.
#include <algorithm>

#include "booklet/report/booklet_report.h"
#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"
#include "common/number_text.h"
#include "common/number_words.h"

namespace booklet {

namespace {

using namespace style;

QString general(double v) { return q(common::generalText(v).view()); }
QString floorName(double tabage) { return q(common::floorName(tabage)); }

// Draws an outline across the full band width, in mm from the band's top. With no fill given, only
// the 0.3 outline is asked for. The callers add it before their sentences, whose rows are chosen
// to fall inside it.
void frame(report::Band& b, double top, double height, std::optional<QColor> fill = std::nullopt) {
  b.elements.push_back(report::Box{QRectF(0, top, kWidth, height), fill, 0.3});
}

}  // namespace

// The entry's index is used directly on result_.units, so the entry has to be one that stands for
// a unit; its kind is not checked here.
report::Band TReport2::unitHeader(const Entry& e) const {
  const calc::UnitResult& u = result_.units[e.index];
  report::Band b{kUnitHeader, {}};
  b.elements.push_back(report::Box{QRectF(0, 1.5, kWidth, 7.5), QColor(225, 225, 225), 0.3});
  // A heading: its words, the floor name and the unit number take the title face.
  const QFont f = heading(faces_, 10, true);
  // The sentence is set from the right edge, 3 mm in, and takes the same top and height as the
  // grey box (1.5 to 9), so the two must be moved together.
  addSentence(b,
              {words(std::string_view("بار فضاها مربوط به طبقه"), f), words(floorName(u.Tabage), f),
               words(std::string_view("واحد "), f), figure(common::generalText(u.Shvahed).view(), f)},
              kWidth - 3, 1.5, 7.5);
  return b;
}

// The continued flag changes just the name cell; the temperature, height and column heads are
// repeated in full, so a continued table can be read without its first header.
report::Band TReport2::spaceHeader(const Entry& e, bool continued) const {
  const calc::SpaceResult& s = result_.spaces[e.index];
  report::Band b{kSpaceHeader, {}};
  const QFont f = text(faces_, 9);
  const QFont head = text(faces_, 7.5);
  // The space's own block at the right.
  const double half = kSpaceBlock.width / 2;
  b.elements.push_back(cell(kSpaceBlock, 0.5, 4.5, QStringLiteral("نام فضا"), head));
  if (continued) {
    // The name with "(ادامه)", smaller when the two would not fit the block.
    const QString name = q(s.Faza) + QStringLiteral(" (ادامه)");
    QFont small = f;
    const double width = report::textWidthMm(name, f), room = kSpaceBlock.width - 1;
    // Scales the size by room / width. From 9 points, a name 1.2 times too wide drops to 7.5. Past
    // 1.5 times the result would fall under 6, so it stays at 6 and the clip flag below has to
    // deal with the excess.
    if (width > room) small.setPointSizeF(std::max(6.0, f.pointSizeF() * room / width));
    report::Text t = cell(kSpaceBlock, 5, 5, name, small);
    t.clip = true;
    b.elements.push_back(std::move(t));
  } else {
    b.elements.push_back(cell(kSpaceBlock, 5, 5, q(s.Faza), f));
  }
  // Below the name the block splits into two halves, temperature on the right and height on the
  // left, each with its caption at 10.5 and its value at 13.5.
  b.elements.push_back(cell({kSpaceBlock.left + half, half}, 10.5, 3, QStringLiteral("دما ( F )"), head));
  b.elements.push_back(number({kSpaceBlock.left + half, half}, 13.5, 3.5, general(s.row->Ti_), f));
  b.elements.push_back(cell({kSpaceBlock.left, half}, 10.5, 3, QStringLiteral("ارتفاع ( ft )"), head));
  b.elements.push_back(number({kSpaceBlock.left, half}, 13.5, 3.5, general(s.row->Ertefa), f));
  b.elements.push_back(report::Box{QRectF(kSpaceBlock.left, 0, kSpaceBlock.width, kSpaceHeader), std::nullopt, 0.3});

  // The column heads of the wall table, up to three lines each.
  auto heads = [&](const Column& c, std::initializer_list<const char*> lines, double from = 0.5) {
    // Lines step down by their own height of 3.6. From 0.5, three lines start at 0.5, 4.1 and 7.7
    // and end at 11.3.
    double top = from;
    for (const char* line : lines) {
      b.elements.push_back(cell(c, top, 3.6, QString::fromUtf8(line), head));
      top += 3.6;
    }
  };
  // One head spans the name, state and side columns. It ends at 4.1, which is why those three
  // columns start their own heads at 5.
  b.elements.push_back(cell({kSide.left, kName.right() - kSide.left}, 0.5, 3.6, QStringLiteral("جدار"), head));
  heads(kName, {"نام"}, 5);
  heads(kState, {"حالت"}, 5);
  heads(kSide, {"جهت"}, 5);
  heads(kArea, {"مساحت", "( sq.ft )"});
  heads(kU, {"ضرايب هدايت", "( Btu/h.sqft.F )", "وتصحيح"});
  // A fourth line for this column, set at 11.4 because the three above it end at 11.3.
  b.elements.push_back(cell(kU, 11.4, 4, QStringLiteral("چگالي هوا"), head));
  heads(kDt, {"اختلاف دماي ", "طرفين جدار", "( F )"});
  heads(kFactor, {"ضريب ", " جهت"});
  heads(kLoss, {"تلفات حرارتي", "( Btu/h )"});
  // Stops at the left edge of the space block, whose own box already closes the rest of the band.
  b.elements.push_back(report::Rule{QLineF(0, kSpaceHeader - 0.2, kSpaceBlock.left, kSpaceHeader - 0.2), 0.3});
  return b;
}

// Most figures arrive as text prepared by the calculation and are printed unchanged; ZaribJ is the
// one formatted here.
report::Band TReport2::wallLine(const Entry& e) const {
  const calc::WallResult& w = result_.walls[e.index];
  report::Band b{kWallLine, {}};
  const QFont f = text(faces_, 9);
  const double h = kWallLine;
  b.elements.push_back(cell(kName, 0, h, q(w.row->Jedare), f));
  b.elements.push_back(cell(kState, 0, h, q(w.Nnjedar()), f));
  b.elements.push_back(cell(kSide, 0, h, q(w.Ngjedar()), f));
  b.elements.push_back(number(kArea, 0, h, q(w.areaText().view()), f));
  b.elements.push_back(number(kU, 0, h, q(w.uText().view()), f));
  b.elements.push_back(number(kDt, 0, h, q(w.dtText().view()), f));
  b.elements.push_back(number(kFactor, 0, h, general(w.ZaribJ), f));
  b.elements.push_back(number(kLoss, 0, h, q(w.lossText().view()), f));
  // Lies on the band's bottom edge, thinner than the header's rule, and leaves the space block's
  // column unruled.
  b.elements.push_back(report::Rule{QLineF(0, h, kSpaceBlock.left, h), 0.1});
  return b;
}

report::Band TReport2::unitFooter(const Entry& e) const {
  const calc::UnitResult& u = result_.units[e.index];
  report::Band b{kUnitFooter, {}};
  frame(b, 1, 13);
  const QFont f = text(faces_, 10);
  addSentence(b,
              {words(std::string_view("نتايج مجموع محاسبات بار فضاهاي واحد"), f),
               figure(common::generalText(u.Shvahed).view(), f), words(std::string_view("از طبقه "), f),
               words(floorName(u.Tabage), f), words(std::string_view("با توجه به ضريب اطمينان"), f),
               figure(u.sfText.view(), f), words(std::string_view(" (%)"), f)},
              kWidth - 3, 1.5, 6);
  // The second row starts at 7.5, where the first ends (1.5 + 6), and finishes at 13.5, inside the
  // frame that runs from 1 to 14.
  addSentence(b,
              {words(std::string_view("واحد و"), f), words(std::string_view("ضريب ارتفاع"), f),
               figure(u.zErtefaText.view(), f), words(std::string_view("(%) طبقه (Btu/h)"), f),
               figure(u.total.loadText.view(), f), words(std::string_view("محاسبه شده است"), f)},
              kWidth - 3, 7.5, 6);
  return b;
}

report::Band TReport2::floorFooter(const Entry& e) const {
  const calc::FloorResult& fl = result_.floors[e.index];
  report::Band b{kFloorFooter, {}};
  frame(b, 1, 8, QColor(240, 240, 240));
  const QFont f = text(faces_, 10);
  // The floor result carries its name ready for print, so floorName is not called as it is in the
  // unit bands.
  addSentence(b,
              {words(std::string_view("نتايج مجموع محاسبات بار واحدهاي طبقه"), f), words(fl.name, f),
               words(std::string_view("(Btu/h) با احتساب ضرايب"), f), figure(fl.total.loadText.view(), f),
               words(std::string_view("محاسبه شده است"), f)},
              kWidth - 3, 2, 6);
  return b;
}

// Takes no entry: the figures come from the building total and the title data.
report::Band TReport2::summary() const {
  report::Band b{kSummary, {}};
  frame(b, 3, 9, QColor(225, 225, 225));
  const QFont f = text(faces_, 10);
  addSentence(b,
              {words(std::string_view("نتايج مجموع محاسبات بار طبقات ساختمان"), f), words(title_.projectName, f),
               words(std::string_view("(Btu/h) با احتساب كل ضرايب"), f), figure(result_.total.loadText.view(), f),
               words(std::string_view("محاسبه شده است"), f)},
              kWidth - 3, 4.5, 6);
  // Company and engineer stay right of the signature column.
  addCaptioned(b, ": شركت", q(title_.company), f, kWidth - 3, 16, 6, 62);
  addCaptioned(b, ": مهندس محاسب", q(title_.engineer), f, kWidth - 3, 23, 6, 62);
  // Signature and date share the rows at 16 and 23 with company and engineer. Their right edge at
  // 60 stays 2 mm short of the limit of 62 given to those two.
  addSentence(b, {words(std::string_view("امضا:"), f)}, 60, 16, 6);
  addSentence(b, {figure(title_.date, f)}, 60, 23, 6);
  return b;
}

}  // namespace booklet
