// The key filter of the boxes that take a number.
//
// A number box lets through the digits 0-9, Backspace, Enter and (unless the
// box says otherwise) Escape, plus the box's own extras among ".", "-" and
// "/". Any other typed character is discarded and a message is shown through
// ui::dialogs(): " عدد معتبر است" for number boxes, " عدد و مميز معتبر است" for
// date boxes, or nothing for boxes that discard silently.
//
// Keys that type nothing (arrows, Delete, Home, function keys, Tab) and
// shortcuts held with Ctrl (copy, select all, undo) are not the filter's
// business and pass. Pasting with the keyboard is judged like typing: a
// clipboard text with a character the box refuses is not pasted. Persian and
// Arabic-Indic digits are typed as the digits 0-9, so the box always holds
// text the number reader understands.
//
// User-interface thread only.
#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

namespace ui {

enum class RefusalMessage { Number, Date, None };

// The messages, exactly as shown (note the leading blank).
QString refusalText(RefusalMessage message);

struct NumberKeys {
  QString extras;      // any of ".", "-", "/"
  bool escape = true;  // whether Escape passes
  RefusalMessage message = RefusalMessage::Number;
};

// The verdict on one typed text.
struct KeyVerdict {
  bool pass = true;
  QString text;     // what the box receives when it passes (digits made ASCII)
  QString message;  // shown when refused; empty for none
};

// Judges `typed` (the text a key press or a paste would put into the box).
KeyVerdict judgeTyped(const QString& typed, const NumberKeys& rule);

// Puts `box` (a QLineEdit or any widget fed by key presses) under `rule`. The
// filter is a child of `box` and goes with it.
void filterNumberKeys(QWidget* box, const NumberKeys& rule);

// The common cases.
inline NumberKeys digitsOnly() { return {}; }
inline NumberKeys decimalKeys() { return {QStringLiteral("."), true, RefusalMessage::Number}; }
inline NumberKeys dateKeys() { return {QStringLiteral("/"), true, RefusalMessage::Date}; }

}  // namespace ui
