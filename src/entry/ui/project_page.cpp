// Page 1's states and handlers: new, edit, save, cancel, the pages and exit, the city
// lookup, and the page's keys.
#include "entry/ui/project_page.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "calc/window_door_types.h"
#include "common/number_text.h"
#include "common/persian_text.h"
#include "entry/climate.h"
#include "entry/ui/city_window.h"
#include "entry/ui/project_page_boxes.h"
#include "entry/ui/temperature_guide.h"
#include "entry/ui/type_chooser.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/db/field.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "store/building_save.h"
#include "store/data_module.h"
#include "store/name_lookup.h"

namespace entry {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

using page1::CalculatorBox;
using page1::kCalculatorBoxes;
using page1::kChooserBoxes;
using page1::numberShown;

}  // namespace

TForm2::TForm2(store::TDM1& dm, QWidget* parent) : shell::EntryPage(dm, parent) {
  setObjectName(QStringLiteral("Form2"));
  build();
  setBrowseState();
}

TForm2::~TForm2() = default;

void TForm2::setAidWindows(TForm4* calculator, TForm5* cities) {
  calculator_ = calculator;
  cities_ = cities;
}

// The position in this array is the index used by ProjectBoxes::uValues, uValueAids,
// kCalculatorBoxes and kChooserBoxes. A change of order here would pair boxes with the wrong
// values and buttons.
std::array<ui::DBEdit*, kUValueBoxes> TForm2::uValueBoxes() const {
  return {De5, De6, DE7, De8, De9, De10, De11, De12};
}

// ---- opening and closing

void TForm2::fillCityList() {
  de4->clear();
  db::Table& cities = dm().Table7;
  cities.open();
  std::vector<std::string> names;
  // The walk leaves Table7 past its last row, so later code must locate its own city, as findCity
  // does, and not rely on the current row.
  for (cities.first(); !cities.eof(); cities.next()) names.push_back(cities.fieldByName("Name_shahr").asString());
  // A person reads the list in Persian alphabetical order (the table keeps its own).
  std::stable_sort(names.begin(), names.end(), common::persian::less);
  for (const std::string& name : names) de4->addItem(QString::fromStdString(name));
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

// The pending edit is cancelled first, while Table1 is still open; only then are the cursors
// closed.
void TForm2::formClose() {
  Bt5Click();
  dm().Table1.close();
  dm().Table7.close();
}

// ---- states

void TForm2::Bt1Click() {
  // The list is disabled below so that a click cannot move the cursor off the pending row. The
  // number, city, altitude and temperature boxes are not bound to the row and would still show the
  // previous project, so they are reset by hand.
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
  // Altitude and outdoor temperature are looked up afresh from the city table; a city no longer
  // found there shows 0 for both.
  if (const std::optional<CityClimate> climate = findCity(city)) {
    showCityClimate(*climate);
  } else {
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
  }
  // Kept for Bt4Click, which hands it to the save check together with the new-project flag.
  shownNumber = number;
  de1->setFocus();
}

void TForm2::Bt5Click() {
  if (openChooserWidget()) closeChooser(false);
  hideGuide();
  cancel(dm().Table1);
}

void TForm2::Bt6Click() {
  nextPage([this] {
    // The index is chosen before the cursor opens, so the rows come in that order from the first
    // one.
    dm().Table3.setIndexName("idxvh");
    dm().Table3.open();
  });
}

void TForm2::Bt7Click() { previousPage(); }

void TForm2::Bt8Click() { confirmExit(); }

// ---- saving

ProjectBoxes TForm2::readBoxes() const {
  // The texts are taken from the boxes as shown, not from the row's fields, and nothing is
  // converted here; judging a malformed number is left to checkProjectSave.
  ProjectBoxes b;
  b.number = utf8(de1->text());
  b.name = utf8(De2->text());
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
  // Shown only: the row the save writes carries the same texts to the fields.
  auto show = [](QLineEdit* box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Setting a text moves the caret to the end and clears the undo history, so a box that already
    // shows the right text is left alone.
    if (box->text() != shown) box->setText(shown);
  };
  show(de1, b.number);
  show(De3, b.date);
  // The city is filled in only when its box is empty; a name the person typed is never replaced
  // here.
  if (de4->currentText().isEmpty()) de4->setEditText(QString::fromStdString(b.city));
  const auto boxes = uValueBoxes();
  for (int i = 0; i < kUValueBoxes; ++i) show(boxes[i], b.uValues[i]);
  show(De13, b.indoorTemp);
  show(De14, b.safetyFactor);
  show(Edit1, b.altitudeShown);
  show(Edit2, b.outdoorShown);
}

void TForm2::Bt4Click() {
  // The check reaches the tables only through these two lookups. It returns the texts to show and
  // the row to write, and the posting itself happens in the last step.
  ProjectSaveLookups lookups;
  lookups.city = [this](const std::string& name) { return findCity(QString::fromStdString(name)); };
  lookups.numberTaken = [this](int number) {
    // The search runs on a second cursor because Table1 holds the pending row and must stay on it.
    db::Table& second = dm().Table9;
    second.open();
    const bool taken = second.findKey({static_cast<double>(number)});
    second.close();
    return taken;
  };
  const ProjectSave check = checkProjectSave(readBoxes(), {NewRecord == 1, shownNumber}, lookups);
  // The filled-in texts are shown before save() is called, so they appear whatever the outcome of
  // the check.
  showFillIns(check.shown);
  save(check, [&] { store::saveProject(dm().Table1, check.row); });
}

// ---- the city

std::optional<CityClimate> TForm2::findCity(const QString& name) {
  db::Table& cities = dm().Table7;
  cities.open();
  // As the person typed it: word breaks of any kind, either keyboard's yeh and kaf.
  std::optional<std::string> stored = store::locateName(cities, "Name_shahr", utf8(name));
  if (!stored) return std::nullopt;
  // Both numbers come from the row locateName stopped on, so nothing may move Table7 between the
  // search and these reads. The name returned is the table's spelling, not the typed one.
  return CityClimate{cities.fieldByName("Ertefa").asFloat(), cities.fieldByName("Dama_kd").asFloat(),
                     std::move(*stored)};
}

void TForm2::showCityClimate(const CityClimate& city) {
  // The plain numbers go in first, then the two conversions rewrite the box texts in place, so the
  // order matters. readBoxes later passes on the converted texts.
  Edit1->setText(numberShown(city.altitude));
  Edit2->setText(numberShown(city.outdoorTemp));
  ConvEdit1();
  ConvEdit2();
}

// An empty name does nothing. An unknown one leaves the altitude and temperature boxes as they
// were, and either ends quietly or shows the message and opens the city window, if one has been
// linked.
void TForm2::de4Exit(bool notFoundAsks) {
  const QString name = de4->currentText();
  if (name.isEmpty()) return;
  if (const std::optional<CityClimate> city = findCity(name)) {
    // The box takes the spelling the city table holds.
    const QString stored = QString::fromStdString(city->name);
    if (stored != name) de4->setEditText(stored);
    showCityClimate(*city);
    return;
  }
  if (!notFoundAsks) return;
  ui::dialogs().showMessage(QStringLiteral("مختصات شهر جديد را وارد كنيد"), this);
  if (cities_) cities_->showModal();
}

void TForm2::ConvEdit1() { Edit1->setText(QString::fromStdString(common::trailingMinus(utf8(Edit1->text())))); }
void TForm2::ConvEdit2() { Edit2->setText(QString::fromStdString(common::trailingMinus(utf8(Edit2->text())))); }

// The entry:: qualifier is needed here and in Damaz: without it the name would mean this member,
// which would call itself without end.
double TForm2::Chegali(double altitude, double outdoorTemp) { return entry::Chegali(altitude, outdoorTemp); }
double TForm2::Damaz(double outdoorTemp) { return entry::Damaz(outdoorTemp); }

// ---- keys

void TForm2::wireKeys() {
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt2Click(); }, this); });

  shell::enterCycle({De3, de1, de4, De2, De13, De14, De5, De6, DE7, De8, De9, De10, De11, De12});
  shell::onKey(De15, {Qt::Key_Return}, [] { return true; });  // Enter stays in the box
  shell::onKey(De16, {Qt::Key_Return}, [] { return true; });

  shell::onExit(de4, [this] { de4Exit(); });
  // Choosing from the list and then leaving the box runs the lookup twice. That is harmless for a
  // known city, since the second run finds the same row and shows the same values.
  connect(de4, &QComboBox::activated, this, [this] { ui::guard([this] { de4Exit(); }, this); });
  shell::onKey(de4, {Qt::Key_F5}, [this] {
    // F5 only refreshes the climate boxes; an unknown city brings up no message or window.
    de4Exit(false);
    return true;
  });
  shell::onKey(De13, {Qt::Key_F6}, [this] {
    showGuide();
    return true;
  });

  const auto boxes = uValueBoxes();
  // These boxes open the calculator, those of the next loop a type chooser; in both, F5 and the
  // small button lead to the same aid. The box pointer is captured by value because the handlers
  // outlive the loop.
  for (const CalculatorBox& c : kCalculatorBoxes) {
    ui::DBEdit* box = boxes[c.uValueIndex];
    shell::onKey(box, {Qt::Key_F5}, [this, box] {
      openCalculator(box);
      return true;
    });
    ui::connectGuarded(uValueAids[c.uValueIndex], &QToolButton::clicked, this, [this, box] { openCalculator(box); });
  }
  for (const auto& [index, caseNumber] : kChooserBoxes) {
    // A plain copy, because C++17 does not let a lambda capture a structured binding.
    const int c = caseNumber;
    shell::onKey(boxes[index], {Qt::Key_F5}, [this, c] {
      openChooser(c, true);
      return true;
    });
    ui::connectGuarded(uValueAids[index], &QToolButton::clicked, this, [this, c] { openChooser(c, false); });
  }
  // Both choosers share these handlers; chooserCase, set while one is open, tells which box the
  // chosen type belongs to.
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
    // An open guide stays open on a second click; the focus goes to De13 either way.
    if (guide->isHidden()) showGuide();
    De13->setFocus();
  });
  connect(guide, &TemperatureGuide::dismissed, this, &TForm2::hideGuide);
}

bool TForm2::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) {
    // Escape closes one thing at a time: with the guide and a chooser both open, the first press
    // hides the guide and the next reaches the chooser. With neither open it falls through to
    // pageKey. isVisibleTo gives the right answer even while the page itself is not on screen.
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
  }
  if (key == Qt::Key_Insert) return addWhileBrowsing([this] { Bt1Click(); });
  return pageKey(key);
}

}  // namespace entry
