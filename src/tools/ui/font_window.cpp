/*
 * Lets the user choose font names in three boxes and moves them in separate steps: pickInto
 * changes only a box, Button4Click carries the boxes into the live theme and stores it, and
 * Button5Click has the live theme applied. A picked name therefore has no effect on the working
 * windows until it is saved and then applied. The live theme belongs to the program and is reached
 * through links_, whose pointers must outlive this window.
 */
#include "tools/ui/font_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/appearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "shell/page/captions.h"

namespace tools {

namespace {

const char* const kNotSaved = "جدول قلم پنجره ها ذخيره نشد.";

}  // namespace

TFormFont::TFormFont(ThemeLinks links, QWidget* parent) : ui::Form(parent), links_(std::move(links)) {
  setObjectName(QStringLiteral("FormFont"));
  build();
}

void TFormFont::build() {
  setWindowTitle(QStringLiteral("پنجره تغيير قلم"));
  setBorder(Border::Dialog);
  setFixedClientSize(495, 315);
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  ui::setBackground(this, QColor(192, 192, 192));

  // Each row holds the addresses of the members to fill, so the loop below creates the widgets
  // straight into Edit1 to Edit3 and Button1 to Button3. The connections further down rely on that
  // having happened.
  struct Row {
    const char* caption;
    const char* button;
    QLineEdit** box;
    QPushButton** push;
  };
  const Row rows[] = {
      {": صفحات نمايش", "تغيير قلم صفحات نمايش", &Edit1, &Button1},
      {": صفحات گزارش", "تغيير قلم صفحات گزارش", &Edit2, &Button2},
      {": صفحات نمايش و گزارش", "قلم تيترها ي صفحات", &Edit3, &Button3},
  };
  int top = 30;
  for (const Row& row : rows) {
    // Set as a left-to-right line so the colon stands beside its box, after the words.
    auto* caption = shell::caption(QString::fromUtf8(row.caption), this);
    caption->setGeometry(345, top, 140, 24);
    *row.box = new QLineEdit(this);
    (*row.box)->setGeometry(175, top, 165, 26);
    (*row.box)->setReadOnly(true);
    (*row.box)->installEventFilter(this);
    *row.push = new QPushButton(QString::fromUtf8(row.button), this);
    (*row.push)->setGeometry(10, top, 155, 26);
    // The rows stand at 30, 100 and 170, clear of the bottom buttons at 270.
    top += 70;
  }
  Button4 = new QPushButton(QStringLiteral("ثبت"), this);
  Button4->setGeometry(400, 270, 85, 30);
  Button5 = new QPushButton(QStringLiteral("اعمال تغييرات"), this);
  Button5->setGeometry(295, 270, 100, 30);
  Button6 = new QPushButton(QStringLiteral("خروج"), this);
  Button6->setGeometry(10, 270, 85, 30);

  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  ui::connectGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  ui::connectGuarded(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
}

// The dialog opens on the name already in the box, or on the window's own font if the box is
// empty. Only the family is kept, not size or style, and a cancelled dialog leaves the box
// unchanged.
void TFormFont::pickInto(QLineEdit* box) {
  QFont initial = font();
  if (!box->text().isEmpty()) initial.setFamily(box->text());
  if (const std::optional<QFont> picked = ui::dialogs().pickFont(initial, this)) box->setText(picked->family());
}

void TFormFont::Button1Click() { pickInto(Edit1); }
void TFormFont::Button2Click() { pickInto(Edit2); }
void TFormFont::Button3Click() { pickInto(Edit3); }

// Stores the whole live theme, not the boxes. The password is asked for at each save, so the
// setting of that moment counts.
void TFormFont::save() {
  try {
    saveFonts(*links_.dm, links_.password(), *links_.fonts);
  } catch (const std::exception&) {
    ui::dialogs().showMessage(QString::fromUtf8(kNotSaved), this);
  }
}

// Empty boxes keep their live names: with only Edit2 filled by "DejaVu Serif", the theme "mitra",
// "Traffic", "Titr" becomes "mitra", "DejaVu Serif", "Titr".
void TFormFont::Button4Click() {
  *links_.fonts = withFontBoxes(*links_.fonts, Edit1->text().toStdString(), Edit2->text().toStdString(),
                                Edit3->text().toStdString());
  save();
}

// Works from the live names, so a name picked but not yet saved is not applied.
void TFormFont::Button5Click() { links_.EamalFont(); }

void TFormFont::Button6Click() { close(); }

void TFormFont::DefaultFonts() {
  *links_.fonts = defaultFonts();
  // Applied before it is stored, so the windows get the default fonts even when the table cannot
  // be written.
  links_.EamalFont();
  save();
}

bool TFormFont::formKeyDown(QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

bool TFormFont::eventFilter(QObject* watched, QEvent* event) {
  // A "." typed in one of the boxes empties it.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) {
      if (watched == box) {
        // A read-only box refuses typing but not clear(). Returning true then ends the key's
        // journey here.
        box->clear();
        return true;
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace tools
