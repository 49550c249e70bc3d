/*
 * Paints menu and menu bar items by hand. Qt asks the style for sizes and metrics when it lays a
 * menu out, then for the painting of each item; the style reduces Qt's option to a MenuItemLook
 * and hands that to DrawItem, and whatever it has no case for goes on to the base style. Measuring
 * and painting share menuFont and the margin constants, so changing one of these moves both.
 * Anything new that DrawItem draws beside the caption also needs its room added in
 * sizeFromContents.
 */
#include "app/menu_painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace app {

namespace {

constexpr int kTextMargin = 12;  // right of the caption, left of the shortcut
constexpr int kArrowRoom = 18;   // left end of an item with a sub-menu
constexpr int kItemHeight = 26;

// Splits the text at the first tab: "Open\tF1" gives the caption "Open" and the shortcut "F1";
// text without a tab is all caption.
MenuItemLook lookOf(const QStyleOptionMenuItem& option, bool onBar) {
  MenuItemLook look;
  const int tab = option.text.indexOf(QLatin1Char('\t'));
  look.caption = tab < 0 ? option.text : option.text.left(tab);
  look.shortcut = tab < 0 ? QString() : option.text.mid(tab + 1);
  look.enabled = option.state & QStyle::State_Enabled;
  // On the bar a pressed item counts as selected too, but only while enabled. In a drop-down menu
  // State_Selected is enough, so a disabled item can still get the selected background and frame.
  look.selected =
      onBar ? (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) && (option.state & QStyle::State_Enabled)
            : bool(option.state & QStyle::State_Selected);
  look.isDefault = option.menuItemType == QStyleOptionMenuItem::DefaultItem;
  look.hasSubMenu = option.menuItemType == QStyleOptionMenuItem::SubMenu;
  return look;
}

// For an item 26 high at (0, 0) the tip is at (6, 12) and the base runs from (11, 7) to (11, 17),
// within the 18 pixels of kArrowRoom.
void drawArrow(QPainter& canvas, const QRect& rect, const QColor& color) {
  const int cx = rect.left() + 9;
  const int cy = rect.center().y();
  QPainterPath arrow;
  arrow.moveTo(cx - 3, cy);
  arrow.lineTo(cx + 2, cy - 5);
  arrow.lineTo(cx + 2, cy + 5);
  arrow.closeSubpath();
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(color);
  canvas.drawPath(arrow);
  canvas.restore();
}

}  // namespace

QFont menuFont() {
  QFont font(QStringLiteral("Zar"));
  font.setPixelSize(18);
  font.setBold(true);
  return font;
}

void DrawItem(QPainter& canvas, const QRect& rect, const MenuItemLook& item) {
  canvas.save();
  canvas.fillRect(rect, kMenuBack);
  QColor text = item.enabled ? QColor(Qt::black) : kMenuDisabledText;
  if (item.selected) {
    canvas.fillRect(rect, kMenuSelectedBack);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels: at 240 x 26 the path
    // runs from 0.5 to 239.5 across and 0.5 to 25.5 down, so the frame stays inside the item.
    canvas.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (item.enabled) text = kMenuSelectedText;
  }
  canvas.setFont(menuFont());
  const QString caption = QLatin1Char(' ') + item.caption;
  const QRect textRect = rect.adjusted(0, 1, -kTextMargin + 1, 0);
  // Absolute: the painter reads right to left, where a plain AlignRight means the left edge.
  const int flags = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine;
  canvas.setLayoutDirection(Qt::RightToLeft);
  if (item.isDefault) {
    canvas.setPen(kMenuDisabledText);
    // The grey copy goes first, so that the black caption covers it where they overlap.
    canvas.drawText(textRect.translated(1, 1), flags, caption);
    canvas.setPen(Qt::black);
  } else {
    canvas.setPen(text);
  }
  canvas.drawText(textRect, flags, caption);
  if (!item.shortcut.isEmpty()) {
    canvas.setPen(text);
    // Starts 12 pixels in, or 12 + 18 = 30 when the arrow takes the left end.
    canvas.drawText(rect.adjusted(kTextMargin + (item.hasSubMenu ? kArrowRoom : 0), 1, 0, 0),
                    Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine, item.shortcut);
  }
  if (item.hasSubMenu) drawArrow(canvas, rect, text);
  canvas.restore();
}

MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  switch (element) {
    case CE_MenuItem:
    case CE_MenuBarItem: {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      // The cast gives null for an option of another type; the base style then draws the element.
      if (!item) break;
      if (item->menuItemType == QStyleOptionMenuItem::Separator ||
          item->menuItemType == QStyleOptionMenuItem::EmptyArea) {
        painter->fillRect(option->rect, kMenuBack);
        return;
      }
      DrawItem(*painter, option->rect, lookOf(*item, element == CE_MenuBarItem));
      return;
    }
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
      painter->fillRect(option->rect, kMenuBack);
      return;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (element == PE_PanelMenu || element == PE_PanelMenuBar) {
    painter->fillRect(option->rect, kMenuBack);
    return;
  }
  if (element == PE_FrameMenu) {
    painter->save();
    painter->setPen(QColor(160, 160, 160));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height,
    // hence the -1.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  if (type == CT_MenuItem || type == CT_MenuBarItem) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      const QFontMetrics metrics(menuFont());
      // Measures the text before it is split, so a shortcut counts towards the width as well. The
      // size Qt proposes is ignored.
      const int width = metrics.horizontalAdvance(QLatin1Char(' ') + item->text) + 2 * kTextMargin +
                        (item->menuItemType == QStyleOptionMenuItem::SubMenu ? kArrowRoom : 0);
      return QSize(width, kItemHeight);
    }
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
      return 0;
    // Leaves room for the one-pixel line drawn for PE_FrameMenu.
    case PM_MenuPanelWidth:
      return 1;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

}  // namespace app
