// Right-to-left rich text: every paragraph of a document laid out right to left and
// aligned right, also those that begin with a Latin word (a key name, a file name),
// which Qt would otherwise lay out left to right.
#pragma once

class QTextDocument;

namespace ui {

// BOTTOM_MARGIN (pixels) is set on every paragraph when it is not negative.
void rightToLeftParagraphs(QTextDocument& document, double bottomMargin = -1);

}  // namespace ui
