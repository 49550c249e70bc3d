// The font theme window (TFormFont, 495 x 315): three read-only boxes for the screen,
// print and print-title font names, empty when the program starts and never filled from
// the stored names; a "." typed in a box empties it. Each of the three buttons opens the
// font dialog and puts the chosen font's name into its box. "ثبت" makes each box that is
// not empty the live name and writes all three live names to BankFont.DB; "اعمال
// تغييرات" applies the live names to the working windows; "خروج" and Escape close.
//
// DefaultFonts is the menu's "انتخاب قلم پيش فرض": screen "mitra", print "Traffic",
// titles "Titr", stored and applied.
//
// A table that cannot be written gives a Persian message; the live names stay as set.
//
// Who: user-interface thread only. Created once at start; lives for the run.
#pragma once

#include "platform/ui/form.h"
#include "tools/ui/theme_links.h"

class QLineEdit;
class QPushButton;

namespace tools {

class TFormFont : public ui::Form {
  Q_OBJECT

 public:
  explicit TFormFont(ThemeLinks links, QWidget* parent = nullptr);

  void Button1Click();  // "تغيير قلم صفحات نمايش": screen font
  void Button2Click();  // "تغيير قلم صفحات گزارش": print font
  void Button3Click();  // "قلم تيترها ي صفحات": print-title font
  void Button4Click();  // "ثبت"
  void Button5Click();  // "اعمال تغييرات"
  void Button6Click();  // "خروج"
  void DefaultFonts();  // "انتخاب قلم پيش فرض"

  QLineEdit* Edit1;  // screen font
  QLineEdit* Edit2;  // print font
  QLineEdit* Edit3;  // print-title font
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;

 protected:
  bool formKeyDown(QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void pickInto(QLineEdit* box);
  void save();

  ThemeLinks links_;
};

}  // namespace tools
