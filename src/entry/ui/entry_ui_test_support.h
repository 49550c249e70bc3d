// For the tests of the data-entry windows: a copy of the demo data folder (made from the
// project's own sources), the data module on it, page 1 with its calculator and city
// window and pages 2 to 4 wired as the program wires them, and every dialog answered by a
// recorder.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "entry/ui/city_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/space_page.h"
#include "entry/ui/u_value_calculator.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "platform/db/session.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/recording_dialogs.h"
#include "platform/ui/ui_test_support.h"
#include "store/data_module.h"
#include "store/store_test_support.h"

namespace entry::testing {

class EntryWindowsTest : public ::testing::Test {
 protected:
  // DEMO: the demo project (number 1, Tabriz) and its layer sets; else no projects.
  explicit EntryWindowsTest(bool demo = true) : dir_("entry-ui") {
    ui::test::application();
    if (demo)
      store::testing::copyDemoFolder(dir_.str());
    else
      store::testing::makeDemoFolder(dir_.str(), false);
    startProgram();
  }

  // What the program does at start: the data module on the folder and the windows.
  void startProgram() {
    Form10.reset();
    Form9.reset();
    Form8.reset();
    Form5.reset();
    Form4.reset();
    Form2.reset();
    DM1 = std::make_unique<store::TDM1>(session);
    DM1->setDataFolder(dir_.str());
    DM1->registerSessionPassword(store::testing::kTestPassword);
    Form2 = std::make_unique<TForm2>(*DM1);
    Form4 = std::make_unique<TForm4>(*DM1);
    Form5 = std::make_unique<TForm5>(*DM1, *Form2);
    Form2->setAidWindows(Form4.get(), Form5.get());
    shell::PageLinks links;
    links.exitConfirmation = [this] { ++exitConfirmations; };
    links.help = [this] { ++helps; };
    Form2->setLinks(links);
    Form8 = std::make_unique<TForm8>(*DM1);
    Form9 = std::make_unique<TForm9>(*DM1);
    Form10 = std::make_unique<TForm10>(*DM1);
    Form8->setLinks(links);
    Form9->setLinks(links);
    Form10->setLinks(links);
    Form10->setCalculator(Form4.get());
    Form2->setNextPage([this] { Form8->showModal(); });
    Form8->setNextPage([this] { Form9->showModal(); });
    Form9->setNextPage([this] { Form10->showModal(); });
    Form10->setMainPage([this] {
      Form9->close();
      Form8->close();
      Form2->close();
    });
  }

  // The menu command, with the page "shown" without a screen.
  void openPage() {
    DM1->Table1.open();
    Form2->fillCityList();
    Form2->runOpenHooks();
  }

  // The program closed (the data module with it) and started again on the same folder.
  void restartProgram() {
    Form2->done(QDialog::Rejected);
    startProgram();
  }

  double stored(const char* field) { return DM1->Table1.fieldByName(field).asFloat(); }
  std::string storedText(const char* field) { return DM1->Table1.fieldByName(field).asString(); }

  // Fills the entry panel with a project that saves: number, date, city, temperatures,
  // safety factor and U-values.
  void fillValidProject(const QString& number, const QString& city) {
    if (!Form2->de1->isReadOnly()) Form2->de1->setText(number);
    Form2->De2->setBoxText(QStringLiteral("پروژه آزمايشي"));
    Form2->De3->setBoxText(QStringLiteral("1403/02/03"));
    Form2->de4->setEditText(city);
    Form2->De13->setBoxText(QStringLiteral("72"));
    Form2->De14->setBoxText(QStringLiteral("15"));
    Form2->De15->setBoxText(QStringLiteral("180"));
    Form2->De16->setBoxText(QStringLiteral("20"));
    const QString u[] = {"0.3", "0.39", "1.23", "0.65", "0.45", "0.7", "0.17", "0.25"};
    ui::DBEdit* boxes[] = {Form2->De5, Form2->De6,  Form2->DE7,  Form2->De8,
                           Form2->De9, Form2->De10, Form2->De11, Form2->De12};
    for (int i = 0; i < 8; ++i) boxes[i]->setBoxText(u[i]);
  }

  std::string folder() const { return dir_.str(); }

  ui::RecordingDialogs dialogs;
  ui::DialogsOverride useDialogs{dialogs};
  int exitConfirmations = 0;
  int helps = 0;

 private:
  store::testing::TempFolder dir_;

 protected:
  db::Session session;
  std::unique_ptr<store::TDM1> DM1;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm5> Form5;
  std::unique_ptr<TForm8> Form8;
  std::unique_ptr<TForm9> Form9;
  std::unique_ptr<TForm10> Form10;
};

}  // namespace entry::testing
