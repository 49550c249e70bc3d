// Page 1's controls: the list, the entry panel, the button bar, the choosers and the
// guide, and the key filters of the boxes.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "entry/ui/project_page.h"
#include "entry/ui/temperature_guide.h"
#include "entry/ui/type_chooser.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/number_filter.h"
#include "shell/page/captions.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace entry {

namespace {

// The heights are tied together: the button bar starts at 550 - 44 = 506, and the entry panel
// fills the 270 pixels from 236 down to it.
constexpr int kWidth = 632;
constexpr int kHeight = 550;
constexpr int kBarHeight = 44;
constexpr int kPanelTop = 236;

}  // namespace

// The order matters: Qt stacks later siblings above earlier ones, so the grid comes first and the
// aids last. applyColors walks the buttons of both choosers, so it has to follow buildAids.
void TForm2::build() {
  shell::setUpPage(*this,
                   QStringLiteral("مشخصات كلي ساختمان") + QString(40, QLatin1Char(' ')) + QStringLiteral("صفحه 1"),
                   kWidth, kHeight);
  buildGrid();
  buildEntryPanel();
  buildButtons();
  buildAids();
  wireKeys();
  applyColors(shell::defaultGroupColors());
}

void TForm2::buildGrid() {
  DBGrid1 = new ui::DBGrid(this);
  // The grid takes the full height above the button bar, so a visible entry panel covers its part
  // below 236.
  DBGrid1->setGeometry(0, 0, kWidth, kHeight - kBarHeight);
  DBGrid1->setColumns({
      {"SHPROJE", QStringLiteral("شماره پروژه"), 70},
      {"NAME", QStringLiteral("نام پروژه"), 130},
      {"DATE1", QStringLiteral("تاريخ"), 75},
      {"SHAHR", QStringLiteral("شهر"), 80},
      {"VAL_K", QStringLiteral("ديوار خارجي"), 70},
      {"VAL_D", QStringLiteral("ديوار داخلي"), 70},
      {"DOR_K", QStringLiteral("درب خارجي"), 65},
      {"DOR_D", QStringLiteral("درب داخلي"), 65},
      {"Win_K", QStringLiteral("پنجره خارجي"), 75},
      {"Win_D", QStringLiteral("پنجره داخلي"), 75},
      {"Sakf_K", QStringLiteral("سقف خارجي"), 65},
      {"Sakf_D", QStringLiteral("سقف داخلي"), 65},
      {"Hi", QStringLiteral("ارتفاع از سطح دريا"), 105},
      {"Ga", QStringLiteral("چگالي"), 80},  // wide enough for a factor such as 0.943327
      {"Tg", QStringLiteral("دماي زمين"), 65},
      {"Sf", QStringLiteral("ضريب اطمينان"), 80},
      {"To1", QStringLiteral("دماي خارج"), 65},
      {"Ti1", QStringLiteral("دماي داخل"), 65},
  });
}

// Connects the controls to the data module once; the bound_ flag turns later calls into no-ops. It
// needs DBGrid1 and Panel2, so build must have run before it.
void TForm2::bindData() {
  if (bound_) return;
  bound_ = true;
  DBGrid1->setDataSource(&dm().DataSource1);
  // The search finds each DBEdit inside Panel2, so a bound box added there needs no line here.
  // de1, de4, Edit1 and Edit2 are plain Qt widgets and stay unbound; the page has to fill and read
  // them itself.
  for (ui::DBEdit* box : Panel2->findChildren<ui::DBEdit*>()) box->setDataSource(&dm().DataSource1);
}

void TForm2::buildEntryPanel() {
  Panel2 = shell::entryPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));

  // The right column is added first. A QHBoxLayout puts its first item at the right only when the
  // layout direction is right to left.
  auto* columns = new QHBoxLayout(Panel2);
  columns->setContentsMargins(6, 8, 6, 8);
  columns->setSpacing(6);

  // Right column: number, date, safety factor, water temperatures.
  auto* right = new QGridLayout;
  right->setVerticalSpacing(6);
  de1 = new QLineEdit(Panel2);
  de1->setFixedWidth(52);
  De3 = shell::boundBox("DATE1", Panel2, 72);
  De14 = shell::boundBox("Sf", Panel2, 46);
  De15 = shell::boundBox("TAG1", Panel2, 46);
  De16 = shell::boundBox("EDMr", Panel2, 46);
  const std::pair<const char*, QWidget*> rightRows[] = {
      {":شماره پروژه", de1},
      {":تاريخ", De3},
      {":( % ) ضريب اطمينان", De14},
      {":(F)دماي آبگرم گردشي سيستم", De15},
      {":(f)اختلاف دماي آب رفت و برگشت", De16},
  };
  int r = 0;
  for (const auto& [text, box] : rightRows) {
    right->addWidget(shell::caption(QString::fromUtf8(text), Panel2), r, 0);
    right->addWidget(box, r, 1, Qt::AlignLeading);
    ++r;
  }
  // The empty row after the last box takes the spare height, here row 5, so the five rows stay
  // together at the top.
  right->setRowStretch(r, 1);
  columns->addLayout(right);

  // Middle column: name, city with its "ا" button, altitude.
  auto* middle = new QGridLayout;
  middle->setVerticalSpacing(6);
  De2 = shell::boundBox("NAME", Panel2, 104);
  de4 = new QComboBox(Panel2);
  de4->setEditable(true);
  // Text typed into the editable box must not become a list entry by itself when Enter is pressed.
  de4->setInsertPolicy(QComboBox::NoInsert);
  de4->setMaxVisibleItems(15);
  de4->setFixedWidth(96);
  de4->lineEdit()->setMaxLength(15);  // the width of SHAHR and of Name_shahr
  cityAid = shell::aidButton(Panel2);
  Edit1 = new QLineEdit(Panel2);
  // Read-only because the altitude is derived from the city and is not an entry of its own.
  Edit1->setReadOnly(true);
  Edit1->setFixedWidth(70);
  middle->addWidget(shell::caption(QStringLiteral(":نام پروژه"), Panel2), 0, 0);
  middle->addWidget(De2, 0, 1, 1, 2, Qt::AlignLeading);
  middle->addWidget(shell::caption(QStringLiteral(":شهر"), Panel2), 1, 0);
  middle->addWidget(de4, 1, 1, Qt::AlignLeading);
  middle->addWidget(cityAid, 1, 2, Qt::AlignLeading);
  middle->addWidget(shell::caption(QStringLiteral(":( ft ) ارتفاع از سطح دريا"), Panel2), 2, 0);
  middle->addWidget(Edit1, 2, 1, 1, 2, Qt::AlignLeading);
  middle->setRowStretch(3, 1);
  columns->addLayout(middle);

  // Left block: the U-value grid, outside column then inside column, and the design
  // temperatures below it (outdoor under outside, indoor under inside).
  auto* left = new QGridLayout;
  left->setHorizontalSpacing(3);
  left->setVerticalSpacing(4);
  auto* heading = new QLabel(QStringLiteral("ضرائب هدايت جداره ها ( Btu/sq.ft F h)"), Panel2);
  heading->setAlignment(Qt::AlignCenter);
  // The heading spans all five grid columns: the caption, then a box and its aid button for
  // outside, and the same pair for inside.
  left->addWidget(heading, 0, 0, 1, 5);
  left->addWidget(new QLabel(QStringLiteral("خارجــي"), Panel2), 1, 1, 1, 2, Qt::AlignCenter);
  left->addWidget(new QLabel(QStringLiteral("داخــلي"), Panel2), 1, 3, 1, 2, Qt::AlignCenter);
  De5 = shell::boundBox("VAL_K", Panel2, 48);
  De6 = shell::boundBox("VAL_D", Panel2, 48);
  DE7 = shell::boundBox("Win_K", Panel2, 48);
  De8 = shell::boundBox("Win_D", Panel2, 48);
  De9 = shell::boundBox("DOR_K", Panel2, 48);
  De10 = shell::boundBox("DOR_D", Panel2, 48);
  De11 = shell::boundBox("Sakf_K", Panel2, 48);
  De12 = shell::boundBox("Sakf_D", Panel2, 48);
  // Taken only after the eight boxes are made, since the array holds their pointers. The loop
  // below relies on its order: row by row, the outside box before the inside one.
  const std::array<ui::DBEdit*, kUValueBoxes> boxes = uValueBoxes();
  const char* rowCaptions[] = {":ديوار", ":پنجره", ":درب", ":سقف"};
  for (int row = 0; row < 4; ++row) {
    left->addWidget(shell::caption(QString::fromUtf8(rowCaptions[row]), Panel2), row + 2, 0);
    for (int side = 0; side < 2; ++side) {
      // For the inside door box, row 2 and side 1 give i = 5; the box goes to grid row 4, column
      // 3, and its aid button to column 4.
      const int i = 2 * row + side;
      boxes[i]->setToolTip(QStringLiteral("( But/sq.ft F h)"));
      uValueAids[i] = shell::aidButton(Panel2);
      left->addWidget(boxes[i], row + 2, 1 + 2 * side);
      left->addWidget(uValueAids[i], row + 2, 2 + 2 * side);
    }
  }
  De13 = shell::boundBox("Ti1", Panel2, 48);
  Edit2 = new QLineEdit(Panel2);
  Edit2->setReadOnly(true);
  Edit2->setFixedWidth(48);
  guideAid = shell::aidButton(Panel2);
  // The caption stands on a line of its own, so the caption column stays narrow.
  left->addWidget(shell::caption(QStringLiteral(":( F ) دماي خشك طرح "), Panel2), 6, 0, 1, 5);
  left->addWidget(Edit2, 7, 1);
  left->addWidget(De13, 7, 3);
  left->addWidget(guideAid, 7, 4);
  // Row 8 is empty and absorbs the spare height, which keeps the temperatures close under the
  // U-values.
  left->setRowStretch(8, 1);
  columns->addLayout(left);

  // Numbers stand at the right of their boxes, as the Persian texts do.
  for (QLineEdit* box : Panel2->findChildren<QLineEdit*>()) box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);

  // Key filters: digits only, "." in the U-values, "/" in the date.
  for (QWidget* box : {static_cast<QWidget*>(de1), static_cast<QWidget*>(De13), static_cast<QWidget*>(De14),
                       static_cast<QWidget*>(De15), static_cast<QWidget*>(De16), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Edit2)})
    ui::filterNumberKeys(box, ui::digitsOnly());
  // The filters act on keys; text set by the program is a separate path, so saving still has to
  // cope with text that is no number.
  for (ui::DBEdit* box : boxes) ui::filterNumberKeys(box, ui::decimalKeys());
  ui::filterNumberKeys(De3, ui::dateKeys());
}

// The Kind decides in which state a button is enabled: Browse buttons while the list is in use,
// Edit buttons while a project is being entered. The window's keys reach the same handlers through
// the roles set at the end, so a button and its key stay in step.
void TForm2::buildButtons() {
  buildButtonBar(QRect(0, kHeight - kBarHeight, kWidth, kBarHeight), 5);
  using Kind = shell::PageButtons::Kind;
  Bt1 = buttons->add(QStringLiteral("جديد"), Kind::Browse, [this] { Bt1Click(); });
  Bt2 = buttons->add(QStringLiteral("ويرايش"), Kind::Browse, [this] { Bt2Click(); });
  Bt4 = buttons->add(QStringLiteral("ثبت"), Kind::Edit, [this] { Bt4Click(); });
  Bt5 = buttons->add(QStringLiteral("انصراف"), Kind::Edit, [this] { Bt5Click(); });
  Bt6 = buttons->add(QStringLiteral("صفحه بعد"), Kind::Browse, [this] { Bt6Click(); });
  Bt7 = buttons->add(QStringLiteral("صفحه قبل"), Kind::Browse, [this] { Bt7Click(); });
  Bt8 = buttons->add(QStringLiteral("خروج"), Kind::Browse, [this] { Bt8Click(); });
  // "صفحه بعد" stays disabled until page 2 is linked.
  setRoles(
      {.edit = [this] { Bt2Click(); }, .cancel = [this] { Bt5Click(); }, .save = Bt4, .next = Bt6, .previous = Bt7});
}

void TForm2::buildAids() {
  // The two code ranges, 1 to 3 and 4 to 13, must not overlap: typeButtons is indexed by the code
  // alone, and an overlap would overwrite a window's button with a door's.
  windowChooser = new TypeChooser(QStringLiteral("نوع پنجره"), 1, 3, this);
  doorChooser = new TypeChooser(QStringLiteral("نوع درب"), 4, 13, this);
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    for (int code = chooser->firstCode(); code <= chooser->lastCode(); ++code)
      typeButtons[code] = chooser->button(code);
    // A chooser that was not shown yet has no fitted size, and the door chooser's height is needed
    // below to place it.
    chooser->adjustSize();
    chooser->hide();
  }
  // Over the entry panel, on its left half where the U-value boxes are.
  windowChooser->move(20, kPanelTop + 40);
  // Placed from the bottom up, so that its lower edge stays 4 pixels above the button bar however
  // tall it is: with a height of 200 it would start at 506 - 200 - 4 = 302.
  doorChooser->move(20, kHeight - kBarHeight - doorChooser->height() - 4);

  guide = new TemperatureGuide(this);
  // Starts 70 pixels above the entry panel, at 166, and is 270 + 66 = 336 high, so it ends at 502,
  // 4 pixels above the button bar. The sides keep the same margin of 4.
  guide->setGeometry(4, kPanelTop - 70, kWidth - 8, kHeight - kBarHeight - kPanelTop + 66);
  guide->hide();
}

}  // namespace entry
