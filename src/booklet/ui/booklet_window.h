// The booklet window (TForm13): the project list, and for the chosen project the
// company, engineer, date and logo that head its booklet, the plan rotation, the
// preview (TReport2 in the report preview, from which it prints and saves PDF) and
// the room schedule as CSV.
//
// States: the list (the list enabled, "انتخاب", "بازگشت", "خروج" enabled) and the
// details (the list disabled, the details panel shown, "پيش نمايش", "ثبت", "انصراف"
// enabled). "پيش نمايش" stays enabled in the list state, where it previews the project
// of the current row with the texts of its row. Typed company, engineer and date appear
// in the booklet but are stored only by "ثبت".
//
// "صفحه موتورخانه" adds the plant page at the end (booklet_plant_page.h); a plant that
// cannot be sized is a Persian message and no preview.
//
// Keys: Enter or a double click in the list is "انتخاب"; Escape is "انصراف" with the
// details shown, else the exit confirmation; F4 closes the window in the list state;
// F5 in the logo box opens the picture chooser; Enter walks company, engineer, date,
// logo, the first rotation choice, and from a rotation choice back to company.
//
// The gauge follows the run: reading (10 to 40), calculating, pictures, title and
// pagination (to 100). Handlers are public and guarded; dialogs go through the seam.
//
// Themes: the colour theme's group G (applyColors) and the font theme (applyFonts):
// its screen font on the window's captions, boxes, list and choices, its print and
// print-title fonts on the booklet the next preview makes.
//
// Who: user-interface thread only. Created once at start-up, lives for the run.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "booklet/report/booklet_report_job.h"
#include "booklet/report/booklet_style.h"
#include "platform/ui/form.h"
#include "shell/live_theme.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace store {
class TDM1;
}

namespace ui {
class DBEdit;
class DBGrid;
class LabelButton;
class LabelButtonBar;
}  // namespace ui

namespace booklet {

class TForm13 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm13(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm13() override;

  // Wired at start-up: the exit confirmation (shell's TForm3).
  std::function<void()> exitConfirmation;
  // Where the default logo lies (the program's folder).
  QString programFolder;
  // Asks where to write the CSV schedule; empty: cancelled. Replaced by tests.
  std::function<QString(QWidget*)> askCsvPath;

  void Bt1Click();    // "انتخاب": details state, the project row into edit
  void Bt2Click();    // "پيش نمايش": the booklet in the preview
  void Bt3Click();    // "ثبت": post the row, back to the list
  void Bt4Click();    // "انصراف": cancel the row's edit, back to the list
  void Bt5Click();    // "بازگشت": close
  void Bt6Click();    // "خروج": the exit confirmation
  void CsvClick();    // "ذخيره CSV": the room schedule of the project
  void CheckClick();  // "بررسي": the booklet made, and what its checks found in TCheckWindow
  void chooseLogo();  // F5 in the logo box, or the folder sign beside it

  // The live themes, applied at once to the window (the print fonts to the next booklet).
  void applyColors(const shell::ColorTheme& theme);
  void applyFonts(const shell::FontTheme& fonts);
  // The faces the next booklet is printed in.
  const style::Faces& printFaces() const { return faces_; }

  bool detailsShown() const;
  int rotationStep() const;  // 0..7, the checked choice
  int gauge() const;

  ui::DBGrid* DBGrid1;
  ui::DBEdit* De5;    // SHPROJE, read-only
  ui::DBEdit* De6;    // NAME, read-only
  ui::DBEdit* De3;    // SHAHR, read-only
  ui::DBEdit* DE1;    // CoN
  ui::DBEdit* De2;    // EngN
  ui::DBEdit* Edit3;  // DATE1
  QLineEdit* Edit2;   // logo path, not stored
  std::array<QRadioButton*, 8> RadioButtons{};
  QCheckBox* SummaryBox;   // the summary and check pages after the booklet (checked at start)
  QSpinBox* SectionLimit;  // radiators over it are split and questioned
  QCheckBox* PlantPage;    // the plant page at the end of the booklet
  QWidget* Panel1;         // progress
  QProgressBar* Gauge1;
  QWidget* details;
  QLabel* note;  // why the last preview has no logo, or why the CSV was not written
  ui::LabelButton* Bt1;
  ui::LabelButton* Bt2;
  ui::LabelButton* Bt3;
  ui::LabelButton* Bt4;
  ui::LabelButton* Bt5;
  ui::LabelButton* Bt6;
  ui::LabelButton* BtCsv;
  ui::LabelButton* BtCheck;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void formClose() override;

 private:
  void build();
  void setListState();
  void setDetailsState();
  void setGauge(int position);
  // What the boxes ask of a booklet run (typed texts only while the details are shown).
  Request request() const;

  store::TDM1& dm_;
  ui::LabelButtonBar* bar_;
  QWidget* barPanel_;
  QColor buttonColor_{Qt::black};  // label buttons at rest: the theme's text colour
  style::Faces faces_;
};

}  // namespace booklet
