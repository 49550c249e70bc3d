// Message boxes read right to left: every line of the text against the right edge
// and the button in the middle, whatever the direction of the window that owns them.
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>

#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

// Left and right ends of the dark pixels in rows [top, bottom) of `image`; (-1, -1) when none.
std::pair<int, int> inkSpan(const QImage& image, int top, int bottom) {
  int left = -1, right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) {
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
  return {left, right};
}

TEST(DialogsTest, AMessageBoxSetsEveryLineAgainstTheRightEdgeAndCentresItsButton) {
  test::application();
  QWidget owner;
  owner.setLayoutDirection(Qt::LeftToRight);  // an owner that reads the other way changes nothing
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("گرما"),
                  QStringLiteral("اطلاعات اين پروژه با موفقيت ذخيره شد و در دفترچه ديده مي شود\nپايان"),
                  QMessageBox::Ok, &owner);
  box.setTextFormat(Qt::PlainText);
  layOutRightToLeft(box);
  box.show();
  QCoreApplication::processEvents();

  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_TRUE(label);
  const QImage text = label->grab().toImage();
  const int half = text.height() / 2;
  const auto [longLeft, longRight] = inkSpan(text, 0, half);
  const auto [shortLeft, shortRight] = inkSpan(text, half, text.height());
  ASSERT_GE(longLeft, 0);
  ASSERT_GE(shortLeft, 0);
  EXPECT_LE(std::abs(shortRight - longRight), 4) << "both lines end at the right edge";
  EXPECT_GT(shortLeft, longLeft + text.width() / 2) << "the short line is not against the left edge";

  QAbstractButton* ok = box.findChild<QDialogButtonBox*>()->buttons().value(0);
  ASSERT_TRUE(ok);
  const int middle = ok->mapTo(&box, ok->rect().center()).x();
  EXPECT_LE(std::abs(middle - box.width() / 2), 6) << "the button in the middle of the box";
  box.close();
}

// A box without a title of its own takes the program's Persian name whole, and its
// standard buttons read Persian, not "OK" and a Latin "Garma" cut to "G...a".
TEST(DialogsTest, AMessageBoxIsTitledWithTheProgramsPersianNameAndItsButtonsReadPersian) {
  test::application();
  QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("پايان"), QMessageBox::Ok | QMessageBox::Cancel);
  layOutRightToLeft(box);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("گرما"));
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("تاييد"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("انصراف"));
  QMessageBox titled(QMessageBox::NoIcon, QStringLiteral("چاپ"), QStringLiteral("پايان"));
  layOutRightToLeft(titled);
  EXPECT_EQ(titled.windowTitle(), QStringLiteral("چاپ")) << "a title of its own stays";
}

// Qt's own dialogs and standard buttons speak Persian: its translation is loaded.
TEST(DialogsTest, QtsOwnWordsArePersian) {
  test::application();
  for (const char* word : {"Cancel", "Save", "Open"}) {
    const QString shown = QCoreApplication::translate("QPlatformTheme", word);
    EXPECT_NE(shown, QString::fromLatin1(word)) << word << " is not translated (qt6-translations-l10n)";
  }
  EXPECT_EQ(QCoreApplication::translate("QMessageBox", "Show Details..."), QStringLiteral("جزئيات..."));
}

}  // namespace
}  // namespace ui
