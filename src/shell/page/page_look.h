// Pieces of the look shared by the data-entry pages: their frame, raised panels and
// header, their boxes, the small "ا" aid buttons, and how a page takes the colours of
// its theme group and the screen font.
//
// Who: user-interface thread only.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "shell/page/page_theme.h"

class QFrame;
class QToolButton;
class QWidget;

namespace ui {
class DBEdit;
class DBGrid;
class Form;
}  // namespace ui

namespace shell {

// A page's frame: its caption, a tool window's border, a fixed client size of
// WIDTH x HEIGHT, keys seen by the page before its controls, and the pages' face.
void setUpPage(ui::Form& page, const QString& title, int width, int height);
// A raised panel at GEOMETRY (the header strip, the entry panel, the button bar),
// its frame LINEWIDTH pixels.
QFrame* raisedPanel(QWidget* parent, const QRect& geometry, int lineWidth = 1);
// A page's entry panel: raised, a frame of 2 pixels, in the smaller face of its boxes.
QFrame* entryPanel(QWidget* page, const QRect& geometry);

// One box of a page's header: its caption and the display-only box of FIELD.
struct HeaderItem {
  QString caption;
  const char* field;
  int width;
};
// The header strip of PAGE at GEOMETRY: each item's caption and box in a row from
// the right edge, SPACING pixels between items, MARGIN pixels above and below.
// Returns the boxes in the order of ITEMS.
std::vector<ui::DBEdit*> pageHeader(QWidget* page, const QRect& geometry, const std::vector<HeaderItem>& items,
                                    int spacing, int margin);

// A box of FIELD, WIDTH pixels wide; its data source is set when the page binds.
ui::DBEdit* boundBox(const char* field, QWidget* parent, int width);
// A display-only box of FIELD (a header box), greyed like a disabled one.
ui::DBEdit* headerBox(const char* field, QWidget* parent, int width);
// The small "ا" button that shows a guide or opens an aid; it takes no focus.
QToolButton* aidButton(QWidget* parent);

// COLORS on PAGE: its panels and frames, the list GRID (column titles in the input
// colour), every box and combo box, every caption (greyed, still readable, while
// disabled).
void applyPageColors(QWidget* page, ui::DBGrid* grid, const GroupColors& colors);
// FAMILY on every caption, box, list and radio button of PAGE.
void applyPageFont(QWidget* page, const QString& family);

}  // namespace shell
