// Page 1 of the pool report: heading, company and engineer, the project box, the input
// tables, the result grid and the engineer's line.
#include "pool/report/pool_report.h"

#include <QChar>
#include <QStringList>
#include <utility>

namespace pool {

namespace {

constexpr double kWidth = 190;  // the page body, mm
constexpr double kFooter = 8;   // the page footer, at the foot of the body
constexpr double kHeight = 277 - kFooter;

QString q(const std::string& s) { return QString::fromStdString(s); }

QFont captionFont(double size = 10) {
  QFont f(QStringLiteral("Traffic"));
  f.setPointSizeF(size);
  f.setBold(true);
  return f;
}
QFont valueFont(double size = 10) {
  QFont f(QStringLiteral("B Traffic"));
  f.setPointSizeF(size);
  return f;
}
QFont titleFont(double size) {
  QFont f(QStringLiteral("Titr"));
  f.setPointSizeF(size);
  f.setBold(true);
  return f;
}

// A text of the page. Captions drawn with their unit first are set left to right (see
// the header); words alone and names right to left; numbers left to right.
report::Text text(QRectF rect, const QString& s, const QFont& font, Qt::Alignment align,
                  Qt::LayoutDirection direction) {
  report::Text t;
  t.rect = rect;
  t.text = s;
  t.font = font;
  t.align = align | Qt::AlignVCenter;
  t.direction = direction;
  return t;
}

bool startsWithLatinOrSign(const QString& s) {
  return !s.isEmpty() &&
         (s.at(0) == QLatin1Char(':') || s.at(0) == QLatin1Char('(') || s.at(0).script() == QChar::Script_Latin);
}

report::Text caption(QRectF rect, const std::string& s, Qt::Alignment align = Qt::AlignRight) {
  const QString shown = q(s);
  return text(rect, shown, captionFont(), align, startsWithLatinOrSign(shown) ? Qt::LeftToRight : Qt::RightToLeft);
}

// A value: a number left to right, a name right to left.
report::Text value(QRectF rect, const std::string& s, Qt::Alignment align = Qt::AlignHCenter) {
  const QString shown = q(s);
  bool persian = false;
  for (QChar c : shown) persian = persian || c.script() == QChar::Script_Arabic;
  return text(rect, shown, valueFont(), align, persian ? Qt::RightToLeft : Qt::LeftToRight);
}

// A grey bar across the page with an underlined heading at its right.
void greyBar(report::Band& b, double top, const char* heading) {
  b.elements.push_back(report::Box{QRectF(0, top, kWidth, 8), QColor(0xd8, 0xd8, 0xd8), 0.25});
  QFont f = titleFont(12);
  f.setUnderline(true);
  b.elements.push_back(
      text(QRectF(100, top, kWidth - 102, 8), QString::fromUtf8(heading), f, Qt::AlignRight, Qt::LeftToRight));
}

// The result grid, each row right to left. In the last row each pipe diameter stands
// at the right of its own count: inlets, then outlets.
using Row = std::vector<ReportLabel>;
const std::vector<Row>& resultRows() {
  using L = ReportLabel;
  static const std::vector<Row> rows = {
      {L::QRLabel3, L::QRLabel5, L::QRLabel9},
      {L::QRLabel13, L::QRLabel15, L::QRLabel17},
      {L::QRLabel19, L::QRLabel21, L::QRLabel23, L::QRLabel25, L::QRLabel27},
      {L::QRLabel11, L::QRLabel7, L::QRLabel29},
      {L::QRLabel33, L::QRLabel34, L::QRLabel30, L::QRLabel65},
  };
  return rows;
}

}  // namespace

TPoolReport::TPoolReport(const PoolRecord& record, const PoolResult& result, QImage logo)
    : note_(surfaceNote(result)), logo_(std::move(logo)) {
  auto place = [this](ReportText t) {
    const auto at = static_cast<std::size_t>(t.label);
    texts_[at] = std::move(t);
  };
  for (ReportText& t : inputTexts(record)) place(std::move(t));
  for (ReportText& t : resultTexts(result)) place(std::move(t));
  place(footerText(record));
  info_.title = QStringLiteral("محاسبات استخر");
  info_.author = q(record.EngN);
  QStringList subject;
  for (const std::string& part : {record.NAME, record.Shahr})
    if (!part.empty()) subject << q(part);
  info_.subject = subject.join(QStringLiteral("، "));
}

report::PageSetup TPoolReport::pageSetup() {
  report::PageSetup setup;
  setup.footerHeightMm = kFooter;
  return setup;
}

report::Band TPoolReport::pageFooter(int page, int pageCount) const {
  report::Band b{kFooter, {}};
  const QFont f = captionFont(10);
  for (report::Text& t : report::flowRightToLeft({{QStringLiteral("صفحه"), f, Qt::RightToLeft},
                                                  {QString::number(page + 1), f, Qt::LeftToRight},
                                                  {QStringLiteral("از"), f, Qt::RightToLeft},
                                                  {QString::number(pageCount), f, Qt::LeftToRight}},
                                                 kWidth / 2 + 8, 1, 6, 1.5))
    b.elements.push_back(std::move(t));
  return b;
}

std::vector<report::OutlineEntry> TPoolReport::outline(std::size_t index) const {
  if (index == 0) return {{0, QStringLiteral("اطلاعات و محاسبات استخر")}};
  return {{0, QString::fromUtf8(kCheckListTitle)}};
}

const std::string& TPoolReport::labelText(ReportLabel name) const { return label(name).text; }

report::BandSpec TPoolReport::spec(std::size_t) const {
  // Each page is one band the height of the page body, so the check list starts on
  // a page of its own.
  report::BandSpec s;
  s.kind = report::BandKind::kDetail;
  s.heightMm = kHeight;
  return s;
}

report::Band TPoolReport::band(std::size_t index) const { return index == 0 ? inputsAndResults() : checkList(); }

report::Band TPoolReport::inputsAndResults() const {
  report::Band b{kHeight, {}};
  auto add = [&b](auto&& e) { b.elements.emplace_back(std::forward<decltype(e)>(e)); };
  using L = ReportLabel;

  // Heading, with the logo and the web address at the top left.
  add(text(QRectF(0, 0, kWidth, 7), QStringLiteral("بسمه تعالي"), captionFont(11), Qt::AlignHCenter, Qt::RightToLeft));
  add(text(QRectF(0, 8, kWidth, 13), QStringLiteral("محاسبات تأسيسات مكانيكي آبي"), titleFont(20), Qt::AlignHCenter,
           Qt::RightToLeft));
  // "استخر" between two ornaments.
  const QString ornament(QChar(0x2756));
  add(text(QRectF(0, 22, kWidth, 10), ornament + QStringLiteral("  استخر  ") + ornament, titleFont(16),
           Qt::AlignHCenter, Qt::RightToLeft));
  add(report::Picture{QRectF(0, 0, 54, 26), logo_});
  add(text(QRectF(0, 27, 54, 5), QStringLiteral("www.garma.example"), valueFont(8), Qt::AlignHCenter, Qt::LeftToRight));

  // Company and engineer at the right.
  for (auto [row, name] : {std::pair{0, L::QRL19}, {1, L::QRL20}}) {
    const ReportText& t = label(name);
    const double top = 35 + 8.0 * row;
    add(caption(QRectF(160, top, 30, 7), t.caption));
    add(value(QRectF(90, top, 69, 7), t.text, Qt::AlignRight));
  }

  // The project box: four captions over their values.
  const double boxTop = 53;
  add(report::Box{QRectF(0, boxTop, kWidth, 16), std::nullopt, 0.3});
  const ReportLabel projectLabels[] = {L::QRL1, L::QRL2, L::QRL3, L::QRL4};
  const double cellWidth = kWidth / 4;
  for (int i = 0; i < 4; ++i) {
    const ReportText& t = label(projectLabels[i]);
    const double left = kWidth - cellWidth * (i + 1);  // right to left
    add(caption(QRectF(left, boxTop + 1, cellWidth, 7), t.caption, Qt::AlignHCenter));
    add(value(QRectF(left, boxTop + 8, cellWidth, 7), t.text));
  }

  // The inputs, caption and value side by side, in four blocks and the safety factor.
  greyBar(b, 73, ":جداول اطلاعات استخر");
  auto block = [&](double left, double top, std::initializer_list<ReportLabel> names) {
    constexpr double kRow = 7, kWidthOfBlock = 93, kValueWidth = 25;
    add(report::Box{QRectF(left, top, kWidthOfBlock, kRow * names.size()), std::nullopt, 0.25});
    double y = top;
    for (ReportLabel name : names) {
      const ReportText& t = label(name);
      add(caption(QRectF(left + kValueWidth + 1, y, kWidthOfBlock - kValueWidth - 3, kRow), t.caption));
      add(value(QRectF(left + 1, y, kValueWidth - 1, kRow), t.text));
      add(report::Rule{QLineF(left + kValueWidth, y, left + kValueWidth, y + kRow), 0.2});
      y += kRow;
      if (y < top + kRow * names.size()) add(report::Rule{QLineF(left, y, left + kWidthOfBlock, y), 0.15});
    }
  };
  block(97, 84, {L::QRL5, L::QRL6, L::QRL9, L::QRL17, L::QRL16});
  block(97, 122, {L::QRL10, L::QRL8, L::QRL18});
  block(0, 84, {L::QRL11, L::QRL12, L::QRL13, L::QRL14, L::QRL15});
  block(0, 122, {L::QRL7, L::QRLabel37});
  {
    const ReportText& sf = label(L::QRLabel47);
    add(report::Box{QRectF(0, 139, 50, 7), std::nullopt, 0.25});
    add(caption(QRectF(16, 139, 33, 7), sf.caption));
    add(value(QRectF(1, 139, 15, 7), sf.text));
  }

  // The results: five boxed rows, each cell its caption over its value.
  greyBar(b, 152, ":جداول محاسبات");
  double top = 163;
  constexpr double kResultRow = 17;
  for (const Row& row : resultRows()) {
    const double cell = kWidth / static_cast<double>(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      const ReportText& t = label(row[i]);
      const double left = kWidth - cell * static_cast<double>(i + 1);
      add(report::Box{QRectF(left, top, cell, kResultRow), std::nullopt, 0.3});
      report::Text c = caption(QRectF(left + 1, top + 1, cell - 2, 8), t.caption, Qt::AlignHCenter);
      if (row.size() == 5) c.font.setPointSizeF(8.5);  // five captions share the width
      add(std::move(c));
      report::Text v = value(QRectF(left + 1, top + 9, cell - 2, 7), t.text);
      v.font.setBold(true);
      add(std::move(v));
    }
    top += kResultRow + 2;
  }

  // Why the surface load is 0, in the gap above the engineer's line.
  if (!note_.empty()) {
    QFont f = valueFont(9);
    f.setBold(true);
    add(text(QRectF(0, top - 1.5, kWidth, 5), q(note_), f, Qt::AlignRight, Qt::RightToLeft));
  }

  // The engineer's line.
  const ReportText& engineer = label(L::QRLabel48);
  add(caption(QRectF(150, top + 4, 40, 7), engineer.caption));
  add(value(QRectF(80, top + 4, 69, 7), engineer.text, Qt::AlignRight));
  return b;
}

}  // namespace pool
