/*
 * Builds the window's widgets in code, then switches it between the project list and a details
 * panel that covers the list. Grid and boxes are bound to the same DataSource1, so the boxes work
 * on the grid's current row, and its edit is posted or cancelled before the list returns. Preview
 * and check runs take the same path: collect a Request, cancel the pending edit, build a Job over
 * BookletCursors, show the result modally. The CSV export needs no Job and calculates the project
 * directly. These actions do nothing until formActivate has opened Table1.
 */
#include "booklet/ui/booklet_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegion>
#include <QSpinBox>
#include <algorithm>
#include <fstream>
#include <memory>

#include "booklet/report/booklet_report_job.h"
#include "booklet/room_schedule.h"
#include "booklet/ui/check_window.h"
#include "plant/plant_calculation.h"
#include "platform/report/ui/preview_window.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "store/data_module.h"
#include "store/project_reader.h"

namespace booklet {

namespace {

// The grid and the details panel both fill the top 580 pixels (kBarTop - 5), one over the other;
// the bar gets the remaining 625 - 585 = 40.
constexpr int kWidth = 630, kHeight = 625, kBarTop = 585;

const char* const kRotations[8] = {"حالت اوليه",     "دوران 45 درجه",  "دوران 90 درجه",  "دوران 135 درجه",
                                   "دوران 180 درجه", "دوران 225 درجه", "دوران 270 درجه", "دوران 315 درجه"};

// A caption beside its box on the left. One written with its colon first (":نام شركت")
// is laid out left to right (an invisible mark in front), so the colon stands after the
// words, next to the box, as in the data-entry pages' captions.
QLabel* caption(QWidget* parent, const QString& text, QRect at) {
  const bool colonFirst = text.startsWith(QLatin1Char(':'));
  auto* l = new QLabel(colonFirst ? QChar(0x200E) + text : text, parent);
  l->setGeometry(at);
  // AlignAbsolute keeps the text at the right edge even under a right-to-left layout, where Qt
  // would otherwise mirror AlignRight to the left.
  l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  return l;
}

ui::DBEdit* box(QWidget* parent, store::TDM1& dm, const char* field, QRect at, bool readOnly) {
  auto* e = new ui::DBEdit(parent);
  e->setDataSource(&dm.DataSource1);
  e->setDataField(field);
  e->setGeometry(at);
  if (readOnly) e->setKeptReadOnly(true);
  return e;
}

// The default askCsvPath. Qt returns a null string when the user cancels, which CsvClick takes as
// "write nothing".
QString saveCsvPath(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("ذخيره جدول فضاها"), QString(),
                                      QStringLiteral("CSV (*.csv)"));
}

}  // namespace

// build() has to run first: setListState() uses the grid, the details panel, the buttons and the
// bar, and those pointers are unset until build() assigns them.
TForm13::TForm13(store::TDM1& dm, QWidget* parent) : ui::Form(parent), askCsvPath(saveCsvPath), dm_(dm) {
  build();
  setListState();
}

TForm13::~TForm13() = default;

void TForm13::build() {
  setWindowTitle(QString(47, QLatin1Char(' ')) + QStringLiteral("دفترچه محاسبات بار ساختمان"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(kWidth, kHeight);
  setKeyPreview(true);

  DBGrid1 = new ui::DBGrid(this);
  DBGrid1->setGeometry(0, 0, kWidth, kBarTop - 5);
  DBGrid1->setColumns({{"NAME", QStringLiteral("نام پروژه"), 150},
                       {"SHPROJE", QStringLiteral("شماره پروژه"), 70},
                       {"SHAHR", QStringLiteral("شهر"), 80},
                       {"DATE1", QStringLiteral("تاريخ"), 80},
                       {"CoN", QStringLiteral("نام شركت"), 110},
                       {"EngN", QStringLiteral("نام مهندس محاسب"), 110}});
  DBGrid1->setDataSource(&dm_.DataSource1);
  connect(DBGrid1, &ui::DBGrid::rowDoubleClicked, this, [this] { ui::guard([this] { Bt1Click(); }, this); });

  details = new QWidget(this);
  details->setGeometry(0, 0, kWidth, kBarTop - 5);
  details->setAutoFillBackground(true);
  // Boxes span x 170 to 460 and captions 470 to 610. The running y places everything below: six
  // rows 34 apart from y = 20 leave the logo row at 224, and the rotation choices start at 268. A
  // row added here shifts all that follows, down to the note.
  const int capX = 470, capW = 140, boxX = 170, boxW = 290;
  int y = 20;
  auto row = [&](const QString& text, const char* field, bool readOnly) {
    auto* label = caption(details, text, QRect(capX, y, capW, 24));
    ui::DBEdit* e = box(details, dm_, field, QRect(boxX, y, boxW, 24), readOnly);
    y += 34;
    return std::make_pair(label, e);
  };
  auto number = row(QStringLiteral(":شماره پروژه"), "SHPROJE", true);
  De5 = number.second;
  // A click on the caption starts the preview, as "پيش نمايش" does.
  number.first->installEventFilter(this);
  // eventFilter recognises this caption by its object name, so the two strings must stay the same.
  number.first->setObjectName(QStringLiteral("Label5"));
  De6 = row(QStringLiteral(":نام پروژه"), "NAME", true).second;
  De3 = row(QStringLiteral(":شهر"), "SHAHR", true).second;
  DE1 = row(QStringLiteral(":نام شركت"), "CoN", false).second;
  De2 = row(QStringLiteral(":نام مهندس محاسب"), "EngN", false).second;
  Edit3 = row(QStringLiteral(":تاريخ"), "DATE1", false).second;
  caption(details, QStringLiteral(":آرم شركت"), QRect(capX, y, capW, 24));
  Edit2 = new QLineEdit(details);
  Edit2->setGeometry(boxX + 30, y, boxW - 30, 24);
  auto* folder = new ui::LabelButton(QStringLiteral("..."), details);
  folder->setGeometry(boxX, y, 26, 24);
  connect(folder, &ui::LabelButton::clicked, this, [this] { ui::guard([this] { chooseLogo(); }, this); });
  y += 44;

  caption(details, QStringLiteral(":چرخش پلان"), QRect(capX, y, capW, 24));
  // Two columns of four: choice 5 lands at x 170, one line (28) down. The index is the rotation
  // step that rotationStep() returns, so the order of kRotations matters. Sharing the parent makes
  // the buttons exclusive, so checking one unchecks the others.
  for (int i = 0; i < 8; ++i) {
    RadioButtons[i] = new QRadioButton(QString::fromUtf8(kRotations[i]), details);
    RadioButtons[i]->setGeometry(i < 4 ? 330 : 170, y + (i % 4) * 28, 130, 24);
    RadioButtons[i]->installEventFilter(this);
  }
  RadioButtons[0]->setChecked(true);

  SummaryBox = new QCheckBox(QStringLiteral("صفحه\u200cهاي خلاصه و بررسي پس از دفترچه"), details);
  SummaryBox->setGeometry(boxX, y + 124, boxW, 24);
  SummaryBox->setChecked(true);
  // Widened by 80 to the left for its longer text; the right edge stays at 390 + 220 = 610, in
  // line with the other captions.
  caption(details, QStringLiteral(":حداكثر پره هر رادياتور"), QRect(capX - 80, y + 158, capW + 80, 24));
  SectionLimit = new QSpinBox(details);
  SectionLimit->setGeometry(boxX + boxW - 170, y + 158, 70, 24);
  SectionLimit->setRange(1, 200);
  SectionLimit->setValue(kDefaultSectionLimit);
  // The pages the booklet may end with, one under the other.
  PlantPage = new QCheckBox(QStringLiteral("صفحه موتورخانه"), details);
  PlantPage->setGeometry(boxX, y + 192, boxW, 24);

  note = new QLabel(details);
  note->setGeometry(20, y + 226, kWidth - 40, 40);
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: #a00000;"));

  // The progress panel, with its rounded region.
  Panel1 = new QWidget(this);
  // Centred over the list area: (630 - 300) / 2 = 165 across, and 230 + 60 = 290, half of 580,
  // down.
  Panel1->setGeometry(165, 230, 300, 120);
  Panel1->setAutoFillBackground(true);
  Panel1->setStyleSheet(QStringLiteral("background: #f0e6c8;"));
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(2, 2, Panel1->width() - 4, Panel1->height() - 4), 12.5, 12.5);
  Panel1->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
  caption(Panel1, QStringLiteral(" نرم افزار در حال تهيه گزارش است !"), QRect(10, 12, 280, 24))
      ->setAlignment(Qt::AlignCenter);
  caption(Panel1, QStringLiteral("لطفا چند لحظه صبر كنيد ..."), QRect(10, 40, 280, 24))->setAlignment(Qt::AlignCenter);
  Gauge1 = new QProgressBar(Panel1);
  Gauge1->setGeometry(20, 76, 260, 22);
  Gauge1->setRange(0, 100);
  Panel1->hide();

  // The bottom bar: label buttons resting at top 8 of it, 9 when hovered.
  auto* barWidget = new QWidget(this);
  barWidget->setGeometry(0, kBarTop, kWidth, kHeight - kBarTop);
  barPanel_ = barWidget;
  // The colour is handed over as a function, so the bar reads buttonColor_ at the time it asks and
  // not a copy taken here.
  bar_ = new ui::LabelButtonBar(
      8, [this] { return buttonColor_; }, this);
  // Holds the address of each member pointer, so the loop below can create the button and fill in
  // Bt1 to BtCheck in one pass.
  struct B {
    ui::LabelButton** button;
    const char* text;
    void (TForm13::*handler)();
  };
  // Buttons run from right to left, 72 wide with a gap of 5: the first starts at 630 - 76 = 554,
  // the eighth at 554 - 7 * 77 = 15. A ninth would fall off the left edge.
  int x = kWidth - 76;
  for (const B& b : {B{&Bt1, "انتخاب", &TForm13::Bt1Click}, B{&Bt2, "پيش نمايش", &TForm13::Bt2Click},
                     B{&Bt3, "ثبت", &TForm13::Bt3Click}, B{&Bt4, "انصراف", &TForm13::Bt4Click},
                     B{&Bt5, "بازگشت", &TForm13::Bt5Click}, B{&Bt6, "خروج", &TForm13::Bt6Click},
                     B{&BtCsv, "ذخيره CSV", &TForm13::CsvClick}, B{&BtCheck, "بررسي", &TForm13::CheckClick}}) {
    auto* button = new ui::LabelButton(QString::fromUtf8(b.text), barWidget);
    button->setGeometry(x, 8, 72, 24);
    button->setAlignment(Qt::AlignCenter);
    bar_->add(button);
    // Copied out because b refers to an element of the temporary list, which is gone by the time
    // the button is clicked.
    const auto handler = b.handler;
    connect(button, &ui::LabelButton::clicked, this, [this, handler] { ui::guard([&] { (this->*handler)(); }, this); });
    *b.button = button;
    x -= 77;
  }
}

// isHidden() tells whether the panel itself was hidden, whatever its parents do, so the state is
// right even while the window has not been put on screen.
bool TForm13::detailsShown() const { return details->isVisible() || !details->isHidden(); }

int TForm13::rotationStep() const {
  for (int i = 0; i < 8; ++i)
    if (RadioButtons[i]->isChecked()) return i;
  return 0;
}

int TForm13::gauge() const { return Gauge1->value(); }

// Changes widgets only: the caller must already have posted or cancelled the row. Bt2 is left as
// it is, since formActivate, setDetailsState and the preview run decide when it is enabled.
void TForm13::setListState() {
  details->hide();
  DBGrid1->setEnabled(true);
  DBGrid1->setFocus();
  for (ui::LabelButton* b : {Bt1, Bt5, Bt6}) b->setEnabled(true);
  for (ui::LabelButton* b : {Bt3, Bt4}) b->setEnabled(false);
  bar_->restAll();
}

void TForm13::setDetailsState() {
  // With the grid disabled the user cannot move to another row while this one is being edited.
  DBGrid1->setEnabled(false);
  details->show();
  details->raise();
  for (ui::LabelButton* b : {Bt1, Bt5, Bt6}) b->setEnabled(false);
  for (ui::LabelButton* b : {Bt2, Bt3, Bt4}) b->setEnabled(true);
  bar_->restAll();
  DE1->setFocus();
}

void TForm13::setGauge(int position) {
  Gauge1->setValue(position);
  // repaint() draws at once. The run occupies the user-interface thread, so an ordinary update()
  // would wait for the event loop and the panel would stand still.
  Panel1->repaint();
}

void TForm13::formActivate() {
  dm_.Table1.open();
  Bt2->setEnabled(true);
}

void TForm13::formClose() {
  // Drops an unposted edit before the table closes, so closing the window with the details open
  // stores nothing.
  if (dm_.Table1.active()) dm_.Table1.cancel();
  dm_.Table1.close();
  setListState();
}

void TForm13::Bt1Click() {
  // eof and bof are true together only for an empty table, so there is no current row to work on.
  // The other row actions begin with the same test.
  if (!dm_.Table1.active() || (dm_.Table1.eof() && dm_.Table1.bof())) return;
  setDetailsState();
  dm_.Table1.edit();
}

void TForm13::Bt2Click() {
  if (!dm_.Table1.active() || (dm_.Table1.eof() && dm_.Table1.bof())) return;
  Bt2->setEnabled(false);
  Panel1->show();
  Panel1->raise();
  setGauge(10);
  // Must be taken before the cancel below: request() reads the typed texts only while the details
  // are shown, and the cancel gives up the edit they belong to.
  const Request request = this->request();

  struct Restore {  // however the run ends: gauge hidden, preview enabled, cursors closed
    TForm13& w;
    store::BookletCursors& c;
    ~Restore() {
      w.Panel1->hide();
      w.Bt2->setEnabled(true);
      c.close();
    }
  };
  store::BookletCursors cursors(dm_);
  // Declared after cursors, so it is destroyed first and closes them while they still exist. It
  // also runs only after the preview is closed, which keeps Bt2 disabled until then.
  Restore restore{*this, cursors};
  // The window's own row is only read: the job looks the project up again.
  const bool editing = detailsShown();
  if (editing) dm_.Table1.cancel();
  // Held by pointer so that the Job outlives the try block; the preview shows its document and,
  // declared later, is destroyed before it.
  std::unique_ptr<const Job> made;
  try {
    made = std::make_unique<const Job>(dm_, cursors, request, [this](int g) { setGauge(g); });
  } catch (const plant::PlantError& refused) {
    setListState();
    ui::dialogs().showMessage(QString::fromStdString(refused.persian()), this);
    return;
  }
  const Job& job = *made;
  setListState();
  note->setText(job.note());
  report::PreviewWindow preview(job.document(), QStringLiteral("دفترچه محاسبات بار ساختمان"), this);
  preview.setNote(job.note());
  report::PdfOptions options;
  options.title = QStringLiteral("دفترچه محاسبات بار ساختمان");
  preview.setPdfOptions(options);
  // Restore would hide the panel only after the modal preview returns, so it is hidden here first.
  Panel1->hide();
  ui::dialogs().runModal(preview);
}

Request TForm13::request() const {
  Request request;
  request.project = dm_.Table1.fieldByName("SHPROJE").asFloat();
  request.rotationStep = rotationStep();
  if (detailsShown()) {  // what is typed heads this booklet, stored or not
    request.company = DE1->text().toStdString();
    request.engineer = De2->text().toStdString();
    request.date = Edit3->text().toStdString();
  }
  request.logoPath = Edit2->text();
  // An empty programFolder falls back to the folder of the running executable.
  request.programFolder = programFolder.isEmpty() ? QApplication::applicationDirPath() : programFolder;
  request.faces = faces_;
  request.plant = PlantPage->isChecked();
  request.summary = SummaryBox->isChecked();
  request.sectionLimit = SectionLimit->value();
  return request;
}

// Same order as the preview: request first, then cancel, then the Job. There is no gauge, and the
// Job stays alive until the modal check window has closed.
void TForm13::CheckClick() {
  if (!dm_.Table1.active() || (dm_.Table1.eof() && dm_.Table1.bof())) return;
  const Request request = this->request();
  store::BookletCursors cursors(dm_);
  struct Closing {
    store::BookletCursors& c;
    ~Closing() { c.close(); }
  } closing{cursors};
  if (detailsShown()) dm_.Table1.cancel();
  const Job job(dm_, cursors, request);
  setListState();
  TCheckWindow checks(job, this);
  ui::dialogs().runModal(checks);
}

void TForm13::Bt3Click() {
  dm_.Table1.post();
  setListState();
}

void TForm13::Bt4Click() {
  dm_.Table1.cancel();
  setListState();
}

void TForm13::Bt5Click() { done(0); }

void TForm13::Bt6Click() {
  // Calling an empty std::function throws, so without a wired confirmation the button does
  // nothing.
  if (exitConfirmation) exitConfirmation();
}

// Leaves the window's state and any pending edit alone. The chosen rotation step goes into the
// calculation.
void TForm13::CsvClick() {
  if (!dm_.Table1.active() || (dm_.Table1.eof() && dm_.Table1.bof())) return;
  const QString path = askCsvPath ? askCsvPath(this) : QString();
  if (path.isEmpty()) return;
  const double project = dm_.Table1.fieldByName("SHPROJE").asFloat();
  store::BookletCursors cursors(dm_);
  const calc::ProjectInput input = store::readProject(dm_, cursors, project);
  const calc::ProjectResult result = calc::runProject(input, rotationStep());
  // The walls go to a second file beside the first: "rooms.csv" gives "rooms_walls.csv", while a
  // name without the ending, "rooms", gives "rooms_walls". The ending is matched in any letter
  // case.
  const QString walls = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
                            ? path.left(path.size() - 4) + QStringLiteral("_walls.csv")
                            : path + QStringLiteral("_walls");
  for (const auto& [file, write] : {std::pair{path, &writeSpacesCsv}, std::pair{walls, &writeWallsCsv}}) {
    std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
    if (out) write(out, result);
    // Closed before the test because buffered data may fail only when flushed. The one check below
    // then covers opening, writing and closing, and the first failure stops the loop, giving a
    // single message.
    out.close();
    if (!out) {
      ui::dialogs().showMessage(QStringLiteral("فايل جدول فضاها نوشته نشد: ") + file, this);
      return;
    }
  }
}

void TForm13::chooseLogo() {
  const auto path = ui::dialogs().pickOpenFile(QStringLiteral("انتخاب آرم"),
                                               QStringLiteral("تصوير (*.jpg *.jpeg *.png *.bmp *.svg)"), this);
  // A cancelled chooser leaves the earlier path in the box.
  if (path) Edit2->setText(*path);
}

bool TForm13::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QStringLiteral("Label5")) {
    ui::guard([this] { Bt2Click(); }, this);
    return true;
  }
  // The first click of the pair has already checked the choice, so the double click only has to
  // move on to the company box, as Enter does.
  if (event->type() == QEvent::MouseButtonDblClick &&
      std::find(RadioButtons.begin(), RadioButtons.end(), watched) != RadioButtons.end()) {
    DE1->setFocus();
    return true;
  }
  return ui::Form::eventFilter(watched, event);
}

bool TForm13::formKeyDown(QKeyEvent& event) {
  const int key = event.key();
  QWidget* focus = QApplication::focusWidget();
  if (key == Qt::Key_Escape) {
    if (detailsShown())
      Bt4Click();
    else
      Bt6Click();
    return true;
  }
  if (key == Qt::Key_F4 && !detailsShown()) {
    Bt5Click();
    return true;
  }
  if (key == Qt::Key_F5 && focus == Edit2) {
    chooseLogo();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (!detailsShown()) {
      Bt1Click();
      return true;
    }
    const bool onRotation = std::find(RadioButtons.begin(), RadioButtons.end(), focus) != RadioButtons.end();
    // From a read-only box Enter jumps to the first editable one. Focus anywhere outside this
    // chain, such as on SummaryBox, returns false and the key is left unhandled.
    if (focus == De5 || focus == De6 || focus == De3 || onRotation)
      DE1->setFocus();
    else if (focus == DE1)
      De2->setFocus();
    else if (focus == De2)
      Edit3->setFocus();
    else if (focus == Edit3)
      Edit2->setFocus();
    else if (focus == Edit2)
      RadioButtons[0]->setFocus();
    else
      return false;
    return true;
  }
  return false;
}

}  // namespace booklet
