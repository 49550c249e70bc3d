// Page 1's states and handlers: new, edit, save, cancel, the pages and exit, the city
// lookup, the type choosers, the calculator and the guide, and the page's keys.
#include "entry/ui/project_page.h"

#include "common/number_text.h"
#include "entry/climate.h"
#include "entry/ui/city_window.h"
#include "entry/ui/entry_buttons.h"
#include "entry/ui/entry_keys.h"
#include "entry/ui/temperature_guide.h"
#include "entry/ui/type_chooser.h"
#include "entry/ui/u_value_calculator.h"
#include "entry/window_door_types.h"
#include "platform/db/field.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace entry {

namespace {

QString numberShown(double value) { return QString::fromStdString(common::generalText(value).str()); }
std::string utf8(const QString& text) { return text.toStdString(); }

// The four calculator boxes with their case and title.
struct CalculatorBox {
  int uValueIndex;
  int calculatorCase;
  const char* title;
};
constexpr CalculatorBox kCalculatorBoxes[] = {
    {VAL_K, 1, "ديوار خارجي"},
    {VAL_D, 2, "ديوار داخلي"},
    {Sakf_K, 3, "سقف خارجي"},
    {Sakf_D, 4, "سقف داخلي"},
};

// The chooser case of each window and door U-value box.
constexpr std::pair<int, int> kChooserBoxes[] = {{Win_K, 1}, {Win_D, 2}, {DOR_K, 3}, {DOR_D, 4}};

}  // namespace

TForm2::TForm2(DataModuleRef dm, QWidget* parent) : ui::Form(parent), dm_(std::move(dm)) {
  setObjectName(QStringLiteral("Form2"));
  build();
  setBrowseState();
}

TForm2::~TForm2() = default;

void TForm2::setAidWindows(TForm4* calculator, TForm5* cities) {
  calculator_ = calculator;
  cities_ = cities;
}

void TForm2::setNextPage(std::function<void()> showNextPage) {
  nextPage_ = std::move(showNextPage);
  buttons->setUnavailable(Bt6, !nextPage_);
}

std::array<ui::DBEdit*, kUValueBoxes> TForm2::uValueBoxes() const {
  return {De5, De6, DE7, De8, De9, De10, De11, De12};
}

bool TForm2::editing() const { return buttons->editing(); }

// ---- opening and closing

void TForm2::fillCityList() {
  de4->clear();
  db::Table& cities = dm().Table7;
  cities.open();
  for (cities.first(); !cities.eof(); cities.next())
    de4->addItem(QString::fromStdString(cities.fieldByName("Name_shahr").asString()));
}

int TForm2::showFromMenu() {
  bindData();
  dm().Table1.open();
  fillCityList();
  return showModal();
}

void TForm2::formShow() { bindData(); }

void TForm2::formActivate() {
  windowChooser->raise();
  doorChooser->raise();
  dm().Table7.open();
}

void TForm2::formClose() {
  Bt5Click();
  dm().Table1.close();
  dm().Table7.close();
}

// ---- states

void TForm2::setBrowseState() {
  buttons->setEditing(false);
  DBGrid1->setEnabled(true);
  Panel2->hide();
  DBGrid1->setFocus();
}

void TForm2::setEditingState() {
  DBGrid1->setEnabled(false);
  Panel2->show();
  buttons->setEditing(true);
}

void TForm2::Bt1Click() {
  dm().Table1.append();
  DBGrid1->setEnabled(false);
  de1->setText(QStringLiteral("0"));
  de1->setReadOnly(false);
  de4->setEditText(QStringLiteral("0"));
  Edit1->setText(QStringLiteral("0"));
  Edit2->setText(QStringLiteral("0"));
  NewRecord = 1;
  setEditingState();
  De3->setFocus();
}

void TForm2::Bt2Click() {
  dm().Table1.edit();  // on an empty list: a new, empty row
  NewRecord = 0;
  DBGrid1->setEnabled(false);
  de1->setReadOnly(true);
  setEditingState();
  const int number = static_cast<int>(dm().Table1.fieldByName("SHPROJE").asInteger());
  de1->setText(QString::number(number));
  const QString city = QString::fromStdString(dm().Table1.fieldByName("SHAHR").asString());
  de4->setEditText(city);
  if (findCity(city)) {
    showCityClimate(city);
  } else {
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
  }
  shownNumber = number;
  de1->setFocus();
}

void TForm2::Bt5Click() {
  if (openChooserWidget()) closeChooser(false);
  hideGuide();
  if (dm().Table1.active()) dm().Table1.cancel();
  setBrowseState();
}

void TForm2::Bt6Click() {
  if (!nextPage_) return;
  dm().Table3.setIndexName("idxvh");
  dm().Table3.open();
  nextPage_();
}

void TForm2::Bt7Click() { close(); }

void TForm2::Bt8Click() {
  if (links_.exitConfirmation) links_.exitConfirmation();
}

// ---- saving

ProjectBoxes TForm2::readBoxes() const {
  ProjectBoxes b;
  b.number = utf8(de1->text());
  b.date = utf8(De3->text());
  b.city = utf8(de4->currentText());
  b.indoorTemp = utf8(De13->text());
  b.safetyFactor = utf8(De14->text());
  const auto boxes = uValueBoxes();
  for (int i = 0; i < kUValueBoxes; ++i) b.uValues[i] = utf8(boxes[i]->text());
  b.altitudeShown = utf8(Edit1->text());
  b.outdoorShown = utf8(Edit2->text());
  b.waterTemp = utf8(De15->text());
  b.waterDiff = utf8(De16->text());
  return b;
}

void TForm2::showFillIns(const ProjectBoxes& b) {
  auto fill = [](auto* box, const std::string& text) {
    if (box->text().isEmpty() && !text.empty()) box->setText(QString::fromStdString(text));
  };
  auto fillBound = [](ui::DBEdit* box, const std::string& text) {
    if (box->text().isEmpty() && !text.empty()) box->setBoxText(QString::fromStdString(text));
  };
  fill(de1, b.number);
  fillBound(De3, b.date);
  if (de4->currentText().isEmpty()) de4->setEditText(QString::fromStdString(b.city));
  const auto boxes = uValueBoxes();
  for (int i = 0; i < kUValueBoxes; ++i) fillBound(boxes[i], b.uValues[i]);
  fillBound(De13, b.indoorTemp);
  fillBound(De14, b.safetyFactor);
  fill(Edit1, b.altitudeShown);
  fill(Edit2, b.outdoorShown);
}

void TForm2::Bt4Click() {
  ProjectBoxes boxes = readBoxes();
  fillInZeros(boxes);
  showFillIns(boxes);

  ProjectSaveLookups lookups;
  lookups.city = [this](const std::string& name) { return findCity(QString::fromStdString(name)); };
  lookups.numberTaken = [this](int number) {
    db::Table& second = dm().Table9;
    second.open();
    const bool taken = second.findKey({static_cast<double>(number)});
    second.close();
    return taken;
  };
  const ProjectSave save = checkProjectSave(boxes, {NewRecord == 1, shownNumber}, lookups);
  if (!save.ok()) {
    ui::dialogs().showMessage(QString::fromUtf8(save.message.c_str()), this);
    return;
  }
  writeRow(save);
  dm().Table1.post();
  setBrowseState();
}

void TForm2::writeRow(const ProjectSave& save) {
  db::Table& project = dm().Table1;
  project.fieldByName("SHPROJE").setFloat(save.number);
  project.fieldByName("SHAHR").setString(utf8(de4->currentText()));
  project.fieldByName("Hi").setFloat(save.altitude);
  project.fieldByName("Ga").setFloat(save.Ga);
  project.fieldByName("Tg").setFloat(save.Tg);
  project.fieldByName("To1").setFloat(save.outdoorTemp);
  for (ui::DBEdit* box : {De2, De3, De13, De14}) box->updateRecord();
  for (ui::DBEdit* box : uValueBoxes()) box->updateRecord();
  // The water temperatures are stored as read, an empty box as 0.
  project.fieldByName("TAG1").setFloat(save.TAG1);
  project.fieldByName("EDMr").setFloat(save.EDMr);
}

// ---- the city

std::optional<CityClimate> TForm2::findCity(const QString& name) {
  db::Table& cities = dm().Table7;
  cities.open();
  if (!cities.findKey({utf8(name)})) return std::nullopt;
  return CityClimate{cities.fieldByName("Ertefa").asFloat(), cities.fieldByName("Dama_kd").asFloat()};
}

void TForm2::showCityClimate(const QString& name) {
  const std::optional<CityClimate> city = findCity(name);
  if (!city) return;
  Edit1->setText(numberShown(city->altitude));
  Edit2->setText(numberShown(city->outdoorTemp));
  ConvEdit1();
  ConvEdit2();
}

void TForm2::de4Exit(bool notFoundAsks) {
  const QString name = de4->currentText();
  if (name.isEmpty()) return;
  if (findCity(name)) {
    showCityClimate(name);
    return;
  }
  if (!notFoundAsks) return;
  ui::dialogs().showMessage(QStringLiteral("مختصات شهر جديد را وارد كنيد"), this);
  if (cities_) cities_->showModal();
}

void TForm2::ConvEdit1() { Edit1->setText(QString::fromStdString(common::trailingMinus(utf8(Edit1->text())))); }
void TForm2::ConvEdit2() { Edit2->setText(QString::fromStdString(common::trailingMinus(utf8(Edit2->text())))); }

double TForm2::Chegali(double altitude, double outdoorTemp) { return entry::Chegali(altitude, outdoorTemp); }
double TForm2::Damaz(double outdoorTemp) { return entry::Damaz(outdoorTemp); }

void TForm2::BackColor() { buttons->restAll(); }

// ---- type choosers

TypeChooser* TForm2::chooserOf(int chooserCase) const {
  return chooserCase <= 2 ? windowChooser : doorChooser;
}

ui::DBEdit* TForm2::boxOfCase(int chooserCase) const {
  for (const auto& [index, c] : kChooserBoxes)
    if (c == chooserCase) return uValueBoxes()[index];
  return nullptr;
}

TypeChooser* TForm2::openChooserWidget() const {
  if (windowChooser->isVisibleTo(this)) return windowChooser;
  if (doorChooser->isVisibleTo(this)) return doorChooser;
  return nullptr;
}

void TForm2::openChooser(int caseNumber, bool byF5) {
  const ChooserCase* fields = entry::chooserCase(caseNumber);
  if (!fields || !editing()) return;
  if (openChooserWidget()) closeChooser(false);
  chooserCase = caseNumber;
  TypeChooser* chooser = chooserOf(caseNumber);
  chooser->show();
  chooser->raise();
  Panel2->setEnabled(false);
  Panel1->setEnabled(false);
  if (byF5) chooser->focusFirst();
  // The mark shows this case's stored type, nothing when none was chosen yet.
  chooser->clearMark();
  const int code = static_cast<int>(dm().Table1.fieldByName(std::string(fields->codeField)).asInteger());
  if (code > 0) {
    chooser->mark(code);
    if (!byF5) chooser->focusMarked();
  }
}

void TForm2::chooseType(int code) {
  const ChooserCase* fields = entry::chooserCase(chooserCase);
  if (!fields || !chooserAccepts(chooserCase, code)) return;
  const WindowDoorType* type = windowDoorType(code);
  boxOfCase(chooserCase)->setBoxText(QString::fromUtf8(type->uValueText.data(),
                                                       static_cast<int>(type->uValueText.size())));
  dm().Table1.fieldByName(std::string(fields->codeField)).setFloat(code);
}

void TForm2::closeChooser(bool apply) {
  TypeChooser* chooser = openChooserWidget();
  if (!chooser) return;
  if (apply && chooser->markedCode() > 0) chooseType(chooser->markedCode());
  chooser->hide();
  Panel2->setEnabled(true);
  Panel1->setEnabled(true);
  if (ui::DBEdit* box = boxOfCase(chooserCase)) box->setFocus();
  chooserCase = 0;
}

// ---- calculator and guide

void TForm2::openCalculator(ui::DBEdit* box) {
  if (!calculator_ || !editing()) return;
  const auto boxes = uValueBoxes();
  for (const CalculatorBox& c : kCalculatorBoxes) {
    if (boxes[c.uValueIndex] != box) continue;
    box->setFocus();
    CalculatorRequest request;
    request.calculatorCase = c.calculatorCase;
    request.title = QString::fromUtf8(c.title);
    request.caller = CalculatorCaller::Page1;
    request.projectNumberText = de1->text();
    if (const std::optional<double> result = calculator_->ask(request))
      box->setBoxText(numberShown(*result));
    return;
  }
}

void TForm2::showGuide() {
  guide->show();
  guide->raise();
}

void TForm2::hideGuide() { guide->hide(); }

// ---- keys

void TForm2::wireKeys() {
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt2Click(); }, this); });

  enterCycle({De3, de1, de4, De2, De13, De14, De5, De6, DE7, De8, De9, De10, De11, De12});
  onKey(De15, {Qt::Key_Return}, [] { return true; });  // Enter stays in the box
  onKey(De16, {Qt::Key_Return}, [] { return true; });

  onExit(de4, [this] { de4Exit(); });
  connect(de4, &QComboBox::activated, this, [this] { ui::guard([this] { de4Exit(); }, this); });
  onKey(de4, {Qt::Key_F5}, [this] {
    de4Exit(false);
    return true;
  });
  onKey(De13, {Qt::Key_F6}, [this] {
    showGuide();
    return true;
  });

  const auto boxes = uValueBoxes();
  for (const CalculatorBox& c : kCalculatorBoxes) {
    ui::DBEdit* box = boxes[c.uValueIndex];
    onKey(box, {Qt::Key_F5}, [this, box] {
      openCalculator(box);
      return true;
    });
    ui::connectGuarded(uValueAids[c.uValueIndex], &QToolButton::clicked, this,
                       [this, box] { openCalculator(box); });
  }
  for (const auto& [index, caseNumber] : kChooserBoxes) {
    const int c = caseNumber;
    onKey(boxes[index], {Qt::Key_F5}, [this, c] {
      openChooser(c, true);
      return true;
    });
    ui::connectGuarded(uValueAids[index], &QToolButton::clicked, this, [this, c] { openChooser(c, false); });
  }
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    connect(chooser, &TypeChooser::marked, this, [this](int code) { ui::guard([&] { chooseType(code); }, this); });
    connect(chooser, &TypeChooser::confirmed, this, [this] { ui::guard([this] { closeChooser(true); }, this); });
    connect(chooser, &TypeChooser::dismissed, this, [this] { ui::guard([this] { closeChooser(false); }, this); });
  }

  ui::connectGuarded(cityAid, &QToolButton::clicked, this, [this] {
    if (de4->currentText().isEmpty()) {
      ui::dialogs().showMessage(QStringLiteral("نام شهر را وارد كنيد"), this);
      return;
    }
    if (cities_) cities_->showModal();
  });
  ui::connectGuarded(guideAid, &QToolButton::clicked, this, [this] {
    if (guide->isHidden()) showGuide();
    De13->setFocus();
  });
  connect(guide, &TemperatureGuide::dismissed, this, &TForm2::hideGuide);
}

bool TForm2::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  const bool browsing = DBGrid1->isEnabled();
  if (isEnter(key)) {
    if (!browsing) return false;  // the entry panel's own Enter keys
    Bt2Click();
    return true;
  }
  switch (key) {
    case Qt::Key_Escape:
      if (guide->isVisibleTo(this)) {
        hideGuide();
        return true;
      }
      if (TypeChooser* chooser = openChooserWidget()) {
        // A button of the chooser handles its own Escape.
        if (chooser->isAncestorOf(focusWidget())) return false;
        closeChooser(false);
        return true;
      }
      if (browsing)
        Bt8Click();
      else
        Bt5Click();
      return true;
    case Qt::Key_Insert:
      if (browsing) Bt1Click();
      return browsing;
    case Qt::Key_F2:
      buttons->press(Bt4);
      return true;
    case Qt::Key_F3:
      buttons->press(Bt6);
      return true;
    case Qt::Key_F4:
      buttons->press(Bt7);
      return true;
    default:
      return commonEntryKey(key, links_, QString::fromStdString(dm().Database1.directory()));
  }
}

// ---- theme

void TForm2::applyColors(const GroupColors& colors) {
  restingText_ = colors.text;
  for (QWidget* panel : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1),
                         static_cast<QWidget*>(Panel2), static_cast<QWidget*>(guide)})
    ui::setBackground(panel, colors.win);
  ui::setBackground(DBGrid1, colors.win);
  ui::setTextColor(DBGrid1, colors.text);
  for (QLineEdit* box : Panel2->findChildren<QLineEdit*>()) {
    ui::setBackground(box, colors.bktext);
    ui::setTextColor(box, colors.text);
  }
  ui::setBackground(de4, colors.bktext);
  for (QLabel* label : findChildren<QLabel*>()) {
    if (qobject_cast<ui::LabelButton*>(label)) continue;
    ui::setTextColor(label, colors.text);
    // While a chooser is open the captions stay readable, only greyed.
    QPalette p = label->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(96, 96, 96));
    label->setPalette(p);
  }
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    ui::setBackground(chooser, colors.menu);
    for (int code = chooser->firstCode(); code <= chooser->lastCode(); ++code)
      ui::setTextColor(chooser->button(code), colors.textMenu);
  }
  BackColor();
}

void TForm2::applyScreenFont(const QString& family) {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QRadioButton*>(w) || qobject_cast<ui::DBGrid*>(w))
      ui::setFontName(w, family);
  }
}

}  // namespace entry
