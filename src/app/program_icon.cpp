/*
 * Loads the program's icon from its built-in images, one per size.
 */
#include "app/program_icon.h"

namespace app {

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/garma-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace app
