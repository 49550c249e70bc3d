// The title band: heading, logo, company, engineer, number and date, the
// project sentence, the eight material lines and the rotation line.
#include <algorithm>

#include "booklet/booklet_texts.h"
#include "booklet/report/booklet_report.h"
#include "booklet/report/booklet_style.h"
#include "booklet/report/booklet_text.h"

namespace booklet {

namespace {

// The fixed line under the logo.
constexpr std::string_view kWebAddress = "www.garma.example";

report::Text centred(double top, double height, const QString& text, const QFont& font) {
  report::Text t;
  t.rect = QRectF(0, top, style::kWidth, height);
  t.text = text;
  t.font = font;
  t.align = Qt::AlignHCenter | Qt::AlignVCenter;
  return t;
}

report::Text at(QRectF rect, const QString& text, const QFont& font, Qt::LayoutDirection direction = Qt::RightToLeft,
                Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
  report::Text t;
  t.rect = rect;
  t.text = text;
  t.font = font;
  t.direction = direction;
  t.align = align;
  return t;
}

// A name typed by the user (as long as the command line lets it be) kept inside
// its box: set smaller, down to 60 % of its size, then cut at the box's sides.
report::Text boxed(QRectF rect, const QString& text, QFont font,
                   Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
  const double width = report::textWidthMm(text, font), room = rect.width() - 0.5;
  if (width > room) font.setPointSizeF(font.pointSizeF() * std::max(0.6, room / width));
  report::Text t = at(rect, text, font, Qt::RightToLeft, align);
  t.clip = true;
  return t;
}

}  // namespace

report::Band TReport2::titleBand() const {
  report::Band b{style::kTitle, {}};
  auto add = [&](auto&& e) { b.elements.emplace_back(std::forward<decltype(e)>(e)); };
  const QFont f = style::text(faces_, 10);
  const QFont small = style::text(faces_, 9);
  const BookletTitle& t = title_;

  // The headings take the title face; every other text the print face.
  add(centred(0, 7, QStringLiteral("بسمه تعالي"), style::heading(faces_, 11, true)));
  add(centred(9, 12, QStringLiteral("محاسبات تأسيسات مكانيكي ساختمان"), style::heading(faces_, 20)));
  add(centred(22, 10, QStringLiteral("بار گرمايش"), style::heading(faces_, 16)));
  add(report::Picture{QRectF(0, 0, 42, 30), pictures_.logo});
  add(at(QRectF(0, 31, 42, 5), q(kWebAddress), style::text(faces_, 8, false), Qt::LeftToRight,
         Qt::AlignHCenter | Qt::AlignVCenter));

  // Company, engineer, number over date, at the right.
  const double capL = 160, capW = 30, valL = 95, valW = 64;
  add(at(QRectF(capL, 40, capW, 7), QStringLiteral(": شركت"), f));
  add(boxed(QRectF(valL, 40, valW, 7), q(t.company), f));
  add(at(QRectF(capL, 48, capW, 7), QStringLiteral(": مهندس محاسب"), f));
  add(boxed(QRectF(valL, 48, valW, 7), q(t.engineer), f));
  add(at(QRectF(capL, 56, capW, 7), QStringLiteral(": شماره وتاريخ"), f));
  add(at(QRectF(130, 56, 29, 6), q(t.projectNumber), f, Qt::LeftToRight, Qt::AlignHCenter | Qt::AlignVCenter));
  add(report::Rule{QLineF(134, 62.5, 155, 62.5), 0.3});
  add(at(QRectF(125, 63, 39, 6), q(t.date), f, Qt::LeftToRight, Qt::AlignHCenter | Qt::AlignVCenter));

  // The heading of the general data, with the company again at the left.
  add(report::Rule{QLineF(0, 72, style::kWidth, 72), 0.4});
  add(at(QRectF(70, 74, 120, 9), QStringLiteral("مشخصات و اطلاعات كلي پروژه ونتايج محاسبات"),
         style::heading(faces_, 13)));
  add(boxed(QRectF(0, 74, 68, 9), q(t.company), f, Qt::AlignLeft | Qt::AlignVCenter));

  // The sentence, on two lines.
  addSentence(
      b,
      {words(std::string_view("ساختمان"), f), words(t.projectName, f), words(std::string_view("واقع در شهر"), f),
       words(t.city, f), words(std::string_view("به ارتفاع (ft)"), f), figure(t.altitude, f),
       words(std::string_view("از سطح دريا در"), f), words(t.floorCountWords, f),
       words(std::string_view("طبقه با "), f)},
      style::kWidth, 87, 7);
  addSentence(b,
              {words(std::string_view(":(F) دماي خشك طرح خارج"), f), figure(t.designTemperature, f),
               words(std::string_view(" و رطوبت نسبي(%):"), f), figure(t.humidity, f),
               words(std::string_view("بصورت ذيل تعريف شده است."), f)},
              style::kWidth, 95, 7);

  // The materials.
  add(at(QRectF(0, 106, style::kWidth, 8), q(kMaterialsHeading), style::text(faces_, 12, false)));
  double top = 116;
  for (int line = 0; line < 8; ++line) {
    add(at(QRectF(162, top, 28, 12), QString::fromUtf8(kTitleLineCaptions[line]), f, Qt::RightToLeft,
           Qt::AlignRight | Qt::AlignTop));
    report::Text value = at(QRectF(0, top, 160, 12), q(t.lines[static_cast<std::size_t>(line)]), small, Qt::RightToLeft,
                            Qt::AlignRight | Qt::AlignTop);
    value.wrap = true;
    add(std::move(value));
    top += 12.5;
  }

  add(at(QRectF(60, top + 4, 130, 7), q(t.rotationLine), f));
  return b;
}

}  // namespace booklet
