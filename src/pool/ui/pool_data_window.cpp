// The pool data window's controls, states and handlers.
#include "pool/ui/pool_data_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "platform/ui/number_filter.h"
#include "shell/page/captions.h"
#include "shell/page/page_keys.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"
#include "store/pool_record_save.h"

namespace pool {

namespace {

constexpr int kWidth = 629;
constexpr int kHeight = 605;
constexpr int kBarHeight = 44;
// The entry panel covers the grid from 232 to the button bar at 605 - 44 = 561, a height of 329.
constexpr int kPanelTop = 232;

std::string utf8(const QString& text) { return text.toStdString(); }

// A bound box, its text against the right edge.
ui::DBEdit* boundBox(const char* field, QWidget* parent, int width) {
  ui::DBEdit* box = shell::boundBox(field, parent, width);
  // AlignAbsolute stops Qt from mirroring the alignment in a right-to-left layout.
  box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  return box;
}

// A row of captions and boxes, right to left, one caption and box a line.
void addRows(QGridLayout* grid, QWidget* parent, const std::vector<std::pair<const char*, QWidget*>>& rows) {
  int r = 0;
  for (const auto& [text, box] : rows) {
    grid->addWidget(shell::caption(QString::fromUtf8(text), parent), r, 0);
    grid->addWidget(box, r, 1, Qt::AlignLeading);
    ++r;
  }
  // r is now one past the last row. That empty row takes the spare height, so the columns of 9 and
  // 11 rows both stay packed at the top.
  grid->setRowStretch(r, 1);
}

}  // namespace

TFPool::TFPool(store::TDM1& dm, QWidget* parent) : shell::EntryPage(dm, parent) {
  setObjectName(QStringLiteral("FPool"));
  build();
  // Needs the button lists that buildButtons fills, so it follows build().
  setBrowseState();
}

TFPool::~TFPool() = default;

// The order counts: the entry panel is created after the grid and so lies above it, and wireKeys
// needs the boxes to exist.
void TFPool::build() {
  // Leading blanks push the caption towards the middle of the title bar.
  shell::setUpPage(*this, QString(30, QLatin1Char(' ')) + QStringLiteral("مشخصات استخر"), kWidth, kHeight);
  buildGrid();
  buildEntryPanel();
  buildButtons();
  wireKeys();
}

void TFPool::buildGrid() {
  DBGrid1 = new ui::DBGrid(this);
  DBGrid1->setGeometry(0, 0, kWidth, kHeight - kBarHeight);
  DBGrid1->setColumns({
      {"SHPROJE", QStringLiteral("شماره پروژه"), 80},
      {"NAME", QStringLiteral("نام پروژه"), 170},
      {"DATE1", QStringLiteral("تاريخ"), 90},
      {"SHAHR", QStringLiteral("شهر"), 120},
      {"HajmPool", QStringLiteral("حجم استخر"), 100},
  });
}

void TFPool::buildEntryPanel() {
  Panel2 = shell::entryPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));

  // The project number is a plain box, not bound to SHPROJE. Bt1Click must therefore clear it and
  // Bt2Click fill it by hand, and it reaches the table only through the save.
  de1 = new QLineEdit(Panel2);
  de1->setFixedWidth(60);
  de1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  De2 = boundBox("NAME", Panel2, 130);
  De4 = boundBox("Shahr", Panel2, 100);
  De3 = boundBox("DATE1", Panel2, 80);
  De15 = boundBox("SMPool", Panel2, 70);
  De16 = boundBox("HajmPool", Panel2, 70);
  DBEdit2 = boundBox("MojazColor", Panel2, 60);
  DBEdit12 = boundBox("MojazZaj", Panel2, 60);
  DBEdit3 = boundBox("Pmptasfye", Panel2, 60);
  DBEdit1 = boundBox("VaznShena", Panel2, 60);
  DBEdit4 = boundBox("TiPool", Panel2, 60);
  DBEdit5 = boundBox("TiMohit", Panel2, 60);
  DBEdit6 = boundBox("Tiwater1", Panel2, 60);
  DBEdit10 = boundBox("Tiwater4", Panel2, 60);
  DBEdit7 = boundBox("Tiwater2", Panel2, 60);
  DBEdit8 = boundBox("Tiwater3", Panel2, 60);
  DBEdit9 = boundBox("MGardesh", Panel2, 60);
  DBEdit11 = boundBox("NoPool", Panel2, 60);
  DBEdit13 = boundBox("ZET", Panel2, 60);
  ComboBox2 = new QComboBox(Panel2);
  // The position in this list is what Bt2Click looks up from NoFilter, so reordering the names
  // would change what stored records show. Like de1, the combo box is not bound.
  ComboBox2->addItems({QString::fromUtf8(kFilterNames[0]), QString::fromUtf8(kFilterNames[1])});
  ComboBox2->setFixedWidth(90);

  auto* columns = new QHBoxLayout(Panel2);
  columns->setContentsMargins(8, 8, 8, 8);
  columns->setSpacing(16);
  // Right column: the project, the pool's size, the chemicals and the pumps.
  auto* right = new QGridLayout;
  right->setVerticalSpacing(4);
  addRows(right, Panel2,
          {{":شماره پروژه", de1},
           {":نام پروژه", De2},
           {":شهر", De4},
           {":تاريخ", De3},
           {":(Sq.ft)مساحت استخر", De15},
           {":(gal)حجم استخر", De16},
           {":(ppm)مقدار مجاز کلر باقي مانده", DBEdit2},
           {":(ppm)مقدار مجاز زاج", DBEdit12},
           {":(ft)فاصله پمپ هاي تصفيه تا استخر", DBEdit3}});
  columns->addLayout(right);
  // Left column: the swimmer, the temperatures, the times, the filter, the safety factor.
  auto* left = new QGridLayout;
  left->setVerticalSpacing(4);
  addRows(left, Panel2,
          {{":(Ib) وزن تقريبي شناگر", DBEdit1},
           {":(F) دماي آب استخر", DBEdit4},
           {":(F)دماي محيط", DBEdit5},
           {":(F)دماي آب تغذيه", DBEdit6},
           {":(F)دماي آب برگشتي استخر", DBEdit10},
           {":(F)دماي آبگرم ورودي به مبدل", DBEdit7},
           {":(F)دماي آبگرم خروجي از مبدل", DBEdit8},
           {":(h)مدت زمان يکبار گردش کامل آب", DBEdit9},
           {":(h)زمان پيش راه اندازي", DBEdit11},
           {":نوع فيلتر", ComboBox2},
           {":ضريب اطمينان", DBEdit13}});
  columns->addLayout(left);

  // The number takes digits only, the date digits and "/"; other keys are dropped.
  ui::filterNumberKeys(de1, {QString(), false, ui::RefusalMessage::None});
  ui::filterNumberKeys(De3, {QStringLiteral("/"), false, ui::RefusalMessage::None});
}

void TFPool::buildButtons() {
  Panel1 = shell::raisedPanel(this, QRect(0, kHeight - kBarHeight, kWidth, kBarHeight));
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(12, 4, 12, 4);
  auto add = [&](const char* text, void (TFPool::*handler)()) {
    auto* button = new ui::LabelButton(QString::fromUtf8(text), Panel1);
    button->setFont(QFont(QStringLiteral("Titr"), 11, QFont::Bold));
    // The handler is captured by value because add's parameter is gone when the click comes.
    ui::connectGuarded(button, &ui::LabelButton::clicked, this, [this, handler] { (this->*handler)(); });
    row->addWidget(button, 0, Qt::AlignCenter);
    return button;
  };
  Bt1 = add("جديد", &TFPool::Bt1Click);
  Bt2 = add("ويرايش", &TFPool::Bt2Click);
  Bt3 = add("ثبت", &TFPool::Bt3Click);
  Bt4 = add("انصراف", &TFPool::Bt4Click);
  Bt5 = add("بازگشت", &TFPool::Bt5Click);
  Bt6 = add("خروج", &TFPool::Bt6Click);
  // showState enables one list and disables the other. Bt6 is in neither because it stays enabled
  // in both states.
  browseButtons_ = {Bt1, Bt2, Bt5};
  editButtons_ = {Bt3, Bt4};
}

void TFPool::wireKeys() {
  // Follows the places on screen, not the numbers in the names: down the right column from de1 to
  // DBEdit3, then down the left from DBEdit1 to DBEdit13. A box added to the panel needs its place
  // here as well.
  shell::enterCycle({de1,     De2,     De4,     De3,      De15,    De16,    DBEdit2, DBEdit12, DBEdit3,   DBEdit1,
                     DBEdit4, DBEdit5, DBEdit6, DBEdit10, DBEdit7, DBEdit8, DBEdit9, DBEdit11, ComboBox2, DBEdit13});
  // Leaving the last box of the panel goes back to the first.
  shell::onExit(DBEdit13, [this] {
    // Hiding the panel also takes the focus away from a box in it; the check keeps the focus from
    // being sent back into a hidden panel.
    if (Panel2->isVisible()) de1->setFocus();
  });
}

// Attaches the grid and the bound boxes once, however often it is called. Bt1Click and Bt2Click
// call it as well, so they do not depend on formShow having run.
void TFPool::bindData() {
  if (bound_) return;
  bound_ = true;
  DBGrid1->setDataSource(&dm_.DataSource2);
  for (ui::DBEdit* box : Panel2->findChildren<ui::DBEdit*>()) box->setDataSource(&dm_.DataSource2);
}

void TFPool::formShow() { bindData(); }

void TFPool::formActivate() { dm_.Table2.open(); }

// Asks whether the panel itself was hidden, so the answer does not depend on the window being on
// screen.
bool TFPool::editing() const { return !Panel2->isHidden(); }

void TFPool::setBrowseState() { showState(false); }

void TFPool::setEditingState() { showState(true); }

void TFPool::showState(bool editing) {
  Panel2->setVisible(editing);
  // While a record is in edit the grid is disabled, so the user cannot leave that record through
  // it.
  DBGrid1->setEnabled(!editing);
  for (ui::LabelButton* b : browseButtons_) b->setEnabled(!editing);
  for (ui::LabelButton* b : editButtons_) b->setEnabled(editing);
  Bt6->setEnabled(true);
}

// ---- handlers

void TFPool::Bt1Click() {
  bindData();
  dm_.Table2.open();
  dm_.Table2.append();
  // Undoes the read-only state that an earlier Bt2Click may have left.
  de1->setReadOnly(false);
  de1->clear();  // a number left from an earlier edit would be saved as the new one
  // The combo box is unbound and would otherwise keep the filter of the record edited before.
  ComboBox2->setCurrentIndex(-1);
  // Read by Bt3Click, which tells checkPoolSave whether the number belongs to a new record.
  NewRecord = 1;
  setEditingState();
  de1->setFocus();
}

void TFPool::Bt2Click() {
  bindData();
  db::Table& table = dm_.Table2;
  table.open();
  // Leaves before anything has changed, so the window remains in browsing.
  if (table.recordCount() == 0) return;  // nothing to edit
  table.edit();
  // An existing record keeps its number; only a new one may have it typed.
  de1->setReadOnly(true);
  NewRecord = 0;
  de1->setText(QString::number(table.fieldByName("SHPROJE").asInteger()));
  DBEdit11->setBoxText(QString::number(table.fieldByName("NoPool").asInteger()));
  const auto filter = table.fieldByName("NoFilter").asInteger();
  // With two names in the list, 0 and 1 select an entry, while a stored 2 or -1 leaves nothing
  // selected. The range is tested before the value is cast to int.
  ComboBox2->setCurrentIndex(filter >= 0 && filter < ComboBox2->count() ? static_cast<int>(filter) : -1);
  setEditingState();
  de1->setFocus();
}

// Gathers the boxes as UTF-8 text without parsing; checkPoolSave judges them. The widget numbers
// do not follow the field names (DBEdit7 holds Tiwater2, DBEdit10 holds Tiwater4), so check any
// change against the field names given in buildEntryPanel.
PoolBoxes TFPool::readBoxes() const {
  PoolBoxes b;
  b.number = utf8(de1->text());
  b.name = utf8(De2->text());
  b.date = utf8(De3->text());
  b.city = utf8(De4->text());
  b.SMPool = utf8(De15->text());
  b.HajmPool = utf8(De16->text());
  b.MojazColor = utf8(DBEdit2->text());
  b.Pmptasfye = utf8(DBEdit3->text());
  b.TiPool = utf8(DBEdit4->text());
  b.MojazZaj = utf8(DBEdit12->text());
  b.VaznShena = utf8(DBEdit1->text());
  b.TiMohit = utf8(DBEdit5->text());
  b.Tiwater1 = utf8(DBEdit6->text());
  b.Tiwater4 = utf8(DBEdit10->text());
  b.Tiwater2 = utf8(DBEdit7->text());
  b.Tiwater3 = utf8(DBEdit8->text());
  b.MGardesh = utf8(DBEdit9->text());
  b.NoPool = utf8(DBEdit11->text());
  b.ZET = utf8(DBEdit13->text());
  b.filter = utf8(ComboBox2->currentText());
  // With nothing selected the index is -1 and the filter text is empty.
  b.filterIndex = ComboBox2->currentIndex();
  return b;
}

void TFPool::Bt3Click() {
  // The lookup uses Table19, so searching for the number does not move Table2 off the record being
  // edited.
  const auto numberTaken = [this](int number) { return store::poolNumberTaken(dm_.Table19, number); };
  const PoolSave check = checkPoolSave(readBoxes(), NewRecord == 1, numberTaken);
  // The write is handed over as a callable instead of being done here. It refers to the local
  // check, so it must run before this handler returns.
  save(check, [&] { store::savePoolRecord(dm_.Table2, check.row); });
}

void TFPool::Bt4Click() { cancel(dm_.Table2); }

void TFPool::Bt5Click() {
  // Hidden before closing, so editing() is false from here on.
  Panel2->hide();
  close();
}

void TFPool::Bt6Click() { confirmExit(); }

// Passes F10, F11 and F12 to the key handling shared by the pages and returns its answer; for
// other keys it returns false.
bool TFPool::formKeyDown(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
      return shell::commonPageKey(event.key(), links_, dataFolder());
    default:
      return false;
  }
}

}  // namespace pool
