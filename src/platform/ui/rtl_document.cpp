/*
 * Walks the document block by block and rewrites each block's format, starting from the existing
 * one so that its other properties survive.
 */
#include "platform/ui/rtl_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {

void rightToLeftParagraphs(QTextDocument& document, double bottomMargin) {
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    cursor.setPosition(block.position());
    QTextBlockFormat format = block.blockFormat();
    format.setLayoutDirection(Qt::RightToLeft);
    // Without AlignAbsolute, Qt mirrors AlignRight to the left edge in a right-to-left paragraph.
    format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    if (bottomMargin >= 0) format.setBottomMargin(bottomMargin);
    cursor.setBlockFormat(format);
  }
}

}  // namespace ui
