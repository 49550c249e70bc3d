/*
 * Checks the painting by drawing single items into an off-screen image and reading its pixels
 * back. Each test fills in a MenuItemLook, passes it to draw and examines the result by colour
 * counts, by the columns a colour spans or by single pixels. Text edges are smoothed and fonts
 * differ between machines, so the checks on captions use thresholds and relative positions instead
 * of exact shapes.
 */
#include "app/menu_painting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/ui/ui_test_support.h"

namespace app {
namespace {

struct Drawn {
  QImage image;
  // QRect's bottom and right are the last row and column inside it, hence the <= in both loops.
  int count(const QColor& color, const QRect& area) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == color;
    }
    return n;
  }
  // The leftmost and rightmost columns holding `color`.
  std::pair<int, int> span(const QColor& color) const {
    // These starting values lie outside the image, so a colour that is absent gives {240, -1} for
    // a 240-wide image.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == color) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return {left, right};
  }
};

// The application object must exist before text can be drawn. DrawItem uses no magenta, so any
// left after painting marks a spot it missed. The painter is ended before the image is handed
// back.
Drawn draw(const MenuItemLook& look) {
  ui::test::application();
  Drawn d{QImage(240, 26, QImage::Format_RGB32)};
  d.image.fill(Qt::magenta);
  QPainter painter(&d.image);
  DrawItem(painter, d.image.rect(), look);
  painter.end();
  return d;
}

TEST(MenuPainting, Colours) {
  struct Case {
    const char* name;
    bool selected;
    bool enabled;
    QColor back;
    QColor ink;
  };
  const Case cases[] = {
      {"resting", false, true, kMenuBack, Qt::black},
      {"disabled", false, false, kMenuBack, kMenuDisabledText},
      {"selected", true, true, kMenuSelectedBack, kMenuSelectedText},
      {"selected, disabled", true, false, kMenuSelectedBack, kMenuDisabledText},
  };
  for (const Case& c : cases) {
    MenuItemLook look;
    look.caption = QStringLiteral("بازسازي داده ها");
    look.selected = c.selected;
    look.enabled = c.enabled;
    const Drawn d = draw(look);
    EXPECT_EQ(d.count(Qt::magenta, d.image.rect()), 0) << c.name << ": the whole item is painted";
    // Row 24 is just above the bottom frame line in row 25, so it shows the background even in a
    // selected item.
    EXPECT_EQ(d.image.pixelColor(d.image.width() / 2, 24), c.back) << c.name;
    EXPECT_GT(d.count(c.ink, d.image.rect()), 20) << c.name << ": the caption in its colour";
    for (const QColor& other : {QColor(Qt::black), kMenuDisabledText, kMenuSelectedText}) {
      // A selected item has a black frame, so black is not held against it.
      if (other == c.ink || (c.selected && other == Qt::black)) continue;
      // The inset leaves out the edges; up to two pixels may match by chance through smoothing.
      EXPECT_LT(d.count(other, d.image.rect().adjusted(2, 2, -2, -2)), 3) << c.name;
    }
  }
}

TEST(MenuPainting, SelectedItemIsFramed) {
  MenuItemLook look;
  look.caption = QStringLiteral("خروج");
  look.selected = true;
  const Drawn d = draw(look);
  // The frame runs along the top and bottom edges, away from the corners.
  EXPECT_EQ(d.image.pixelColor(120, 0), QColor(Qt::black));
  EXPECT_EQ(d.image.pixelColor(120, 25), QColor(Qt::black));
  EXPECT_NE(d.image.pixelColor(0, 0), QColor(Qt::black)) << "rounded corner";
}

TEST(MenuPainting, CaptionRightAlignedShortcutLeft) {
  MenuItemLook look;
  look.caption = QStringLiteral("خروج");
  const auto [left, right] = draw(look).span(Qt::black);
  EXPECT_GT(left, 120);
  EXPECT_GT(right, 200);
  EXPECT_LT(right, 240 - 8) << "a blank and the margin before the right edge";
  look.shortcut = QStringLiteral("F1");
  const auto [l2, r2] = draw(look).span(Qt::black);
  EXPECT_LT(l2, 30);
  // Adding a shortcut must not move the caption.
  EXPECT_EQ(r2, right);
}

TEST(MenuPainting, DefaultItemHasAGreyCopyBelowRight) {
  MenuItemLook look;
  look.caption = QStringLiteral("خروج");
  const Drawn plain = draw(look);
  look.isDefault = true;
  const Drawn marked = draw(look);
  // The grey copy shows as ink one pixel right of and below the black caption.
  auto inkBox = [](const Drawn& d) {
    QRect box;
    for (int y = 0; y < d.image.height(); ++y) {
      for (int x = 0; x < d.image.width(); ++x) {
        // The background's lightness is 225, the grey copy's 128 and black's 0, so 180 takes in
        // both inks and drops faint smoothed edges. Uniting with the initial null rectangle gives
        // the first pixel's own.
        if (d.image.pixelColor(x, y).lightness() < 180) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  };
  const QRect a = inkBox(plain);
  const QRect b = inkBox(marked);
  EXPECT_EQ(b.left(), a.left());
  EXPECT_EQ(b.top(), a.top());
  EXPECT_EQ(b.right(), a.right() + 1);
  EXPECT_EQ(b.bottom(), a.bottom() + 1);
}

TEST(MenuPainting, MenuFont) {
  const QFont font = menuFont();
  // family() returns the name asked for, so this holds even where the font is not installed.
  EXPECT_EQ(font.family(), QStringLiteral("Zar"));
  EXPECT_EQ(font.pixelSize(), 18);
  EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace app
