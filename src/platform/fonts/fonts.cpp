#include "platform/fonts/fonts.h"

#include <QFont>
#include <QFontInfo>

namespace fonts {

const QList<FaceSubstitute>& faceSubstitutes() {
  // Traffic is a plain, heavy sans-serif face; Zar and Mitra are Naskh text
  // faces; Titr is installed under its own name and only its "B " name needs a
  // substitute. Each list ends with a face that holds both Persian and Latin
  // letters.
  static const QList<FaceSubstitute> table = {
      {QStringLiteral("Traffic"), {QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("B Traffic"), {QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("Titr"), {QStringLiteral("Titr"), QStringLiteral("Noto Sans Arabic")}},
      {QStringLiteral("B Titr"), {QStringLiteral("Titr"), QStringLiteral("Noto Sans Arabic")}},
      {QStringLiteral("Zar"), {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Nazli")}},
      {QStringLiteral("B Zar"), {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Nazli")}},
      {QStringLiteral("Mitra"), {QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")}},
      {QStringLiteral("B Mitra"), {QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")}},
      {QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("Wingdings"), {QStringLiteral("Noto Sans Symbols2"), QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("Wingdings 2"), {QStringLiteral("Noto Sans Symbols2"), QStringLiteral("DejaVu Sans")}},
  };
  return table;
}

void installFontSubstitutes() {
  for (const FaceSubstitute& entry : faceSubstitutes()) {
    QFont::removeSubstitutions(entry.face);
    QFont::insertSubstitutions(entry.face, entry.substitutes);
  }
}

QString drawnFamily(const QString& face) { return QFontInfo(QFont(face)).family(); }

}  // namespace fonts
