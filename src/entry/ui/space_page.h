// Page 3 (TForm9): the spaces of the current unit (bankfz.DB).
//
// A read-only list of the unit's spaces over the data module's space cursor (Table4
// through DataSource4, a detail of the unit cursor); an entry panel, hidden while
// browsing, with the name box (plain), the bound number boxes and the emitter list; the
// radiator panel (model list and the data of one section) and the unit-heater panel (fan
// speed and number of units), each shown when its emitter is chosen; the design
// temperature guide and the air change guide; the label-button bar with the browse and
// editing states. Saving checks the boxes (entry/space_entry.h: the name's code in the
// catalogue faza.db, Table8, and the duplicate test on the second space cursor Table11)
// and writes, in one transaction, the catalogue row of a new name, the space and its
// walls' indoor temperature, carrying the walls of a renamed space
// (store/building_save.h).
//
// "صفحه بعد" opens page 4 on the walls of the selected space; the program hands it in
// with setNextPage.
//
// Handlers are public so that the program and tests can drive the page without a screen;
// each runs inside ui::guard when reached through a key, a click or a hook.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <functional>

#include "shell/page/entry_page.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace ui {
class DBEdit;
}

namespace entry {

class GuideTable;
class TemperatureGuide;

class TForm9 : public shell::EntryPage {
  Q_OBJECT

 public:
  explicit TForm9(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm9() override;

  // ---- handlers
  void Bt1Click();  // "جديد": a new space
  void Bt2Click();  // "ويرايش": edit the selected space
  void Bt4Click();  // "ثبت": save
  void Bt5Click();  // "انصراف": cancel
  void Bt6Click();  // "صفحه بعد": page 4 on the walls of the selected space
  void Bt7Click();  // "صفحه قبل": close the page
  void Bt8Click();  // "خروج": the exit confirmation
  // An emitter chosen in ComboBox2: its panel in front, the other hidden.
  void ComboBox2Change();
  // The model box's text changed: a listed model fills and locks the section boxes, an
  // empty text clears and unlocks them, a typed name changes nothing else.
  void ComboBox3Change();
  void showTemperatureGuide();
  void showAirGuide();
  // Escape's order: the temperature guide, the air change guide, the radiator panel, the
  // unit-heater panel; false when none was shown.
  bool hideFirstPopUp();

  // ---- published helpers
  void applyColors(const shell::GroupColors& colors);

  // ---- state
  int NewRecord = 0;     // 1 after "جديد", 0 after "ويرايش"
  QString shownName;     // the name when the edit began
  double shownCode = 0;  // the edited space's code

  // ---- controls
  ui::DBEdit* DBEdit1;  // header: project number
  ui::DBEdit* DBEdit2;  // header: floor
  ui::DBEdit* DBEdit3;  // header: unit number
  // DBGrid1: the space list
  QLineEdit* e1;                     // name (not bound)
  ui::DBEdit* DBEdit5;               // To_
  ui::DBEdit* DBEdit6;               // Ti_
  ui::DBEdit* DBEdit7;               // A_
  ui::DBEdit* DBEdit8;               // V_varm
  ui::DBEdit* DBEdit9;               // Ertefa
  ui::DBEdit* DBEdit10;              // Air_
  QComboBox* ComboBox2;              // emitter: "رادياتور", "يونيت هيتر"
  QFrame* PanelRad;                  // the radiator panel
  QComboBox* ComboBox3;              // radiator model (typed or listed)
  std::array<QLineEdit*, 5> ERad{};  // ERad1 .. ERad5
  QFrame* PanelUH;                   // the unit-heater panel
  QComboBox* ComboBox1;              // fan speed: "1400", "900"
  QLineEdit* EUn1;                   // number of unit heaters
  QToolButton* temperatureAid;       // "ا" beside DBEdit6
  QToolButton* airAid;               // "ا" beside DBEdit10
  TemperatureGuide* temperatureGuide;
  GuideTable* airGuide;
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt6;
  ui::LabelButton* Bt7;
  ui::LabelButton* Bt8;

 protected:
  void formShow() override;
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void bindData();
  void buildHeader();
  void buildGrid();
  void buildEntryPanel();
  void buildEmitterPanels();
  void buildGuides();
  void buildButtons();
  void wireKeys();
  void fillModelList();
  void hidePopUps();
};

}  // namespace entry
