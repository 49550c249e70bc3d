/*
 * Lets the user pick a pool record in a grid, edit its report details and preview the report. The
 * constructor builds the widgets once; the data source is attached when the form is first shown or
 * activated. Grid and bound boxes share DataSource2 while the handlers work on Table2, so what is
 * typed reaches the calculation through the table's current record. setChosen switches panel, grid
 * and buttons together, and handlers that start or drop an edit call it after the table step. A
 * preview runs from poolRecord through PoolReportJob to PreviewWindow, with setGauge as the job's
 * progress callback.
 */
#include "pool/ui/pool_calc_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QProgressBar>
#include <QRegion>

#include "platform/report/ui/preview_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "pool/pool_reader.h"
#include "pool/report/pool_report_job.h"
#include "shell/page/captions.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace pool {

namespace {

constexpr int kWidth = 630;
constexpr int kHeight = 625;
constexpr int kBarHeight = 44;
// The details panel runs from 300 down to the button bar at 625 - 44 = 581, so it is 281 high and
// leaves the upper part of the grid in view.
constexpr int kPanelTop = 300;
const QString kTitle = QStringLiteral("محاسبات استخر");

// Makes a box that knows its field but has no data source yet; bindData attaches that. Callers may
// pass an empty geometry because at() in buildDetails places the box later.
ui::DBEdit* bound(QWidget* parent, const char* field, QRect geometry, bool readOnly) {
  auto* box = new ui::DBEdit(parent);
  box->setDataField(field);
  box->setGeometry(geometry);
  box->setKeptReadOnly(readOnly);
  return box;
}

}  // namespace

TForm6::TForm6(store::TDM1& dm, QWidget* parent) : ui::Form(parent), dm_(dm) {
  setObjectName(QStringLiteral("Form6"));
  build();
  // Comes after build() because it touches the panel, the grid and all six buttons.
  setChosen(false);
}

TForm6::~TForm6() = default;

void TForm6::build() {
  // The blanks are added only here; kTitle itself stays plain because the preview and the PDF use
  // it too.
  setWindowTitle(QString(40, QLatin1Char(' ')) + kTitle);
  setBorder(Border::ToolWindow);
  setFixedClientSize(kWidth, kHeight);
  setFont(QFont(QStringLiteral("mitra"), 10));
  DBGrid1 = new ui::DBGrid(this);
  // The grid also fills the area under the details panel. The panel is created later as a sibling,
  // so it is stacked above the grid.
  DBGrid1->setGeometry(0, 0, kWidth, kHeight - kBarHeight);
  DBGrid1->setColumns({{"NAME", QStringLiteral("نام پروژه"), 140},
                       {"SHPROJE", QStringLiteral("شماره پروژه"), 75},
                       {"SHAHR", QStringLiteral("شهر"), 80},
                       {"DATE1", QStringLiteral("تاريخ"), 80},
                       {"CoN", QStringLiteral("نام شركت"), 115},
                       {"EngN", QStringLiteral("نام مهندس محاسب"), 115}});
  buildDetails();
  buildProgress();
  buildButtons();
}

void TForm6::buildDetails() {
  QFrame* frame = shell::raisedPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));
  frame->setAutoFillBackground(true);
  Panel2 = frame;
  // Two columns of captions and boxes, right to left.
  const int rowHeight = 34, top = 18;
  // Places a caption and its box, measured from the column's right edge: 618 for column 0, 303 for
  // column 1. For De5 (column 0, row 0, width 80) the caption spans 508 to 618 and the box starts
  // at 618 - 116 - 80 = 422, leaving a gap of 6.
  auto at = [&](int column, int row, const char* caption, QWidget* box, int boxWidth) {
    const int right = column == 0 ? kWidth - 12 : kWidth / 2 - 12;
    auto* label = shell::caption(QString::fromUtf8(caption), Panel2);
    label->setGeometry(right - 110, top + row * rowHeight, 110, 24);
    box->setGeometry(right - 116 - boxWidth, top + row * rowHeight, boxWidth, 24);
  };
  De5 = bound(Panel2, "SHPROJE", {}, true);
  De6 = bound(Panel2, "NAME", {}, true);
  De3 = bound(Panel2, "SHAHR", {}, true);
  DE1 = bound(Panel2, "CoN", {}, false);
  De2 = bound(Panel2, "EngN", {}, false);
  Edit3 = bound(Panel2, "DATE1", {}, false);
  Edit2 = new QLineEdit(Panel2);
  at(0, 0, ":شماره پروژه", De5, 80);
  at(0, 1, ":نام پروژه", De6, 170);
  at(0, 2, ":شهر", De3, 120);
  at(0, 3, ":تاريخ", Edit3, 100);
  at(1, 0, ":نام شركت", DE1, 170);
  at(1, 1, ":نام مهندس محاسب", De2, 170);
  at(1, 2, ":آرم شركت", Edit2, 142);
  // The open-folder sign beside the logo box.
  Label14 = new ui::LabelButton(QStringLiteral("\U0001F5C1"), Panel2);
  Label14->setFont(QFont(QStringLiteral("Wingdings"), 14));
  Label14->setFrameShape(QFrame::Box);
  Label14->setAlignment(Qt::AlignCenter);
  // Reads Edit2's position, so at() must have placed Edit2 first: its x is 303 - 116 - 142 = 45,
  // which puts the sign at 17.
  Label14->setGeometry(Edit2->x() - 28, Edit2->y(), 26, 24);
  ui::connectGuarded(Label14, &ui::LabelButton::clicked, this, [this] { Label14Click(); });
  // Runs after the boxes exist, since it finds only children already made. AlignAbsolute keeps the
  // text on the right even in a right-to-left layout, where Qt would mirror AlignRight.
  for (QLineEdit* box : Panel2->findChildren<QLineEdit*>()) box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);

  Label15 = new QLabel(Panel2);
  Label15->setGeometry(12, top + 4 * rowHeight + 10, kWidth - 24, 44);
  Label15->setWordWrap(true);
  Label15->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
  Label15->setStyleSheet(QStringLiteral("color: #a00000;"));
}

void TForm6::buildProgress() {
  // A child of the window rather than of Panel2, centred at (630 - 300) / 2 = 165 and ending at
  // 280, above the details panel.
  Panel1 = new QWidget(this);
  Panel1->setGeometry((kWidth - 300) / 2, 160, 300, 120);
  Panel1->setAutoFillBackground(true);
  Panel1->setStyleSheet(QStringLiteral("background: #f0e6c8;"));
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(2, 2, Panel1->width() - 4, Panel1->height() - 4), 12.5, 12.5);
  // The mask cuts the corners off the filled background. It is computed from the panel's size, so
  // the geometry has to be set before this.
  Panel1->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
  auto line = [this](const QString& text, int y) {
    auto* label = shell::caption(text, Panel1);
    label->setGeometry(10, y, 280, 24);
    label->setAlignment(Qt::AlignCenter);
  };
  line(QStringLiteral(" نرم افزار در حال تهيه گزارش است !"), 12);
  line(QStringLiteral("لطفا چند لحظه صبر كنيد ..."), 40);
  Gauge1 = new QProgressBar(Panel1);
  Gauge1->setGeometry(20, 76, 260, 22);
  Gauge1->setRange(0, 100);
  Gauge1->setTextVisible(false);
  Gauge1->setStyleSheet(
      QStringLiteral("QProgressBar { background: #c00000; border: 1px solid gray; }"
                     "QProgressBar::chunk { background: navy; }"));
  // An explicit hide keeps the panel out of sight when the window itself is shown.
  Panel1->hide();
}

void TForm6::buildButtons() {
  QFrame* bar = shell::raisedPanel(this, QRect(0, kHeight - kBarHeight, kWidth, kBarHeight));
  struct B {
    ui::LabelButton** button;
    const char* text;
    void (TForm6::*handler)();
  };
  // Buttons go from right to left: the first at 530, the sixth at 30, each 92 wide with a gap of
  // 8.
  int x = kWidth - 100;
  for (const B& b : {B{&Bt1, "انتخاب", &TForm6::Bt1Click}, B{&Bt2, "پيش نمايش", &TForm6::Bt2Click},
                     B{&Bt3, "ثبت", &TForm6::Bt3Click}, B{&Bt4, "انصراف", &TForm6::Bt4Click},
                     B{&Bt5, "بازگشت", &TForm6::Bt5Click}, B{&Bt6, "خروج", &TForm6::Bt6Click}}) {
    auto* button = new ui::LabelButton(QString::fromUtf8(b.text), bar);
    button->setFont(QFont(QStringLiteral("Titr"), 11, QFont::Bold));
    button->setGeometry(x, 8, 92, 28);
    button->setAlignment(Qt::AlignCenter);
    // Copied because b refers to an element of the loop's temporary list, which is gone by the
    // time a click arrives.
    const auto handler = b.handler;
    ui::connectGuarded(button, &ui::LabelButton::clicked, this, [this, handler] { (this->*handler)(); });
    *b.button = button;
    x -= 100;
  }
}

// Called from both formShow and formActivate; the flag lets whichever comes first do the work.
// Edit2 is a plain line edit and stays unbound.
void TForm6::bindData() {
  if (bound_) return;
  bound_ = true;
  DBGrid1->setDataSource(&dm_.DataSource2);
  for (ui::DBEdit* box : Panel2->findChildren<ui::DBEdit*>()) box->setDataSource(&dm_.DataSource2);
}

void TForm6::formShow() { bindData(); }

void TForm6::formActivate() {
  bindData();
  dm_.Table2.open();
}

// isHidden tells whether the panel itself was hidden, so the answer holds even while the window is
// not on screen; isVisible would then be false in both states.
bool TForm6::chosen() const { return !Panel2->isHidden(); }
int TForm6::gauge() const { return Gauge1->value(); }

void TForm6::setChosen(bool chosen) {
  Panel2->setVisible(chosen);
  // With the grid disabled, the user cannot move to another record through it while this one is in
  // edit.
  DBGrid1->setEnabled(!chosen);
  Bt1->setEnabled(!chosen);
  for (ui::LabelButton* b : {Bt2, Bt3, Bt4}) b->setEnabled(chosen);
  Bt5->setEnabled(true);
  Bt6->setEnabled(true);
}

void TForm6::setGauge(int position) {
  Gauge1->setValue(position);
  // Draws at once. A queued update would wait for the event loop, which does not run again until
  // the report work lets go of this thread.
  Panel1->repaint();
}

// The calculation's word on the surface load of the record as it stands; a record the
// calculation refuses says nothing here (the preview names why).
void TForm6::showSurfaceNote() {
  QString note;
  try {
    note = QString::fromStdString(surfaceNote(calculate(store::poolRecord(dm_.Table2))));
  } catch (const CalculationError&) {
  }
  // After a refusal the note is empty, which also removes the text of a record chosen earlier.
  Label15->setText(note);
}

void TForm6::Bt1Click() {
  db::Table& table = dm_.Table2;
  table.open();
  if (table.recordCount() == 0) return;  // no record to choose
  table.edit();
  // Follows table.edit(), so if that throws the window stays in browsing.
  setChosen(true);
  showSurfaceNote();
  DE1->setFocus();
}

void TForm6::Bt2Click() {
  struct HideProgress {  // however the preview ends
    QWidget* panel;
    ~HideProgress() { panel->hide(); }
  } hide{Panel1};
  Panel1->show();
  Panel1->raise();
  setGauge(10);
  // The record as it stands: typed company, engineer and date included.
  const PoolRecord record = store::poolRecord(dm_.Table2);
  const QString folder = programFolder.isEmpty() ? QApplication::applicationDirPath() : programFolder;
  // Declared outside the try block because the preview below uses the job's document. It is also
  // declared before the preview, so it is destroyed after it.
  std::unique_ptr<PoolReportJob> job;
  try {
    job = std::make_unique<PoolReportJob>(record, Edit2->text(), folder, [this](int g) { setGauge(g); });
  } catch (const CalculationError& refused) {
    // Hidden by hand before the modal message; the guard object would act only after the user had
    // closed it. The same holds for the hide before the preview.
    Panel1->hide();
    Label15->clear();
    ui::dialogs().showMessage(QString::fromUtf8(refused.what()), this);
    return;
  }
  Panel1->hide();
  Label15->setText(QString::fromStdString(surfaceNote(job->result())));
  report::PreviewWindow preview(job->document(), kTitle, this);
  preview.setNote(job->note());
  report::PdfOptions options;
  options.title = kTitle;
  preview.setPdfOptions(options);
  ui::dialogs().runModal(preview);
}

// Stores the bound fields only; the logo path in Edit2 belongs to no field. If post() throws, the
// second edit() is not reached.
void TForm6::Bt3Click() {
  db::Table& table = dm_.Table2;
  if (!table.active()) return;
  table.post();
  // Still chosen: the record goes back into edit for the next preview or save.
  table.edit();
}

void TForm6::Bt4Click() {
  if (dm_.Table2.active()) dm_.Table2.cancel();
  // Edit2 is unbound, so cancelling the table edit does not reset it.
  Edit2->clear();
  Label15->clear();
  setChosen(false);
}

// Also enabled while browsing, so there may be no edit to drop. Cancel comes before close so that
// no edit is pending when the table closes. Edit2 keeps its path for the next choice, and Bt1Click
// rewrites Label15.
void TForm6::Bt5Click() {
  if (dm_.Table2.active()) dm_.Table2.cancel();
  dm_.Table2.close();
  setChosen(false);
  close();
}

void TForm6::Bt6Click() {
  // Calling an empty std::function would throw; until one is wired, the button does nothing.
  if (exitConfirmation) exitConfirmation();
}

void TForm6::Label14Click() {
  const auto path = ui::dialogs().pickOpenFile(QStringLiteral("انتخاب آرم"),
                                               QStringLiteral("تصوير (*.jpg *.jpeg *.png *.bmp *.svg)"), this);
  // Without a picked file the earlier path stays.
  if (path) Edit2->setText(*path);
}

}  // namespace pool
