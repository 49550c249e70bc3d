/*
 * Shows the plant inputs of one project, sizes the plant from what stands in the boxes and lists
 * the results. build lays out the controls once; formActivate then fills the two lists and loads
 * the chosen project's inputs. Calculation and saving both go through sizeFromBoxes, which reads
 * the boxes with typed, runs the plant calculation and rebuilds the result table. The vector
 * boxes_ ties each edit box to its PlantInputs member and drives showing, reading and tab order
 * alike. The two number vectors run parallel to the combo box items, so a list and its vector must
 * change together.
 */
#include "plant/ui/plant_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "common/number_parse.h"
#include "common/number_text.h"
#include "common/persian_text.h"
#include "plant/plant_store.h"
#include "plant/plant_texts.h"
#include "platform/db/table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "shell/page/captions.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"
#include "store/project_reader.h"

namespace plant {

namespace {

// Pixels. The inputs panel comes to 1000 - 476 = 524 wide and 610 - 44 - 4 = 562 high.
constexpr int kWidth = 1000;
constexpr int kHeight = 660;
constexpr int kTop = 44;         // below the project strip
constexpr int kBarTop = 610;     // the button bar
constexpr int kPanelLeft = 476;  // the inputs panel; the results at its left
constexpr int kRow = 26;
const QString kTitle = QStringLiteral("محاسبات موتورخانه");

QString q(const std::string& s) { return QString::fromStdString(s); }
QString number(double x) { return q(common::generalText(x).str()); }

// A figure with its unit read left to right inside the right-to-left list ("905672 Btu/h").
QString ltr(const QString& text) { return QChar(0x202A) + text + QChar(0x202C); }

// A caption without its colon, for a message.
QString bare(QString caption) { return caption.remove(QLatin1Char(':')).trimmed(); }

}  // namespace

// Builds the controls without data; the lists and boxes stay empty until formActivate runs.
PlantWindow::PlantWindow(store::TDM1& dm, QWidget* parent) : ui::Form(parent), dm_(dm) {
  setObjectName(QStringLiteral("FormPlant"));
  build();
}

PlantWindow::~PlantWindow() = default;

// Finds the edit box bound to a member by comparing member pointers. Returns null for a member
// without a box, so callers must check.
QLineEdit* PlantWindow::box(double PlantInputs::*member) const {
  for (const Box& b : boxes_)
    if (b.member == member) return b.edit;
  return nullptr;
}

void PlantWindow::build() {
  shell::setUpPage(*this, QString(40, QLatin1Char(' ')) + kTitle, kWidth, kHeight);
  // The layout direction does not mirror setGeometry, so the positions below are worked out by
  // hand from the right edge.
  setLayoutDirection(Qt::RightToLeft);

  QFrame* strip = shell::raisedPanel(this, QRect(0, 0, kWidth, kTop - 4));
  auto* projectCaption = shell::caption(QStringLiteral(":پروژه"), strip);
  projectCaption->setGeometry(kWidth - 70, 8, 60, 24);
  Projects = new QComboBox(strip);
  Projects->setGeometry(kWidth - 400, 8, 325, 24);
  auto* poolCaption = shell::caption(QStringLiteral(":استخر"), strip);
  poolCaption->setGeometry(kWidth - 470, 8, 60, 24);
  Pools = new QComboBox(strip);
  Pools->setGeometry(kWidth - 800, 8, 325, 24);
  // The activated signal comes from a choice by the user, not from setCurrentIndex or from filling
  // the list. Refilling therefore does not reload the inputs by itself, and formActivate has to
  // call projectChosen.
  connect(Projects, &QComboBox::activated, this, [this] { ui::guard([this] { projectChosen(); }, this); });

  // The inputs, in two columns right to left, each under its heading.
  QFrame* panel = shell::entryPanel(this, QRect(kPanelLeft, kTop, kWidth - kPanelLeft, kBarTop - kTop - 4));
  const int panelWidth = panel->width();
  // The next free y of each column; column 0 is the right one. heading, place and the note each
  // move it down by kRow, so the order of the calls below is the order on the screen.
  int rows[2] = {8, 8};
  auto heading = [&](int column, const QString& text) {
    auto* label = shell::caption(text, panel);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    const int right = column == 0 ? panelWidth - 8 : panelWidth / 2 - 8;
    label->setGeometry(right - 240, rows[column], 240, 22);
    rows[column] += kRow;
  };
  // Puts the caption at the right and the control to its left. In column 0 the right edge is 516,
  // so the caption spans 351 to 516 and an 80 pixel box 266 to 346.
  auto place = [&](int column, QWidget* widget, const QString& caption, int boxWidth = 80) {
    auto* label = shell::caption(caption, panel);
    const int right = column == 0 ? panelWidth - 8 : panelWidth / 2 - 8;
    label->setGeometry(right - 165, rows[column], 165, 24);
    widget->setGeometry(right - 170 - boxWidth, rows[column], boxWidth, 24);
    rows[column] += kRow;
  };
  auto add = [&](int column, const char* caption, double PlantInputs::*member) {
    auto* edit = new QLineEdit(panel);
    // AlignAbsolute keeps the text at the right; without it Qt would mirror AlignRight to the left
    // in a right-to-left window.
    edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    edit->installEventFilter(this);
    const QString text = QString::fromUtf8(caption);
    place(column, edit, text);
    // The caption is kept with the box so that typed can name the box in its message. The order of
    // these entries is also the order of checking and of the Tab key.
    boxes_.push_back({text, member, edit});
  };
  heading(0, QStringLiteral("ديگ و آب گرم مصرفي"));
  add(0, ":درصد اضافه ديگ", &PlantInputs::Ezafe);
  add(0, ":بار آب گرم مصرفي (Btu/h)", &PlantInputs::Q_AG);
  add(0, ":تعداد واحدهاي مسكوني", &PlantInputs::N_Vahed);
  add(0, ":دماي آب سرد و پر كردن (F)", &PlantInputs::T_Sard);
  heading(0, QStringLiteral("وسايل هر واحد"));
  add(0, ":روشويي", &PlantInputs::F_Dast);
  add(0, ":دوش", &PlantInputs::F_Dush);
  add(0, ":وان", &PlantInputs::F_Van);
  add(0, ":سينك آشپزخانه", &PlantInputs::F_Ashpaz);
  add(0, ":ماشين ظرفشويي", &PlantInputs::F_Zarf);
  add(0, ":ماشين لباسشويي", &PlantInputs::F_Lebas);
  auto* note = shell::caption(QStringLiteral("بار آب گرم صفر: از وسايل؛ واحدهاي صفر: واحدهاي ساختمان"), panel);
  note->setGeometry(panelWidth / 2 + 8, rows[0], panelWidth / 2 - 16, 24);
  note->setStyleSheet(QStringLiteral("color: gray;"));
  rows[0] += kRow;

  heading(1, QStringLiteral("پمپ‌ها"));
  add(1, ":اختلاف دماي رفت و برگشت (F)", &PlantInputs::DT_Sakht);
  add(1, ":بلندترين مسير ساختمان (ft)", &PlantInputs::L_Sakht);
  add(1, ":بلندترين مسير استخر (ft)", &PlantInputs::L_Pool);
  add(1, ":افت فشار در 100 فوت (ft)", &PlantInputs::Estekak);
  add(1, ":درصد اتصالات", &PlantInputs::Ettesal);
  heading(1, QStringLiteral("منبع انبساط"));
  add(1, ":فشار پر كردن (psig)", &PlantInputs::P_Por);
  add(1, ":فشار شير اطمينان (psig)", &PlantInputs::P_Ati);
  add(1, ":طول لوله‌كشي (ft)", &PlantInputs::L_Lole);
  add(1, ":آب ديگ (gal)", &PlantInputs::W_Dig);
  add(1, ":آب هر يونيت هيتر (gal)", &PlantInputs::W_UH);
  heading(1, QStringLiteral("لوله‌هاي اصلي"));
  Pipes = new QComboBox(panel);
  // The item index is the value of Lole, 0 or 1, that showInputs and typed pass back and forth, so
  // the two items must keep this order.
  Pipes->addItem(q(pipeKindPersian(0)));
  Pipes->addItem(q(pipeKindPersian(1)));
  place(1, Pipes, QStringLiteral(":جنس لوله"), 120);
  add(1, ":حد سرعت (ft/s)", &PlantInputs::V_Max);
  add(1, ":حد افت فشار (ft/100 ft)", &PlantInputs::R_Max);

  // Starts below the longer column. The right one holds 13 rows and ends at 346, the left one 16
  // rows and ends at 424, so the caption goes to 430 and its box to 456.
  const int bottom = std::max(rows[0], rows[1]) + 6;
  auto* catalogueCaption = shell::caption(QStringLiteral(":اندازه‌هاي ديگ (Btu/h)"), panel);
  catalogueCaption->setGeometry(panelWidth - 173, bottom, 165, 24);
  Catalogue = new QLineEdit(panel);
  Catalogue->setGeometry(8, bottom + kRow, panelWidth - 16, 24);
  // The catalogue holds boiler sizes, which read left to right even in this right-to-left window.
  Catalogue->setLayoutDirection(Qt::LeftToRight);
  Catalogue->installEventFilter(this);

  Results = new QTableWidget(this);
  Results->setGeometry(0, kTop, kPanelLeft - 4, kBarTop - kTop - 4);
  Results->setColumnCount(3);
  Results->setHorizontalHeaderLabels({QString(), QStringLiteral("مقدار"), QStringLiteral("SI")});
  Results->verticalHeader()->hide();
  Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Results->setSelectionBehavior(QAbstractItemView::SelectRows);
  Results->setColumnWidth(0, 200);
  Results->setColumnWidth(1, 150);
  Results->horizontalHeader()->setStretchLastSection(true);
  Results->setTabKeyNavigation(false);  // Tab leaves the list for the next control

  QFrame* bar = shell::raisedPanel(this, QRect(0, kBarTop, kWidth, kHeight - kBarTop));
  buttons_ = new shell::PageButtons(bar, 14, [] { return QColor(Qt::black); });
  using Kind = shell::PageButtons::Kind;
  BtCalc = buttons_->add(QStringLiteral("محاسبه"), Kind::Browse, [this] { CalcClick(); });
  BtSave = buttons_->add(QStringLiteral("ثبت"), Kind::Browse, [this] { SaveClick(); });
  BtBack = buttons_->add(QStringLiteral("بازگشت"), Kind::Browse, [this] { BackClick(); });
  BtExit = buttons_->add(QStringLiteral("خروج"), Kind::Browse, [this] { ExitClick(); });
  for (ui::LabelButton* b : {BtCalc, BtSave, BtBack, BtExit}) {
    b->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it; Enter or Space presses it
    // Lets eventFilter see the focus changes that switch the underline.
    b->installEventFilter(this);
  }
  Status = new QLabel(bar);
  Status->setGeometry(10, 14, 220, 24);
  Status->setStyleSheet(QStringLiteral("color: #006000;"));

  // Tab walks the lists, the boxes as they stand, the catalogue, the results, the buttons.
  std::vector<QWidget*> chain = {Projects, Pools};
  for (const Box& b : boxes_) {
    // The pipe list is not in boxes_, so it is slipped in before V_Max, the box right under it on
    // the screen. If either moves, this test must follow.
    if (b.member == &PlantInputs::V_Max) chain.push_back(Pipes);
    chain.push_back(b.edit);
  }
  chain.push_back(Catalogue);
  chain.push_back(Results);
  for (ui::LabelButton* b : {BtCalc, BtSave, BtBack, BtExit}) chain.push_back(b);
  // Links neighbours from first to last; each call builds on the one before, so the pairs must go
  // in chain order.
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// The lists come first because projectChosen looks up the current index in projectNumbers_.
// Reloading replaces whatever was typed and not saved.
void PlantWindow::formActivate() {
  fillLists();
  projectChosen();
}

void PlantWindow::fillLists() {
  // Remembers the choice by project number, since the index may point to another project after the
  // list is read again; -1 stands for no earlier choice.
  const double project = Projects->currentIndex() >= 0 && !projectNumbers_.empty()
                             ? projectNumbers_[static_cast<std::size_t>(Projects->currentIndex())]
                             : -1;
  Projects->clear();
  projectNumbers_.clear();
  db::Table projects(dm_.Database1);
  projects.setTableName("Bank1.DB");
  projects.open();
  for (projects.first(); !projects.eof(); projects.next()) {
    const double n = projects.fieldByName("SHPROJE").asFloat();
    projectNumbers_.push_back(n);
    Projects->addItem(number(n) + QStringLiteral("  ") + q(projects.fieldByName("NAME").asString()) +
                      QStringLiteral("  (") + q(projects.fieldByName("SHAHR").asString()) + QStringLiteral(")"));
    // Restores the earlier project. If it is no longer in the table, the first one stays chosen,
    // because a QComboBox selects the first item added to an empty list.
    if (n == project) Projects->setCurrentIndex(Projects->count() - 1);
  }
  projects.close();
  Pools->clear();
  // Entry 0 pairs the number 0 with the "no pool" item, so pool numbers and list items share their
  // indexes. The pool choice is not restored here; showInputs sets it from the project's inputs.
  poolNumbers_ = {0};
  Pools->addItem(QStringLiteral("بدون استخر"));
  db::Table pools(dm_.Database1);
  pools.setTableName("Gozaresh1.DB");
  pools.open();
  for (pools.first(); !pools.eof(); pools.next()) {
    const double n = pools.fieldByName("SHPROJE").asFloat();
    poolNumbers_.push_back(n);
    Pools->addItem(number(n) + QStringLiteral("  ") + q(pools.fieldByName("NAME").asString()) + QStringLiteral("  (") +
                   q(pools.fieldByName("Shahr").asString()) + QStringLiteral(")"));
  }
  pools.close();
}

// Clears the results and the status first, as they belong to the inputs shown before. With no
// project to choose, the boxes are left as they are.
void PlantWindow::projectChosen() {
  Results->setRowCount(0);
  Status->clear();
  if (projectNumbers_.empty() || Projects->currentIndex() < 0) return;
  showInputs(readPlantInputs(dm_, projectNumbers_[static_cast<std::size_t>(Projects->currentIndex())]));
}

void PlantWindow::showInputs(const PlantInputs& in) {
  for (const Box& b : boxes_) b.edit->setText(number(in.*b.member));
  Pipes->setCurrentIndex(in.Lole == 1 ? 1 : 0);
  Catalogue->setText(q(in.Katalog));
  // Starts from "no pool" and moves on if the stored pool is listed. A stored number that is not
  // in the list thus shows as no pool, and typed then reads it back as 0.
  Pools->setCurrentIndex(0);
  for (std::size_t i = 1; i < poolNumbers_.size(); ++i)
    if (poolNumbers_[i] == in.ShPool) Pools->setCurrentIndex(static_cast<int>(i));
}

// Reads the controls into out and stops at the first box that is not a number. On false, out may
// be half filled and must not be used. A missing project returns false without a message.
bool PlantWindow::typed(PlantInputs& out) {
  if (projectNumbers_.empty() || Projects->currentIndex() < 0) return false;
  out.Shproje = projectNumbers_[static_cast<std::size_t>(Projects->currentIndex())];
  out.ShPool = Pools->currentIndex() > 0 ? poolNumbers_[static_cast<std::size_t>(Pools->currentIndex())] : 0;
  out.Lole = Pipes->currentIndex() == 1 ? 1 : 0;
  // Persian digits become ASCII ones; the text is not checked here, unlike the number boxes.
  out.Katalog = common::persian::asciiDigits(Catalogue->text().toStdString());
  for (const Box& b : boxes_) {
    const std::string text = common::persian::asciiDigits(b.edit->text().trimmed().toStdString());
    // An empty box counts as 0, while text that does not parse gives no value and is refused
    // below. Persian digits are converted before parsing, so "۳۵" reads as 35.
    const std::optional<double> value = text.empty() ? std::optional<double>(0) : common::parseFloat(text);
    if (!value) {
      ui::dialogs().showMessage(QStringLiteral("«") + bare(b.caption) + QStringLiteral("» عدد معتبر نيست"), this);
      b.edit->setFocus();
      return false;
    }
    out.*b.member = *value;
  }
  return true;
}

// Returns true when the table shows a complete run, with used holding the inputs behind it. The
// old rows go first, so after a refusal no figures stand beside inputs they do not belong to.
bool PlantWindow::sizeFromBoxes(PlantInputs& used) {
  Results->setRowCount(0);
  Status->clear();
  if (!typed(used)) return false;
  store::BookletCursors cursors(dm_);
  PlantRun run;
  try {
    runPlantWith(dm_, cursors, used, run);
  } catch (const PlantError& refused) {
    // Closed on this path too, before the message comes up. The refusal carries its own Persian
    // text for the user.
    cursors.close();
    ui::dialogs().showMessage(q(refused.persian()), this);
    return false;
  }
  cursors.close();

  // Appends one row of three cells; head makes it a bold grey section caption.
  auto row = [this](const QString& a, const QString& b, const QString& c, bool head) {
    const int r = Results->rowCount();
    Results->insertRow(r);
    int column = 0;
    for (const QString& text : {a, b, c}) {
      auto* item = new QTableWidgetItem(text);
      if (head) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setBackground(QColor(225, 225, 225));
      }
      Results->setItem(r, column++, item);
    }
  };
  // A figure without a unit is printed bare, and an empty figure leaves its cell empty instead of
  // showing a lone unit.
  auto withUnit = [](const std::string& v, const std::string& unit) {
    return unit.empty() || v.empty() ? q(v) : ltr(q(v) + QStringLiteral(" ") + q(unit));
  };
  // Section{} equals kBoiler, so comparing sections alone would drop the caption when the first
  // line is a boiler line; first forces it. A caption is written at each change of section, so the
  // lines need to come grouped.
  bool first = true;
  Section section{};
  for (const PlantLine& l : plantLines(run.plant)) {
    if (first || l.section != section) row(q(sectionPersian(l.section)), {}, {}, true);
    first = false;
    section = l.section;
    row(q(l.persian), withUnit(l.value, l.unit), withUnit(l.si, l.siUnit), false);
  }
  // The pipes come from pipeRows and not from plantLines, so their caption is written outside the
  // loop.
  row(q(sectionPersian(Section::kPipes)), {}, {}, true);
  for (const PipeRow& p : pipeRows(run.plant)) {
    // "-" is the mark of pipeRows for no standard size within the limits. Such a row says so in
    // words and leaves the SI cell empty.
    const bool sized = p.size != "-";
    row(q(p.persian),
        sized ? ltr(q(p.size) + QStringLiteral(" in, ") + q(p.gpm) + QStringLiteral(" gpm, ") + q(p.velocity) +
                    QStringLiteral(" ft/s"))
              : QStringLiteral("بيرون از اندازه‌هاي استاندارد"),
        sized ? ltr(q(p.dn) + QStringLiteral(", ") + q(p.m3h) + QStringLiteral(" m³/h")) : QString(), false);
  }
  return true;
}

// The outcome is not needed here: the table or the message has already told the user, and nothing
// is stored.
void PlantWindow::CalcClick() {
  PlantInputs used;
  sizeFromBoxes(used);
}

// Runs the whole calculation before storing, so inputs it refuses do not reach the store. The
// results are refreshed on the way.
void PlantWindow::SaveClick() {
  PlantInputs used;
  if (!sizeFromBoxes(used)) return;  // refused: nothing is kept
  savePlantInputs(dm_, used);
  // Has to follow sizeFromBoxes, which clears the status.
  Status->setText(QStringLiteral("داده‌هاي موتورخانه ثبت شد"));
}

void PlantWindow::BackClick() { close(); }

// Does nothing while no exitConfirmation is set.
void PlantWindow::ExitClick() {
  if (exitConfirmation) exitConfirmation();
}

// Returns true for a key it has dealt with. Other keys, such as Enter in a combo box or in the
// results, return false.
bool PlantWindow::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) {
    BackClick();
    return true;
  }
  QWidget* focus = focusWidget();
  // qobject_cast gives null for other widgets and for no focus at all, so the tests below need no
  // separate check.
  auto* button = qobject_cast<ui::LabelButton*>(focus);
  if (button && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    buttons_->press(button);
    return true;
  }
  // Enter in a box steps on like Tab and does not start a calculation; from the last number box it
  // goes to the catalogue.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit*>(focus)) {
    focusNextChild();
    return true;
  }
  return false;
}

// Installed on the boxes and the buttons, but it acts on buttons alone. Each event still goes on
// to ui::Form, whose answer decides whether it is consumed, so the focus change itself is not held
// up here.
bool PlantWindow::eventFilter(QObject* watched, QEvent* event) {
  // A button with the focus shows it by an underline, as a hovered one shows red.
  if (auto* button = qobject_cast<ui::LabelButton*>(watched);
      button && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    QFont f = button->font();
    // Gaining the focus sets the underline and losing it clears it, so one line serves both
    // events.
    f.setUnderline(event->type() == QEvent::FocusIn);
    button->setFont(f);
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace plant
