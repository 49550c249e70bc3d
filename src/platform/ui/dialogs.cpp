#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>

#include "platform/ui/form.h"

namespace ui {

namespace {

QWidget* ownerOr(QWidget* parent) { return parent ? parent->window() : QApplication::activeWindow(); }

void runBox(QMessageBox::Icon icon, const QString& text, const QString& details, QWidget* parent) {
  // On the way out nothing waits on a box nobody would see.
  if (programEnding()) return;
  QMessageBox box(icon, QString(), text, QMessageBox::Ok, ownerOr(parent));
  // The texts are the program's own and are shown as written, leading blanks
  // included; nothing in them is markup.
  box.setTextFormat(Qt::PlainText);
  if (!details.isEmpty()) box.setDetailedText(details);
  layOutRightToLeft(box);
  box.exec();
}

class WidgetDialogs final : public Dialogs {
 public:
  void showMessage(const QString& text, QWidget* parent) override {
    runBox(QMessageBox::NoIcon, text, QString(), parent);
  }
  void showError(const QString& text, const QString& details, QWidget* parent) override {
    runBox(QMessageBox::Critical, text, details, parent);
  }
  int runModal(QDialog& window) override { return programEnding() ? int(QDialog::Rejected) : window.exec(); }
  std::optional<QColor> pickColor(const QColor& initial, QWidget* parent) override {
    const QColor chosen = QColorDialog::getColor(initial, ownerOr(parent));
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }
  std::optional<QFont> pickFont(const QFont& initial, QWidget* parent) override {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, ownerOr(parent));
    if (!ok) return std::nullopt;
    return chosen;
  }
  std::optional<QString> pickOpenFile(const QString& title, const QString& filter, QWidget* parent) override {
    const QString path = QFileDialog::getOpenFileName(ownerOr(parent), title, QString(), filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
};

WidgetDialogs& widgetDialogs() {
  static WidgetDialogs instance;
  return instance;
}

Dialogs* current = nullptr;

}  // namespace

const QString kProgramName = QStringLiteral("گرما");

QString persianCaption(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return QStringLiteral("تاييد");
    case QMessageBox::Yes:
      return QStringLiteral("بلي");
    case QMessageBox::No:
      return QStringLiteral("خير");
    case QMessageBox::Cancel:
      return QStringLiteral("انصراف");
    default:
      return QString();
  }
}

void layOutRightToLeft(QMessageBox& box) {
  // Right to left whatever the owner's direction; the text against the right edge
  // (also when it starts with blanks or Latin letters), the buttons in the middle.
  box.setLayoutDirection(Qt::RightToLeft);
  // The program's Persian name as the title (a Latin one is cut in a narrow box) and
  // the buttons' own words.
  if (box.windowTitle().isEmpty()) box.setWindowTitle(kProgramName);
  for (QAbstractButton* button : box.buttons()) {
    const QString caption = persianCaption(box.standardButton(button));
    if (!caption.isEmpty()) button->setText(caption);
  }
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
}

Dialogs& dialogs() { return current ? *current : widgetDialogs(); }

DialogsOverride::DialogsOverride(Dialogs& replacement) : previous_(current) { current = &replacement; }

DialogsOverride::~DialogsOverride() { current = previous_; }

}  // namespace ui
