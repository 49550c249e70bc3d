/*
 * Builds the colour window and edits the program's live colour theme in place, through the pointer
 * links_.colors. A radio button sets group_, a click on a swatch changes one colour of that group,
 * and repaint shows the group in the swatches and the preview. Picks stay in memory until Button1
 * saves the whole theme; Button2 reads the stored theme back over them. Closing the window neither
 * saves nor undoes a pick. links_.EamalColor is called when the theme has been reloaded or reset,
 * not after a single pick.
 */
#include "tools/ui/color_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/appearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"

namespace tools {

namespace {

// Indexed by the number of a ThemeRole, so the order must follow that enum; a swatch's index is
// cast straight to it.
const char* const kRoleCaptions[] = {"رنگ پنجره ها", "رنگ جعبه هاي ورودي", "رنگ متون ", "رنگ پيش زمينه منوها",
                                     "رنگ متون منوها"};
// Indexed by group_, which is cast to ThemeGroup, so this order and the enum's must agree.
const char* const kGroupCaptions[] = {"ايجاد و ويرايش", "انتخاب تجهيزات", "تهيه گزارشها", "كارهاي جانبي", "راهنما"};

// The messages of a theme table that cannot be used.
const char* const kNotRead = "جدول رنگ پنجره ها خوانده نشد؛ رنگ هاي فعلي به كار رفت.";
const char* const kNotSaved = "جدول رنگ پنجره ها ذخيره نشد.";

void paint(QWidget* w, const QColor& background, const QColor& text) {
  ui::setBackground(w, background);
  ui::setTextColor(w, text);
}

}  // namespace

// No range check: the group must be 0 to 4.
const char* TFormColor::groupCaption(int group) { return kGroupCaptions[group]; }

TFormColor::TFormColor(ThemeLinks links, QWidget* parent) : ui::Form(parent), links_(std::move(links)) {
  setObjectName(QStringLiteral("FormColor"));
  build();
}

void TFormColor::build() {
  setWindowTitle(QStringLiteral("  پنجره تغيير رنگ   "));
  setBorder(Border::Dialog);
  setFixedClientSize(444, 366);
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  ui::setBackground(this, QColor(192, 192, 192));

  auto* header = new QLabel(QStringLiteral("رنگ پنجره ها در قسمت هاي مختلف برنامه"), this);
  header->setGeometry(286, 8, 150, 40);
  header->setWordWrap(true);
  for (int g = 0; g < 5; ++g) {
    radios[g] = new QRadioButton(QString::fromUtf8(kGroupCaptions[g]), this);
    // Rows 30 apart: the five buttons start at 52, 82, 112, 142 and 172.
    radios[g]->setGeometry(286, 52 + g * 30, 150, 24);
    radios[g]->setLayoutDirection(Qt::RightToLeft);
    // g is captured by value because the loop is long over when a click arrives. The signal
    // clicked is not sent by setChecked, so RadioClick can check the button without calling itself
    // again.
    ui::connectGuarded(radios[g], &QRadioButton::clicked, this, [this, g] { RadioClick(g); });
  }

  // The preview: header, body with four option lines and four input boxes, footer.
  previewHeader = new QLabel(this);
  // The three preview parts touch: the header ends at 8 + 24 = 32, where the body starts, and the
  // body ends at 32 + 184 = 216, where the footer starts.
  previewHeader->setGeometry(8, 8, 270, 24);
  previewHeader->setAlignment(Qt::AlignCenter);
  previewBody = new QWidget(this);
  previewBody->setGeometry(8, 32, 270, 184);
  previewFooter = new QWidget(this);
  previewFooter->setGeometry(8, 216, 270, 20);
  for (int i = 0; i < 4; ++i) {
    // Relative to the body. The last row starts at 10 + 3 * 44 = 142 and its box ends at 142 + 20
    // + 22 = 184, exactly the body's height, so a larger step would cut it off.
    const int top = 10 + i * 44;
    previewOptions[i] = new QLabel(QStringLiteral("     منوها"), previewBody);
    previewOptions[i]->setGeometry(150, top, 112, 22);
    previewOptions[i]->setFrameShape(QFrame::Panel);
    previewLabels[i] = new QLabel(QStringLiteral("رنگ متون"), previewBody);
    previewLabels[i]->setGeometry(80, top, 64, 22);
    previewBoxes[i] = new QLineEdit(QStringLiteral("     رنگ قلم"), previewBody);
    previewBoxes[i]->setGeometry(8, top + 20, 136, 22);
    previewBoxes[i]->setReadOnly(true);
    // The boxes are samples only: they take no focus, and read-only keeps their text as it is.
    previewBoxes[i]->setFocusPolicy(Qt::NoFocus);
  }

  // The swatches, right to left in role order, each under its caption.
  for (int r = 0; r < 5; ++r) {
    // From 352 down by 86 each time: 352, 266, 180, 94 and 8.
    const int left = 352 - r * 86;
    auto* caption = new QLabel(QString::fromUtf8(kRoleCaptions[r]), this);
    caption->setGeometry(left, 244, 84, 36);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    swatches[r] = new QFrame(this);
    // Object names count from 1, so role 0 is Swatch1.
    swatches[r]->setObjectName(QStringLiteral("Swatch%1").arg(r + 1));
    swatches[r]->setGeometry(left + 20, 282, 44, 26);
    swatches[r]->setFrameShape(QFrame::Box);
    swatches[r]->setCursor(Qt::PointingHandCursor);
    auto* patch = new QWidget(swatches[r]);
    // repaint and swatchColor find the patch by this name; findChild would return null if it were
    // changed here alone.
    patch->setObjectName(QStringLiteral("patch"));
    patch->setGeometry(4, 4, 36, 18);
    swatches[r]->installEventFilter(this);
    // The patch covers all but a 4-pixel rim of the frame, and a mouse event goes first to the
    // widget under the pointer, so both need the filter.
    patch->installEventFilter(this);
  }

  Button1 = new QPushButton(QStringLiteral("ثبت"), this);
  Button1->setGeometry(352, 326, 84, 28);
  Button2 = new QPushButton(QStringLiteral("اعمال تغييرات"), this);
  Button2->setGeometry(252, 326, 96, 28);
  Button3 = new QPushButton(QStringLiteral("خروج"), this);
  Button3->setGeometry(8, 326, 84, 28);
  ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// The live theme's colour for this role in the group now chosen; it depends on group_ being set
// first.
QColor TFormColor::live(ThemeRole role) const {
  return ui::colorFromStored(links_.colors->at(static_cast<ThemeGroup>(group_), role));
}

// Reads the colour from the patch's palette, not from the theme, so it tells what the swatch
// shows.
QColor TFormColor::swatchColor(int role) const {
  return swatches[role]->findChild<QWidget*>(QStringLiteral("patch"))->palette().color(QPalette::Window);
}

// Must follow each change of group_ or of the theme, since the widgets keep the colours they were
// last given. One text colour serves the header, the labels and the input boxes; the option lines
// use the menu colours.
void TFormColor::repaint() {
  for (int r = 0; r < 5; ++r)
    ui::setBackground(swatches[r]->findChild<QWidget*>(QStringLiteral("patch")), live(static_cast<ThemeRole>(r)));
  previewHeader->setText(QString::fromUtf8(kGroupCaptions[group_]));
  const QColor win = live(ThemeRole::Win), text = live(ThemeRole::Text);
  paint(previewHeader, win, text);
  ui::setBackground(previewBody, win);
  ui::setBackground(previewFooter, win);
  for (int i = 0; i < 4; ++i) {
    paint(previewOptions[i], live(ThemeRole::Menu), live(ThemeRole::TextMenu));
    paint(previewBoxes[i], live(ThemeRole::Bktext), text);
    ui::setTextColor(previewLabels[i], text);
  }
}

void TFormColor::formActivate() {
  radios[0]->setChecked(true);
  radios[0]->setFocus();
  // Called directly because setChecked above sends no clicked signal. Each activation thus returns
  // to the first group.
  RadioClick(0);
}

void TFormColor::RadioClick(int group) {
  // Set before repaint, which reads its colours through live and so through group_.
  group_ = group;
  radios[group]->setChecked(true);
  repaint();
}

void TFormColor::SwatchClick(int role) {
  const std::optional<QColor> picked = ui::dialogs().pickColor(live(static_cast<ThemeRole>(role)), this);
  // A cancelled dialog gives no colour and leaves the theme untouched.
  if (!picked) return;
  links_.colors->at(static_cast<ThemeGroup>(group_), static_cast<ThemeRole>(role)) = ui::storedFromColor(*picked);
  repaint();
}

void TFormColor::Button1Click() {
  try {
    // The whole theme is written, with all groups, not just the one shown. If that fails, the live
    // theme keeps its colours and only a message appears.
    saveColors(*links_.dm, links_.password(), *links_.colors);
  } catch (const std::exception&) {
    ui::dialogs().showMessage(QString::fromUtf8(kNotSaved), this);
  }
}

void TFormColor::Button2Click() {
  try {
    *links_.colors = storedColors(*links_.dm);
  } catch (const std::exception&) {
    // storedColors throws before the assignment takes place, so the live theme is still whole
    // here, and the two calls below simply apply it again.
    ui::dialogs().showMessage(QString::fromUtf8(kNotRead), this);
  }
  repaint();
  links_.EamalColor();
}

void TFormColor::Button3Click() { close(); }

void TFormColor::DefaultColors() {
  *links_.colors = defaultColors();
  // Applied before the save, so the defaults are in use even when the table cannot be written.
  links_.EamalColor();
  // This can run while the window is closed; the next activation repaints it anyway.
  if (isOpen()) repaint();
  try {
    saveColors(*links_.dm, links_.password(), *links_.colors);
  } catch (const std::exception&) {
    ui::dialogs().showMessage(QString::fromUtf8(kNotSaved), this);
  }
}

bool TFormColor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int r = 0; r < 5; ++r) {
      // The event may come from the frame or from the patch inside it, so the parent is compared
      // too.
      if (watched == swatches[r] || watched->parent() == swatches[r]) {
        ui::guard([this, r] { SwatchClick(r); }, this);
        // Ends the handling here, so a release on the patch does not go on to the frame and open
        // the dialog twice.
        return true;
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

bool TFormColor::formKeyDown(QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

}  // namespace tools
