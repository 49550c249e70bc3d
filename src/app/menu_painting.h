// How the main menu paints its items: every item, on the bar and below it,
// is drawn by DrawItem, right to left.
//
// DrawItem: the item's background RGB (225, 225, 225); a selected item gets
// RGB (199, 207, 220) with a rounded frame (corner 6 x 6) and, when enabled,
// navy text RGB (0, 0, 128); enabled text is black, disabled text grey RGB
// (128, 128, 128). The caption, after one blank, is drawn right-aligned and
// right to left from the top of the item in "Zar", bold, 18 pixels high; a
// default item first gets a grey copy one pixel right and down. A shortcut text
// goes to the left end of the item. An item that opens a sub-menu gets a small
// arrow pointing left, at the left end.
//
// MenuStyle puts DrawItem in place of the platform's painting of menu items
// (and gives the items the size the font needs); set it on the bar and on every
// menu. User-interface thread only.
#pragma once

#include <QProxyStyle>
#include <QString>

class QPainter;
class QRect;

namespace app {

struct MenuItemLook {
  QString caption;
  QString shortcut;
  bool selected = false;
  bool enabled = true;
  bool isDefault = false;
  bool hasSubMenu = false;
};

inline const QColor kMenuBack{225, 225, 225};
inline const QColor kMenuSelectedBack{199, 207, 220};
inline const QColor kMenuSelectedText{0, 0, 128};
inline const QColor kMenuDisabledText{128, 128, 128};

// The menu's font: "Zar", bold, 18 pixels.
QFont menuFont();

void DrawItem(QPainter& canvas, const QRect& rect, const MenuItemLook& item);

class MenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  MenuStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace app
