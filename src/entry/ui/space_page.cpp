// Page 3's states and handlers: new, edit, save, cancel, the pages and exit, the emitter
// panels, the guides and the page's keys.
#include "entry/ui/space_page.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "common/number_parse.h"
#include "entry/space_entry.h"
#include "entry/ui/guide_table.h"
#include "entry/ui/temperature_guide.h"
#include "platform/db/field.h"
#include "platform/db/values.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "store/building_save.h"
#include "store/data_module.h"

namespace entry {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }
QString shown(double value) { return QString::fromStdString(db::numberText(value)); }

}  // namespace

// The browse state is set after build() because it acts on controls that build() creates. Data
// sources are not attached here but in formShow, through bindData.
TForm9::TForm9(store::TDM1& dm, QWidget* parent) : shell::EntryPage(dm, parent) {
  setObjectName(QStringLiteral("Form9"));
  build();
  setBrowseState();
}

TForm9::~TForm9() = default;

// ---- opening and closing

void TForm9::formShow() { bindData(); }

void TForm9::formActivate() {
  fillModelList();
  dm_.Table4.open();
  DBGrid1->setFocus();
}

// The pending entry is cancelled before the close, because the cancel works on Table4.
void TForm9::formClose() {
  Bt5Click();
  dm_.Table4.close();
}

// Signals are blocked because clear() and addItem() change the box's text, and each change would
// run ComboBox3Change and wipe or overwrite the section boxes. The text is put back last, since
// setCurrentIndex replaces it; that keeps a typed name that is not in the list.
void TForm9::fillModelList() {
  const QString text = ComboBox3->currentText();
  ComboBox3->blockSignals(true);
  ComboBox3->clear();
  for (const RadiatorModel& m : radiatorModels()) ComboBox3->addItem(QString::fromUtf8(m.name.data(), m.name.size()));
  ComboBox3->setCurrentIndex(radiatorModelIndex(utf8(text)));
  ComboBox3->setEditText(text);
  ComboBox3->blockSignals(false);
}

// ---- states

void TForm9::hidePopUps() {
  temperatureGuide->hide();
  airGuide->hide();
  PanelRad->hide();
  PanelUH->hide();
}

// The starting values are written after append(), so they land in the new row: the temperatures
// come from the project in Table1, the height from the unit in Table3. The name box is not bound
// to the table and has to be cleared by hand.
void TForm9::Bt1Click() {
  e1->clear();
  NewRecord = 1;
  db::Table& spaces = dm_.Table4;
  spaces.append();
  spaces.fieldByName("Ti_").setFloat(dm_.Table1.fieldByName("Ti1").asFloat());
  spaces.fieldByName("To_").setFloat(dm_.Table1.fieldByName("To1").asFloat());
  spaces.fieldByName("Ertefa").setFloat(dm_.Table3.fieldByName("Ertefa").asFloat());
  setEditingState();
  e1->setFocus();
}

void TForm9::Bt2Click() {
  db::Table& spaces = dm_.Table4;
  spaces.edit();  // on an empty list: a new, empty row
  NewRecord = 0;
  setEditingState();
  // The name and code as they stood before the edit; Bt4Click hands both to checkSpaceSave.
  shownName = QString::fromStdString(spaces.fieldByName("Faza").asString());
  shownCode = spaces.fieldByName("Codefaza").asFloat();
  e1->setText(shownName);
  auto index = [&](const char* field) { return static_cast<int>(spaces.fieldByName(field).asInteger()); };
  // Stored indexes are clamped to the list, with -1 meaning no choice: a stored 4 selects 1 and a
  // stored -3 selects -1.
  ComboBox2->setCurrentIndex(std::max(-1, std::min(index("NMobadel"), 1)));
  ComboBox1->setCurrentIndex(std::max(-1, std::min(index("DorFan"), 1)));
  // The order down to the section boxes matters. Setting the index or the text can run
  // ComboBox3Change, which fills the boxes from the listed model or clears them. The row's own
  // Rad1 to Rad5 are therefore written afterwards and win.
  ComboBox3->setCurrentIndex(std::max(-1, std::min(index("NRad"), 5)));
  ComboBox3->setEditText(QString::fromStdString(spaces.fieldByName("MRad").asString()));
  const char* section[] = {"Rad1", "Rad2", "Rad3", "Rad4", "Rad5"};
  for (int i = 0; i < 5; ++i) ERad[i]->setText(shown(spaces.fieldByName(section[i]).asFloat()));
  EUn1->setText(shown(spaces.fieldByName("Un1").asFloat()));
  e1->setFocus();
}

void TForm9::Bt5Click() {
  hidePopUps();
  cancel(dm_.Table4);
}

void TForm9::Bt6Click() {
  // The entry is dropped, pop-ups included, before Table5 is opened.
  nextPage([this] {
    Bt5Click();
    dm_.Table5.open();
  });
}

void TForm9::Bt7Click() { previousPage(); }

void TForm9::Bt8Click() { confirmExit(); }

// ---- saving

void TForm9::Bt4Click() {
  // The boxes are collected as raw text and list indexes; reading and checking them is left to
  // checkSpaceSave. An index of -1 means that nothing was chosen.
  SpaceBoxes boxes;
  boxes.name = utf8(e1->text());
  boxes.outdoorTemp = utf8(DBEdit5->text());
  boxes.indoorTemp = utf8(DBEdit6->text());
  boxes.area = utf8(DBEdit7->text());
  boxes.applianceHeat = utf8(DBEdit8->text());
  boxes.height = utf8(DBEdit9->text());
  boxes.airChanges = utf8(DBEdit10->text());
  boxes.emitter = ComboBox2->currentIndex();
  boxes.fanSpeed = ComboBox1->currentIndex();
  boxes.model = utf8(ComboBox3->currentText());
  for (int i = 0; i < 5; ++i) boxes.section[i] = utf8(ERad[i]->text());
  boxes.units = utf8(EUn1->text());

  const store::UnitKeys keys = store::unitKeysOf(dm_.Table3);
  SpaceSaveLookups lookups;
  // Each lookup keeps its answer in a local, so that the cursor can be closed before returning.
  // The second one holds keys by reference, so keys must live until checkSpaceSave has returned.
  lookups.code = [this](const std::string& name) {
    const std::optional<double> code = store::spaceCode(dm_.Table8, name);
    dm_.Table8.close();
    return code;
  };
  lookups.spaceTaken = [this, &keys](double code) {
    const bool taken = store::spaceExists(dm_.Table11, keys, code);
    dm_.Table11.close();
    return taken;
  };
  const SpaceSave check = checkSpaceSave(boxes, {NewRecord == 1, utf8(shownName), shownCode}, keys, lookups);
  // The pop-ups are hidden after the write, so if saveSpace throws they stay open with the entry.
  save(check, [&] {
    store::saveSpace(dm_.Table4, dm_.Table8, check.row);
    hidePopUps();
  });
}

// ---- the emitter panels

void TForm9::ComboBox2Change() {
  // With no emitter chosen the index is -1 and both panels stay as they are.
  const int emitter = ComboBox2->currentIndex();
  if (emitter == 0) {
    PanelUH->hide();
    PanelRad->show();
    PanelRad->raise();
  } else if (emitter == 1) {
    PanelRad->hide();
    PanelUH->show();
    PanelUH->raise();
  }
}

void TForm9::ComboBox3Change() {
  const std::string text = utf8(ComboBox3->currentText());
  if (text.empty()) {
    for (QLineEdit* box : ERad) {
      box->clear();
      box->setReadOnly(false);
    }
    return;
  }
  const int index = radiatorModelIndex(text);
  // An unlisted name leaves the boxes' lock as it was: after a listed model they stay read-only
  // until the text is emptied.
  if (index < 0) return;
  const RadiatorModel& model = radiatorModels()[index];
  for (int i = 0; i < 5; ++i) {
    const std::string_view t = model.sectionTexts[i];
    ERad[i]->setText(QString::fromUtf8(t.data(), static_cast<int>(t.size())));
    ERad[i]->setReadOnly(true);
  }
}

// ---- guides

void TForm9::showTemperatureGuide() {
  temperatureGuide->show();
  temperatureGuide->raise();
}

void TForm9::showAirGuide() {
  airGuide->show();
  airGuide->raise();
}

bool TForm9::hideFirstPopUp() {
  // The list order is the closing order, and one call closes one pop-up. isVisibleTo(this) ignores
  // whether the page itself is on screen, so this also works on a page that is not shown.
  for (QWidget* popUp : {static_cast<QWidget*>(temperatureGuide), static_cast<QWidget*>(airGuide),
                         static_cast<QWidget*>(PanelRad), static_cast<QWidget*>(PanelUH)}) {
    if (popUp->isVisibleTo(this)) {
      popUp->hide();
      return true;
    }
  }
  return false;
}

// ---- keys

void TForm9::wireKeys() {
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt2Click(); }, this); });
  shell::enterCycle({e1, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10});
  shell::enterChain({ComboBox3, ERad[0], ERad[1], ERad[2], ERad[3], ERad[4]});
  shell::enterChain({ComboBox1, EUn1});
  shell::onKey(EUn1, {Qt::Key_Return, Qt::Key_Escape}, [this] {
    PanelUH->hide();
    return true;
  });
  shell::onKey(DBEdit6, {Qt::Key_F6}, [this] {
    showTemperatureGuide();
    return true;
  });
  shell::onKey(DBEdit10, {Qt::Key_F6}, [this] {
    showAirGuide();
    return true;
  });
  // activated fires for the user's choice only, so loading a row in Bt2Click does not open a
  // panel. currentTextChanged, used for the model box, also fires on changes made by code, which
  // is why fillModelList blocks it.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ui::guard([this] { ComboBox2Change(); }, this); });
  connect(ComboBox3, &QComboBox::currentTextChanged, this, [this] { ui::guard([this] { ComboBox3Change(); }, this); });
  ui::connectGuarded(temperatureAid, &QToolButton::clicked, this, [this] {
    // Clicking the aid while the guide is open leaves it open and just returns the focus to the
    // box.
    if (temperatureGuide->isHidden()) showTemperatureGuide();
    DBEdit6->setFocus();
  });
  ui::connectGuarded(airAid, &QToolButton::clicked, this, [this] {
    if (airGuide->isHidden()) showAirGuide();
    DBEdit10->setFocus();
  });
  connect(temperatureGuide, &TemperatureGuide::dismissed, this, [this] {
    temperatureGuide->hide();
    DBEdit6->setFocus();
  });
  connect(airGuide, &GuideTable::dismissed, this, [this] {
    airGuide->hide();
    DBEdit10->setFocus();
  });
}

// Escape closes one pop-up per press and reaches pageKey only when none is left. In EUn1 with its
// panel open it is passed on, so that the key handler set in wireKeys takes it.
bool TForm9::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) {
    if (EUn1->hasFocus() && PanelUH->isVisibleTo(this)) return false;  // the box hides its panel
    if (hideFirstPopUp()) return true;
  }
  if (key == Qt::Key_Insert) return buttons->press(Bt1);
  return pageKey(key);
}

}  // namespace entry
