/*
 * Builds the conversion window from the quantities() table and keeps its panels in step with
 * clicks and typing. One index runs through everything: q picks the same entry in quantities(),
 * panels_, quantityButtons_ and inputUnit_, and u the same unit in a panel's buttons, its cells
 * and the texts convert returns. Typing leads to InputChange, which converts with the remembered
 * input unit and fills the cells. The constructor builds and selects a quantity, but the unit
 * labels stay blank until formActivate chooses units.
 */
#include "tools/ui/units_window.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/number_parse.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/handler.h"
#include "platform/ui/number_filter.h"
#include "tools/unit_conversion.h"

namespace tools {

namespace {

// Geometry of the designed window (client 273 x 266).
constexpr int kPanelWidth = 186, kPanelHeight = 235;
// Row u starts at 52 + 26u, so the seventh pressure row starts at 208 and ends at 230, inside the
// 235-pixel panel.
constexpr int kRowTop = 52, kRowStep = 26, kRowHeight = 22;

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What a box holds while a number is still being typed: no digit yet.
bool stillTyping(const QString& text) {
  // convert throws on a lone "-", so without this check the first key of "-5" would raise the
  // message.
  return text == QLatin1String("-") || text == QLatin1String(".") || text == QLatin1String("-.");
}

}  // namespace

QColor TForm11::highlighted() { return ui::colorFromStored(10066329); }
// 11909555 is 0xB5B9B3; with red in the low byte that is red 179, green 185, blue 181.
QColor TForm11::normal() { return ui::colorFromStored(11909555); }

TForm11::TForm11(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("Form11"));
  build();
  // Must follow build, because it touches every panel and quantity button.
  QuantityClick(0);
}

namespace {

// A caption longer than its narrow button ("هدايت حرارتي") is set a little smaller
// rather than cut.
void fitCaption(QPushButton* button) {
  QFont font = button->font();
  const int room = button->width() - 6;
  // Shrinks by half points until the text fits or the size reaches 5 points, so a very long
  // caption cannot loop forever.
  while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(button->text()) > room)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  button->setFont(font);
}

}  // namespace

void TForm11::build() {
  setWindowTitle(QStringLiteral("   جدول تبديل آحاد"));
  setBorder(Border::ToolWindow);
  setFixedClientSize(273, 266);
  // Lets formKeyDown see Escape while an input box has the focus.
  setKeyPreview(true);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  ui::setBackground(this, QColor(192, 192, 192));

  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setGeometry(5, 5, 262, 239);
  ui::setBackground(panel1, QColor(212, 208, 200));
  auto* panel2 = new QWidget(panel1);
  panel2->setObjectName(QStringLiteral("Panel2"));
  panel2->setGeometry(191, 2, 68, kPanelHeight);

  const auto all = quantities();
  for (int q = 0; q < kQuantities; ++q) {
    const Quantity& quantity = all[static_cast<std::size_t>(q)];
    auto* button = new QPushButton(fromView(quantity.caption), panel2);
    // Twelve buttons share the column's 235 pixels.
    button->setGeometry(2, 2 + q * 19, 64, 18);
    button->setFlat(true);
    fitCaption(button);
    quantityButtons_[q] = button;
    // q is captured by value, so each button keeps its own index after the loop moves on.
    ui::connectGuarded(button, &QPushButton::clicked, this, [this, q] { QuantityClick(q); });

    Panel& p = panels_[q];
    p.panel = new QWidget(panel1);
    p.panel->setObjectName(fromView(quantity.panel) + QStringLiteral("Panel"));
    p.panel->setGeometry(2, 2, kPanelWidth, kPanelHeight);
    p.input = new QLineEdit(p.panel);
    p.input->setObjectName(fromView(quantity.inputBox));
    p.input->setGeometry(85, 18, 97, 24);
    // AlignAbsolute keeps the text on the right even under a right-to-left layout, where Qt would
    // otherwise mirror AlignRight.
    p.input->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    ui::filterNumberKeys(p.input, {QStringLiteral(".-")});
    // textChanged also fires for setText, so a text put in by code converts like a typed one.
    ui::connectGuarded(p.input, &QLineEdit::textChanged, this, [this, q] { InputChange(q); });
    // Named after the quantity's panel: start-up puts these labels in their places.
    p.unitLabel = new QLabel(p.panel);
    p.unitLabel->setObjectName(fromView(quantity.panel));
    p.unitLabel->setGeometry(12, 21, 70, 20);
    for (std::size_t u = 0; u < quantity.units.size(); ++u) {
      const int top = kRowTop + static_cast<int>(u) * kRowStep;
      auto* unit = new QPushButton(fromView(quantity.units[u].caption), p.panel);
      unit->setGeometry(110, top, 72, kRowHeight);
      unit->setFlat(true);
      p.buttons.push_back(unit);
      ui::connectGuarded(unit, &QPushButton::clicked, this, [this, q, u] { UnitClick(q, static_cast<int>(u)); });
      auto* cell = new QLineEdit(p.panel);
      cell->setReadOnly(true);
      // Tab passes over the result cells, while a click still allows their text to be selected and
      // copied.
      cell->setFocusPolicy(Qt::ClickFocus);
      cell->setGeometry(4, top, 102, kRowHeight);
      cell->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      p.cells.push_back(cell);
    }
  }
}

void TForm11::highlight(QPushButton* button, bool on) {
  // Most styles paint no background for a flat button at rest, so the colour needs the widget's
  // own fill to show.
  button->setAutoFillBackground(true);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, on ? highlighted() : normal());
  palette.setColor(QPalette::Window, on ? highlighted() : normal());
  button->setPalette(palette);
}

void TForm11::QuantityClick(int q) {
  selected_ = q;
  for (int i = 0; i < kQuantities; ++i) {
    highlight(quantityButtons_[i], i == q);
    panels_[i].panel->setVisible(i == q);
  }
  panels_[q].input->setFocus();
}

// Both indices are used unchecked, so they must name an existing unit. The typed number is read in
// the new unit only at the next change of the text.
void TForm11::UnitClick(int q, int u) {
  Panel& p = panels_[q];
  for (std::size_t i = 0; i < p.buttons.size(); ++i) highlight(p.buttons[i], static_cast<int>(i) == u);
  p.unitLabel->setText(fromView(quantities()[static_cast<std::size_t>(q)].units[static_cast<std::size_t>(u)].label));
  inputUnit_[q] = u;
}

void TForm11::InputChange(int q) {
  Panel& p = panels_[q];
  const QString text = p.input->text();
  if (stillTyping(text)) return;
  std::optional<std::vector<std::string>> cells;
  try {
    // The cast relies on the panels being in QuantityId order. A failed conversion throws before
    // any cell is written, so the old results stay whole.
    cells = convert(static_cast<QuantityId>(q), static_cast<std::size_t>(inputUnit_[q]), text.toStdString());
  } catch (const common::ConversionError&) {
    ui::dialogs().showMessage(QStringLiteral(" عدد معتبر نيست"), this);
    return;
  }
  if (!cells) return;  // an emptied box leaves the results as they are
  for (std::size_t i = 0; i < cells->size(); ++i) p.cells[i]->setText(QString::fromStdString((*cells)[i]));
}

void TForm11::layOutAtStart() {
  // tol, sath, hajm, jerm, sorat, shegali, debe, feshar, Enerje, hedayat, dama, tavan.
  constexpr int kLabelLeft[kQuantities] = {12, 4, 2, 9, 9, 13, 20, 22, 23, 16, 9, 20};
  // move changes only the position; the label keeps the size given in build.
  for (int q = 0; q < kQuantities; ++q) panels_[q].unitLabel->move(kLabelLeft[q], 21);
}

void TForm11::formActivate() {
  // Hidden panels are reset too, so a quantity chosen later already has its label and highlighted
  // unit.
  for (int q = 0; q < kQuantities; ++q) UnitClick(q, 0);
}

bool TForm11::formKeyDown(QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return false;
}

}  // namespace tools
