/*
 * Tests the two picture windows and the drawing functions behind them. The window tests share a
 * fixture holding one window of each class, and most run the same checks over both through their
 * base class. Key events are sent straight to the window, and modal runs are answered by the
 * recording dialogs, so nobody has to close a window. The tests named Pictures need no window:
 * they check the built-in texts and the pixel sizes of the drawings.
 */
#include "shell/picture_windows.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "shell/pictures.h"

namespace shell {
namespace {

// A key pressed and released on the window, as a person types it.
void tap(QWidget* w, int key) {
  // Escape carries its control character as text, as a real key event does; other keys are sent
  // with no text.
  ui::test::pressKey(w, key, key == Qt::Key_Escape ? QStringLiteral("\x1b") : QString());
}

class PictureWindowTest : public ::testing::Test {
 protected:
  PictureWindowTest() { ui::test::application(); }
  TSokhan sokhan;
  TDarBareMa about;
  ui::RecordingDialogs answers;
  // Built from the recorder, so it must be declared after it; members are destroyed in reverse
  // order, so the override goes first.
  ui::DialogsOverride use{answers};
};

TEST_F(PictureWindowTest, ScrollRangeAndPictures) {
  for (PictureWindow* w : std::initializer_list<PictureWindow*>{&sokhan, &about}) {
    EXPECT_EQ(w->scrollMaximum(), 1216) << w->objectName().toStdString();
    EXPECT_EQ(w->Image1->width(), 703);
    // The windows are not shown in this test, so it is this call that has the picture drawn.
    const QImage picture = w->picture().toImage();
    ASSERT_EQ(picture.width(), 703);
    // Drawn, not blank: the frame's colour differs from the paper's.
    EXPECT_NE(picture.pixelColor(12, picture.height() / 2), picture.pixelColor(picture.width() / 2, 260));
  }
  EXPECT_EQ(sokhan.windowTitle(), QStringLiteral("سخني با كاربر"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("در باره ما"));
  EXPECT_EQ(sokhan.size(), QSize(742, 614));
  EXPECT_EQ(about.size(), QSize(737, 588));
}

TEST_F(PictureWindowTest, KeysScrollOnRelease) {
  struct Case {
    int key;
    int from;
    int to;
  };
  // Keys move between 1 and 1216, by 530 for a page and 10 for an arrow. Page up from 600 gives
  // 70, from 400 it would give -130 and stops at 1; page down from 700 would give 1230 and stops
  // at 1216.
  const Case cases[] = {
      {Qt::Key_PageUp, 1, 1},     {Qt::Key_PageUp, 600, 70},     {Qt::Key_PageUp, 400, 1},
      {Qt::Key_PageDown, 0, 530}, {Qt::Key_PageDown, 700, 1216}, {Qt::Key_PageDown, 1216, 1216},
      {Qt::Key_End, 10, 1216},    {Qt::Key_Home, 800, 1},        {Qt::Key_Up, 5, 1},
      {Qt::Key_Up, 300, 290},     {Qt::Key_Down, 1210, 1216},    {Qt::Key_Down, 300, 310},
  };
  for (PictureWindow* w : std::initializer_list<PictureWindow*>{&sokhan, &about}) {
    for (const Case& c : cases) {
      // A known starting place for each case, so that no case depends on where the one before it
      // ended.
      w->setScrollPosition(c.from);
      QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
      QCoreApplication::sendEvent(w, &press);
      EXPECT_EQ(w->scrollPosition(), c.from) << "nothing on press";
      QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
      QCoreApplication::sendEvent(w, &release);
      EXPECT_EQ(w->scrollPosition(), c.to) << w->objectName().toStdString() << " key " << c.key << " from " << c.from;
    }
  }
}

TEST_F(PictureWindowTest, SokhanStartsAtTheTopAboutKeepsItsPlace) {
  sokhan.setScrollPosition(700);
  about.setScrollPosition(700);
  // An answer serves one modal run, so it is given again before the second window. An empty one is
  // enough: showing the window is what activates it.
  answers.answerNextModal([](QDialog&) {});
  sokhan.showModal();
  answers.answerNextModal([](QDialog&) {});
  about.showModal();
  // Activation goes to 0, while the Home key stops at 1.
  EXPECT_EQ(sokhan.scrollPosition(), 0);
  EXPECT_EQ(about.scrollPosition(), 700);
}

TEST_F(PictureWindowTest, EscapeCloses) {
  for (PictureWindow* w : std::initializer_list<PictureWindow*>{&sokhan, &about}) {
    bool closed = false;
    answers.answerNextModal([&](QDialog&) {
      tap(w, Qt::Key_Escape);
      // Read inside the answer, straight after the key. showModal also returns after an empty
      // answer, so a check made after it would not prove that Escape closed the window.
      closed = !w->isOpen();
    });
    w->showModal();
    EXPECT_TRUE(closed) << w->objectName().toStdString();
  }
}

TEST(Pictures, TextsAreBuiltIn) {
  ui::test::application();
  for (const char* name : {"main", "sokhan", "darbarema"}) {
    // A name without a text gives an empty string, which fails the title check below.
    const QString text = pictureText(QString::fromLatin1(name));
    EXPECT_TRUE(text.startsWith(QStringLiteral("# "))) << name;
    // The program's letters: Arabic yeh and kaf, never the Persian ones.
    EXPECT_FALSE(text.contains(QChar(0x06CC))) << name;
    EXPECT_FALSE(text.contains(QChar(0x06A9))) << name;
  }
  const QImage main = drawMainPicture(QSize(637, 618)).toImage();
  EXPECT_EQ(main.size(), QSize(637, 618));
}

TEST(Pictures, DrawnForTheScreensPixelDensity) {
  ui::test::application();
  struct Case {
    const char* what;
    QPixmap picture;
    QSize logical;
  };
  const Case cases[] = {
      {"main at 2x", drawMainPicture(QSize(637, 618), 2), QSize(637, 618)},
      {"main at 1.5x", drawMainPicture(QSize(400, 300), 1.5), QSize(400, 300)},
      {"page at 2x", drawPagePicture(QStringLiteral("darbarema"), 300, 900, 2), QSize(300, 900)},
  };
  for (const Case& c : cases) {
    const qreal ratio = c.picture.devicePixelRatio();
    EXPECT_GT(ratio, 1) << c.what;
    EXPECT_EQ(c.picture.deviceIndependentSize().toSize(), c.logical) << c.what << ": the same place on the screen";
    // For example 400 x 300 at 1.5 must give 600 x 450 pixels.
    EXPECT_EQ(c.picture.size(), (QSizeF(c.logical) * ratio).toSize()) << c.what << ": every device pixel drawn";
  }
  // Drawn, not stretched: at 2x a thin line of the drawing is sharper than the 1x
  // picture scaled up, so the two images differ.
  const QImage sharp = drawMainPicture(QSize(200, 200), 2).toImage();
  // Both images are 400 x 400 and are compared in one format, so only their pixels can make them
  // differ.
  const QImage stretched = drawMainPicture(QSize(200, 200), 1).toImage().scaled(400, 400);
  EXPECT_NE(sharp.convertToFormat(QImage::Format_RGB32), stretched.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace shell
