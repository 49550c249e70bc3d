// The copy, backup and restore window in the font theme (its colours: applyColors).
#include <QLabel>

#include "platform/ui/appearance.h"
#include "shell/page/page_look.h"
#include "store/ui/copy_window.h"

namespace store {

void TForm17::applyFonts(const shell::FontTheme& fonts) {
  // The title line takes the print-title font only, never the screen font.
  const QFont title = Label13->font();
  shell::applyPageFont(this, QString::fromStdString(fonts.screen));
  Label13->setFont(title);
  ui::setFontName(Label13, QString::fromStdString(fonts.printTitle));
}

}  // namespace store
