// garma_page1_shots: pictures of page 1 in each of its states (browsing, editing, a type
// chooser open, the temperature guide open), of the U-value calculator and of the city
// window, over a fresh copy of the demo data folder, for looking at them by eye.
//
//   garma_page1_shots OUT_DIR DATA_SOURCES_DIR
#include <QComboBox>
#include <QLineEdit>

#include "entry/ui/city_window.h"
#include "entry/ui/project_page.h"
#include "entry/ui/u_value_calculator.h"
#include "platform/ui/db_edit.h"
#include "shell/page/screenshot_run.h"
#include "store/data_module.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_page1_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();
  entry::TForm2 Form2(DM1);
  entry::TForm4 Form4(DM1);
  entry::TForm5 Form5(DM1, Form2);
  Form2.setAidWindows(&Form4, &Form5);

  DM1.Table1.open();
  Form2.fillCityList();
  Form2.runOpenHooks();
  // A second project, entered through the page, so the list has more than one row.
  Form2.Bt1Click();
  Form2.de1->setText(QStringLiteral("2"));
  Form2.De2->setBoxText(QStringLiteral("ساختمان اداري"));
  Form2.De3->setBoxText(QStringLiteral("1403/10/01"));
  Form2.de4->setEditText(QStringLiteral("سراب"));
  Form2.De13->setBoxText(QStringLiteral("70"));
  Form2.De14->setBoxText(QStringLiteral("10"));
  for (ui::DBEdit* box : {Form2.De5, Form2.De6, Form2.DE7, Form2.De8, Form2.De9, Form2.De10, Form2.De11, Form2.De12})
    box->setBoxText(QStringLiteral("0.5"));
  Form2.Bt4Click();
  DM1.Table1.first();

  shots.save(Form2, QStringLiteral("page1-browse.png"));
  Form2.Bt2Click();
  shots.save(Form2, QStringLiteral("page1-editing.png"));
  Form2.openChooser(3, false);
  shots.save(Form2, QStringLiteral("page1-door-chooser.png"));
  Form2.closeChooser(false);
  Form2.openChooser(1, false);
  shots.save(Form2, QStringLiteral("page1-window-chooser.png"));
  Form2.closeChooser(false);
  Form2.showGuide();
  shots.save(Form2, QStringLiteral("page1-guide.png"));
  Form2.hideGuide();

  entry::CalculatorRequest request;
  request.calculatorCase = 1;
  request.title = QStringLiteral("ديوار خارجي");
  request.caller = entry::CalculatorCaller::Page1;
  request.projectNumberText = Form2.de1->text();
  Form4.setRequest(request);
  Form4.runOpenHooks();
  shots.save(Form4, QStringLiteral("calculator.png"));
  Form4.hide();

  Form2.de4->setEditText(QStringLiteral("سراب"));
  Form5.runOpenHooks();
  shots.save(Form5, QStringLiteral("city-window.png"));
  Form5.hide();
  Form2.Bt5Click();
  return 0;
}
