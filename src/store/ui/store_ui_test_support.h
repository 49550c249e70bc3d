// For the tests of the deletion and copy windows: a copy of the demo data folder, the
// data module on it, the confirmation window and both windows, and every dialog
// answered by a recorder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/session.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "shell/confirmation_window.h"
#include "store/data_module.h"
#include "store/plan_test_support.h"
#include "store/ui/copy_window.h"
#include "store/ui/deletion_window.h"

namespace store::testing {

class StoreWindowsTest : public ::testing::Test {
 protected:
  StoreWindowsTest() : root("store-ui"), dir((root.path() / "DataBase").string()) {
    ui::test::application();
    std::filesystem::create_directories(dir);
    copyDemoFolder(dir);
    DM1 = std::make_unique<TDM1>(session);
    DM1->setDataFolder(dir);
    DM1->registerSessionPassword(kTestPassword);
    Form3 = std::make_unique<shell::TForm3>(store::exitCursors(*DM1));
    Form16 = std::make_unique<TForm16>(*DM1, *Form3);
    Form17 = std::make_unique<TForm17>(*DM1, *Form3);
    Form16->rebuildIndexes = [this] { ++rebuilds; };
    Form17->rebuildIndexes = [this] { ++rebuilds; };
  }
  ~StoreWindowsTest() override {
    Form17.reset();
    Form16.reset();
    Form3.reset();
    DM1.reset();
  }

  // The confirmation's "بلي" (or "خير") for the next modal window.
  void answerConfirmation(bool yes) {
    answers.answerNextModal<shell::TForm3>([yes](shell::TForm3& f) { yes ? f.Button1Click() : f.Button2Click(); });
  }
  std::size_t rows(const char* table) { return readRows(dir + "/" + table).rows.size(); }

  TempFolder root;
  std::string dir;
  db::Session session;
  std::unique_ptr<TDM1> DM1;
  std::unique_ptr<shell::TForm3> Form3;
  std::unique_ptr<TForm16> Form16;
  std::unique_ptr<TForm17> Form17;
  ui::RecordingDialogs answers;
  ui::DialogsOverride use{answers};
  int rebuilds = 0;
};

}  // namespace store::testing
