// The pool calculation window (TForm6): the pool records, and for the chosen one the
// company, engineer, date and logo of its report; the preview runs the pool calculation
// and shows the pool report (TPoolReport) in the print preview, from which it prints and
// saves PDF.
//
// States: browsing ("انتخاب", "بازگشت", "خروج" enabled) and chosen (the record in edit,
// the details shown, "پيش نمايش", "ثبت", "انصراف", "بازگشت", "خروج" enabled). Every
// preview computes anew from the record as it stands, typed company, engineer and date
// included, stored or not; "ثبت" stores them and keeps the record chosen (only
// "انصراف" and "بازگشت" go back to browsing). A record the calculation refuses shows the
// calculation's Persian reason and no preview; the progress panel is hidden however the
// preview ends. When the hall is warmer than its water the details say under the boxes
// that the surface load was taken as 0, as the report does.
//
// Who: user-interface thread only. Created once at start-up, lives for the run.
#pragma once

#include <QString>
#include <functional>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace store {
class TDM1;
}

namespace ui {
class DBEdit;
class DBGrid;
class LabelButton;
}  // namespace ui

namespace pool {

class TForm6 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm6(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm6() override;

  // Wired at start-up: the exit confirmation.
  std::function<void()> exitConfirmation;
  // Where the default logo lies (the program's folder); empty: the executable's.
  QString programFolder;

  void Bt1Click();      // "انتخاب": the current record into edit, the details shown
  void Bt2Click();      // "پيش نمايش": the calculation and the report in the preview
  void Bt3Click();      // "ثبت": store company, engineer and date
  void Bt4Click();      // "انصراف": drop the edit, back to browsing
  void Bt5Click();      // "بازگشت": drop the edit, close the table and the window
  void Bt6Click();      // "خروج": the exit confirmation
  void Label14Click();  // the folder sign: choose the logo picture

  bool chosen() const;
  int gauge() const;

  ui::DBGrid* DBGrid1;
  QWidget* Panel2;    // the details
  ui::DBEdit* De5;    // SHPROJE, read-only
  ui::DBEdit* De6;    // NAME, read-only
  ui::DBEdit* De2;    // EngN
  ui::DBEdit* De3;    // SHAHR, read-only
  ui::DBEdit* DE1;    // CoN
  ui::DBEdit* Edit3;  // DATE1
  QLineEdit* Edit2;   // logo path, not stored
  ui::LabelButton* Label14;
  QLabel* Label15;  // why the surface load is 0, or empty
  QWidget* Panel1;  // progress
  QProgressBar* Gauge1;
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt6;

 protected:
  void formShow() override;
  void formActivate() override;

 private:
  void build();
  void buildDetails();
  void buildProgress();
  void buildButtons();
  void bindData();
  void setChosen(bool chosen);
  void setGauge(int position);
  void showSurfaceNote();

  store::TDM1& dm_;
  bool bound_ = false;
};

}  // namespace pool
