/*
 * Builds a small frameless question window and turns its two buttons into an outcome. The
 * constructor fixes look and wiring once, FormActivate resets answer, captions and focus on each
 * activation, and the click handlers end the window through done(). Mode steers both FormActivate
 * and Button1Click and is not changed here, so whatever a caller leaves in it governs the next
 * showing too.
 */
#include "shell/confirmation_window.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

#include "platform/db/table.h"
#include "platform/ui/handler.h"

namespace shell {

const QString TForm3::kExitQuestion = QStringLiteral("    آيامي خواهيد خارج شويد؟   ");
const QString TForm3::kDeleteQuestion = QStringLiteral("آيابراي حذف مطمئنيد!؟");

namespace {

QLabel* strip(QWidget* parent, const QString& text, const QString& face, int pixels, const QColor& ink,
              const QColor& paper, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  QFont font(face);
  font.setPixelSize(pixels);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  // A label does not paint its Window colour by itself; without this the paper colour set below
  // would not show.
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, paper);
  p.setColor(QPalette::WindowText, ink);
  label->setPalette(p);
  label->setGeometry(geometry);
  return label;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& geometry) {
  auto* b = new QPushButton(caption, parent);
  QFont font(QStringLiteral("Traffic"));
  font.setPixelSize(12);
  font.setBold(true);
  b->setFont(font);
  b->setGeometry(geometry);
  return b;
}

}  // namespace

// Only the list of pointers is taken over. The tables belong to someone else and must still exist
// when Button1 is pressed in exit mode.
TForm3::TForm3(std::vector<db::Table*> exitCursors) : exitCursors_(std::move(exitCursors)) {
  setObjectName(QStringLiteral("Form3"));
  setBorder(Border::None);
  setFixedClientSize(192, 70);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(128, 128, 192));
  setPalette(p);

  Label1 = strip(this, QStringLiteral("!توجه"), QStringLiteral("Traffic"), 12, Qt::yellow, QColor(128, 0, 64),
                 QRect(0, 0, 192, 18));
  Label2 =
      strip(this, kExitQuestion, QStringLiteral("Titr"), 12, Qt::cyan, QColor(128, 128, 192), QRect(0, 18, 192, 24));
  Label2->setLayoutDirection(Qt::RightToLeft);
  // Right to left: "بلي" on the right, "خير" on the left.
  Button1 = button(this, QStringLiteral("بلي"), QRect(104, 44, 72, 22));
  Button2 = button(this, QStringLiteral("خير"), QRect(16, 44, 72, 22));
  // Enter presses the button that has the focus (Space does as well); Escape nothing.
  Button1->setAutoDefault(true);
  Button2->setAutoDefault(true);
  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  centerOnScreen();
}

void TForm3::FormActivate() {
  // Consent counts only if given during this showing; a value set beforehand is lost here.
  Confirmed = false;
  if (Mode.isEmpty()) Label2->setText(kExitQuestion);
  Button1->setText(QStringLiteral("بلي"));
  Button2->setText(QStringLiteral("خير"));
  // "خير" first, with its focus drawn: a stray Space or Enter must not end the program
  // or delete.
  Button2->setFocus(Qt::TabFocusReason);
  // Qt normally sets this once the user moves by keyboard; setting it now lets the focus frame
  // appear before any key is pressed.
  setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm3::Button1Click() {
  // The comparison is exact and case-sensitive: any other text, "delete" included, takes the exit
  // branch, which leaves Confirmed false.
  if (Mode != QLatin1String("Delete")) {
    for (db::Table* t : exitCursors_) t->close();
    done(Accepted);
    // Comes last, after the cursors are closed and this window has its result. Calling an empty
    // std::function would throw, hence the test.
    if (closeMainWindow) closeMainWindow();
    return;
  }
  Confirmed = true;
  done(Accepted);
}

void TForm3::Button2Click() {
  Confirmed = false;
  done(Rejected);
}

}  // namespace shell
