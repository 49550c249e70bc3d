// The city window (TForm5): the climate data of the city named in page 1's city box,
// one row of shahrg.db (the data module's Table7, looked up by name): latitude,
// altitude, outdoor design temperature, relative humidity and frost days.
//
// Opening shows the stored row, or five empty boxes for a city not yet in the table.
// Altitude and temperature show a negative value with its minus at the end ("20-") and
// store it with the minus in front. Saving needs all six boxes; it overwrites or adds
// the row, gives page 1 the city's altitude and outdoor temperature, closes, and adds a
// new city's name at the end of page 1's city list. A text the table refuses (two minus
// signs) shows the conversion error, leaves the table as it was and keeps the window
// open.
//
// Who: user-interface thread only. Created once, after page 1; both live for the run.
#pragma once

#include <QString>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace store {
class TDM1;
}

namespace entry {

class TForm2;

class TForm5 : public ui::Form {
  Q_OBJECT

 public:
  TForm5(store::TDM1& dm, TForm2& page1, QWidget* parent = nullptr);

  void Button1Click();  // "ثبت": save
  void Button2Click();  // "خروج": close

  // Stored form of a displayed altitude or temperature ("5-" -> "-5").
  static QString Convert_Hi(const QString& text);
  static QString Convert_To(const QString& text);
  // Trailing-minus display of the altitude and temperature boxes.
  void Hi_Exit();
  void To_Exit();

  QLineEdit* Edit1;       // Name_shahr, read-only
  QLineEdit* ArzGog;      // ArzGografi
  QLineEdit* Hi_;         // Ertefa
  QLineEdit* To_;         // Dama_kd
  QLineEdit* DarsadRoto;  // DarsadRotobat
  QLineEdit* MoadelYakh;  // MoadelYakbandan
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void writeRow();

  store::TDM1& dm_;
  store::TDM1& dm() const { return dm_; }
  TForm2& page1_;
};

}  // namespace entry
