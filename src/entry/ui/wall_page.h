// Page 4 (TForm10): the walls, windows, doors, roofs and floors of the current space
// (bankjd.DB).
//
// A read-only list of the space's walls over the data module's wall cursor (Table5
// through DataSource5, a detail of the space cursor, on idxjd1 while shown); an entry
// panel, hidden while browsing, whose lists choose the kind, state (or floor state) and
// orientation (or roof type) and whose bound boxes edit the areas, temperatures and
// U-values; the entry rules (entry/wall_entry.h) show the boxes each kind needs and give
// a new row the project's U-values. F5 in the U-value box opens the layered-material
// calculator (TForm4) or the window or door type chooser. Saving checks the choices
// (the duplicate test on the second wall cursor Table10) and writes the row
// (store/building_save.h).
//
// "صفحه اصلي" closes pages 4 to 1 through the hook the program hands in with
// setMainPage.
//
// Handlers are public so that the program and tests can drive the page without a screen;
// each runs inside ui::guard when reached through a key, a click or a hook.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "entry/wall_entry.h"
#include "shell/page/entry_page.h"

class QComboBox;
class QLabel;
class QWidget;

namespace ui {
class DBEdit;
}

namespace entry {

class TForm4;
class TypeChooser;

class TForm10 : public shell::EntryPage {
  Q_OBJECT

 public:
  explicit TForm10(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm10() override;

  // The U-value calculator (created after this page).
  void setCalculator(TForm4* calculator) { calculator_ = calculator; }
  // What "صفحه اصلي" does after this page closes: close pages 3, 2 and 1.
  void setMainPage(std::function<void()> closeEarlierPages) { mainPage_ = std::move(closeEarlierPages); }

  // ---- handlers
  void Bt1Click();  // "جديد": a new row
  void Bt2Click();  // "ويرايش": edit the selected row
  void Bt3Click();  // "ثبت": save
  void Bt4Click();  // "انصراف": cancel
  void Bt5Click();  // "صفحه اصلي": back to the main window
  void Bt7Click();  // "صفحه قبل": back to page 3
  void Bt8Click();  // "خروج": the exit confirmation
  // The entry rules, after the kind, state, floor state or roof type changed.
  void applyEntryRules();
  // F5 in the U-value box (de3) or in the false ceiling's (de6).
  void de3F5();
  void de6F5();
  // The type chooser: WINDOWS or doors; closing writes the marked type again when APPLY.
  void openChooser(bool doors);
  void closeChooser(bool apply);
  void chooseType(int code);

  // ---- published helpers
  void applyColors(const shell::GroupColors& colors);

  // ---- state
  int NewRecord = 0;        // 1 after "جديد", 0 after "ويرايش"
  WallEditStart editStart;  // the edited row's stored codes
  TypeChooser* openChooserWidget() const;
  WallChoices choices() const;

  // ---- controls
  // DBGrid1: the wall list
  QComboBox* ComboBox1;        // kind
  QComboBox* ComboBox2;        // state
  QComboBox* ComboBox5;        // floor state (in ComboBox2's place)
  QComboBox* ComboBox3;        // orientation
  QComboBox* ComboBox4;        // roof type (in ComboBox3's place)
  QLabel* Label3;              // "جهت جدار" / "نوع سقف خارجي" / empty
  ui::DBEdit* DE1;             // Masa1, area
  ui::DBEdit* DE7;             // Masa2, exposed perimeter of a floor on the ground
  ui::DBEdit* de2;             // the temperature on the other side
  ui::DBEdit* de3;             // Z_1
  ui::DBEdit* de4;             // Masa2, false-ceiling area
  ui::DBEdit* de5;             // Ti_, room side of a false ceiling
  ui::DBEdit* de6;             // Z_2
  QWidget* uValueRow;          // de3 and its captions
  QWidget* perimeterRow;       // DE7 and its captions
  QWidget* falseCeilingRows;   // de4, de5, de6 and their captions
  TypeChooser* windowChooser;  // "نوع پنجره", codes 1-3
  TypeChooser* doorChooser;    // "نوع درب", codes 4-13
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt7;
  ui::LabelButton* Bt8;

 protected:
  void formShow() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void bindData();
  void buildHeader();
  void buildGrid();
  void buildEntryPanel();
  void buildChoosers();
  void buildButtons();
  void wireKeys();
  void enterNext(QWidget* from);
  ProjectUValues projectUValues() const;

  TForm4* calculator_ = nullptr;
  std::function<void()> mainPage_;
};

}  // namespace entry
