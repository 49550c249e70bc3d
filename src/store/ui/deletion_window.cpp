/*
 * Builds the deletion window and drives the removal of a plan item from the four grids of
 * projects, units, spaces and walls. A level set before the window is shown decides which grids
 * are usable and which grid's click enables "حذف". That button reads the chosen item, asks through
 * the shared confirmation window and runs deletePlan on the same thread, which reports its
 * progress to the Working label. Activation opens the tables in the shared data module; "بازگشت"
 * closes them, has the indexes rebuilt and puts the confirmation window back to its exit question.
 */
#include "store/ui/deletion_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/pdx/error.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/error_message.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "shell/confirmation_window.h"
#include "store/data_module.h"

namespace store {

namespace {

// Sizes are in pixels, like the fixed geometry of the labels that use this font, so text and boxes
// keep their proportion.
QFont screenFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("mitra"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The grid whose cell enables "حذف" at each level.
int gridOfLevel(int level) { return level == 1 ? 1 : level <= 3 ? 2 : level == 4 ? 3 : 4; }

}  // namespace

// Both arguments are kept as references, so the data module and the confirmation window must
// outlive this window.
TForm16::TForm16(TDM1& dm, shell::TForm3& confirmation) : dm_(dm), confirmation_(confirmation) {
  setObjectName(QStringLiteral("Form16"));
  setWindowTitle(QStringLiteral("حذف پلان"));
  setBorder(Border::Dialog);
  setFixedClientSize(720, 470);
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  setKeyPreview(true);

  // Each grid starts disabled; setDeleteLevel enables those the level needs.
  auto makeGrid = [this](const char* name, db::DataSource* source, const std::vector<ui::DBGridColumn>& columns,
                         QRect where) {
    auto* g = new ui::DBGrid(this);
    g->setObjectName(QString::fromLatin1(name));
    g->setDataSource(source);
    g->setColumns(columns);
    g->setGeometry(where);
    g->setEnabled(false);
    return g;
  };
  // Right to left: projects and units above, spaces and walls below.
  DBGrid1 = makeGrid("DBGrid1", &dm.DataSource1,
                     {{"SHPROJE", QStringLiteral("شماره پروژه"), 80},
                      {"NAME", QStringLiteral("نام پروژه"), 140},
                      {"DATE1", QStringLiteral("تاريخ"), 80},
                      {"SHAHR", QStringLiteral("شهر"), 80}},
                     QRect(312, 8, 400, 200));
  DBGrid2 = makeGrid("DBGrid2", &dm.DataSource3,
                     {{"NameT", QStringLiteral("شماره طبقه"), 100},
                      {"Shsk", QStringLiteral("شماره ساختمان"), 90},
                      {"Shvahed", QStringLiteral("شماره واحد"), 80}},
                     QRect(8, 8, 296, 200));
  DBGrid3 = makeGrid("DBGrid3", &dm.DataSource4, {{"Faza", QStringLiteral("فضا"), 160}}, QRect(512, 216, 200, 200));
  DBGrid4 = makeGrid("DBGrid4", &dm.DataSource5,
                     {{"Jedare", QStringLiteral("جدار"), 120},
                      {"Nnjedar", QStringLiteral("حالت جدار"), 150},
                      {"Ngjedar", QStringLiteral("جهت (نوع سقف)"), 200}},
                     QRect(8, 216, 496, 200));
  for (int n = 1; n <= 4; ++n) {
    ui::DBGrid* g = grid(n);
    ui::connectGuarded(g, &ui::DBGrid::clicked, this, [this, n] { GridCellClick(n); });
    // Enter on a row chooses it as a click does.
    ui::connectGuarded(g, &ui::DBGrid::activated, this, [this, n] { GridCellClick(n); });
    ui::connectGuarded(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, n] { GridTitleClick(n); });
  }

  // The bar gets its colour through a function that reads buttonColor_ at each call, so a later
  // theme change needs no new bar.
  bar_ = new ui::LabelButtonBar(
      430, [this] { return buttonColor_; }, this);
  Label4 = new ui::LabelButton(QStringLiteral("حذف"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(600, 430, 100, 30);
  Label4->setEnabled(false);
  Label6 = new ui::LabelButton(QStringLiteral("بازگشت"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(480, 430, 100, 30);
  for (ui::LabelButton* b : {Label4, Label6}) {
    b->setFont(screenFont(18, true));
    b->setAlignment(Qt::AlignCenter);
    bar_->add(b);
  }
  // AlignAbsolute below is needed because the window runs right to left: without it Qt mirrors
  // AlignRight and the text would stand at the left edge.
  Working = new QLabel(this);
  Working->setObjectName(QStringLiteral("Working"));
  Working->setGeometry(20, 430, 440, 30);
  Working->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  Working->setFont(screenFont(12, true));
  Working->hide();
  ui::connectGuarded(Label4, &ui::LabelButton::clicked, this, [this] { Label4Click(); });
  ui::connectGuarded(Label6, &ui::LabelButton::clicked, this, [this] { Label6Click(); });
}

// Grids are numbered from 1; any number other than 1 to 3 gives DBGrid4, so callers keep to 1 to
// 4.
ui::DBGrid* TForm16::grid(int n) const {
  switch (n) {
    case 1:
      return DBGrid1;
    case 2:
      return DBGrid2;
    case 3:
      return DBGrid3;
    default:
      return DBGrid4;
  }
}

// Enables the grids from the first down to the one that names the item, since a lower choice
// depends on those above it. Level 3 gives last = 2: projects and units are enabled, spaces and
// walls are not. Level 5 gives 4, so the whole chain is enabled.
void TForm16::setDeleteLevel(int level) {
  DelLevel = level;
  const int last = gridOfLevel(level);
  for (int n = 1; n <= 4; ++n) grid(n)->setEnabled(n <= last);
}

void TForm16::showLevel(int level) {
  setDeleteLevel(level);
  showNonModal();
}

void TForm16::FormActivate() {
  // Undoes the hiding done by Label6Click, as the same window object can be shown again.
  for (int n = 1; n <= 4; ++n) grid(n)->setVisible(true);
  // The four grids from one committed state: never units of one save and walls of another.
  const db::ConsistentRead reading(dm_.Database1);
  dm_.Table1.open();
  dm_.Table3.open();
  dm_.Table3.setIndexName("IPSTV");  // units by building, floor and unit number
  dm_.Table4.open();
  dm_.Table5.open();
  dm_.Table12.open();
}

// Only the grid that decides the item counts: at level 4 a click in grid 3 enables "حذف", while
// one in grid 1 or 2 merely narrows the choice.
void TForm16::GridCellClick(int n) {
  if (n == gridOfLevel(DelLevel)) Label4->setEnabled(true);
}

void TForm16::GridTitleClick(int n) {
  grid(n)->raise();
  grid(n)->setFocus();
}

void TForm16::Label4Click() {
  const auto level = static_cast<DeleteLevel>(DelLevel);
  // What the grids show now is what the user chooses from: a deletion is refused when
  // another program (a restore, another copy of the program) changed it meanwhile.
  const db::SeenState seen(dm_.Database1);
  // Read after the state above is recorded and before the question is shown, so a change made
  // while the question stands open still counts as a change.
  const std::optional<PlanItem> item = selectedItem(dm_, level);
  if (!item) return;
  // The confirmation window is shared and keeps its last answer; without this reset an earlier yes
  // could pass for consent to this deletion.
  confirmation_.Confirmed = false;
  confirmation_.Mode = QStringLiteral("Delete");
  confirmation_.Label2->setText(shell::TForm3::kDeleteQuestion);
  confirmation_.showModal();
  if (!confirmation_.Confirmed) return;
  // The work shows from the start, and the count of rows as it goes.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor and hides the label on every way out, a thrown error included. Qt stacks
  // override cursors, so the one set above needs exactly one restore; the early returns come
  // before it is set.
  struct Done {
    QLabel* working;
    ~Done() {
      working->hide();
      QApplication::restoreOverrideCursor();
    }
  } done{Working};
  showWorking(0, false);
  try {
    deletePlan(dm_.Database1, level, *item, &seen,
               [this](std::size_t rows, bool committing) { showWorking(rows, committing); });
  } catch (const db::Error& e) {
    // Other database errors leave the function here: a rethrow is not caught by the std::exception
    // handler below, which belongs to the same try.
    if (e.kind() != db::ErrorKind::Changed) throw;
    // The tables were read again when the change was found; show them as they are now.
    for (db::Dataset* d : std::initializer_list<db::Dataset*>{&dm_.Table1, &dm_.Table3, &dm_.Table4, &dm_.Table5})
      if (d->active()) d->refresh();
    ui::dialogs().showMessage(QStringLiteral("حذف انجام نشد و هيچ داده‌اي پاك نشد") +
                                  QStringLiteral("\n") + ui::errorMessage(std::current_exception()).text,
                              this);
  } catch (const std::exception& e) {
    // One transaction: nothing of the item was deleted.
    ui::dialogs().showMessage(QStringLiteral("حذف انجام نشد و هيچ داده‌اي پاك نشد") +
                                  QStringLiteral("\n") + QString::fromStdString(e.what()),
                              this);
  }
}

void TForm16::showWorking(std::size_t rows, bool committing) {
  // The count goes into either text: 40 rows read as 40 being deleted while the work runs, and as
  // the deletion of 40 being recorded once committing is true.
  Working->setText(committing ? QStringLiteral("در حال ثبت حذف %1 رديف...").arg(rows)
                              : QStringLiteral("در حال حذف... %1 رديف").arg(rows));
  Working->show();
  Working->raise();
  // Painted now: the deletion runs on this thread and lets no event through.
  Working->repaint();
}

void TForm16::Label6Click() {
  for (int n = 1; n <= 4; ++n) grid(n)->setVisible(false);
  // Also closes Table6, Table9 and Query1, which FormActivate does not open. The closing comes
  // before rebuildIndexes, so the rebuild starts with these eight datasets closed.
  for (db::Dataset* d : std::initializer_list<db::Dataset*>{&dm_.Table1, &dm_.Table3, &dm_.Table4, &dm_.Table5,
                                                            &dm_.Table6, &dm_.Table9, &dm_.Table12, &dm_.Query1})
    d->close();
  if (rebuildIndexes) rebuildIndexes();
  confirmation_.Confirmed = false;
  confirmation_.Mode.clear();
  confirmation_.Label2->setText(shell::TForm3::kExitQuestion);
  close();
}

// Asks the exit question through the same window as a deletion, so its mode and text are switched
// before and after. The answer is not read here, and clearing Confirmed keeps a yes to this
// question from being left behind.
void TForm16::EscapeKey() {
  confirmation_.Mode.clear();
  confirmation_.Label2->setText(shell::TForm3::kExitQuestion);
  confirmation_.showModal();
  // Still running: the confirmation waits in delete mode for the next "حذف".
  confirmation_.Mode = QStringLiteral("Delete");
  confirmation_.Confirmed = false;
  confirmation_.Label2->setText(shell::TForm3::kDeleteQuestion);
}

bool TForm16::formKeyDown(QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  EscapeKey();
  return true;
}

void TForm16::applyColors(const shell::ColorTheme& theme) {
  using shell::ThemeGroup;
  using shell::ThemeRole;
  auto color = [&theme](ThemeGroup g, ThemeRole r) { return ui::colorFromStored(theme.at(g, r)); };
  ui::setBackground(this, color(ThemeGroup::J, ThemeRole::Win));
  for (int n = 1; n <= 4; ++n) {
    ui::setBackground(grid(n), color(ThemeGroup::G, ThemeRole::Win));
    ui::setTextColor(grid(n), color(ThemeGroup::G, ThemeRole::Text));
  }
  // Set before restAll, because the bar reads this member for its colour. The window and its
  // buttons follow group J, the grids group G.
  buttonColor_ = color(ThemeGroup::J, ThemeRole::Text);
  bar_->restAll();
}

}  // namespace store
