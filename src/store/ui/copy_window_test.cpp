// The copy, backup and restore window without a screen: each mode shows its buttons;
// a floor copy to a list with its messages; backup and restore with theirs, and a
// restore from a folder that is no data folder touches nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "store/ui/store_ui_test_support.h"

namespace store {
namespace {

using CopyWindow = testing::StoreWindowsTest;
using Mode = TForm17::Mode;

TEST_F(CopyWindow, EachModeShowsItsOwnButtons) {
  struct Case {
    Mode mode;
    const char* title;
    bool copy, backup, restore;
  };
  const Case cases[] = {{Mode::Copy, "كپي طبقات", true, false, false},
                        {Mode::Backup, "تهيه پشتيبان از داده ها", false, true, false},
                        {Mode::Restore, "بازيابي داده ها", false, false, true}};
  for (const Case& c : cases) {
    Form17->setMode(c.mode);
    EXPECT_EQ(Form17->Label13->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(!Form17->Label1->isHidden(), c.copy);
    EXPECT_EQ(!Form17->DBGrid2->isHidden(), c.copy);
    EXPECT_EQ(!Form17->Panel2->isHidden(), !c.copy);
    EXPECT_EQ(!Form17->Label10->isHidden(), c.backup);
    EXPECT_EQ(!Form17->Label14->isHidden(), c.restore);
    EXPECT_EQ(DM1->Query1.active(), c.copy);
  }
}

// In every mode the window stands in the middle of the main window, never at the
// screen's corner over the main menu.
TEST_F(CopyWindow, EveryModeOpensOverTheMiddleOfTheMainWindow) {
  ui::Form main;
  main.setFixedClientSize(637, 644);
  main.showNonModal();
  main.move(157, 0);
  for (const Mode mode : {Mode::Backup, Mode::Restore, Mode::Copy}) {
    QPoint centre;
    answers.answerNextModal([&](QDialog&) { centre = Form17->frameGeometry().center(); });
    Form17->showMode(mode);
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 4) << static_cast<int>(mode);
  }
  main.close();
}

TEST_F(CopyWindow, CopyAFloorToAListThenRefuseAnExistingOne) {
  Form17->setMode(Mode::Copy);
  Form17->runOpenHooks();
  ASSERT_TRUE(DM1->Query1.locate("Shproje;Tabage", {1.0, 1.0}));
  Form17->Label1Click();
  EXPECT_FALSE(Form17->Panel3->isHidden());
  EXPECT_EQ(Form17->DBEdit2->text(), "1");
  EXPECT_TRUE(Form17->Label19->isEnabled());

  Form17->Edit2->setText(QStringLiteral("3-4,6"));
  Form17->Label19Click();
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("عمليات كپي با موفقيت انجام شد")});
  EXPECT_EQ(rows("bankvh.DB"), 12u);
  EXPECT_TRUE(Form17->copyDone);

  answers.clear();
  Form17->Edit2->setText(QStringLiteral("5,6"));
  Form17->Label19Click();
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("طبقه موجود است: 6")});
  EXPECT_EQ(rows("bankvh.DB"), 12u);

  answers.clear();
  Form17->Edit2->setText(QStringLiteral("x"));
  Form17->Label19Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].startsWith(QStringLiteral("شماره طبقه را درست وارد كنيد")));

  // Digits of a Persian ("۸") or Arabic ("٩") keyboard are taken as the other boxes take them.
  answers.clear();
  const std::size_t before = rows("bankvh.DB");
  Form17->Edit2->setText(QStringLiteral("۸,٩"));
  Form17->Label19Click();
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("عمليات كپي با موفقيت انجام شد")});
  const std::size_t afterTwoFloors = rows("bankvh.DB");
  EXPECT_GT(afterTwoFloors, before);
  EXPECT_EQ((afterTwoFloors - before) % 2, 0u) << "the same units on floors 8 and 9";

  // A floor outside the allowed ones is refused with the range, as the command line says it.
  answers.clear();
  Form17->Edit2->setText(QStringLiteral("60"));
  Form17->Label19Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(
      answers.messages()[0].contains(QStringLiteral("طبقه 60 بيرون از طبقه‌هاي 5- تا 50 است")))
      << answers.messages()[0].toStdString();
  EXPECT_EQ(rows("bankvh.DB"), afterTwoFloors);

  Form17->Label20Click();  // "انصراف"
  EXPECT_TRUE(Form17->Panel3->isHidden());
  EXPECT_FALSE(Form17->Label19->isEnabled());
  Form17->Label18Click();  // closing after a copy rebuilds the indexes
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(CopyWindow, BackupThenRestoreWithTheirMessages) {
  const std::string usb = (root.path() / "usb").string();
  std::filesystem::create_directories(usb);
  Form17->setMode(Mode::Backup);
  Form17->Label10Click();  // no path
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral(".مسير جديد براي پشتيبان مشخص نشده است دوباره سعي كنيد")});
  answers.clear();
  Form17->Edit3->setText(QString::fromStdString(usb));
  Form17->Label10Click();
  EXPECT_EQ(answers.messages(), QStringList{QStringLiteral(".ايجاد پشتيبان غير فشرده با موفقيت انجام شد")});
  EXPECT_TRUE(std::filesystem::exists(usb + "/BackubData/Bank1.DB"));

  deletePlan(DM1->Database1, DeleteLevel::Project, {1});
  DM1->Database1.close();
  Form17->setMode(Mode::Restore);
  answers.clear();
  Form17->Edit3->setText(QString::fromStdString(usb));  // the folder above the backup: no data folder
  Form17->Label14Click();
  ASSERT_EQ(answers.errors().size(), 1);
  EXPECT_EQ(answers.errors()[0], QStringLiteral(".مسير جديد براي بازيابي داده ها مشخص نشده است دوباره سعي كنيد"))
      << "the English stays behind the details";
  EXPECT_TRUE(answers.errorDetails()[0].contains(QStringLiteral("Bank1"))) << answers.errorDetails()[0].toStdString();

  // The data folder itself, said in Persian.
  answers.clear();
  Form17->Edit3->setText(QString::fromStdString(dir));
  Form17->Label14Click();
  ASSERT_EQ(answers.errors().size(), 1);
  EXPECT_TRUE(answers.errors()[0].startsWith(
      QStringLiteral("اين پوشه خود پوشه داده‌هاي برنامه است")))
      << answers.errors()[0].toStdString();
  EXPECT_FALSE(answers.errors()[0].contains(QStringLiteral("itself")));
  EXPECT_EQ(rows("Bank1.DB"), 0u);

  answers.clear();
  Form17->Edit3->setText(QString::fromStdString(usb + "/BackubData"));
  Form17->Label14Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].startsWith(QStringLiteral("بازيابي داده ها با موفقيت انجام شد")));
  EXPECT_TRUE(answers.messages()[0].contains(QStringLiteral("DataBase-before-restore-")));
  EXPECT_EQ(rows("Bank1.DB"), 1u);
}

// A backup into the data folder, and a restore from another folder's set of tables, are
// refused with a message of their own naming what is wrong; nothing changes.
TEST_F(CopyWindow, RefusalsOfBackupAndRestoreSayWhy) {
  Form17->setMode(Mode::Backup);
  Form17->Edit3->setText(QString::fromStdString(dir + "/Backups"));
  Form17->Label10Click();
  ASSERT_EQ(answers.errors().size(), 1);
  EXPECT_TRUE(answers.errors()[0].startsWith(QStringLiteral(
      "پوشه پشتيبان نمي‌تواند خود پوشه داده‌ها يا درون آن باشد")))
      << answers.errors()[0].toStdString();
  EXPECT_FALSE(std::filesystem::exists(dir + "/Backups"));

  // A file of another program beside the tables: backed up without it, and said so.
  std::ofstream(dir + "/Notes.DB") << "another program's table";
  answers.clear();
  Form17->Edit3->setText(QString::fromStdString((root.path() / "usb").string()));
  Form17->Label10Click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].startsWith(QStringLiteral(".ايجاد پشتيبان غير فشرده با موفقيت انجام شد")));
  EXPECT_TRUE(answers.messages()[0].contains(QStringLiteral("در پشتيبان نيامدند: Notes.DB")))
      << answers.messages()[0].toStdString();
  EXPECT_FALSE(std::filesystem::exists((root.path() / "usb" / "BackubData" / "Notes.DB")));

  // Only the building tables and Bank1, as another program's folder holds them.
  const std::string other = (root.path() / "other").string();
  std::filesystem::create_directories(other);
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string stem = e.path().stem().string();
    if (stem == "Bank1" || stem == "bankvh" || stem == "bankfz" || stem == "bankjd")
      std::filesystem::copy(e.path(), other + "/" + e.path().filename().string());
  }
  const std::size_t spaces = rows("faza.DB");
  Form17->setMode(Mode::Restore);
  answers.clear();
  Form17->Edit3->setText(QString::fromStdString(other));
  Form17->Label14Click();
  ASSERT_EQ(answers.errors().size(), 1);
  const QString message = answers.errors()[0];
  EXPECT_TRUE(message.startsWith(
      QStringLiteral("اين پوشه همه جدول‌هاي برنامه را ندارد و بازيابي نشد")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("faza.db"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Tajhizat.DB"))) << message.toStdString();
  EXPECT_EQ(rows("faza.DB"), spaces);
}

}  // namespace
}  // namespace store
