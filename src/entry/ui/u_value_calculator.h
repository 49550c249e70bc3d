// The layered-material U-value calculator (TForm4): the thicknesses, in inches, of up to
// 28 building materials give the U-value of a wall, roof or floor (entry/u_value.h).
//
// A caller fills a request (the calculator case 1..5 fixing the surface resistance, the
// title shown, who calls) and shows the window modally; the answer is confirmed with a
// result rounded to three decimals (Enter anywhere or a double click on a thickness box),
// or cancelled (Escape, the title-bar close). When page 1 calls, the thicknesses are kept
// per project and case in TypMas.DB (Table13 on its index IST): shown again on opening,
// stored on confirming when page 1's project-number box is not empty. For any other
// caller the boxes start empty and nothing is stored.
//
// A thickness that is not a number ("1..5") shows the conversion error; the window
// stays open and nothing is answered or stored.
//
// Who: user-interface thread only. Created once; the data module outlives it.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "entry/u_value.h"
#include "platform/ui/form.h"
#include "shell/page/page_theme.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace store {
class TDM1;
}

namespace entry {

enum class CalculatorCaller { Page1, Other };

struct CalculatorRequest {
  int calculatorCase = 1;  // 1..5
  QString title;           // shown in Label23
  CalculatorCaller caller = CalculatorCaller::Other;
  QString projectNumberText;  // page 1's project-number box (page 1 only)
};

class TForm4 : public ui::Form {
  Q_OBJECT

 public:
  explicit TForm4(store::TDM1& dm, QWidget* parent = nullptr);

  // The request of the next showing.
  void setRequest(const CalculatorRequest& request);
  const CalculatorRequest& request() const { return request_; }

  // Shows the window modally for REQUEST; the result when confirmed.
  std::optional<double> ask(const CalculatorRequest& request);

  // The answer of the last showing.
  bool confirmed() const { return confirmed_; }
  double result() const { return result_; }

  // Enter or a double click: computes, answers confirmed, stores the layer set (page 1)
  // and closes. Throws common::ConversionError for a box that is not a number.
  void compute();
  // Escape: answers cancelled and closes.
  void cancel();

  void applyColors(const shell::GroupColors& colors);
  void applyScreenFont(const QString& family);

  QLabel* Label23;                                 // the title
  std::array<QLineEdit*, kMaterialCount> Edits{};  // Edit1 .. Edit28
  std::array<QLabel*, kMaterialCount> captions{};
  QScrollArea* ScrollBox1;

 protected:
  void formShow() override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void build();
  // The project number of page 1's box (0 when empty).
  int projectNumber() const;
  void loadLayerSet();
  void storeLayerSet();
  void focusBox(int index);

  store::TDM1& dm_;
  store::TDM1& dm() const { return dm_; }
  CalculatorRequest request_;
  bool confirmed_ = false;
  double result_ = 0;
};

}  // namespace entry
