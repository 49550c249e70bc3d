// The deletion window in the font theme (its colours: applyColors).
#include "shell/page/page_look.h"
#include "store/ui/deletion_window.h"

namespace store {

void TForm16::applyScreenFont(const QString& family) { shell::applyPageFont(this, family); }

}  // namespace store
