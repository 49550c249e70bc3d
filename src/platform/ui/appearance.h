// What the colour and font themes need from the widgets: stored colour values
// turned into colours, and one way to set a control's background, its text
// colour and its font name, so that the theme code says "this panel takes Win,
// that edit takes Bktext" without knowing which palette role each kind of
// widget paints with.
//
// User-interface thread only.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace ui {

// A colour as the theme tables store it: a whole number 0x00BBGGRR (red in the
// low byte). Values outside 0..0xFFFFFF keep only their low three bytes.
QColor colorFromStored(qint64 value);
qint64 storedFromColor(const QColor& color);

// The background: the window and panel colour for windows, panels, labels and
// group boxes (filled, not inherited); the input colour for edits, combo boxes,
// lists and grids.
void setBackground(QWidget* widget, const QColor& color);

// The text colour of any control (labels, edits, buttons, radio buttons, grids).
void setTextColor(QWidget* widget, const QColor& color);

// Sets the font family only; size, weight, style and colour stay as they are.
// An empty name leaves the font unchanged.
void setFontName(QWidget* widget, const QString& family);

}  // namespace ui
