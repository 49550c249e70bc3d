// Page 2's controls: the header, the list, the entry panel, the button bar and the
// floor-height factor guide, and the key filters of the boxes.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "entry/ui/guide_table.h"
#include "entry/ui/unit_page.h"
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

// The page is stacked from these numbers: header 0 to 40, list 40 to 511, button bar 511 to 555.
constexpr int kWidth = 627;
constexpr int kHeight = 555;
constexpr int kHeaderHeight = 40;
constexpr int kBarHeight = 44;
// The entry panel runs from 300 to 511, so it covers the lower part of the list while a unit is
// edited and leaves the rows above it in view.
constexpr int kPanelTop = 300;

}  // namespace

void TForm8::build() {
  shell::setUpPage(*this, QStringLiteral("مشخصات واحد") + QString(50, QLatin1Char(' ')) + QStringLiteral("صفحه 2"),
                   kWidth, kHeight);
  buildHeader();
  buildGrid();
  buildEntryPanel();
  buildButtons();
  // The keys are wired after the builders above because the connections use the list, the boxes,
  // the guide and its button, which must exist by then.
  wireKeys();
  applyColors(shell::defaultGroupColors());
}

void TForm8::buildHeader() {
  // The boxes come back in the order of this list, and the indexes below rely on it: a caption
  // moved here must move there too.
  const auto boxes = shell::pageHeader(this, QRect(0, 0, kWidth, kHeaderHeight),
                                       {{QStringLiteral(":شماره پروژه "), "SHPROJE", 50},
                                        {QStringLiteral(":نام پروژه"), "NAME", 150},
                                        {QStringLiteral(":شهر"), "SHAHR", 100}},
                                       16, 4);
  DBEdit2 = boxes[0];
  DBEdit3 = boxes[1];
  DBEdit4 = boxes[2];
}

void TForm8::buildGrid() {
  DBGrid1 = new ui::DBGrid(this);
  // The height is 555 - 44 - 40 = 471, which ends the list exactly where the button bar starts.
  DBGrid1->setGeometry(0, kHeaderHeight, kWidth, kHeight - kBarHeight - kHeaderHeight);
  // The floor column shows NameT, the floor's name, while the edit handler reads the floor number
  // from Tabage.
  DBGrid1->setColumns({
      {"NameT", QStringLiteral("شماره طبقه"), 120},
      {"Shvahed", QStringLiteral("شماره واحد"), 110},
      {"Ertefa", QStringLiteral("ارتفاع طبقه"), 120},
      {"Z_ertefa", QStringLiteral("ضريب ارتفاع"), 120},
      {"Sf", QStringLiteral("ضريب اطمينان"), 120},
  });
}

void TForm8::bindData() {
  // formShow calls this at each showing, but the sources need attaching only once.
  if (bound_) return;
  bound_ = true;
  for (ui::DBEdit* box : {DBEdit2, DBEdit3, DBEdit4}) box->setDataSource(&dm_.DataSource1);
  DBGrid1->setDataSource(&dm_.DataSource3);
  // The entry boxes share the list's data source, so they show and change the row the list stands
  // on. The header boxes follow the project instead.
  for (ui::DBEdit* box : {De6, De7, De4}) box->setDataSource(&dm_.DataSource3);
}

void TForm8::buildEntryPanel() {
  Panel2 = shell::entryPanel(this, QRect(0, kPanelTop, kWidth, kHeight - kBarHeight - kPanelTop));

  auto* columns = new QHBoxLayout(Panel2);
  columns->setContentsMargins(24, 16, 24, 16);
  columns->setSpacing(40);

  // Right: the floor and the unit number.
  auto* right = new QGridLayout;
  right->setVerticalSpacing(14);
  Edit1 = new QLineEdit(Panel2);
  Edit1->setFixedWidth(60);
  DE2 = new QLineEdit(Panel2);
  DE2->setFixedWidth(60);
  right->addWidget(shell::caption(QStringLiteral(":شماره طبقه"), Panel2), 0, 0);
  right->addWidget(Edit1, 0, 1, Qt::AlignLeading);
  right->addWidget(shell::caption(QStringLiteral(":شماره واحد"), Panel2), 1, 0);
  right->addWidget(DE2, 1, 1, Qt::AlignLeading);
  // The empty third row takes the spare height and keeps both boxes at the top.
  right->setRowStretch(2, 1);
  columns->addLayout(right);

  // Left: floor height, floor-height factor with its guide button, safety factor.
  auto* left = new QGridLayout;
  left->setVerticalSpacing(14);
  De6 = shell::boundBox("Ertefa", Panel2, 60);
  De7 = shell::boundBox("Z_ertefa", Panel2, 60);
  De4 = shell::boundBox("Sf", Panel2, 60);
  guideAid = shell::aidButton(Panel2);
  left->addWidget(shell::caption(QStringLiteral(":( f t ) ارتفاع طبقه"), Panel2), 0, 0);
  left->addWidget(De6, 0, 1, Qt::AlignLeading);
  left->addWidget(shell::caption(QStringLiteral(":(%) ضريب ارتفاع طبقه"), Panel2), 1, 0);
  left->addWidget(De7, 1, 1, Qt::AlignLeading);
  left->addWidget(guideAid, 1, 2, Qt::AlignLeading);
  left->addWidget(shell::caption(QStringLiteral(":(%) ضريب اطمينان واحد"), Panel2), 2, 0);
  left->addWidget(De4, 2, 1, Qt::AlignLeading);
  // The stretch goes to the guide button's column, and with leading alignment the button stays
  // next to De7 instead of drifting away.
  left->setColumnStretch(2, 1);
  columns->addLayout(left);
  columns->addStretch(1);

  // The loop finds the boxes by type, so it must come after all of them are created. A line edit
  // added to the panel above this point gets the same alignment and key filter.
  for (QLineEdit* box : Panel2->findChildren<QLineEdit*>()) {
    // AlignAbsolute keeps Qt from mirroring the alignment, so numbers stay on the right even in a
    // right-to-left layout.
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // The minus has to be let through because floors below the ground have negative numbers.
    ui::filterNumberKeys(box, {QStringLiteral("-"), true, ui::RefusalMessage::Number});
  }

  // The guide is a child of the page and not of Panel2, since a child widget is clipped to its
  // parent and this one reaches above the panel's top edge.
  guide = new GuideTable(QStringLiteral("راهنماي ضريب ارتفاع طبقات"),
                         {{QStringLiteral("(ft)ارتفاع"),
                           QStringLiteral("(%)"),
                           {{QStringLiteral("10"), QStringLiteral("0")},
                            {QStringLiteral("20-10"), QStringLiteral("3")},
                            {QStringLiteral("30-20"), QStringLiteral("5")},
                            {QStringLiteral("40-30"), QStringLiteral("8")},
                            {QStringLiteral("50-40"), QStringLiteral("10")},
                            {QStringLiteral("50    وبالاتر"), QStringLiteral("15")}}}},
                         this);
  // The size must be settled first, because the position below is computed from the height.
  guide->adjustSize();
  // The bottom edge lands 60 pixels below the panel's top, at 360, whatever the height: a guide
  // 200 high would start at 160.
  guide->move(16, kPanelTop - guide->height() + 60);
  guide->hide();
}

void TForm8::buildButtons() {
  buildButtonBar(QRect(0, kHeight - kBarHeight, kWidth, kBarHeight), 5);
  using Kind = shell::PageButtons::Kind;
  // The kind ties a button to a page state: Browse buttons work while the list is browsed, Edit
  // buttons while a unit is being entered.
  Bt1 = buttons->add(QStringLiteral("جديد"), Kind::Browse, [this] { Bt1Click(); });
  Bt2 = buttons->add(QStringLiteral("ويرايش"), Kind::Browse, [this] { Bt2Click(); });
  Bt3 = buttons->add(QStringLiteral("ثبت"), Kind::Edit, [this] { Bt3Click(); });
  Bt4 = buttons->add(QStringLiteral("انصراف"), Kind::Edit, [this] { Bt4Click(); });
  Bt6 = buttons->add(QStringLiteral("صفحه بعد"), Kind::Browse, [this] { Bt6Click(); });
  Bt7 = buttons->add(QStringLiteral("صفحه قبل"), Kind::Browse, [this] { Bt7Click(); });
  Bt8 = buttons->add(QStringLiteral("خروج"), Kind::Browse, [this] { Bt8Click(); });
  // "صفحه بعد" stays disabled until page 3 is linked.
  setRoles(
      {.edit = [this] { Bt2Click(); }, .cancel = [this] { Bt4Click(); }, .save = Bt3, .next = Bt6, .previous = Bt7});
}

void TForm8::applyColors(const shell::GroupColors& colors) { takeColors(colors); }

}  // namespace entry
