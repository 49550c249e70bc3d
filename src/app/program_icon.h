// The program's icon for its windows, at every size it is drawn in (16 to 256 pixels),
// built into the program; the desktop entry's copy is installed from packaging/icons.
#pragma once

#include <QIcon>

namespace app {

QIcon programIcon();

}  // namespace app
