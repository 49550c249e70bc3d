// Page 4's states and handlers: new, edit, save, cancel, the pages and exit, the entry
// rules, the U-value aids and the page's keys.
#include "entry/ui/wall_page.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "calc/window_door_types.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "entry/ui/type_chooser.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/db/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "rows/wall_codes.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_keys.h"
#include "store/building_save.h"
#include "store/data_module.h"

namespace entry {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }
// The length is passed along because a string_view need not end with a null character.
QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Sets BOX to item INDEX without it counting as the user's choice.
void setItem(QComboBox* box, int index) {
  // The earlier blocking state is put back afterwards, so a box that was already blocked stays
  // blocked.
  const bool blocked = box->blockSignals(true);
  box->setCurrentIndex(index);
  box->blockSignals(blocked);
}

}  // namespace

TForm10::TForm10(store::TDM1& dm, QWidget* parent) : shell::EntryPage(dm, parent) {
  setObjectName(QStringLiteral("Form10"));
  build();
  setBrowseState();
}

TForm10::~TForm10() = default;

// The values are matched by position: kind, state, floor state, orientation, roof type. ComboBox5
// therefore stands before ComboBox3. An index of -1 means nothing is chosen.
WallChoices TForm10::choices() const {
  return {ComboBox1->currentIndex(), ComboBox2->currentIndex(), ComboBox5->currentIndex(), ComboBox3->currentIndex(),
          ComboBox4->currentIndex()};
}

// Also filled by position, so the order of the fields must follow the struct's members.
ProjectUValues TForm10::projectUValues() const {
  db::Table& p = dm_.Table1;
  auto u = [&](const char* field) { return p.fieldByName(field).asFloat(); };
  return {u("VAL_K"), u("VAL_D"), u("Win_K"), u("Win_D"), u("DOR_K"), u("DOR_D"), u("Sakf_K"), u("Sakf_D")};
}

// ---- opening and closing

void TForm10::formShow() {
  bindData();
  dm_.Table5.open();
  dm_.Table5.setIndexName("idxjd1");
  DBGrid1->setFocus();
}

void TForm10::formClose() {
  // The edit, and a chooser that may be open, are ended while Table5 is still open.
  Bt4Click();
  dm_.Table5.close();
}

// ---- states

void TForm10::Bt1Click() {
  // All five boxes are emptied so that nothing from the wall edited before reaches the entry
  // rules.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) setItem(box, -1);
  falseCeilingRows->hide();
  NewRecord = 1;
  editStart = {};
  setEditingState();
  db::Table& walls = dm_.Table5;
  walls.append();
  // The temperatures are copied from the current space, rounded to whole numbers with halves going
  // to the even neighbour: 72.5 becomes 72 and 73.5 becomes 74.
  walls.fieldByName("To_").setFloat(common::roundHalfEven(dm_.Table4.fieldByName("To_").asFloat(), 0));
  walls.fieldByName("Ti_").setFloat(common::roundHalfEven(dm_.Table4.fieldByName("Ti_").asFloat(), 0));
  // The rules run last because they read the emptied boxes and NewRecord, and may write U-values
  // into the row just appended.
  applyEntryRules();
  ComboBox1->setFocus();
}

void TForm10::Bt2Click() {
  NewRecord = 0;
  setEditingState();
  db::Table& walls = dm_.Table5;
  walls.edit();  // on an empty list: a new, empty row
  // A null code becomes -1, which selects no item. This covers the empty row that edit() makes on
  // an empty list.
  auto code = [&](const char* field) {
    return walls.fieldByName(field).isNull() ? -1 : static_cast<int>(walls.fieldByName(field).asInteger());
  };
  // The stored codes are kept for the save check, which has to tell the wall's own combination
  // from a duplicate.
  editStart = {false, code("Id_jedar"), code("Id_njedar"), code("Id_gjedar")};
  // The boxes are emptied first because the branches below fill only those that the wall's kind
  // uses.
  for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4, ComboBox5}) setItem(box, -1);
  setItem(ComboBox1, editStart.kind);
  // Id_njedar is shown in a different box for a floor than for other kinds, though it is one field
  // in the table.
  if (editStart.kind == calc::kFloor)
    setItem(ComboBox5, editStart.state);
  else
    setItem(ComboBox2, editStart.state);
  // Id_gjedar has two uses. For a roof in state 1 it is the roof type; for kinds other than a roof
  // it is the orientation. A roof in another state leaves both boxes empty.
  if (editStart.kind == calc::kRoof && editStart.state == 1)
    setItem(ComboBox4, editStart.orientation);
  else if (editStart.kind != calc::kRoof)
    setItem(ComboBox3, editStart.orientation);
  applyEntryRules();
  ComboBox1->setFocus();
}

void TForm10::Bt4Click() {
  // The chooser goes first, so that the page is released from its hold before the edit is
  // cancelled.
  if (openChooserWidget()) closeChooser(false);
  cancel(dm_.Table5);
}

void TForm10::Bt5Click() {
  close();
  if (mainPage_) mainPage_();
}

void TForm10::Bt7Click() { previousPage(); }

void TForm10::Bt8Click() { confirmExit(); }

// ---- the entry rules

void TForm10::applyEntryRules() {
  // The whole layout is worked out from the current choices before any control changes. Writing it
  // back through setItem sends no signals, so the rules do not start themselves again.
  const WallLayout l = wallEntryRules(choices(), NewRecord == 1, projectUValues());
  setItem(ComboBox2, l.choices.state);
  setItem(ComboBox5, l.choices.floorState);
  setItem(ComboBox3, l.choices.orientation);
  setItem(ComboBox4, l.choices.roofType);
  // One box serves two fields, and the rules decide which of them the typed temperature goes to.
  de2->setDataField(l.temperature == TemperatureField::To_ ? "To_" : "Ti_");
  uValueRow->setVisible(l.uValueShown);
  ComboBox2->setVisible(l.stateShown);
  ComboBox2->setEnabled(l.stateEnabled);
  ComboBox5->setVisible(l.floorStateShown);
  ComboBox3->setVisible(l.orientationShown);
  ComboBox3->setEnabled(l.orientationEnabled);
  ComboBox4->setVisible(l.roofTypeShown);
  ComboBox4->setEnabled(l.roofTypeEnabled);
  Label3->setText(qtext(l.label3));
  falseCeilingRows->setVisible(l.falseCeilingShown);
  perimeterRow->setVisible(l.perimeterShown);
  // A U-value is written only when the rules supply one; otherwise the box keeps what it holds.
  if (l.Z_1) de3->setBoxText(QString::fromStdString(common::generalText(*l.Z_1).str()));
  if (l.Z_2) de6->setBoxText(QString::fromStdString(common::generalText(*l.Z_2).str()));
}

// ---- saving

void TForm10::Bt3Click() {
  WallBoxes boxes;
  boxes.choices = choices();
  boxes.area = utf8(DE1->text());
  // Two boxes feed the same value: DE7 when the perimeter row is shown, de4 otherwise.
  boxes.secondArea = utf8(perimeterRow->isHidden() ? de4->text() : DE7->text());
  boxes.temperature = utf8(de2->text());
  boxes.roomTemperature = utf8(de5->text());
  boxes.uValue = utf8(de3->text());
  boxes.secondUValue = utf8(de6->text());
  db::Table& space = dm_.Table4;
  const store::UnitKeys unit = store::unitKeysOf(space);
  const double code = space.fieldByName("Codefaza").asFloat();
  // Bt1Click resets editStart to its defaults, so the new-record flag is set here, just before the
  // check reads it.
  editStart.newRecord = NewRecord == 1;
  const WallSave check = checkWallSave(boxes, editStart, [&](int kind, int state, int orientation) {
    // The search uses Table10 so that Table5 stays on the row being edited, and closes it after
    // each lookup.
    const bool taken = store::wallExists(dm_.Table10, unit, code, kind, state, orientation);
    dm_.Table10.close();
    return taken;
  });
  save(check, [&] {
    store::saveWall(dm_.Table5, check.row);
    // The entry rules may have pointed the box at Ti_, so it is returned to To_ once the wall is
    // stored.
    de2->setDataField("To_");
  });
}

// ---- U-value aids

void TForm10::de3F5() {
  de3->setFocus();
  const UValueAid aid = uValueAid(choices());
  // The chosen wall decides the kind of help: a calculation, a list of windows, a list of doors,
  // or none.
  switch (aid.kind) {
    case UValueAid::Calculator: {
      if (!calculator_) return;
      CalculatorRequest request;
      request.calculatorCase = aid.calculatorCase;
      request.title = qtext(aid.title);
      // An empty result leaves the box as it was.
      if (const std::optional<double> result = calculator_->ask(request))
        de3->setBoxText(QString::fromStdString(common::generalText(*result).str()));
      return;
    }
    case UValueAid::WindowChooser:
      openChooser(false);
      return;
    case UValueAid::DoorChooser:
      openChooser(true);
      return;
    case UValueAid::None:
      return;
  }
}

void TForm10::de6F5() {
  de6->setFocus();
  if (!calculator_) return;
  CalculatorRequest request;
  request.calculatorCase = 3;
  // Handing the current title back keeps this request from replacing it.
  request.title = calculator_->request().title;  // the calculator's title stays as it was
  if (const std::optional<double> result = calculator_->ask(request))
    de6->setBoxText(QString::fromStdString(common::generalText(*result).str()));
}

TypeChooser* TForm10::openChooserWidget() const {
  // isVisibleTo(this) tells whether the chooser is open even while the page itself is not on
  // screen.
  if (windowChooser->isVisibleTo(this)) return windowChooser;
  if (doorChooser->isVisibleTo(this)) return doorChooser;
  return nullptr;
}

void TForm10::openChooser(bool doors) {
  if (!editing()) return;
  TypeChooser* chooser = doors ? doorChooser : windowChooser;
  // The chooser must be shown before mark() is called: the mark signal leads to chooseType, which
  // ignores a code when no chooser is open.
  chooser->show();
  chooser->raise();
  holdForPopUp(true);
  // Marking the choice that matches the box writes its U-value when the mark moves.
  chooser->mark(chooserStartCode(doors, utf8(de3->text())));
  chooser->focusMarked();
}

void TForm10::chooseType(int code) {
  if (!openChooserWidget()) return;
  // A code without a known type gives null, and the U-value box is then left alone.
  const calc::WindowDoorType* type = calc::windowDoorType(code);
  if (type) de3->setBoxText(qtext(type->uValueText));
}

void TForm10::closeChooser(bool apply) {
  TypeChooser* chooser = openChooserWidget();
  if (!chooser) return;
  // The choice is applied before the chooser is hidden, since chooseType does nothing once it is
  // closed. A code of 0 or less counts as no choice.
  if (apply && chooser->markedCode() > 0) chooseType(chooser->markedCode());
  chooser->hide();
  holdForPopUp(false);
  de3->setFocus();
}

// ---- keys

void TForm10::enterNext(QWidget* from) {
  // The test uses isHidden so that the path depends on what the entry rules show, not on whether
  // the page is on screen.
  auto shown = [](QWidget* w) { return !w->isHidden(); };
  // ComboBox1 is the default target, so Enter in de6, the last box, leads back to the start.
  QWidget* next = ComboBox1;
  if (from == ComboBox1) {
    next = shown(ComboBox5) ? ComboBox5 : ComboBox2;
  } else if (from == ComboBox2 || from == ComboBox5) {
    // The boxes are tried in order, and the first one shown wins. A roof type box that is shown
    // but disabled is passed over for DE1, because it could not take the focus.
    if (shown(ComboBox4))
      next = ComboBox4->isEnabled() ? static_cast<QWidget*>(ComboBox4) : DE1;
    else if (shown(ComboBox3))
      next = ComboBox3;
    else if (shown(perimeterRow))
      next = DE7;
    else
      next = DE1;
  } else if (from == ComboBox3 || from == ComboBox4 || from == DE7) {
    next = DE1;
  } else if (from == DE1) {
    next = de2;
  } else if (from == de2) {
    // Without the U-value row, the temperature is the last entry and Enter returns to the first
    // box.
    next = shown(uValueRow) ? static_cast<QWidget*>(de3) : ComboBox1;
  } else if (from == de3) {
    // With the false ceiling rows shown, the path goes on through de4, de5 and de6; otherwise it
    // ends here.
    next = shown(falseCeilingRows) ? static_cast<QWidget*>(de4) : ComboBox1;
  } else if (from == de4) {
    next = de5;
  } else if (from == de5) {
    next = de6;
  }
  next->setFocus();
}

void TForm10::wireKeys() {
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt2Click(); }, this); });
  // The list type is spelled out because the boxes have different classes and the compiler could
  // not deduce a common one. Each filter captures its own box, which enterNext needs to find the
  // next.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, ComboBox5, ComboBox3, ComboBox4, DE1, DE7,
                                                    de2, de3, de4, de5, de6})
    shell::onKey(w, {Qt::Key_Return}, [this, w] {
      enterNext(w);
      return true;
    });
  // Qt sends activated only for a choice made by the user, so boxes set from code do not trigger
  // the rules.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox5, ComboBox4})
    connect(box, &QComboBox::activated, this, [this] { ui::guard([this] { applyEntryRules(); }, this); });
  shell::onKey(de3, {Qt::Key_F5}, [this] {
    de3F5();
    return true;
  });
  shell::onKey(de6, {Qt::Key_F5}, [this] {
    de6F5();
    return true;
  });
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    // Moving the mark already writes the U-value of the marked type into de3, before anything is
    // confirmed.
    connect(chooser, &TypeChooser::marked, this, [this](int code) { ui::guard([&] { chooseType(code); }, this); });
    connect(chooser, &TypeChooser::confirmed, this, [this] { ui::guard([this] { closeChooser(true); }, this); });
    connect(chooser, &TypeChooser::dismissed, this, [this] { ui::guard([this] { closeChooser(false); }, this); });
  }
}

bool TForm10::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) {
    if (TypeChooser* chooser = openChooserWidget()) {
      // When the focus is inside the chooser, the key is left for it to handle, and its dismissed
      // signal then closes it. With the focus elsewhere the page closes it here. Either way the
      // wall's edit goes on.
      if (chooser->isAncestorOf(focusWidget())) return false;  // the chooser's own Escape
      closeChooser(false);
      return true;
    }
  }
  if (key == Qt::Key_Insert) return buttons->press(Bt1);
  return pageKey(key);
}

}  // namespace entry
