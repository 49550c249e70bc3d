// The plant window: the boiler, circulators, expansion tank and main pipes of a
// project, sized by the one plant calculation (plant_store.h) from the booklet's
// loads, the pool record chosen and the inputs typed here (doc/plant-methods.md).
//
// The project list chooses the project; its kept inputs (or the defaults) fill the
// boxes. "محاسبه" sizes the plant with the boxes as typed and shows every figure
// (imperial, SI beside) in the list at the left, the texts the booklet's plant page and
// `garma-cli plant` print; "ثبت" sizes it the same way and, only when that succeeds,
// keeps the inputs (one transaction); "بازگشت" closes; "خروج" asks the exit
// confirmation. Input the plant cannot be sized from (no floors, a pool record of
// another city, pressures out of order, a zero difference, a box that is no number) is
// a Persian message, and nothing is kept.
//
// Keys: Tab walks the lists, every box and every button; Enter or Space on a button
// presses it; Enter in a box goes to the next one; Escape is "بازگشت". Persian digits
// are read as digits.
//
// Who: user-interface thread only. Created once at start-up, lives for the run.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "plant/plant_inputs.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace store {
class TDM1;
}
namespace ui {
class LabelButton;
}
namespace shell {
class PageButtons;
}

namespace plant {

class PlantWindow : public ui::Form {
  Q_OBJECT

 public:
  explicit PlantWindow(store::TDM1& dm, QWidget* parent = nullptr);
  ~PlantWindow() override;

  // Wired at start-up: the exit confirmation (shell's TForm3).
  std::function<void()> exitConfirmation;

  void CalcClick();  // "محاسبه"
  void SaveClick();  // "ثبت"
  void BackClick();  // "بازگشت"
  void ExitClick();  // "خروج"
  void projectChosen();

  // One box of the inputs: its caption and the member it fills.
  struct Box {
    QString caption;
    double PlantInputs::*member;
    QLineEdit* edit = nullptr;
  };
  QLineEdit* box(double PlantInputs::*member) const;

  QComboBox* Projects;
  QComboBox* Pools;
  QComboBox* Pipes;
  QLineEdit* Catalogue;
  QTableWidget* Results;
  QLabel* Status;
  ui::LabelButton* BtCalc;
  ui::LabelButton* BtSave;
  ui::LabelButton* BtBack;
  ui::LabelButton* BtExit;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void fillLists();
  void showInputs(const PlantInputs& inputs);
  // The boxes as inputs; false (after the message) when one is no number.
  bool typed(PlantInputs& out);
  // Sizes the plant from the boxes and lists it; false (after the message) when refused.
  bool sizeFromBoxes(PlantInputs& used);

  store::TDM1& dm_;
  std::vector<Box> boxes_;
  shell::PageButtons* buttons_ = nullptr;
  std::vector<double> projectNumbers_;
  std::vector<double> poolNumbers_;  // [0] = 0, none
};

}  // namespace plant
