/*
 * Builds the look shared by the data-entry pages and recolours it for a theme group. setUpPage
 * dresses the window and the builders fill it: raisedPanel is the base of entryPanel and
 * pageHeader, boundBox that of headerBox. What they build belongs to the widget passed as parent,
 * so the returned pointers are not for deleting. applyPageColors and applyPageFont search the
 * page's children by type, so they reach only widgets that exist when they run.
 */
#include "shell/page/page_look.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/appearance.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/label_button.h"
#include "shell/page/captions.h"

namespace shell {

void setUpPage(ui::Form& page, const QString& title, int width, int height) {
  page.setWindowTitle(title);
  page.setBorder(ui::Form::Border::ToolWindow);
  page.setFixedClientSize(width, height);
  page.setKeyPreview(true);
  page.setFont(QFont(QStringLiteral("mitra"), 10));
}

QFrame* raisedPanel(QWidget* parent, const QRect& geometry, int lineWidth) {
  auto* panel = new QFrame(parent);
  panel->setGeometry(geometry);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setLineWidth(lineWidth);
  return panel;
}

QFrame* entryPanel(QWidget* page, const QRect& geometry) {
  QFrame* panel = raisedPanel(page, geometry, 2);
  // Children of the panel that set no font of their own take these 9 points instead of the page's
  // 10.
  panel->setFont(QFont(QStringLiteral("mitra"), 9));
  return panel;
}

std::vector<ui::DBEdit*> pageHeader(QWidget* page, const QRect& geometry, const std::vector<HeaderItem>& items,
                                    int spacing, int margin) {
  QFrame* header = raisedPanel(page, geometry);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, margin, 8, margin);
  std::vector<ui::DBEdit*> boxes;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) row->addSpacing(spacing);
    boxes.push_back(headerBox(items[i].field, header, items[i].width));
    row->addWidget(caption(items[i].caption, header));
    row->addWidget(boxes.back());
  }
  // The stretch takes the width left over, so the items stay packed at the start of the row.
  row->addStretch(1);
  return boxes;
}

ui::DBEdit* boundBox(const char* field, QWidget* parent, int width) {
  auto* box = new ui::DBEdit(parent);
  box->setDataField(field);
  box->setFixedWidth(width);
  return box;
}

ui::DBEdit* headerBox(const char* field, QWidget* parent, int width) {
  ui::DBEdit* box = boundBox(field, parent, width);
  box->setKeptReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  // In a right-to-left widget Qt mirrors AlignRight to the left; AlignAbsolute keeps the text at
  // the right.
  box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  return box;
}

QToolButton* aidButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("ا"));
  QFont face(QStringLiteral("Zar"), 9);  // a face whose lone alef does not look like "!"
  face.setBold(true);
  button->setFont(face);
  button->setFocusPolicy(Qt::NoFocus);  // pressing it leaves the focus where it was
  button->setFixedSize(18, 20);
  return button;
}

void applyPageColors(QWidget* page, ui::DBGrid* grid, const GroupColors& colors) {
  ui::setBackground(page, colors.win);
  // Frames nested inside a panel are left alone. QLabel is a QFrame too, so labels directly on the
  // page are included; the grid is coloured below, wherever it is nested.
  for (QFrame* frame : page->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
    if (frame != grid) ui::setBackground(frame, colors.win);
  ui::setBackground(grid, colors.win);
  ui::setTextColor(grid, colors.text);
  QHeaderView* titles = grid->horizontalHeader();
  QPalette tp = titles->palette();
  tp.setColor(QPalette::Button, colors.bktext);
  tp.setColor(QPalette::Window, colors.bktext);
  tp.setColor(QPalette::ButtonText, colors.text);
  titles->setPalette(tp);
  for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
    ui::setBackground(box, colors.bktext);
    ui::setTextColor(box, colors.text);
  }
  for (QComboBox* box : page->findChildren<QComboBox*>()) ui::setBackground(box, colors.bktext);
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (qobject_cast<ui::LabelButton*>(label)) continue;
    ui::setTextColor(label, colors.text);
    // Read after setTextColor, so that the copy written back keeps the new text colour and changes
    // only the disabled one.
    QPalette p = label->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(96, 96, 96));
    label->setPalette(p);
  }
}

// Label buttons take the font as labels, though applyPageColors skips them; tool buttons match
// none of these types, so an aid button keeps its own face.
void applyPageFont(QWidget* page, const QString& family) {
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QRadioButton*>(w) || qobject_cast<ui::DBGrid*>(w))
      ui::setFontName(w, family);
  }
}

}  // namespace shell
