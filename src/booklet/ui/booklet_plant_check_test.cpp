// The booklet window's "صفحه موتورخانه": a plant that cannot be sized is a Persian
// message and no preview; one that can be sized is previewed with the booklet.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "booklet/ui/booklet_window.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace booklet {
namespace {

TEST(BookletPlantCheck, RefusedPlantIsAPersianMessageAndNoPreview) {
  ui::test::application();
  store::testing::TempFolder dir("booklet-plant-ui");
  store::testing::copyDemoFolder(dir.str());
  ui::RecordingDialogs answers;
  ui::DialogsOverride scoped(answers);
  db::Session session;
  store::TDM1 DM1(session);
  DM1.setDataFolder(dir.str());
  DM1.registerSessionPassword(store::testing::kTestPassword);
  TForm13 window(DM1);
  window.programFolder = QStringLiteral(GARMA_BINARY_DIR "/bin");
  window.runOpenHooks();

  window.PlantPage->setChecked(true);
  window.Bt2Click();
  EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join(QStringLiteral("\n")).toStdString();
  EXPECT_EQ(answers.modals().size(), 1);  // the preview

  {
    db::Table pools(DM1.Database1);
    pools.setTableName("Gozaresh1.DB");
    pools.open();
    ASSERT_TRUE(pools.findKey({1.0}));
    pools.edit();
    pools.fieldByName("Shahr").setString("شيراز");  // the demo plant serves pool 1
    pools.post();
  }
  answers.clear();
  window.Bt2Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages().front().contains(QStringLiteral("از شهر ديگري است")));
  EXPECT_TRUE(answers.modals().isEmpty());
  EXPECT_TRUE(answers.errors().isEmpty());

  window.PlantPage->setChecked(false);  // the booklet alone is made as ever
  answers.clear();
  window.Bt2Click();
  EXPECT_EQ(answers.modals().size(), 1);
}

}  // namespace
}  // namespace booklet
