/*
 * Runs a two-way term lookup over a table that is read into memory. readTerms fills index_ from
 * the table and closes it again, so listing and searching work on that copy; SaveTerm opens the
 * table itself to write. Typing goes through showMatches, which hands the model positions in
 * index_, while the search buttons and a clicked row both end in fill, which copies one term into
 * the boxes. Positions hold only for the index they came from, so each readTerms must be followed
 * by a model_->show, as formActivate and SaveTerm arrange.
 */
#include "tools/ui/dictionary_window.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include "platform/db/table.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "store/data_module.h"

namespace tools {

// The word list: the listed terms of the index, English then Persian.
class TermListModel : public QAbstractTableModel {
 public:
  explicit TermListModel(QObject* parent) : QAbstractTableModel(parent) {}

  // The rows are positions in index->terms(), in the order to be shown, not copies of the terms.
  // The index is borrowed, so it must live as long as the model shows it. The reset pair makes the
  // view drop its selection and read the cells again, since any row may now stand for another
  // term.
  void show(const TermIndex* index, std::vector<std::size_t> rows) {
    beginResetModel();
    index_ = index;
    rows_ = std::move(rows);
    endResetModel();
  }
  // A row outside the list makes at() throw std::out_of_range, so callers check the row first or
  // take it from rowCount.
  std::size_t termAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

  // A valid parent asks for the children of a cell; a flat table has none, hence 0.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& at, int role) const override {
    // Until the first show there is no index to read, and roles other than the text are left to
    // Qt's defaults by the empty answer.
    if (role != Qt::DisplayRole || !index_) return {};
    const Term& t = index_->terms()[termAt(at.row())];
    return QString::fromStdString(at.column() == 0 ? t.english : t.persian);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("لفت") : QStringLiteral("معني");
  }

 private:
  const TermIndex* index_ = nullptr;
  std::vector<std::size_t> rows_;
};

namespace {

// The small size is also that of Panel1. The list size leaves the grid below it 314 - 195 - 8 =
// 111 pixels of height.
constexpr int kSmallWidth = 354, kSmallHeight = 195, kListWidth = 531, kListHeight = 314;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// build must run before applyColors, which finds Panel1 by its object name and colours the labels
// gathered in labels_.
TForm15::TForm15(store::TDM1& dm, QWidget* parent) : ui::Form(parent), dm_(dm) {
  setObjectName(QStringLiteral("Form15"));
  build();
  applyColors(defaultColors());
}

TForm15::~TForm15() = default;

void TForm15::build() {
  setWindowTitle(QStringLiteral("   فرهنگ لغات و اصطلاحات تاسيساتي"));
  setBorder(Border::ToolWindow);
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("Tahoma"), 9));

  // The boxes and buttons keep to the right-hand side when the list widens the window.
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, kSmallWidth, kSmallHeight);
  const std::pair<const char*, int> captions[] = {{":لغت", 13}, {":ترجمه", 43}, {":توضيحات", 73}};
  for (const auto& [text, top] : captions) {
    auto* label = new QLabel(QString::fromUtf8(text), panel);
    label->setGeometry(282, top, 64, 20);
    // AlignAbsolute keeps the text at the left edge, beside its box, even if the layout direction
    // becomes right-to-left, which would otherwise mirror AlignLeft.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    labels_ << label;
  }
  E1 = new QLineEdit(panel);
  E1->setObjectName(QStringLiteral("E1"));
  E1->setGeometry(104, 11, 174, 24);
  E1->setLayoutDirection(Qt::LeftToRight);
  E2 = new QLineEdit(panel);
  E2->setObjectName(QStringLiteral("E2"));
  E2->setGeometry(104, 41, 174, 24);
  E2->setLayoutDirection(Qt::RightToLeft);
  RE1 = new QTextEdit(panel);
  RE1->setObjectName(QStringLiteral("RE1"));
  RE1->setGeometry(8, 71, 270, 80);
  RE1->setReadOnly(true);
  RE1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RE1->setLayoutDirection(Qt::RightToLeft);
  Button1 = new QPushButton(QStringLiteral("جستجوي لغت"), panel);
  Button1->setGeometry(8, 11, 90, 24);
  Button2 = new QPushButton(QStringLiteral("جستجوي معني"), panel);
  Button2->setGeometry(8, 41, 90, 24);
  Button3 = new QPushButton(QStringLiteral("بازگشت"), panel);
  Button3->setGeometry(8, 160, 90, 26);
  CheckBox1 = new QCheckBox(QStringLiteral("ليست لغات"), panel);
  CheckBox1->setGeometry(180, 162, 98, 22);
  CheckBox1->setLayoutDirection(Qt::RightToLeft);

  model_ = new TermListModel(this);
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setModel(model_);
  DBGrid1->setGeometry(8, kSmallHeight, kListWidth - 16, kListHeight - kSmallHeight - 8);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->verticalHeader()->setDefaultSectionSize(20);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setColumnWidth(0, 240);
  DBGrid1->setLayoutDirection(Qt::RightToLeft);
  DBGrid1->hide();
  setFixedClientSize(kSmallWidth, kSmallHeight);

  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  ui::connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  // textEdited reports the user's typing only, not setText. So fill can write both boxes without
  // starting a new search that would reorder the list under a clicked row.
  ui::connectGuarded(E1, &QLineEdit::textEdited, this, [this] { E1Change(); });
  ui::connectGuarded(E2, &QLineEdit::textEdited, this, [this] { E2Change(); });
  ui::connectGuarded(E1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
  ui::connectGuarded(E2, &QLineEdit::returnPressed, this, [this] { Button2Click(); });
  ui::connectGuarded(DBGrid1, &QTableView::clicked, this,
                     [this](const QModelIndex& at) { DBGrid1CellClick(at.row()); });
}

// Win paints the surfaces, Bktext the boxes and the list's titles, and Text the letters on all of
// them. Only group R is read; the theme is not kept, so a later change needs another call.
void TForm15::applyColors(const ColorTheme& theme) {
  const QColor win = ui::colorFromStored(theme.at(ThemeGroup::R, ThemeRole::Win));
  const QColor bktext = ui::colorFromStored(theme.at(ThemeGroup::R, ThemeRole::Bktext));
  const QColor text = ui::colorFromStored(theme.at(ThemeGroup::R, ThemeRole::Text));
  ui::setBackground(this, win);
  ui::setBackground(findChild<QWidget*>(QStringLiteral("Panel1")), win);
  ui::setBackground(DBGrid1, win);
  ui::setTextColor(DBGrid1, text);
  // The titles start from the header's own palette so that the roles not set here keep their
  // colours.
  QPalette titles = DBGrid1->horizontalHeader()->palette();
  titles.setColor(QPalette::Button, bktext);
  titles.setColor(QPalette::Window, bktext);
  titles.setColor(QPalette::ButtonText, text);
  DBGrid1->horizontalHeader()->setPalette(titles);
  // The casts give the three boxes one common type; a braced list of different pointer types could
  // not be looped over.
  for (QWidget* box : {static_cast<QWidget*>(E1), static_cast<QWidget*>(E2), static_cast<QWidget*>(RE1)}) {
    ui::setBackground(box, bktext);
    ui::setTextColor(box, text);
  }
  for (QLabel* label : labels_) ui::setTextColor(label, text);
  ui::setTextColor(CheckBox1, text);
}

// Replaces the content of index_ in place, so the pointer the model holds stays good, but the
// model's rows still count into the old terms until show is called.
void TForm15::readTerms() {
  db::Table& word = dm_.Table20;
  word.close();
  word.open();
  word.setIndexName("idxeng");
  // The qualified name is needed: inside the class, readTerms alone would mean this method.
  index_ = TermIndex(tools::readTerms(word));
  word.first();
  word.close();
}

void TForm15::formActivate() {
  readTerms();
  // An empty search text lists all the terms, whatever the boxes still hold.
  model_->show(&index_, index_.search(SearchSide::English, {}));
}

// The list is refilled before it is opened, so it never appears with the rows of the previous
// text. A text of blanks refills it too but does not open it.
void TForm15::showMatches(SearchSide side, const QString& typed) {
  model_->show(&index_, index_.search(side, typed.toStdString()));
  if (!typed.trimmed().isEmpty() && !CheckBox1->isChecked()) {
    CheckBox1->setChecked(true);
    // setChecked does not emit clicked, so the handler that shows the grid and resizes the window
    // is called by hand.
    CheckBox1Click();
  }
  if (model_->rowCount() > 0) DBGrid1->selectRow(0);
  DBGrid1->scrollToTop();
}

void TForm15::E1Change() { showMatches(SearchSide::English, E1->text()); }
void TForm15::E2Change() { showMatches(SearchSide::Persian, E2->text()); }

// Takes a position in index_.terms(), not a row of the list; a row must go through model_->termAt
// first.
void TForm15::fill(std::size_t term) {
  const Term& t = index_.terms()[term];
  E1->setText(fromStd(t.english));
  E2->setText(fromStd(t.persian));
  RE1->setPlainText(fromStd(t.description));
}

// A hit overwrites the typed text as well: "fan coil" becomes the full term "Fan coil unit". A
// miss leaves the typed text for the user to correct and empties the rest, so no old translation
// stands beside it.
void TForm15::search(SearchSide side) {
  const QString typed = (side == SearchSide::English ? E1 : E2)->text();
  const std::size_t found = index_.best(side, typed.toStdString());
  if (found == TermIndex::npos) {
    ui::dialogs().showMessage(QString::fromUtf8(kNotFound), this);
    (side == SearchSide::English ? E2 : E1)->clear();
    RE1->clear();
    return;
  }
  fill(found);
}

void TForm15::Button1Click() { search(SearchSide::English); }
void TForm15::Button2Click() { search(SearchSide::Persian); }
void TForm15::Button3Click() { close(); }

// Brings the window in line with the box's present state and toggles nothing itself, so the state
// must be set before the call.
void TForm15::CheckBox1Click() {
  const bool list = CheckBox1->isChecked();
  DBGrid1->setVisible(list);
  const int width = list ? kListWidth : kSmallWidth;
  setFixedClientSize(width, list ? kListHeight : kSmallHeight);
  // Keeps the panel at the right edge: with the list shown it moves to 531 - 354 = 177, without it
  // back to 0.
  findChild<QWidget*>(QStringLiteral("Panel1"))->move(width - kSmallWidth, 0);
}

void TForm15::DBGrid1CellClick(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  fill(model_->termAt(row));
}

// Checks the texts before touching the table, so a refused term leaves the table, the index and
// the list as they were.
void TForm15::SaveTerm() {
  const std::string english = E1->text().toStdString();
  const std::string persian = E2->text().toStdString();
  if (const std::string refusal = saveRefusal(english, persian); !refusal.empty()) {
    ui::dialogs().showMessage(fromStd(refusal), this);
    return;
  }
  db::Table& word = dm_.Table20;
  word.close();
  word.open();
  SaveOutcome outcome;
  // The table is closed on failure too, and the error goes on to the caller; the message and the
  // new reading below then do not happen.
  try {
    outcome = saveTerm(word, english, persian);
  } catch (...) {
    word.close();
    throw;
  }
  word.close();
  ui::dialogs().showMessage(QString::fromUtf8(outcome == SaveOutcome::Edited ? kEdited : kAdded), this);
  // The index in memory does not know the saved term yet. Reading again and then searching for
  // E1's text brings it into the list and replaces the rows of the old index.
  readTerms();
  showMatches(SearchSide::English, E1->text());
}

QStringList TForm15::listed() const {
  QStringList out;
  for (int r = 0; r < model_->rowCount(); ++r) out << fromStd(index_.terms()[model_->termAt(r)].english);
  return out;
}

// True tells the form that the key is used up; other keys must give false so that they still reach
// the box being typed in.
bool TForm15::formKeyDown(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_F2:
      SaveTerm();
      return true;
    default:
      return false;
  }
}

}  // namespace tools
