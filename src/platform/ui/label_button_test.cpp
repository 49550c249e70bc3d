/*
 * Drives three buttons on one panel with synthetic mouse events and checks the bar's hover rule
 * and the button's click rule. Each test starts from the fixture's buttons, already added to a bar
 * whose resting top is 9 and whose resting colour is read from theme_. The helpers send events
 * straight to a button, and the tests then read its colour, its top or a click counter.
 */
#include "platform/ui/label_button.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include "platform/ui/ui_test_support.h"

namespace ui {
namespace {

const QColor kRed = QColor::fromRgb(255, 0, 0);

class LabelButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    bar_ = new LabelButtonBar(
        9, [this] { return theme_; }, &panel_);
    for (int i = 0; i < 3; ++i) {
      auto* b = new LabelButton(QStringLiteral("ثبت"), &panel_);
      // The buttons stand at x 10, 70 and 130 with a top of 30, so a top of 9 later can only come
      // from the bar.
      b->setGeometry(10 + 60 * i, 30, 50, 20);  // away from rest on purpose
      bar_->add(b);
      buttons_.push_back(b);
    }
  }
  // Press and release take separate positions in the button's own coordinates, so a caller can let
  // go elsewhere than it pressed.
  void click(LabelButton* b, QPoint at = QPoint(5, 5), QPoint releaseAt = QPoint(5, 5)) {
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, b->mapToGlobal(releaseAt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(b, &release);
  }
  void expectAtRest(LabelButton* b, const QColor& color, const char* what) {
    EXPECT_EQ(b->y(), 9) << what;
    EXPECT_EQ(b->textColor(), color) << what;
  }

  QColor theme_ = QColor(0, 0, 128);
  QWidget panel_;
  LabelButtonBar* bar_ = nullptr;
  std::vector<LabelButton*> buttons_;
};

TEST_F(LabelButtonTest, AddingPutsAtRestWithHandCursor) {
  for (LabelButton* b : buttons_) {
    expectAtRest(b, theme_, "after add");
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
  }
}

TEST_F(LabelButtonTest, HoverTurnsRedAndMovesOnePixelDownThenRests) {
  test::hoverEnter(buttons_[1]);
  EXPECT_EQ(buttons_[1]->textColor(), kRed);
  EXPECT_EQ(buttons_[1]->y(), 10);
  // 10 + 60 * 1 = 70, the x given in SetUp.
  EXPECT_EQ(buttons_[1]->x(), 70) << "only the top moves";
  expectAtRest(buttons_[0], theme_, "neighbour");
  test::hoverLeave(buttons_[1]);
  expectAtRest(buttons_[1], theme_, "after leaving");
}

TEST_F(LabelButtonTest, HoveringAnotherPutsTheFirstBackToRest) {
  test::hoverEnter(buttons_[0]);
  // A missed leave (the mouse jumped) must not leave two buttons red.
  test::hoverEnter(buttons_[2]);
  expectAtRest(buttons_[0], theme_, "first");
  EXPECT_EQ(buttons_[2]->textColor(), kRed);
  EXPECT_EQ(buttons_[2]->y(), 10);
}

TEST_F(LabelButtonTest, RestPicksUpAChangedThemeColour) {
  test::hoverEnter(buttons_[0]);
  theme_ = QColor(0, 128, 0);
  EXPECT_EQ(buttons_[1]->textColor(), QColor(0, 0, 128)) << "not repainted before its next rest";
  // Leaving rests this one button alone; the others keep the old colour until restAll() below.
  test::hoverLeave(buttons_[0]);
  expectAtRest(buttons_[0], theme_, "new colour at rest");
  bar_->restAll();
  expectAtRest(buttons_[2], theme_, "restAll");
}

TEST_F(LabelButtonTest, DisabledButtonDoesNotHoverOrClick) {
  int clicks = 0;
  QObject::connect(buttons_[0], &LabelButton::clicked, [&] { ++clicks; });
  buttons_[0]->setEnabled(false);
  test::hoverEnter(buttons_[0]);
  // Here textColor() reads the active colour and not the grey of the disabled state, so the theme
  // colour is expected even from a disabled button.
  expectAtRest(buttons_[0], theme_, "disabled under the mouse");
  click(buttons_[0]);
  EXPECT_EQ(clicks, 0);
}

TEST_F(LabelButtonTest, DisablingOrHidingAHoveredButtonPutsItToRest) {
  test::hoverEnter(buttons_[1]);
  buttons_[1]->setEnabled(false);
  expectAtRest(buttons_[1], theme_, "disabled while hovered");
  // A disabled button does not start a hover, so it must be enabled again before the second half.
  buttons_[1]->setEnabled(true);
  // Only a widget that was visible gets a hide event, so the panel has to be shown before the
  // button can be hidden.
  panel_.show();
  test::hoverEnter(buttons_[1]);
  buttons_[1]->hide();
  expectAtRest(buttons_[1], theme_, "hidden while hovered");
}

TEST_F(LabelButtonTest, ClickNeedsPressAndReleaseOverTheButton) {
  int clicks = 0;
  QObject::connect(buttons_[2], &LabelButton::clicked, [&] { ++clicks; });
  click(buttons_[2]);
  EXPECT_EQ(clicks, 1);
  // The button is 50 pixels wide, so x = 200 is outside it.
  click(buttons_[2], QPoint(5, 5), QPoint(200, 5));
  EXPECT_EQ(clicks, 1) << "released outside: no click";
  // The release outside has already cleared the remembered press, so this one arrives with no
  // press behind it.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), buttons_[2]->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(buttons_[2], &release);
  EXPECT_EQ(clicks, 1) << "release without press: no click";
}

}  // namespace
}  // namespace ui
