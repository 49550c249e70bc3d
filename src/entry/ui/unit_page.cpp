// Page 2's states and handlers: new, edit, save, cancel, the pages and exit, the floor
// box's display and the page's keys.
#include "entry/ui/unit_page.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "entry/ui/guide_table.h"
#include "entry/unit_entry.h"
#include "platform/db/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "store/building_save.h"
#include "store/data_module.h"

namespace entry {

namespace {

// Box text goes to the checks as UTF-8 std::string, the form the number helpers and checkUnitSave
// take.
std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

// build() only creates the controls. The data sources are attached later, by bindData() when the
// page is shown, so nothing here needs an open table.
TForm8::TForm8(store::TDM1& dm, QWidget* parent) : shell::EntryPage(dm, parent) {
  setObjectName(QStringLiteral("Form8"));
  build();
  setBrowseState();
}

TForm8::~TForm8() = default;

// ---- opening and closing

void TForm8::formShow() { bindData(); }

void TForm8::formActivate() {
  dm_.Table3.open();
  DBGrid1->setFocus();
}

void TForm8::formClose() {
  // The pending row is cancelled first, while Table3 is still open, so that a half-typed unit is
  // dropped before its cursor goes away.
  Bt4Click();
  dm_.Table3.close();
}

// ---- states

void TForm8::Bt1Click() {
  db::Table& units = dm_.Table3;
  // The append comes before the safety factor is set because setFloat writes into the current row,
  // which must already be the new one.
  units.append();
  // A new unit starts with the project's safety factor (a text field of Bank1.DB).
  const std::string projectSf = dm_.Table1.fieldByName("Sf").asString();
  units.fieldByName("Sf").setFloat(common::readNumber(projectSf, "( % ) ضريب اطمينان"));
  NewRecord = 1;
  setEditingState();
  // These two boxes are not bound to Table3, so the append does not empty them. Without the
  // clearing they would keep the numbers of the unit edited before.
  Edit1->clear();
  DE2->clear();
  Edit1->setFocus();
}

void TForm8::Bt2Click() {
  db::Table& units = dm_.Table3;
  units.edit();  // on an empty list: a new, empty row
  NewRecord = 0;
  setEditingState();
  // The stored keys are remembered so that Bt3Click can pass them to the check, which lets a unit
  // keep its own floor and number without counting as a duplicate.
  shownFloor = static_cast<double>(units.fieldByName("Tabage").asInteger());
  shownUnit = static_cast<double>(units.fieldByName("Shvahed").asInteger());
  DE2->setText(QString::number(shownUnit));
  // A floor of -2 appears as "2-", the same form Edit1Exit gives a typed floor.
  Edit1->setText(QString::fromStdString(common::wholeTextTrailingMinus(shownFloor).str()));
  Edit1->setFocus();
}

void TForm8::Bt4Click() {
  hideGuide();
  cancel(dm_.Table3);
}

void TForm8::Bt6Click() {
  nextPage([this] {
    // Any open edit is cancelled before the spaces cursor opens.
    Bt4Click();
    dm_.Table4.open();
  });
}

void TForm8::Bt7Click() { previousPage(); }

void TForm8::Bt8Click() { confirmExit(); }

// ---- saving

void TForm8::Bt3Click() {
  const UnitBoxes boxes{utf8(Edit1->text()), utf8(DE2->text()), utf8(De6->text()), utf8(De7->text()),
                        utf8(De4->text())};
  const double project = dm_.Table1.fieldByName("SHPROJE").asFloat();
  const UnitSave check = checkUnitSave(boxes, {NewRecord == 1, shownFloor, shownUnit}, project,
                                       [this, project](double floor, double unit) {
                                         // Table6 is a second cursor on the units, so the search
                                         // does not move Table3 off the row being edited. It is
                                         // closed again after each lookup.
                                         const bool taken = store::unitExists(dm_.Table6, project, floor, unit);
                                         dm_.Table6.close();
                                         return taken;
                                       });
  // This runs whether or not the check passed; an empty floorText leaves the typed text alone.
  if (!check.floorText.empty()) Edit1->setText(QString::fromStdString(check.floorText));
  save(check, [&] {
    store::saveUnit(dm_.Table3, check.row);
    hideGuide();
  });
}

void TForm8::Edit1Exit() { Edit1->setText(QString::fromStdString(common::trailingMinus(utf8(Edit1->text())))); }

// ---- the guide

void TForm8::showGuide() {
  guide->show();
  guide->raise();
}

void TForm8::hideGuide() { guide->hide(); }

// ---- keys

void TForm8::wireKeys() {
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt2Click(); }, this); });
  shell::enterChain({Edit1, DE2, De6, De7, De4});
  shell::onExit(Edit1, [this] { Edit1Exit(); });
  shell::onKey(De7, {Qt::Key_F6}, [this] {
    showGuide();
    return true;
  });
  ui::connectGuarded(guideAid, &QToolButton::clicked, this, [this] {
    // A click on a guide that is already open only returns the focus to De7, so typing can go on.
    if (guide->isHidden()) showGuide();
    De7->setFocus();
  });
  connect(guide, &GuideTable::dismissed, this, [this] {
    hideGuide();
    De7->setFocus();
  });
}

bool TForm8::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  // Escape closes the guide before it can reach the page's own handling, which would cancel the
  // edit. isVisibleTo also works when the page itself is not on screen.
  if (key == Qt::Key_Escape && guide->isVisibleTo(this)) {
    hideGuide();
    return true;
  }
  if (key == Qt::Key_Insert) return addWhileBrowsing([this] { Bt1Click(); });
  return pageKey(key);
}

}  // namespace entry
