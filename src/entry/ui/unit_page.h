// Page 2 (TForm8): the units of the current project (bankvh.DB).
//
// A read-only list of the project's units over the data module's unit cursor (Table3
// through DataSource3, a detail of the project cursor, on idxvh as page 1 leaves it); an
// entry panel, hidden while browsing, with the floor and unit-number boxes (plain) and
// the floor height, floor-height factor and safety factor boxes (bound); the label-button
// bar with the browse and editing states; the floor-height factor guide. Saving checks
// the boxes (entry/unit_entry.h; the duplicate test on the second unit cursor Table6)
// and writes the unit in one transaction that carries its spaces and walls to changed
// keys (store/building_save.h).
//
// "صفحه بعد" opens page 3 on the spaces of the selected unit; the program hands it in
// with setNextPage.
//
// Handlers are public so that the program and tests can drive the page without a screen;
// each runs inside ui::guard when reached through a key, a click or a hook.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "shell/page/entry_page.h"

class QLineEdit;
class QToolButton;

namespace ui {
class DBEdit;
}

namespace entry {

class GuideTable;

class TForm8 : public shell::EntryPage {
  Q_OBJECT

 public:
  explicit TForm8(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm8() override;

  // ---- handlers
  void Bt1Click();   // "جديد": a new unit
  void Bt2Click();   // "ويرايش": edit the selected unit
  void Bt3Click();   // "ثبت": save
  void Bt4Click();   // "انصراف": cancel
  void Bt6Click();   // "صفحه بعد": page 3 on the spaces of the selected unit
  void Bt7Click();   // "صفحه قبل": close the page
  void Bt8Click();   // "خروج": the exit confirmation
  void Edit1Exit();  // the floor box left: its minus shown at the end
  void showGuide();
  void hideGuide();

  // ---- published helpers
  void applyColors(const shell::GroupColors& colors);

  // ---- state
  int NewRecord = 0;      // 1 after "جديد", 0 after "ويرايش"
  double shownFloor = 0;  // the stored floor and unit number when the edit began
  double shownUnit = 0;

  // ---- controls
  ui::DBEdit* DBEdit2;  // project number (header)
  ui::DBEdit* DBEdit3;  // project name (header)
  ui::DBEdit* DBEdit4;  // city (header)
  // DBGrid1: the unit list
  QLineEdit* Edit1;       // floor number (not bound)
  QLineEdit* DE2;         // unit number (not bound)
  ui::DBEdit* De6;        // Ertefa
  ui::DBEdit* De7;        // Z_ertefa
  ui::DBEdit* De4;        // Sf
  QToolButton* guideAid;  // "ا" beside De7
  GuideTable* guide;      // "راهنماي ضريب ارتفاع طبقات"
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
  ui::LabelButton* Bt4;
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
  void buildButtons();
  void wireKeys();
};

}  // namespace entry
