/*
 * Asks for material thicknesses in a modal window and turns them into one U-value. ask() stores
 * the request and shows the window; formShow() resets the answer and formActivate() fills the
 * boxes. Then compute() or cancel() sets confirmed_ and closes, and ask() reads the outcome from
 * the members. For page 1 the texts also travel to and from Table13, which is opened and closed
 * around each use.
 */
#include "entry/ui/u_value_calculator.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "common/number_parse.h"
#include "platform/db/field.h"
#include "platform/ui/appearance.h"
#include "platform/ui/number_filter.h"
#include "shell/page/captions.h"
#include "shell/page/page_keys.h"
#include "store/data_module.h"

namespace entry {

namespace {

// Box indexes count from 0 and field names from 1: index 0 is "Typ1", index 27 is "Typ28".
std::string typField(int index) { return "Typ" + std::to_string(index + 1); }

}  // namespace

TForm4::TForm4(store::TDM1& dm, QWidget* parent) : ui::Form(parent), dm_(dm) {
  setObjectName(QStringLiteral("Form4"));
  build();
}

void TForm4::build() {
  setBorder(Border::ToolWindow);
  setFixedClientSize(214, 353);
  // Enter and Escape must reach formKeyDown() whichever thickness box has the focus.
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("mitra"), 10));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* heading = new QFrame(this);
  heading->setFrameShape(QFrame::Panel);
  heading->setFrameShadow(QFrame::Raised);
  auto* head = new QGridLayout(heading);
  head->setContentsMargins(4, 2, 4, 2);
  head->setVerticalSpacing(0);
  auto* tableTitle = new QLabel(QStringLiteral("جدول تعيين ضخامت مصالح ساختماني"), heading);
  QFont bold = tableTitle->font();
  bold.setBold(true);
  tableTitle->setFont(bold);
  tableTitle->setAlignment(Qt::AlignCenter);
  Label23 = new QLabel(QStringLiteral("براي ديوار خارجي"), heading);
  Label23->setFont(bold);
  Label23->setAlignment(Qt::AlignCenter);
  auto* unit = new QLabel(QStringLiteral("(In)"), heading);
  head->addWidget(tableTitle, 0, 0, 1, 2);
  head->addWidget(Label23, 1, 0);
  head->addWidget(unit, 1, 1, Qt::AlignLeft);
  column->addWidget(heading);

  // The window's size is fixed, so the 28 rows scroll vertically inside it.
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget(ScrollBox1);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  const auto list = materials();
  for (int i = 0; i < static_cast<int>(kMaterialCount); ++i) {
    const Material& m = list[i];
    captions[i] = shell::caption(QString::fromUtf8(m.caption.data(), static_cast<int>(m.caption.size())), rows);
    Edits[i] = new QLineEdit(rows);
    Edits[i]->setObjectName(QString::fromUtf8(m.box.data(), static_cast<int>(m.box.size())));
    Edits[i]->setFixedWidth(56);
    // AlignAbsolute keeps the digits at the right edge; in a right-to-left layout plain AlignRight
    // would be mirrored.
    Edits[i]->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // Filters typed keys; text put in by setText(), as loadLayerSet() does, does not pass through
    // it, so compute() still has to convert every box.
    ui::filterNumberKeys(Edits[i], ui::decimalKeys());
    grid->addWidget(captions[i], i, 0);
    grid->addWidget(Edits[i], i, 1);
    shell::onDoubleClick(Edits[i], [this] { compute(); });
    shell::onKey(Edits[i], {Qt::Key_Down}, [this, i] {
      if (i + 1 < static_cast<int>(kMaterialCount)) focusBox(i + 1);
      return true;
    });
    shell::onKey(Edits[i], {Qt::Key_Up}, [this, i] {
      if (i > 0) focusBox(i - 1);
      return true;
    });
  }
  ScrollBox1->setWidget(rows);
  column->addWidget(ScrollBox1, 1);
  // Must come last: it touches the boxes, the captions and the scroll area's inner widget, which
  // is null before setWidget().
  applyColors(shell::defaultGroupColors());
}

void TForm4::focusBox(int index) {
  Edits[index]->setFocus(Qt::TabFocusReason);
  // Setting the focus from code does not scroll, so a box outside the visible part has to be
  // brought into view.
  ScrollBox1->ensureWidgetVisible(Edits[index]);
}

void TForm4::setRequest(const CalculatorRequest& request) {
  request_ = request;
  Label23->setText(request.title);
}

std::optional<double> TForm4::ask(const CalculatorRequest& request) {
  setRequest(request);
  showModal();
  // confirmed_ decides, not the number: confirming without any layer is a valid answer of 0.
  if (!confirmed_) return std::nullopt;
  return result_;
}

int TForm4::projectNumber() const {
  return common::readWholeNumber(request_.projectNumberText.toStdString(), "شماره پروژه");
}

// Closing by the title bar runs neither compute() nor cancel(), so this reset is what makes it
// count as cancelled after an earlier confirmed showing.
void TForm4::formShow() {
  confirmed_ = false;
  result_ = 0;
}

void TForm4::formActivate() {
  // Clearing comes first because loadLayerSet() leaves the boxes alone when it finds no set; the
  // previous showing's thicknesses would otherwise remain.
  for (QLineEdit* box : Edits) box->clear();
  if (request_.caller == CalculatorCaller::Page1) loadLayerSet();
  focusBox(0);
}

void TForm4::loadLayerSet() {
  db::Table& sets = dm().Table13;
  sets.setIndexName("IST");
  sets.open();
  // Closes the table on every way out, including the early return below and an exception while the
  // key is read.
  struct Closer {
    db::Table& t;
    ~Closer() { t.close(); }
  } closer{sets};
  if (!sets.findKey({static_cast<double>(projectNumber()), static_cast<double>(request_.calculatorCase)})) return;
  for (int i = 0; i < static_cast<int>(kMaterialCount); ++i)
    Edits[i]->setText(QString::fromStdString(sets.fieldByName(typField(i)).asString()));
}

void TForm4::storeLayerSet() {
  db::Table& sets = dm().Table13;
  sets.setIndexName("IST");
  sets.open();
  struct Closer {
    db::Table& t;
    ~Closer() { t.close(); }  // also discards a row a failed write left pending
  } closer{sets};
  const double project = projectNumber();
  const double calculatorCase = request_.calculatorCase;
  // Editing a found row keeps one set per project and case; appending is for a pair not stored
  // yet.
  if (sets.findKey({project, calculatorCase}))
    sets.edit();
  else
    sets.append();
  sets.fieldByName("Shproje").setFloat(project);
  sets.fieldByName("Type").setFloat(calculatorCase);
  for (int i = 0; i < static_cast<int>(kMaterialCount); ++i)
    sets.fieldByName(typField(i)).setString(Edits[i]->text().toStdString());
  sets.post();
}

// Conversion runs first, so a box that is not a number throws before anything is stored or
// answered. Storing comes before confirmed_ is set, so a failed write leaves the answer
// unconfirmed and the window open. An empty project number skips storing, although projectNumber()
// would read it as 0.
void TForm4::compute() {
  std::vector<std::string> texts;
  for (QLineEdit* box : Edits) texts.push_back(box->text().toStdString());
  const double value = UValue(request_.calculatorCase, layerThicknesses(texts));
  if (request_.caller == CalculatorCaller::Page1 && !request_.projectNumberText.isEmpty()) storeLayerSet();
  result_ = value;
  confirmed_ = true;
  done(QDialog::Accepted);
}

void TForm4::cancel() {
  confirmed_ = false;
  done(QDialog::Rejected);
}

bool TForm4::formKeyDown(QKeyEvent& event) {
  if (shell::isEnter(event.key())) {
    compute();
    return true;
  }
  if (event.key() == Qt::Key_Escape) {
    cancel();
    return true;
  }
  return false;
}

void TForm4::applyColors(const shell::GroupColors& colors) {
  ui::setBackground(this, colors.menu);
  ui::setBackground(ScrollBox1, colors.menu);
  // The scroll area and the widget inside it are separate surfaces, so both need the colour.
  ui::setBackground(ScrollBox1->widget(), colors.menu);
  for (QLineEdit* box : Edits) {
    ui::setBackground(box, colors.bktext);
    ui::setTextColor(box, colors.text);
  }
  for (QLabel* label : captions) ui::setTextColor(label, colors.textMenu);
}

void TForm4::applyScreenFont(const QString& family) {
  // The search descends through all levels, which also reaches the heading's labels that have no
  // member.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) ui::setFontName(w, family);
}

}  // namespace entry
