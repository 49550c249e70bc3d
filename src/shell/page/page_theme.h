// The five colours of one theme group as the data-entry windows take them (the group of
// pages 1 to 4 and the U-value calculator), and the program's default values of them.
//
//   win       windows, panels, grids and grid cells
//   bktext    input boxes and grid column titles
//   text      labels, label buttons at rest, input boxes, grid cells and titles
//   menu      option areas: the type choosers, the calculator window
//   textMenu  the text of those option areas
#pragma once

#include <QColor>

namespace shell {

struct GroupColors {
  QColor win;
  QColor bktext;
  QColor text;
  QColor menu;
  QColor textMenu;
};

// Grey windows, cream boxes, black text, grey-green option areas.
inline GroupColors defaultGroupColors() {
  return {QColor(192, 192, 192), QColor(241, 239, 226), QColor(0, 0, 0), QColor(133, 150, 148), QColor(0, 0, 0)};
}

}  // namespace shell
