// Every window finishes its work from the keyboard: Tab stops at each label button
// and push button that is shown and enabled, and Enter and Space press the one that
// has the focus, also in windows whose key preview gives Enter a meaning of its own
// (pages 1 to 4: "ويرايش"; the booklet window: "انتخاب").
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <vector>

#include "app/app_test_support.h"
#include "booklet/ui/booklet_window.h"
#include "entry/ui/space_page.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "platform/ui/label_button.h"
#include "pool/ui/pool_calc_window.h"
#include "pool/ui/pool_data_window.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

namespace app {
namespace {

struct WindowCase {
  const char* name;
  std::function<ui::Form*(Program&)> window;
};

// The controls a person presses: label buttons and push buttons shown and enabled.
std::vector<QWidget*> pressables(QWidget* window) {
  std::vector<QWidget*> found;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool button = qobject_cast<ui::LabelButton*>(w) != nullptr || qobject_cast<QPushButton*>(w) != nullptr;
    if (button && w->isVisibleTo(window) && w->isEnabled()) found.push_back(w);
  }
  return found;
}

// The controls Tab stops at in WINDOW, pressing Tab on whatever has the focus until
// the focus comes back to where it started (or stays put).
std::vector<QWidget*> tabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
    ui::test::pressKey(window, Qt::Key_Tab);
  QWidget* first = QApplication::focusWidget();
  if (!first) return stops;
  stops.push_back(first);
  for (int i = 0; i < 300; ++i) {
    ui::test::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == first || now == stops.back()) break;
    stops.push_back(now);
  }
  return stops;
}

QString describe(QWidget* w) {
  const auto* label = qobject_cast<QLabel*>(w);
  const auto* push = qobject_cast<QPushButton*>(w);
  return w->objectName() + QStringLiteral(" \"") +
         (label  ? label->text()
          : push ? push->text()
                 : QString()) +
         QStringLiteral("\"");
}

class KeyboardReachTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  KeyboardReachTest() {
    Program& p = place.program();
    createWindows(p);
    p.DM1->setDataFolder((place.executableFolder() + "DataBase").toStdString());
    p.DM1->registerSessionPassword(store::testing::kTestPassword);
    p.DM1->Database1.open();
  }
  test::ShellPlace place;
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
};

TEST_P(KeyboardReachTest, TabReachesEveryButtonAndEnterOrSpacePressesIt) {
  ui::Form* window = GetParam().window(place.program());
  ASSERT_NE(window, nullptr);
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(window->isVisible());

  const std::vector<QWidget*> buttons = pressables(window);
  ASSERT_FALSE(buttons.empty()) << "a window with nothing to press";
  const std::vector<QWidget*> stops = tabStops(window);
  for (QWidget* button : buttons) {
    EXPECT_NE(std::find(stops.begin(), stops.end(), button), stops.end())
        << describe(button).toStdString() << " is never reached by Tab";
  }

  // The button's own handlers are left out (they open windows, save, close): what is
  // checked is that the key reaches the button past the window's key preview.
  for (QWidget* button : buttons) {
    for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
      button->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), button) << describe(button).toStdString();
      int presses = 0;
      QMetaObject::Connection counting;
      if (auto* label = qobject_cast<ui::LabelButton*>(button)) {
        QObject::disconnect(label, &ui::LabelButton::clicked, nullptr, nullptr);
        counting = QObject::connect(label, &ui::LabelButton::clicked, [&presses] { ++presses; });
      } else {
        auto* push = qobject_cast<QPushButton*>(button);
        QObject::disconnect(push, &QPushButton::clicked, nullptr, nullptr);
        counting = QObject::connect(push, &QPushButton::clicked, [&presses] { ++presses; });
      }
      ui::test::pressKey(button, key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
      QObject::disconnect(counting);
      EXPECT_EQ(presses, 1) << describe(button).toStdString() << (key == Qt::Key_Space ? " by Space" : " by Enter");
    }
  }
  window->hide();
}

// Every window with something to press (the U-value calculator has nothing: Enter and
// Escape answer it; the help and picture windows only scroll).
// clang-format off
const WindowCase kWindows[] = {
  {"Page1", [](Program& p) -> ui::Form* { return p.Form2; }},
  {"Confirmation", [](Program& p) -> ui::Form* { return p.Form3; }},
  {"CityWindow", [](Program& p) -> ui::Form* { return p.Form5; }},
  {"Page2", [](Program& p) -> ui::Form* { return p.Form8; }},
  {"Page3", [](Program& p) -> ui::Form* { return p.Form9; }},
  {"Page4", [](Program& p) -> ui::Form* { return p.Form10; }},
  {"UnitsTable", [](Program& p) -> ui::Form* { return p.Form11; }},
  {"CopyWindow", [](Program& p) -> ui::Form* { return p.Form17; }},
  {"Dictionary", [](Program& p) -> ui::Form* { return p.Form15; }},
  {"DeletionWindow", [](Program& p) -> ui::Form* { return p.Form16; }},
  {"BookletWindow", [](Program& p) -> ui::Form* { return p.Form13; }},
  {"Relocation", [](Program& p) -> ui::Form* { return p.ModifyAliaz; }},
  {"ColourTheme", [](Program& p) -> ui::Form* { return p.FormColor; }},
  {"FontTheme", [](Program& p) -> ui::Form* { return p.FormFont; }},
  {"PoolData", [](Program& p) -> ui::Form* { return p.FPool; }},
  {"PoolCalculation", [](Program& p) -> ui::Form* { return p.Form6; }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardReachTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
