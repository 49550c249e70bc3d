// The pool data window (TFPool): the pool records of Gozaresh1.DB and their inputs.
//
// A read-only list of the records over the data module's pool cursor (Table2 through
// DataSource2); an entry panel, hidden while browsing, whose boxes show the record being
// edited; the label-button bar with its browse and editing states. Saving reads the
// boxes once, checks them (pool/pool_save.h), and hands the row it returns to the
// store's save (store/pool_record_save.h), one transaction; the duplicate test looks
// the number up on the second cursor (Table19).
//
// Keys: F10 dictionary, F11 units table, F12 the calculator program of the data folder;
// the number box takes digits only, the date box digits and "/". There is no Escape:
// an edit ends with "ثبت" or "انصراف".
//
// Built on the entry-page body (the list, the entry panel, cancel, the save's end, exit),
// with a button row of its own: its buttons stand evenly in the bar in the "Titr" face,
// and "خروج" stays enabled in both states.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <vector>

#include "pool/pool_save.h"
#include "shell/page/entry_page.h"

class QComboBox;
class QLineEdit;

namespace ui {
class DBEdit;
}

namespace pool {

class TFPool : public shell::EntryPage {
  Q_OBJECT

 public:
  explicit TFPool(store::TDM1& dm, QWidget* parent = nullptr);
  ~TFPool() override;

  // ---- handlers
  void Bt1Click();  // "جديد": a new record
  void Bt2Click();  // "ويرايش": edit the selected record
  void Bt3Click();  // "ثبت": save
  void Bt4Click();  // "انصراف": cancel
  void Bt5Click();  // "بازگشت": close the window (the table stays open)
  void Bt6Click();  // "خروج": the exit confirmation

  // ---- state
  int NewRecord = 0;  // 1 after "جديد", 0 after "ويرايش"
  bool editing() const override;

  // ---- controls
  // DBGrid1: the records
  QLineEdit* de1;        // SHPROJE (not bound)
  ui::DBEdit* De2;       // NAME
  ui::DBEdit* De3;       // DATE1
  ui::DBEdit* De4;       // Shahr
  ui::DBEdit* De15;      // SMPool
  ui::DBEdit* De16;      // HajmPool
  ui::DBEdit* DBEdit1;   // VaznShena
  ui::DBEdit* DBEdit2;   // MojazColor
  ui::DBEdit* DBEdit3;   // Pmptasfye
  ui::DBEdit* DBEdit4;   // TiPool
  ui::DBEdit* DBEdit5;   // TiMohit
  ui::DBEdit* DBEdit6;   // Tiwater1
  ui::DBEdit* DBEdit7;   // Tiwater2
  ui::DBEdit* DBEdit8;   // Tiwater3
  ui::DBEdit* DBEdit9;   // MGardesh
  ui::DBEdit* DBEdit10;  // Tiwater4
  ui::DBEdit* DBEdit11;  // NoPool
  ui::DBEdit* DBEdit12;  // MojazZaj
  ui::DBEdit* DBEdit13;  // ZET
  QComboBox* ComboBox2;  // filter type (NoFilter, not bound)
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt6;

 protected:
  void formShow() override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void buildGrid();
  void buildEntryPanel();
  void buildButtons();
  void wireKeys();
  void bindData();
  void setBrowseState() override;
  void setEditingState() override;
  void showState(bool editing);
  PoolBoxes readBoxes() const;

  std::vector<ui::LabelButton*> browseButtons_;  // enabled while browsing
  std::vector<ui::LabelButton*> editButtons_;    // enabled while editing
};

}  // namespace pool
