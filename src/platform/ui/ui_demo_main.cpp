// garma_ui_demo: one window built from the window layer (right to left,
// substituted Persian faces, label buttons with the hover rule, number boxes),
// for looking at the layer on a screen.
//
//   garma_ui_demo [--grab out.png] [--hover N]
//
// --grab writes the window to a PNG and exits; --hover N shows label button N
// (0-based) under the mouse.
#include <QCommandLineParser>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/fonts/fonts.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/handler.h"
#include "platform/ui/label_button.h"
#include "platform/ui/number_filter.h"

namespace {

// The parent owns the label, so a caller that needs no further changes can drop the returned
// pointer. The geometry is in the parent's coordinates.
QLabel* label(QWidget* parent, const QString& text, const QString& face, int points, bool bold, QRect geometry) {
  auto* l = new QLabel(text, parent);
  QFont font(face, points);
  font.setBold(bold);
  l->setFont(font);
  l->setGeometry(geometry);
  return l;
}

// Places its children by hand in a 460 by 330 client area, with the button bar filling the lowest
// 50 pixels (280 to 330). A change of the client size means changing these coordinates as well.
class DemoForm : public ui::Form {
 public:
  DemoForm() {
    setWindowTitle(QStringLiteral("مشخصات كلي ساختمان                صفحه 1"));
    setBorder(Border::ToolWindow);
    setFixedClientSize(460, 330);
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);

    auto* header = label(this, QStringLiteral("!توجه"), QStringLiteral("Traffic"), 12, true, QRect(0, 0, 460, 30));
    header->setAlignment(Qt::AlignCenter);
    // A child label paints no background of its own by default, so without this the Window colour
    // set below would not show.
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(128, 0, 64));
    hp.setColor(QPalette::WindowText, Qt::yellow);
    header->setPalette(hp);

    auto* question = label(this, QStringLiteral("    آيامي خواهيد خارج شويد؟   "), QStringLiteral("Titr"), 12, true,
                           QRect(10, 34, 440, 30));
    question->setAlignment(Qt::AlignCenter);

    label(this, QStringLiteral("Zar: محاسبات تأسيسات مكانيكي ساختمان"), QStringLiteral("Zar"), 12, true,
          QRect(10, 70, 440, 28));
    label(this, QStringLiteral("mitra: بار گرمايش فضاها مربوط به طبقه"), QStringLiteral("mitra"), 12, false,
          QRect(10, 100, 440, 28));
    label(this, QStringLiteral("Traffic: جدول تبديل واحدهاي اندازه گيري"), QStringLiteral("Traffic"), 11, true,
          QRect(10, 130, 440, 28));
    label(this, QStringLiteral("Arial: Garma 1234.5 Btu/h - ضريب اطمينان"), QStringLiteral("Arial"), 10, false,
          QRect(10, 160, 440, 24));

    label(this, QStringLiteral(":شماره پروژه"), QStringLiteral("mitra"), 11, false, QRect(330, 192, 120, 26));
    number_ = new QLineEdit(this);
    number_->setGeometry(200, 192, 120, 26);
    ui::filterNumberKeys(number_, ui::digitsOnly());
    label(this, QStringLiteral(":تاريخ"), QStringLiteral("mitra"), 11, false, QRect(330, 224, 120, 26));
    auto* date = new QLineEdit(QStringLiteral("1403/07/12"), this);
    date->setGeometry(200, 224, 120, 26);
    ui::filterNumberKeys(date, ui::dateKeys());

    auto* bar = new QFrame(this);
    bar->setGeometry(0, 280, 460, 50);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    buttons_ = new ui::LabelButtonBar(
        5, [] { return QColor(Qt::black); }, this);
    const QStringList captions = {QStringLiteral("جديد"), QStringLiteral("ويرايش"), QStringLiteral("ثبت"),
                                  QStringLiteral("انصراف"), QStringLiteral("صفحه بعد")};
    // Right edge for the next button, starting 10 pixels inside the 460 wide bar. The first
    // caption lands furthest right and the others follow to its left.
    int right = 450;
    for (const QString& caption : captions) {
      auto* button = new ui::LabelButton(caption, bar);
      QFont f(QStringLiteral("mitra"), 13);
      f.setBold(true);
      button->setFont(f);
      // Has to come after setFont(), since the width read next depends on the font.
      button->adjustSize();
      // Moves the edge past this button and a gap of 24, which the next line adds back for the
      // button's own left side. With right = 450 and a width of 60, right becomes 366 and the
      // button covers 390 to 450; the next one ends at 366.
      right -= button->width() + 24;
      button->move(right + 24, 5);
      buttons_->add(button);
      ui::connectGuarded(button, &ui::LabelButton::clicked, this, [] {});
    }
    // at() needs an index in range, so the caption list must keep at least four entries for these
    // two lines.
    buttons_->buttons().at(2)->setEnabled(false);
    buttons_->buttons().at(3)->setEnabled(false);
  }

  void hoverButton(int index) {
    if (index >= 0 && index < buttons_->buttons().size()) buttons_->hover(buttons_->buttons().at(index));
  }

 private:
  QLineEdit* number_ = nullptr;
  ui::LabelButtonBar* buttons_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  // Comes before the parser and the form: process() reads the arguments through it, and Qt allows
  // no widget without an application.
  ui::Application app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption(
      {QStringLiteral("grab"), QStringLiteral("Write the window to a PNG and exit."), QStringLiteral("file")});
  parser.addOption({QStringLiteral("hover"), QStringLiteral("Show label button N hovered."), QStringLiteral("n")});
  // Ends the program by itself for --help or an unknown option, so no window is built then.
  parser.process(app);

  DemoForm form;
  form.placeAt(20, 20);
  form.show();
  // toInt() gives 0 for text that is not a number, which hovers button 0; an index out of range,
  // such as 9, is ignored by hoverButton().
  if (parser.isSet(QStringLiteral("hover"))) form.hoverButton(parser.value(QStringLiteral("hover")).toInt());
  if (parser.isSet(QStringLiteral("grab"))) {
    const QString out = parser.value(QStringLiteral("grab"));
    // The timer can fire only once exec() runs below, and the 300 ms leave time for the window to
    // be shown and painted before it is grabbed. The path is captured by value because this block
    // has ended by then, while the form lives until main returns.
    QTimer::singleShot(300, &form, [&form, out] {
      form.grab().save(out);
      QApplication::quit();
    });
  }
  return app.exec();
}
