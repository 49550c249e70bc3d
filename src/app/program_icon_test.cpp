// The program's icon is built in at every size the window frame and the task bar ask for.
#include "app/program_icon.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_test_support.h"

namespace app {
namespace {

TEST(ProgramIcon, EverySizeIsBuiltIn) {
  ui::test::application();
  const QIcon icon = programIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
    EXPECT_TRUE(pixmap.hasAlpha()) << "rounded corners need transparency: " << size;
  }
}

}  // namespace
}  // namespace app
