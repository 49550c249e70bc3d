// The space footer: infiltration row, appliance note and heat loss, the space
// load sentence, and the emitter block (radiator or unit heater).
#include "booklet/booklet_texts.h"
#include "booklet/report/booklet_report.h"
#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"
#include "common/number_text.h"

namespace booklet {

namespace {

using namespace style;

QString general(double v) { return q(common::generalText(v).view()); }

bool hasRightToLeft(const QString& s) {
  for (QChar c : s)
    if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL) return true;
  return false;
}

// One captioned value of the emitter block: the caption right of the value.
void captioned(report::Band& b, const Faces& faces, double captionLeft, double captionWidth, double valueLeft,
               double valueWidth, double top, const char* caption, const QString& value, bool valueIsNumber) {
  const QFont f = text(faces, 8.5);
  b.elements.push_back(
      cell({captionLeft, captionWidth}, top, 5, QString::fromUtf8(caption), f, Qt::AlignRight | Qt::AlignVCenter));
  if (value.isEmpty()) return;
  b.elements.push_back(valueIsNumber
                           ? number({valueLeft, valueWidth}, top, 5, value, f, Qt::AlignRight | Qt::AlignVCenter)
                           : cell({valueLeft, valueWidth}, top, 5, value, f, Qt::AlignRight | Qt::AlignVCenter));
}

// Why the emitter block holds no emitter, in one line; empty when it holds one.
QString gapText(const calc::EmitterResult& em) {
  const QString lead = em.type == calc::EmitterType::kRadiator ? QStringLiteral("رادياتور انتخاب نشد: ")
                                                               : QStringLiteral("يونيت هيتر انتخاب نشد: ");
  switch (em.gap) {
    case calc::EmitterGap::kNone:
      return {};
    case calc::EmitterGap::kNotAsked:
      return lead + QStringLiteral("محاسبه پره براي اين فضا خواسته نشده است");
    case calc::EmitterGap::kNoSectionOutput:
      return lead + QStringLiteral("ظرفيت حرارتي هر پره صفر است");
    case calc::EmitterGap::kNoCorrection:
      return lead + QStringLiteral("ضريب تصحيح صفر است (دماي آب گرم خارج از جدول)");
    case calc::EmitterGap::kNoLoad:
      return lead + QStringLiteral("تلفات حرارتي فضا به يك پره نمي‌رسد");
    case calc::EmitterGap::kNoUnits:
      return lead + QStringLiteral("تعداد يونيت صفر است");
    case calc::EmitterGap::kAboveCatalogue:
      return lead + QStringLiteral("ظرفيت لازم هر يونيت (") +
             (em.unitHeater ? q(common::generalText(em.unitHeater->required).view()) : QString()) +
             QStringLiteral(" Btu/h) از همه رديف‌هاي جدول بيشتر است");
  }
  return {};
}

}  // namespace

report::Band TReport2::spaceFooter(const Entry& e) const {
  const calc::SpaceResult& s = result_.spaces[e.index];
  report::Band b{kSpaceFooter, {}};
  const QFont f = text(faces_, 9);
  const double h = kWallLine;

  // Infiltration, aligned with the wall table.
  const Column names{kSide.left, kName.right() - kSide.left};
  // The air changes in parentheses after the words: set as one left-to-right
  // "(1)", since the booklet's ") " and "(" parts, laid out right to left, would
  // close the parentheses around the words instead.
  addSentence(b,
              {words(std::string_view("هواي نفوذي"), f),
               figure("(" + std::string(common::generalText(s.row->Air_).view()) + ")", f)},
              names.right() - 2, 0, h);
  b.elements.push_back(number(kArea, 0, h, general(s.row->V_), f));
  b.elements.push_back(number(kU, 0, h, q(s.airFactorText.view()), f));
  b.elements.push_back(number(kDt, 0, h, q(s.dtText.view()), f));
  b.elements.push_back(number(kLoss, 0, h, q(s.QiText.view()), f));
  b.elements.push_back(report::Rule{QLineF(0, h, kSpaceBlock.left, h), 0.3});

  // Appliance note and heat loss.
  const QFont g = text(faces_, 9.5);
  if (s.appliance)
    addSentence(b, {words(kApplianceCaption, g), figure(s.applianceText.view(), g), words(kApplianceSuffix, g)},
                kWidth - 1, h + 0.5, 6);
  addSentence(b, {words(std::string_view(":(Btu/h)تلفات حرارتي فضا"), g), figure(s.QhText.view(), g)}, 70, h + 0.5, 6);

  // The load sentence.
  const QFont l = text(faces_, 10);
  addSentence(b,
              {words(kSpaceLoadLead, l), words(s.Faza, l), words(spaceLoadMiddle(s.appliance), l),
               figure(s.QsText.view(), l), words(kSpaceLoadEnd, l)},
              kWidth - 1, h + 7, 6.5);

  // The emitter block: title, picture at the left, two columns of captioned values.
  const double top = h + 15;
  b.elements.push_back(report::Box{QRectF(0, top, kWidth, 39), std::nullopt, 0.3});
  const calc::EmitterResult& em = s.emitter;
  const bool radiator = em.type == calc::EmitterType::kRadiator;
  b.elements.push_back(cell({140, 48}, top + 1, 6, radiator ? QStringLiteral("رادياتور") : QStringLiteral("يونيت هيتر"),
                            text(faces_, 11), Qt::AlignRight | Qt::AlignVCenter));
  b.elements.push_back(
      report::Picture{QRectF(3, top + 3, 44, 33), radiator ? pictures_.radiator : pictures_.unitHeater});
  // No emitter: say why, on the title's line between the picture and the title.
  if (const QString why = gapText(em); !why.isEmpty()) {
    report::Text t = cell({50, 115}, top + 1, 6, why, text(faces_, 9), Qt::AlignRight | Qt::AlignVCenter);
    t.clip = true;
    b.elements.push_back(std::move(t));
  }

  const double r1 = top + 8;
  constexpr double rc = 152, rcw = 36, rv = 118, rvw = 33;  // right column: caption, value
  constexpr double mc = 82, mcw = 34, mv = 50, mvw = 31;    // middle column
  // Values the calculation leaves unset stay empty: never another space's.
  if (radiator) {
    const auto& r = em.radiator;
    // A listed model ("600*150") reads left to right; a typed one may be Persian.
    captioned(b, faces_, rc, rcw, rv, rvw, r1, ":مدل رادياتور", r ? q(r->model) : QString(),
              r && !hasRightToLeft(q(r->model)));
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 6, ":تعداد پره ها", r ? q(r->sectionsText.view()) : QString(), true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 12, ":(sq.m)سطح حرارتي", r ? q(r->surfaceText.view()) : QString(),
              true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 18, ":(mm)طول رادياتور", r ? q(r->lengthText.view()) : QString(), true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 24, ":(Lit)حجم آب", r ? q(r->waterText.view()) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1, ":(Kg)وزن رادياتور", r ? q(r->weightText.view()) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1 + 6, ":ضريب تصحيح", r ? q(r->factorText.view()) : QString(), true);
  } else {
    const auto& u = em.unitHeater;
    const calc::UnitHeaterModel* m = u ? u->choice.model : nullptr;
    captioned(b, faces_, rc, rcw, rv, rvw, r1, ":مدل يونيت هيتر", m ? q(m->model) : QString(), true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 6, ":تعداد يونيت", u ? q(u->unitsText.view()) : QString(), true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 12, ":(Btu/h)ظرفيت حرارتي", u ? q(u->capacityText.view()) : QString(),
              true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 18, ":(gpm)دبي آبگرم", m ? q(m->waterFlow) : QString(), true);
    captioned(b, faces_, rc, rcw, rv, rvw, r1 + 24, ":(rpm)دور فن", u ? q(u->choice.fan) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1, ":(hp)قدرت موتور", m ? q(m->motor) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1 + 6, ":ضريب تصحيح", u ? q(u->factorText.view()) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1 + 12, ":(CFM)جريان هوا", m ? q(m->airFlow) : QString(), true);
    captioned(b, faces_, mc, mcw, mv, mvw, r1 + 18, "(F)دماي هواي خروجي:", m ? q(m->outletAir) : QString(), true);
  }
  return b;
}

}  // namespace booklet
