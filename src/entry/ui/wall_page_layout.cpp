// Page 4's controls: the header strip, the list, the entry panel with its lists and
// boxes, the type choosers and the button bar, and the key filters of the boxes.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "entry/ui/type_chooser.h"
#include "entry/ui/wall_page.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "platform/ui/number_filter.h"
#include "rows/wall_codes.h"
#include "shell/page/captions.h"
#include "shell/page/page_buttons.h"
#include "shell/page/page_look.h"
#include "store/data_module.h"

namespace entry {

namespace {

// The page is laid out by fixed numbers. The header strip takes y 0 to 36, the button bar takes
// the last 44 of 560 and so starts at 516, and the list fills the 480 between them. The entry
// panel runs from 262 down to the bar, so while shown it lies over the lower part of the list.
constexpr int kWidth = 630;
constexpr int kHeight = 560;
constexpr int kHeaderHeight = 36;
constexpr int kBarHeight = 44;
constexpr int kPanelTop = 262;

// Items go in by array position, so an item's index is the code the entry rules read. A
// string_view need not end in a null, so its size is passed along with its data.
template <std::size_t N>
QComboBox* listOf(const std::string_view (&items)[N], QWidget* parent, int width) {
  auto* box = new QComboBox(parent);
  for (std::string_view item : items) box->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
  // Qt selects the first item of a newly filled list by itself; -1 clears that, and the rules read
  // -1 as not chosen.
  box->setCurrentIndex(-1);
  box->setFixedWidth(width);
  return box;
}

// A row of boxes with their captions: CAPTION, the box, UNIT (right to left).
QWidget* boxRow(QWidget* parent, const char* caption, ui::DBEdit* box, const char* unit) {
  // Adding the box to this row's layout makes the row its parent, whatever parent it was created
  // with. Hiding the row therefore hides caption, box and unit together, which perimeterRow and
  // uValueRow depend on.
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  QLabel* text = shell::caption(QString::fromUtf8(caption), row);
  text->setFixedWidth(150);  // the boxes of every row stand one under another
  line->addWidget(text);
  line->addWidget(box);
  line->addWidget(new QLabel(QString::fromUtf8(unit), row));
  line->addStretch(1);
  return row;
}

}  // namespace

void TForm10::build() {
  shell::setUpPage(*this, QStringLiteral(" مشخصات جدار") + QString(68, QLatin1Char(' ')) + QStringLiteral("صفحه 4"),
                   kWidth, kHeight);
  // The choosers are made after the list and the panel, so as later siblings they are drawn above
  // both. Colours come last because applyColors uses both chooser pointers.
  buildHeader();
  buildGrid();
  buildEntryPanel();
  buildChoosers();
  buildButtons();
  wireKeys();
  applyColors(shell::defaultGroupColors());
}

void TForm10::buildHeader() {
  const auto boxes = shell::pageHeader(this, QRect(0, 0, kWidth, kHeaderHeight),
                                       {{QStringLiteral(" پروژه"), "Shproje", 44},
                                        {QStringLiteral("طبقه"), "Tabage", 44},
                                        {QStringLiteral(" واحد"), "Shvahed", 44},
                                        {QStringLiteral("فضاي"), "Faza", 130}},
                                       10, 2);
  // Qt passes a parent's disabled state down to its children, so one call on the common parent is
  // enough.
  boxes.front()->parentWidget()->setEnabled(false);  // display only
}

void TForm10::buildGrid() {
  DBGrid1 = new ui::DBGrid(this);
  DBGrid1->setGeometry(0, kHeaderHeight, kWidth, kHeight - kBarHeight - kHeaderHeight);
  // The names on the left are fields of the wall row. The widths add up to 580 of the page's 630,
  // so a wider or additional column has 50 to use.
  DBGrid1->setColumns({
      {"Jedare", QStringLiteral("جدار"), 70},
      {"Nnjedar", QStringLiteral("حالت جدار"), 95},
      {"Ngjedar", QStringLiteral("جهت (نوع سقف)"), 100},
      {"To_", QStringLiteral("دماي خارج"), 75},
      {"Ti_", QStringLiteral("دماي داخل"), 75},
      {"Mmasa", QStringLiteral("مساحت"), 75},
      {"Z_z", QStringLiteral("ضريب هدايت"), 90},
  });
}

void TForm10::bindData() {
  // The sources are attached once; later calls return here.
  if (bound_) return;
  bound_ = true;
  // findChildren searches at every depth, so boxes that moved into rows are found too. A box
  // anywhere inside Panel2 edits the wall row through DataSource5, and one outside it shows
  // DataSource4. A new box is thus bound by where it stands, and Panel2 must exist before this
  // runs.
  for (ui::DBEdit* box : findChildren<ui::DBEdit*>()) {
    const bool header = !Panel2->isAncestorOf(box);
    box->setDataSource(header ? &dm_.DataSource4 : &dm_.DataSource5);
  }
  DBGrid1->setDataSource(&dm_.DataSource5);
}

void TForm10::buildEntryPanel() {
  Panel2 = shell::entryPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));
  auto* columns = new QHBoxLayout(Panel2);
  columns->setContentsMargins(10, 8, 10, 8);
  columns->setSpacing(16);

  // Right: kind, state (or floor state), orientation (or roof type).
  auto* right = new QGridLayout;
  right->setVerticalSpacing(8);
  ComboBox1 = listOf(calc::kKindCaptions, Panel2, 100);
  ComboBox2 = listOf(calc::kStateNames, Panel2, 100);
  ComboBox5 = listOf(calc::kFloorStateNames, Panel2, 100);
  ComboBox3 = listOf(calc::kOrientationNames, Panel2, 100);
  ComboBox4 = listOf(calc::kRoofTypeNames, Panel2, 100);
  Label3 =
      shell::caption(QString::fromUtf8(kOrientationLabel.data(), static_cast<int>(kOrientationLabel.size())), Panel2);
  right->addWidget(shell::caption(QStringLiteral(":نام جدار"), Panel2), 0, 0);
  right->addWidget(ComboBox1, 0, 1, Qt::AlignLeading);
  right->addWidget(shell::caption(QStringLiteral(":حالت جدار"), Panel2), 1, 0);
  right->addWidget(ComboBox2, 1, 1, Qt::AlignLeading);
  right->addWidget(ComboBox5, 1, 1, Qt::AlignLeading);  // in the same place
  right->addWidget(Label3, 2, 0);
  right->addWidget(ComboBox3, 2, 1, Qt::AlignLeading);
  right->addWidget(ComboBox4, 2, 1, Qt::AlignLeading);  // in the same place
  right->setRowStretch(3, 1);
  // Two cells hold two lists each, of which one shows at a time. The page starts with state and
  // orientation; wallEntryRules asks for the floor state when the kind is a floor and for the roof
  // type when it is a roof.
  ComboBox5->hide();
  ComboBox4->hide();
  columns->addLayout(right);

  // Left of them: area, perimeter, temperature, U-value.
  auto* middle = new QVBoxLayout;
  middle->setSpacing(6);
  DE1 = shell::boundBox("Masa1", Panel2, 60);
  // DE7 and de4 share the field Masa2: a perimeter for a floor on the ground, an area for a false
  // ceiling. The rules never ask for both rows at once, since one needs the floor kind and the
  // other the roof kind.
  DE7 = shell::boundBox("Masa2", Panel2, 60);
  // To_ is only the starting field: for an internal wall, window, door or roof the rules ask for
  // Ti_ here. de5 is on Ti_ as well, but the rules show it only for an external roof, when this
  // box is on To_.
  de2 = shell::boundBox("To_", Panel2, 60);
  de3 = shell::boundBox("Z_1", Panel2, 60);
  middle->addWidget(boxRow(Panel2, ":مساحت ", DE1, "( sq.ft )"));
  perimeterRow = boxRow(Panel2, ":محيط بيروني فضا", DE7, "(ft)");
  middle->addWidget(perimeterRow);
  middle->addWidget(boxRow(Panel2, ":دماي خارج جدار", de2, "( F )"));
  uValueRow = boxRow(Panel2, ": ضريب هدايت", de3, "( Btu/sq.ft F h)");
  middle->addWidget(uValueRow);
  perimeterRow->hide();

  // Below them: the false ceiling's area, room-side temperature and U-value.
  falseCeilingRows = new QWidget(Panel2);
  auto* left = new QVBoxLayout(falseCeilingRows);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(6);
  de4 = shell::boundBox("Masa2", falseCeilingRows, 60);
  de5 = shell::boundBox("Ti_", falseCeilingRows, 60);
  de6 = shell::boundBox("Z_2", falseCeilingRows, 60);
  left->addWidget(boxRow(falseCeilingRows, ": مساحت سقف كاذب  ", de4, " ( sq.ft ) "));
  left->addWidget(boxRow(falseCeilingRows, ":دماي داخل", de5, "( F )"));
  left->addWidget(boxRow(falseCeilingRows, ": ضريب هدايت سقف كاذب", de6, "( Btu/sq.ft F h)"));
  // The three rows sit in one container so that a single call shows or hides them together.
  falseCeilingRows->hide();
  middle->addWidget(falseCeilingRows);
  middle->addStretch(1);
  columns->addLayout(middle);
  columns->addStretch(1);

  // AlignAbsolute keeps the numbers at the physical right; without it Qt mirrors AlignRight in a
  // right-to-left layout. The loop names the boxes one by one, so a new number box must be added
  // here to get the key filter.
  for (ui::DBEdit* box : {DE1, DE7, de2, de3, de4, de5, de6}) {
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    ui::filterNumberKeys(box, ui::decimalKeys());
  }
}

void TForm10::buildChoosers() {
  // The parent is the page and not Panel2, because the panel is disabled while a chooser is open
  // and would disable its children with it.
  windowChooser = new TypeChooser(QStringLiteral("نوع پنجره"), 1, 3, this);
  doorChooser = new TypeChooser(QStringLiteral("نوع درب"), 4, 13, this);
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    // The size must be settled before the moves below, which compute from height().
    chooser->adjustSize();
    chooser->hide();
  }
  // Centred on the panel's top edge: a chooser 100 high would start at 262 - 50 = 212.
  windowChooser->move(20, kPanelTop - windowChooser->height() / 2);
  // Its lower edge stays 4 above the button bar: a chooser 300 high would start at 560 - 44 - 300
  // - 4 = 212.
  doorChooser->move(20, kHeight - kBarHeight - doorChooser->height() - 4);
}

void TForm10::buildButtons() {
  buildButtonBar(QRect(0, kHeight - kBarHeight, kWidth, kBarHeight), 9);
  using Kind = shell::PageButtons::Kind;
  Bt1 = buttons->add(QStringLiteral("جديد"), Kind::Browse, [this] { Bt1Click(); });
  Bt2 = buttons->add(QStringLiteral("ويرايش"), Kind::Browse, [this] { Bt2Click(); });
  Bt3 = buttons->add(QStringLiteral("ثبت"), Kind::Edit, [this] { Bt3Click(); });
  Bt4 = buttons->add(QStringLiteral("انصراف"), Kind::Edit, [this] { Bt4Click(); });
  Bt5 = buttons->add(QStringLiteral("صفحه اصلي"), Kind::Browse, [this] { Bt5Click(); });
  Bt7 = buttons->add(QStringLiteral("صفحه قبل"), Kind::Browse, [this] { Bt7Click(); });
  Bt8 = buttons->add(QStringLiteral("خروج"), Kind::Browse, [this] { Bt8Click(); });
  // The last page: F3 presses "صفحه اصلي", which needs no link.
  setRoles({.edit = [this] { Bt2Click(); },
            .cancel = [this] { Bt4Click(); },
            .save = Bt3,
            .next = Bt5,
            .previous = Bt7,
            .nextLinked = false});
}

void TForm10::applyColors(const shell::GroupColors& colors) {
  takeColors(colors);
  // The choosers take the menu group's colours. Both must exist, so this cannot be called before
  // buildChoosers.
  for (TypeChooser* chooser : {windowChooser, doorChooser}) {
    ui::setBackground(chooser, colors.menu);
    ui::setTextColor(chooser, colors.textMenu);
  }
}

}  // namespace entry
