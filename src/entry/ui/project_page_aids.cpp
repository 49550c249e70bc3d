// Page 1's aids: the window and door type choosers, the U-value calculator call, the
// design temperature guide, and the theme of the page.
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/window_door_types.h"
#include "common/number_text.h"
#include "entry/ui/project_page.h"
#include "entry/ui/project_page_boxes.h"
#include "entry/ui/temperature_guide.h"
#include "entry/ui/type_chooser.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/db/field.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace entry {

using page1::CalculatorBox;
using page1::kCalculatorBoxes;
using page1::kChooserBoxes;
using page1::numberShown;

// ---- type choosers

TypeChooser* TForm2::chooserOf(int chooserCase) const { return chooserCase <= 2 ? windowChooser : doorChooser; }

// Searches the pairs for the case, so case 3 stops at {DOR_K, 3} and gives the DOR_K entry of
// uValueBoxes(). A case without a pair, such as the 0 that closeChooser leaves behind, gives null.
ui::DBEdit* TForm2::boxOfCase(int chooserCase) const {
  for (const auto& [index, c] : kChooserBoxes)
    if (c == chooserCase) return uValueBoxes()[index];
  return nullptr;
}

// isVisibleTo asks relative to the page, so a chooser counts as open even while the page's own
// window is not on screen.
TypeChooser* TForm2::openChooserWidget() const {
  if (windowChooser->isVisibleTo(this)) return windowChooser;
  if (doorChooser->isVisibleTo(this)) return doorChooser;
  return nullptr;
}

void TForm2::openChooser(int caseNumber, bool byF5) {
  const calc::ChooserCase* fields = calc::chooserCase(caseNumber);
  if (!fields || !editing()) return;
  // Must run before chooserCase changes: closeChooser uses the old case to return the focus and
  // then sets it to 0.
  if (openChooserWidget()) closeChooser(false);
  chooserCase = caseNumber;
  TypeChooser* chooser = chooserOf(caseNumber);
  chooser->show();
  chooser->raise();
  // Paired with holdForPopUp(false) in closeChooser; a chooser hidden in another way would leave
  // the hold on.
  holdForPopUp(true);
  if (byF5) chooser->focusFirst();
  // The mark shows this case's stored type, nothing when none was chosen yet.
  chooser->clearMark();
  const int code = static_cast<int>(dm().Table1.fieldByName(std::string(fields->codeField)).asInteger());
  if (code > 0) {
    chooser->mark(code);
    // Opened by F5, the chooser keeps the focus that focusFirst gave it, even when a stored type
    // is marked.
    if (!byF5) chooser->focusMarked();
  }
}

// The code is checked against the open case before anything is written, so the box text and the
// stored code change together or not at all.
void TForm2::chooseType(int code) {
  const calc::ChooserCase* fields = calc::chooserCase(chooserCase);
  if (!fields || !calc::chooserAccepts(chooserCase, code)) return;
  const calc::WindowDoorType* type = calc::windowDoorType(code);
  boxOfCase(chooserCase)
      ->setBoxText(QString::fromUtf8(type->uValueText.data(), static_cast<int>(type->uValueText.size())));
  dm().Table1.fieldByName(std::string(fields->codeField)).setFloat(code);
}

void TForm2::closeChooser(bool apply) {
  TypeChooser* chooser = openChooserWidget();
  if (!chooser) return;
  if (apply && chooser->markedCode() > 0) chooseType(chooser->markedCode());
  chooser->hide();
  holdForPopUp(false);
  // The box is found through chooserCase, so the case is cleared only after the focus has gone
  // back.
  if (ui::DBEdit* box = boxOfCase(chooserCase)) box->setFocus();
  chooserCase = 0;
}

// ---- calculator and guide

void TForm2::openCalculator(ui::DBEdit* box) {
  if (!calculator_ || !editing()) return;
  const auto boxes = uValueBoxes();
  for (const CalculatorBox& c : kCalculatorBoxes) {
    // A window or door box matches no entry, so the call ends without opening the calculator.
    if (boxes[c.uValueIndex] != box) continue;
    box->setFocus();
    CalculatorRequest request;
    request.calculatorCase = c.calculatorCase;
    request.title = QString::fromUtf8(c.title);
    request.caller = CalculatorCaller::Page1;
    request.projectNumberText = de1->text();
    // Without a result the box keeps the text it had.
    if (const std::optional<double> result = calculator_->ask(request)) box->setBoxText(numberShown(*result));
    return;
  }
}

void TForm2::showGuide() {
  guide->show();
  guide->raise();
}

void TForm2::hideGuide() { guide->hide(); }

// ---- theme

void TForm2::applyColors(const shell::GroupColors& colors) {
  takeColors(colors);
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    ui::setBackground(chooser, colors.menu);
    for (int code = chooser->firstCode(); code <= chooser->lastCode(); ++code)
      ui::setTextColor(chooser->button(code), colors.textMenu);
  }
}

}  // namespace entry
