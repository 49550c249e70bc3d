/*
 * Shows the row of Table7 whose name matches the city in page 1's box and lets the user change it
 * or add a new one. build() creates the boxes once; formActivate() then fills them on each
 * activation, and Button1Click() checks them, writes the row through writeRow() and hands altitude
 * and temperature back to page 1. Those two values have two text forms: the minus stands last on
 * screen and first in the table, so they are converted on the way in and on the way out. Loading
 * and saving both rely on the cursor of the shared Table7 standing on the row that the name lookup
 * found.
 */
#include "entry/ui/city_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "common/number_text.h"
#include "common/persian_text.h"
#include "entry/ui/project_page.h"
#include "platform/db/field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/number_filter.h"
#include "shell/page/captions.h"
#include "shell/page/page_keys.h"
#include "store/data_module.h"
#include "store/name_lookup.h"

namespace entry {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TForm5::TForm5(store::TDM1& dm, TForm2& page1, QWidget* parent) : ui::Form(parent), dm_(dm), page1_(page1) {
  setObjectName(QStringLiteral("Form5"));
  build();
}

void TForm5::build() {
  setWindowTitle(QStringLiteral("  مختصات جغرافيايي  شهر ها"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(280, 245);
  // Lets formKeyDown() get Escape while one of the boxes has the focus.
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("mitra"), 10));
  setAutoFillBackground(true);
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  navy.setColor(QPalette::WindowText, Qt::white);
  setPalette(navy);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setVerticalSpacing(5);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  ArzGog = new QLineEdit(this);
  Hi_ = new QLineEdit(this);
  To_ = new QLineEdit(this);
  DarsadRoto = new QLineEdit(this);
  MoadelYakh = new QLineEdit(this);
  const std::pair<const char*, QLineEdit*> rows[] = {
      {":نام شهر", Edit1},         {":عرض جغرافيايي", ArzGog},       {":ارتفاع از سطح دريا", Hi_},
      {":دماي خشك طرح خارج", To_}, {":درصد رطوبت نسبي", DarsadRoto}, {":معدل تعداد روزهاي يخبندان", MoadelYakh},
  };
  int r = 0;
  for (const auto& [text, box] : rows) {
    grid->addWidget(shell::caption(QString::fromUtf8(text), this), r, 0);
    box->setFixedWidth(100);
    // AlignAbsolute keeps Qt from mirroring the alignment in a right-to-left layout, so the digits
    // stay at the right edge.
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    grid->addWidget(box, r, 1, Qt::AlignLeading);
    ++r;
  }
  Button1 = new QPushButton(QStringLiteral("ثبت"), this);
  Button2 = new QPushButton(QStringLiteral("خروج"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch();
  // After the loop r is 6, the first free row, so the buttons land below the last box even if a
  // row is added above.
  grid->addLayout(buttons, r, 0, 1, 2);
  for (QPushButton* b : {Button1, Button2}) {
    // Push buttons in a dialog are auto-default, so Enter in a box would otherwise press one of
    // them.
    b->setAutoDefault(false);
    QPalette plain = b->palette();
    plain.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(plain);
  }

  // Altitude and temperature accept a minus, the other three boxes do not. The filter works on
  // typed keys; whether the whole text is a number shows only when writeRow() hands it to the
  // field.
  ui::filterNumberKeys(Hi_, {QStringLiteral(".-"), true, ui::RefusalMessage::Number});
  ui::filterNumberKeys(To_, {QStringLiteral(".-"), true, ui::RefusalMessage::Number});
  for (QLineEdit* box : {ArzGog, DarsadRoto, MoadelYakh}) ui::filterNumberKeys(box, ui::decimalKeys());

  // Down walks name -> latitude -> altitude -> temperature -> humidity -> frost days;
  // Up walks back from humidity to latitude.
  const std::vector<QLineEdit*> order = {Edit1, ArzGog, Hi_, To_, DarsadRoto, MoadelYakh};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    QLineEdit* next = order[i + 1];
    shell::onKey(order[i], {Qt::Key_Down}, [next] {
      next->setFocus(Qt::TabFocusReason);
      return true;
    });
  }
  // Starts at 1 because nothing stands before the name, and stops before the last box, so the
  // frost days box gets no Up handler.
  for (std::size_t i = 1; i + 1 < order.size(); ++i) {
    QLineEdit* previous = order[i - 1];
    shell::onKey(order[i], {Qt::Key_Up}, [previous] {
      previous->setFocus(Qt::BacktabFocusReason);
      return true;
    });
  }
  // Leaving the box turns a typed "-20" into "20-". setText() does not fire this, so
  // formActivate() calls the two handlers itself.
  shell::onExit(Hi_, [this] { Hi_Exit(); });
  shell::onExit(To_, [this] { To_Exit(); });
  // Button1Click() rethrows when a save fails, and Qt does not support exceptions passing through
  // its event delivery.
  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

QString TForm5::Convert_Hi(const QString& text) { return fromStd(common::leadingMinus(text.toStdString())); }
QString TForm5::Convert_To(const QString& text) { return fromStd(common::leadingMinus(text.toStdString())); }

void TForm5::Hi_Exit() { Hi_->setText(fromStd(common::trailingMinus(Hi_->text().toStdString()))); }
void TForm5::To_Exit() { To_->setText(fromStd(common::trailingMinus(To_->text().toStdString()))); }

void TForm5::formActivate() {
  // The text is taken from the edit part of the combo box, so a name that is not in its list gets
  // here too.
  Edit1->setText(page1_.de4->currentText());
  Edit1->setReadOnly(true);
  db::Table& cities = dm().Table7;
  cities.open();
  // A city typed with other word breaks or keyboard letters is the stored one.
  const std::optional<std::string> stored = store::locateName(cities, "Name_shahr", Edit1->text().toStdString());
  // The window is reused, so without the clearing a new city would start with the values of the
  // one shown before.
  if (!stored) {
    for (QLineEdit* box : {ArzGog, Hi_, To_, DarsadRoto, MoadelYakh}) box->clear();
  } else {
    // writeRow() writes this box back as the name; taking over the stored spelling keeps a save
    // from renaming the row to the typed variant.
    Edit1->setText(fromStd(*stored));
    // As stored: a number in its shortest text, an empty field as an empty box.
    auto shown = [&](const char* field) {
      const db::Field& f = cities.fieldByName(field);
      return f.isNull() ? QString() : fromStd(common::generalText(f.asFloat()).str());
    };
    Hi_->setText(shown("Ertefa"));
    To_->setText(shown("Dama_kd"));
    // The field gives the minus in front: a stored -20 arrives as "-20" and becomes "20-" here.
    Hi_Exit();
    To_Exit();
    ArzGog->setText(shown("ArzGografi"));
    DarsadRoto->setText(shown("DarsadRotobat"));
    MoadelYakh->setText(shown("MoadelYakbandan"));
  }
  ArzGog->setFocus();
}

void TForm5::Button1Click() {
  // Runs before the table is touched, so an incomplete form never puts it into edit or append
  // state.
  for (QLineEdit* box : {Edit1, ArzGog, Hi_, To_, DarsadRoto, MoadelYakh}) {
    if (box->text().isEmpty()) {
      ui::dialogs().showMessage(QStringLiteral("داده هاي مربوط به شهر مورد نظر را كامل وارد كنيد"), this);
      return;
    }
  }
  db::Table& cities = dm().Table7;
  cities.open();
  // A successful lookup also leaves the cursor on the found row, which edit() then changes;
  // nothing may move the cursor in between.
  const bool isNew = !store::locateName(cities, "Name_shahr", Edit1->text().toStdString());
  if (isNew)
    cities.append();
  else
    cities.edit();
  // post() is inside the try as well, so a failure there is cancelled just like a refused field
  // text.
  try {
    writeRow();
    cities.post();
  } catch (...) {
    // A refused text leaves the table as it was, not a half-written row that a later
    // move of the cursor would post.
    cities.cancel();
    // Rethrowing skips the update of page 1 and done(), so the window stays open with the typed
    // texts.
    throw;
  }
  // Read back from the posted row rather than from the box, so page 1 gets "-20" where the box
  // shows "20-".
  page1_.Edit1->setText(fromStd(common::generalText(cities.fieldByName("Ertefa").asFloat()).str()));
  page1_.Edit2->setText(fromStd(common::generalText(cities.fieldByName("Dama_kd").asFloat()).str()));
  done(QDialog::Accepted);
  // isNew was taken before the row was added; a lookup at this point would find every city.
  if (isNew) {
    // In its place of the Persian alphabetical order the list keeps.
    const std::string name = Edit1->text().toStdString();
    // Stops at the first entry that sorts after the new name. If there is none, at ends up equal
    // to count() and the name is appended.
    int at = 0;
    while (at < page1_.de4->count() && !common::persian::less(name, page1_.de4->itemText(at).toStdString())) ++at;
    page1_.de4->insertItem(at, Edit1->text());
  }
}

// Needs the table in append or edit state and leaves post() or cancel() to the caller. A text that
// is not a number, such as "--20", throws part way, after the name has already been set.
void TForm5::writeRow() {
  db::Table& cities = dm().Table7;
  cities.fieldByName("Name_shahr").setString(Edit1->text().toStdString());
  cities.fieldByName("Ertefa").setString(Convert_Hi(Hi_->text()).toStdString());
  cities.fieldByName("Dama_kd").setString(Convert_To(To_->text()).toStdString());
  cities.fieldByName("ArzGografi").setString(ArzGog->text().toStdString());
  cities.fieldByName("DarsadRotobat").setString(DarsadRoto->text().toStdString());
  cities.fieldByName("MoadelYakbandan").setString(MoadelYakh->text().toStdString());
}

void TForm5::Button2Click() { close(); }

bool TForm5::formKeyDown(QKeyEvent& event) {
  // Returning false leaves the other keys to their normal handling. Escape closes without saving,
  // like Button2.
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

}  // namespace entry
