// Pieces of the look shared by the data-entry pages: their boxes, the small "ا" aid
// buttons, and how a page takes the colours of its theme group and the screen font.
//
// Who: user-interface thread only.
#pragma once

#include <QString>

#include "entry/ui/entry_theme.h"

class QToolButton;
class QWidget;

namespace ui {
class DBEdit;
class DBGrid;
}  // namespace ui

namespace entry {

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

}  // namespace entry
