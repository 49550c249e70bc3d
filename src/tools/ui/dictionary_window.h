// The dictionary of building-services terms (TForm15) over word.DB (the data module's
// Table20): the English term E1, its translation E2 and the description RE1; the
// buttons "جستجوي لغت", "جستجوي معني" and "بازگشت"; the check box "ليست لغات" that
// shows the word list (the window grows from 354 x 195 to 531 x 314).
//
// As the user types in E1 (or E2) the list shows the terms that match, best first
// (tools::TermIndex), and a hidden list is shown; the boxes the user is not typing in
// stay as they are, so a new term can be typed in both. The search buttons (and Enter in
// their box) fill the three boxes from the best match, or say "لغت مورد نظر موجود نيست"
// and empty the other two. Clicking a row of the list fills the boxes from it. F2 saves
// the term of E1 with the translation of E2 (tools::saveTerm) and tells which of "لغت
// يا معني ويرايش شده ثبت شد" and "لغت جديد ثبت شد" happened; a term it cannot save
// (no English text, more than 40 characters, letters the table cannot hold) is refused
// with a message and nothing is written. Escape closes.
//
// Each activation reads the terms of word.DB anew (ordered by idxeng); the box texts stay.
// Colours: the theme's group R (applyColors).
//
// Who: user-interface thread only. Created once at start; lives for the run.
#pragma once

#include "platform/ui/form.h"
#include "tools/dictionary.h"
#include "tools/themes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;

namespace store {
class TDM1;
}

namespace tools {

class TermListModel;

class TForm15 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm15(store::TDM1& dm, QWidget* parent = nullptr);
  ~TForm15() override;

  void Button1Click();    // "جستجوي لغت"
  void Button2Click();    // "جستجوي معني"
  void Button3Click();    // "بازگشت"
  void CheckBox1Click();  // "ليست لغات"
  void DBGrid1CellClick(int row);
  void SaveTerm();  // F2
  void E1Change();  // the user typed in E1
  void E2Change();  // ... in E2

  // The group R colours of a colour theme.
  void applyColors(const ColorTheme& theme);

  // The terms the list shows, in its order (English texts).
  QStringList listed() const;

  QLineEdit* E1;
  QLineEdit* E2;
  QTextEdit* RE1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QCheckBox* CheckBox1;
  QTableView* DBGrid1;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void readTerms();
  void showMatches(SearchSide side, const QString& typed);
  void fill(std::size_t term);
  void search(SearchSide side);

  store::TDM1& dm_;
  TermIndex index_;
  TermListModel* model_;
  QList<QLabel*> labels_;
};

}  // namespace tools
