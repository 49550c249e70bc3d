// The units conversion table (TForm11): twelve quantities, one panel each, stacked at
// the same place with one visible; the quantity buttons in the right-hand column choose
// the panel. In a panel, the input box and the label of the input unit head one row per
// unit: the unit's button and its result cell. Every change of the input box converts
// (tools::convert); a unit button makes its unit the input unit without converting.
//
// Each activation makes the first unit of every quantity the input unit again; the
// chosen quantity, the typed texts and the results stay. A text that is not a number
// shows " عدد معتبر نيست" and leaves the results; a lone "-", "." or "-." is a number
// being typed and changes nothing. Escape closes the window. Nothing is stored.
//
// Positions are absolute; the program's start moves the unit labels once to their
// places (layOutAtStart).
//
// Who: user-interface thread only. Created once at start; lives for the run.
#pragma once

#include <array>
#include <vector>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tools {

class TForm11 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm11(QWidget* parent = nullptr);

  static constexpr int kQuantities = 12;

  // Quantity button Q (0 = length ... 10 = temperature) clicked.
  void QuantityClick(int q);
  // Unit button U of quantity Q clicked.
  void UnitClick(int q, int u);
  // The input box of quantity Q changed.
  void InputChange(int q);

  // The start's one-time layout: each quantity's input-unit label at its own left edge
  // on the input row. (The panels and the window are built at the size the start wants.)
  void layOutAtStart();

  int selectedQuantity() const { return selected_; }
  int inputUnit(int q) const { return inputUnit_[q]; }

  struct Panel {
    QWidget* panel;                     // tol, sath, ... as named in the program
    QLineEdit* input;                   // Et, Es, Eh1, ...
    QLabel* unitLabel;                  // the input unit's caption
    std::vector<QPushButton*> buttons;  // one per unit
    std::vector<QLineEdit*> cells;      // one per unit
  };
  const Panel& panel(int q) const { return panels_[q]; }
  QPushButton* quantityButton(int q) const { return quantityButtons_[q]; }

  // The two button colours (0x00BBGGRR 10066329 and 11909555).
  static QColor highlighted();
  static QColor normal();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  void highlight(QPushButton* button, bool on);

  std::array<Panel, kQuantities> panels_;
  std::array<QPushButton*, kQuantities> quantityButtons_{};
  std::array<int, kQuantities> inputUnit_{};
  int selected_ = 0;
};

}  // namespace tools
