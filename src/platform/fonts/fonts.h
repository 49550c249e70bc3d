// The font faces the windows and reports name ("Traffic", "Titr", "Zar",
// "mitra", ...) are Windows faces that a Linux machine does not have. One table
// maps each to installed Persian faces (best first), and installFontSubstitutes
// registers it with Qt, so windows and printed reports keep using the names they
// were designed with and theme tables may keep storing them. (Qt Gui only: the
// command line's PDF booklet uses the same table.) Face names match without regard
// to case, as on Windows.
//
// The substitutes come from Debian packages that scripts/setup.sh installs:
// fonts-farsiweb (Titr, Nazli, Homa), fonts-noto-core (Noto Naskh Arabic, Noto
// Sans Arabic, Noto Sans Symbols2), fonts-dejavu-core (DejaVu Sans).
//
// Symbol faces ("Wingdings") get a symbol font, but their letters are not
// re-coded: a window that drew a Wingdings "1" (open folder) writes the Unicode
// sign U+1F5C1 instead.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fonts {

struct FaceSubstitute {
  QString face;             // as the program names it
  QStringList substitutes;  // installed families, best first
};

// The table.
const QList<FaceSubstitute>& faceSubstitutes();

// Registers the table with QFont. Safe to call more than once; needs a
// QGuiApplication.
void installFontSubstitutes();

// The family Qt actually draws with for `face` (after substitution).
QString drawnFamily(const QString& face);

}  // namespace fonts
