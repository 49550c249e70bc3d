// Page 3's controls: the header, the list, the entry panel, the emitter panels, the
// guides and the button bar, and the key filters of the boxes.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "entry/space_entry.h"
#include "entry/ui/guide_table.h"
#include "entry/ui/space_page.h"
#include "entry/ui/temperature_guide.h"
#include "platform/ui/appearance.h"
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

// The page splits from top to bottom into the header (0 to 40), the list (40 to 526) and the
// button bar (526 to 570). The entry panel covers the list from 300 down.
constexpr int kWidth = 630;
constexpr int kHeight = 570;
constexpr int kHeaderHeight = 40;
constexpr int kBarHeight = 44;
constexpr int kPanelTop = 300;

// A pop-up panel over the list: raised, painted over what lies beneath.
QFrame* popUpPanel(QWidget* parent) {
  QFrame* panel = shell::raisedPanel(parent, QRect(), 2);
  // A plain child widget does not fill its own background by default, so the list would show
  // through.
  panel->setAutoFillBackground(true);
  return panel;
}

// For boxes without a data source: Bt2Click loads them from the row and Bt4Click reads them back,
// so a new one must be added in both places.
QLineEdit* plainBox(QWidget* parent, int width) {
  auto* box = new QLineEdit(parent);
  box->setFixedWidth(width);
  return box;
}

// A close label "X" in the top left corner of PANEL that hides it.
void closeLabel(QFrame* panel) {
  // The label is a child of the panel but not in its layout, so it is placed by hand. The emitter
  // panels keep a left margin of 26 to leave it room.
  auto* x = new ui::LabelButton(QStringLiteral("X"), panel);
  QFont bold = x->font();
  bold.setBold(true);
  x->setFont(bold);
  x->move(4, 2);
  // Closing this way only hides the panel; the values stay in its boxes and are still saved.
  QObject::connect(x, &ui::LabelButton::clicked, panel, &QWidget::hide);
}

}  // namespace

// The order sets the stacking, since Qt puts a later sibling on top: list, entry panel, emitter
// panels, then guides. wireKeys needs the controls from the builders before it, and applyColors
// needs both emitter panels.
void TForm9::build() {
  shell::setUpPage(*this, QStringLiteral("مشخصات فضا") + QString(50, QLatin1Char(' ')) + QStringLiteral("صفحه 3"),
                   kWidth, kHeight);
  buildHeader();
  buildGrid();
  buildEntryPanel();
  buildEmitterPanels();
  buildGuides();
  buildButtons();
  wireKeys();
  applyColors(shell::defaultGroupColors());
}

void TForm9::buildHeader() {
  const auto boxes = shell::pageHeader(this, QRect(0, 0, kWidth, kHeaderHeight),
                                       {{QStringLiteral(":شماره پروژه "), "Shproje", 50},
                                        {QStringLiteral(":شماره طبقه"), "Tabage", 50},
                                        {QStringLiteral(":شماره واحد"), "Shvahed", 50}},
                                       16, 4);
  // The boxes come back in the order of the fields listed above, so reordering that list means
  // reordering these three lines.
  DBEdit1 = boxes[0];
  DBEdit2 = boxes[1];
  DBEdit3 = boxes[2];
}

void TForm9::buildGrid() {
  DBGrid1 = new ui::DBGrid(this);
  // The height is 570 - 44 - 40 = 486. While the entry panel is open, the rows between 40 and 300
  // stay in sight.
  DBGrid1->setGeometry(0, kHeaderHeight, kWidth, kHeight - kBarHeight - kHeaderHeight);
  // The widths add up to 610 of the grid's 630, so a wider column has to take its room from the
  // remaining 20 or from another column.
  DBGrid1->setColumns({
      {"Faza", QStringLiteral("فضا"), 110},
      {"To_", QStringLiteral("دماي خارج"), 65},
      {"Ti_", QStringLiteral("دماي داخل"), 65},
      {"A_", QStringLiteral("مساحت كف"), 70},
      {"V_varm", QStringLiteral("باروسايل گرمازا"), 95},
      {"Ertefa", QStringLiteral("ارتفاع"), 55},
      {"Air_", QStringLiteral("دفعات تعويض هوا در ساعت"), 150},
  });
}

// Runs from formShow, which can come more than once, so bound_ lets the binding happen a single
// time. The header boxes follow the unit cursor; the list and the entry boxes share the space
// cursor, so the boxes show the list's current row.
void TForm9::bindData() {
  if (bound_) return;
  bound_ = true;
  for (ui::DBEdit* box : {DBEdit1, DBEdit2, DBEdit3}) box->setDataSource(&dm_.DataSource3);
  DBGrid1->setDataSource(&dm_.DataSource4);
  for (ui::DBEdit* box : {DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) box->setDataSource(&dm_.DataSource4);
}

void TForm9::buildEntryPanel() {
  Panel2 = shell::entryPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));
  Panel2->setAutoFillBackground(true);
  auto* columns = new QHBoxLayout(Panel2);
  columns->setContentsMargins(8, 10, 8, 10);
  columns->setSpacing(12);

  // Right: name, outdoor and indoor temperature, floor area, emitter.
  auto* right = new QGridLayout;
  right->setVerticalSpacing(6);
  e1 = plainBox(Panel2, 110);
  e1->setMaxLength(20);  // the width of Faza in the space table
  DBEdit5 = shell::boundBox("To_", Panel2, 60);
  DBEdit6 = shell::boundBox("Ti_", Panel2, 60);
  DBEdit7 = shell::boundBox("A_", Panel2, 60);
  ComboBox2 = new QComboBox(Panel2);
  // The position in kEmitterNames is what counts elsewhere: ComboBox2Change takes 0 for the
  // radiator panel and 1 for the unit heaters, and Bt2Click restores the choice from NMobadel.
  // Reordering the names would change the meaning of stored rows.
  for (std::string_view name : kEmitterNames) ComboBox2->addItem(QString::fromUtf8(name.data(), name.size()));
  // Qt selects the first item added to an empty list, so the choice is removed again to start with
  // no emitter.
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->setFixedWidth(96);
  temperatureAid = shell::aidButton(Panel2);
  const std::pair<const char*, QWidget*> rightRows[] = {
      {":نام فضا", e1},
      {":(F ) دماي خارج", DBEdit5},
      {":(F ) دماي داخل", DBEdit6},
      {":( sq.ft  ) مساحت كف اطاق يا فضا", DBEdit7},
      {":نوع مبدل", ComboBox2},
  };
  int r = 0;
  for (const auto& [text, box] : rightRows) {
    right->addWidget(shell::caption(QString::fromUtf8(text), Panel2), r, 0);
    // The name and the emitter list are wider than the number boxes: they reach over
    // the column of the guide button.
    const int span = box->width() > 60 ? 2 : 1;
    right->addWidget(box, r, 1, 1, span, Qt::AlignLeading);
    ++r;
  }
  // Row 2 is the indoor temperature, the third entry of rightRows. If the rows are reordered, this
  // number must follow.
  right->addWidget(temperatureAid, 2, 2, Qt::AlignLeading);
  columns->addLayout(right);

  // Left: appliance heat, height, air changes.
  auto* left = new QGridLayout;
  left->setVerticalSpacing(6);
  DBEdit8 = shell::boundBox("V_varm", Panel2, 60);
  DBEdit9 = shell::boundBox("Ertefa", Panel2, 60);
  DBEdit10 = shell::boundBox("Air_", Panel2, 60);
  airAid = shell::aidButton(Panel2);
  const std::pair<const char*, QWidget*> leftRows[] = {
      {":( Btu/h ) بار ناشي از وسايل گرمازا ", DBEdit8},
      {":( f t ) ارتفاع فضا", DBEdit9},
      {":دفعات تعويض هوا در ساعت", DBEdit10},
  };
  r = 0;
  for (const auto& [text, box] : leftRows) {
    left->addWidget(shell::caption(QString::fromUtf8(text), Panel2), r, 0);
    left->addWidget(box, r, 1, Qt::AlignLeading);
    ++r;
  }
  left->addWidget(airAid, 2, 2, Qt::AlignLeading);
  // After the loop r is 3, an empty row that takes the spare height. Without it the three rows
  // would spread out to match the five on the other side.
  left->setRowStretch(r, 1);
  columns->addLayout(left);
  columns->addStretch(1);

  for (ui::DBEdit* box : {DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) {
    // AlignAbsolute keeps the digits on the physical right; AlignRight alone is mirrored in a
    // right-to-left layout.
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    ui::filterNumberKeys(box, ui::decimalKeys());
  }
}

void TForm9::buildEmitterPanels() {
  // Over the list, above the entry panel, so the entry stays in sight.
  PanelRad = popUpPanel(this);
  auto* rad = new QGridLayout(PanelRad);
  rad->setContentsMargins(26, 8, 10, 8);
  rad->setVerticalSpacing(4);
  ComboBox3 = new QComboBox(PanelRad);
  // Editable, so that a model outside the list can be typed. NoInsert keeps typed names out of the
  // list, so its indexes go on matching radiatorModels().
  ComboBox3->setEditable(true);
  ComboBox3->setInsertPolicy(QComboBox::NoInsert);
  ComboBox3->lineEdit()->setMaxLength(15);  // the width of MRad
  ComboBox3->setFixedWidth(100);
  rad->addWidget(shell::caption(QStringLiteral(":مدل رادياتور"), PanelRad), 0, 0);
  rad->addWidget(ComboBox3, 0, 1, Qt::AlignLeading);
  const char* sectionCaptions[] = {":(Btu/h)ظرفيت حرارتي پره", ":(Sq.m)سطح حرارتي هر پره", ":(mm)ضخامت هر پره",
                                   ":(Kg)وزن هر پره", ":(Lit)حجم آب"};
  // The index i ties together the caption, ERad[i], the model's sectionTexts[i] and the field Rad1
  // to Rad5. The grid row is i + 1 because row 0 holds the model list.
  for (int i = 0; i < 5; ++i) {
    ERad[i] = plainBox(PanelRad, 60);
    ERad[i]->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    ui::filterNumberKeys(ERad[i], {QStringLiteral("."), false, ui::RefusalMessage::None});
    rad->addWidget(shell::caption(QString::fromUtf8(sectionCaptions[i]), PanelRad), i + 1, 0);
    rad->addWidget(ERad[i], i + 1, 1, Qt::AlignLeading);
  }
  closeLabel(PanelRad);
  // The size must be settled before the move, which is computed from it. A panel 200 wide and 180
  // high would go to x = 630 - 200 - 8 = 422 and y = 300 - 180 - 4 = 116, ending 4 above the entry
  // panel.
  PanelRad->adjustSize();
  PanelRad->move(kWidth - PanelRad->width() - 8, kPanelTop - PanelRad->height() - 4);
  // A child created before its parent is shown would appear with it, so the panel is hidden
  // explicitly.
  PanelRad->hide();

  PanelUH = popUpPanel(this);
  auto* uh = new QGridLayout(PanelUH);
  uh->setContentsMargins(26, 8, 10, 8);
  ComboBox1 = new QComboBox(PanelUH);
  // Bt2Click restores the choice from DorFan by position, so the order of kFanSpeeds must not
  // change under stored rows.
  for (std::string_view speed : kFanSpeeds) ComboBox1->addItem(QString::fromUtf8(speed.data(), speed.size()));
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setFixedWidth(80);
  EUn1 = plainBox(PanelUH, 60);
  EUn1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  uh->addWidget(shell::caption(QStringLiteral(":دور فن"), PanelUH), 0, 0);
  uh->addWidget(ComboBox1, 0, 1, Qt::AlignLeading);
  uh->addWidget(shell::caption(QStringLiteral(":تعداد يونيت ها"), PanelUH), 1, 0);
  uh->addWidget(EUn1, 1, 1, Qt::AlignLeading);
  closeLabel(PanelUH);
  PanelUH->adjustSize();
  // This is the same corner as the radiator panel's, so the two overlap; ComboBox2Change hides one
  // when it shows the other.
  PanelUH->move(kWidth - PanelUH->width() - 8, kPanelTop - PanelUH->height() - 4);
  PanelUH->hide();
}

void TForm9::buildGuides() {
  temperatureGuide = new TemperatureGuide(this, true);
  // Spans 42 to 342, so the guide also covers the top 42 of the entry panel while it is open.
  temperatureGuide->setGeometry(4, kHeaderHeight + 2, kWidth - 8, kPanelTop + 40 - kHeaderHeight);
  temperatureGuide->hide();

  const QString space = QStringLiteral("نوع فضا");
  const QString perHour = QStringLiteral("درساعت");
  // Two groups stand side by side, nine rows and eight, each with a name and a value column, so
  // the second group's values are column 3. The figures are display texts; dismissing the guide
  // only hides it and returns the focus to DBEdit10.
  airGuide = new GuideTable(QStringLiteral("راهنماي دفعات تعويض هوا"),
                            {{space,
                              perHour,
                              {{QStringLiteral("اطاق نشيمن و خواب"), QStringLiteral("2-1")},
                               {QStringLiteral("آشپزخانه"), QStringLiteral("4-2")},
                               {QStringLiteral("اطاق خواب"), QStringLiteral("2-1")},
                               {QStringLiteral("حال و راهرو"), QStringLiteral("3-2")},
                               {QStringLiteral("توالت و دستشويي"), QStringLiteral("4-3")},
                               {QStringLiteral("استخر و جكوزي"), QStringLiteral("4-2")},
                               {QStringLiteral("بانك و فضاي اداري"), QStringLiteral("2-1")},
                               {QStringLiteral("رستوران"), QStringLiteral("2")},
                               {QStringLiteral("كلاس"), QStringLiteral("3-2")}}},
                             {space,
                              perHour,
                              {{QStringLiteral("سالن اجتماعات"), QStringLiteral("2")},
                               {QStringLiteral("سالن ورزش"), QStringLiteral("2")},
                               {QStringLiteral("مسجد"), QStringLiteral("2-1")},
                               {QStringLiteral("سالن انتظار"), QStringLiteral("2")},
                               {QStringLiteral("كارگاه"), QStringLiteral("4-1")},
                               {QStringLiteral("بخش هاي بيمارستان"), QStringLiteral("3-2")},
                               {QStringLiteral("آزمايشگاه"), QStringLiteral("4")},
                               {QStringLiteral("كتابخانه"), QStringLiteral("2")}}}},
                            this);
  airGuide->adjustSize();
  // The lower edge falls at 330 whatever the height: a guide 250 high starts at 80.
  airGuide->move(8, kPanelTop - airGuide->height() + 30);
  airGuide->hide();
}

void TForm9::buildButtons() {
  // On this page the buttons rest one step lower.
  buildButtonBar(QRect(0, kHeight - kBarHeight, kWidth, kBarHeight), 10);
  using Kind = shell::PageButtons::Kind;
  // The kind ties a button to a page state: Browse for the list, Edit for an open entry. Save and
  // cancel are therefore the two offered while editing.
  Bt1 = buttons->add(QStringLiteral("جديد"), Kind::Browse, [this] { Bt1Click(); });
  Bt2 = buttons->add(QStringLiteral("ويرايش"), Kind::Browse, [this] { Bt2Click(); });
  Bt4 = buttons->add(QStringLiteral("ثبت"), Kind::Edit, [this] { Bt4Click(); });
  Bt5 = buttons->add(QStringLiteral("انصراف"), Kind::Edit, [this] { Bt5Click(); });
  Bt6 = buttons->add(QStringLiteral("صفحه بعد"), Kind::Browse, [this] { Bt6Click(); });
  Bt7 = buttons->add(QStringLiteral("صفحه قبل"), Kind::Browse, [this] { Bt7Click(); });
  Bt8 = buttons->add(QStringLiteral("خروج"), Kind::Browse, [this] { Bt8Click(); });
  // "صفحه بعد" stays disabled until page 4 is linked.
  setRoles(
      {.edit = [this] { Bt2Click(); }, .cancel = [this] { Bt5Click(); }, .save = Bt4, .next = Bt6, .previous = Bt7});
}

// Can be called again for a new colour set, but only once the emitter panels exist. They take the
// menu colour here, after takeColors has handled the base page.
void TForm9::applyColors(const shell::GroupColors& colors) {
  takeColors(colors);
  for (QFrame* panel : {PanelRad, PanelUH}) ui::setBackground(panel, colors.menu);
}

}  // namespace entry
