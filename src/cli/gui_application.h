// The printed reports (booklet, pool report) draw with Qt Gui: fonts and pictures need
// a Gui application. garma-cli makes a headless one when a command first needs it, with
// the program's font substitutes, so a PDF made here matches the preview's pages.
#pragma once

namespace cli {

void ensureGuiApplication();

}  // namespace cli
