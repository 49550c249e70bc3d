// Page 1 (TForm2): the projects of Bank1.DB and their general data.
//
// A read-only list of the projects over the data module's project cursor (Table1 through
// DataSource1); an entry panel, hidden while browsing, whose bound boxes edit the pending
// row; the label-button bar with the browse and editing states; the window and door type
// choosers; the design temperature guide. Saving checks the boxes in one sequence
// (entry/project_save.h), derives the climate values from the city's row of
// shahrg.db (Table7) and posts the row; the duplicate test uses the second project
// cursor (Table9).
//
// Calls out to the U-value calculator (TForm4) and the city window (TForm5), which the
// program hands in with setAidWindows, and to the windows of shell::PageLinks. "صفحه بعد" (page
// 2) stays disabled while no next page is linked.
//
// Handlers are public so that the program and tests can drive the page without a screen;
// each runs inside ui::guard when reached through a key, a click or a hook.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "entry/project_save.h"
#include "shell/page/entry_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ui {
class DBEdit;
}

namespace entry {

class TemperatureGuide;
class TForm4;
class TForm5;
class TypeChooser;

class TForm2 : public shell::EntryPage {
  Q_OBJECT

 public:
  explicit TForm2(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm2() override;

  // The calculator and the city window (created after this page).
  void setAidWindows(TForm4* calculator, TForm5* cities);

  // What the menu command does: opens the project cursor, fills the city list from
  // shahrg.db in table order, and shows the page modally.
  int showFromMenu();
  // Clears the city list and fills it with every Name_shahr of shahrg.db in table order.
  void fillCityList();

  // ---- handlers
  void Bt1Click();  // "جديد": a new project
  void Bt2Click();  // "ويرايش": edit the selected project
  void Bt4Click();  // "ثبت": save
  void Bt5Click();  // "انصراف": cancel
  void Bt6Click();  // "صفحه بعد": page 2 on the units of the selected project
  void Bt7Click();  // "صفحه قبل": close the page
  void Bt8Click();  // "خروج": the exit confirmation
  // The city box left (or a city chosen from its list): shows the city's altitude and
  // outdoor temperature; a city not in shahrg.db asks for its data (when NOT_FOUND_ASKS).
  void de4Exit(bool notFoundAsks = true);

  // The window (cases 1, 2) or door (cases 3, 4) type chooser for CHOOSER_CASE.
  void openChooser(int chooserCase, bool byF5);
  // Hides the open chooser; APPLY chooses its marked type once more.
  void closeChooser(bool apply);
  // The type CODE chosen in the open chooser's case: its U-value into the case's box and
  // the code into the case's code field (only types the case accepts).
  void chooseType(int code);
  // The U-value calculator for one of De5, De6, De11, De12.
  void openCalculator(ui::DBEdit* box);
  void showGuide();
  void hideGuide();

  // ---- published helpers
  static double Chegali(double altitude, double outdoorTemp);
  static double Damaz(double outdoorTemp);
  void ConvEdit1();  // trailing-minus display of Edit1
  void ConvEdit2();  // ... of Edit2

  // Theme: the colours of the data-entry group.
  void applyColors(const shell::GroupColors& colors);

  // ---- state
  int NewRecord = 0;    // 1 after "جديد", 0 after "ويرايش"
  int shownNumber = 0;  // the project number shown when the edit began
  int chooserCase = 0;  // 1..4 while a chooser is open
  TypeChooser* openChooserWidget() const;

  // ---- controls
  // DBGrid1: the project list
  QLineEdit* de1;    // project number (not bound)
  ui::DBEdit* De2;   // NAME
  ui::DBEdit* De3;   // DATE1
  QComboBox* de4;    // city (not bound)
  ui::DBEdit* De5;   // VAL_K
  ui::DBEdit* De6;   // VAL_D
  ui::DBEdit* DE7;   // Win_K
  ui::DBEdit* De8;   // Win_D
  ui::DBEdit* De9;   // DOR_K
  ui::DBEdit* De10;  // DOR_D
  ui::DBEdit* De11;  // Sakf_K
  ui::DBEdit* De12;  // Sakf_D
  ui::DBEdit* De13;  // Ti1
  ui::DBEdit* De14;  // Sf
  ui::DBEdit* De15;  // TAG1
  ui::DBEdit* De16;  // EDMr
  QLineEdit* Edit1;  // altitude, display only
  QLineEdit* Edit2;  // outdoor design temperature, display only
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt6;
  ui::LabelButton* Bt7;
  ui::LabelButton* Bt8;
  QToolButton* cityAid;                    // the small "ا" buttons
  std::array<QToolButton*, 8> uValueAids;  // beside De5 .. De12, in check order
  QToolButton* guideAid;                   // beside De13
  TypeChooser* windowChooser;              // "نوع پنجره", codes 1-3
  TypeChooser* doorChooser;                // "نوع درب", codes 4-13
  TemperatureGuide* guide;
  std::array<QRadioButton*, 14> typeButtons{};  // by type code; [0] unused

 protected:
  void formShow() override;
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  // Binds the list and the boxes to the project cursor (once, when first shown).
  void bindData();
  void buildGrid();
  void buildEntryPanel();
  void buildButtons();
  void buildAids();
  void wireKeys();
  std::array<ui::DBEdit*, kUValueBoxes> uValueBoxes() const;
  ProjectBoxes readBoxes() const;
  void showFillIns(const ProjectBoxes& boxes);
  std::optional<CityClimate> findCity(const QString& name);
  void showCityClimate(const CityClimate& city);
  TypeChooser* chooserOf(int chooserCase) const;
  ui::DBEdit* boxOfCase(int chooserCase) const;

  store::TDM1& dm() const { return dm_; }
  TForm4* calculator_ = nullptr;
  TForm5* cities_ = nullptr;
};

}  // namespace entry
