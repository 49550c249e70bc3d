// garma_pages234_shots: pictures of pages 2, 3 and 4 in each of their states (browsing,
// editing, the guides, the emitter panels, the entry panel of each wall kind, the type
// choosers), over a fresh copy of the demo data folder, for looking at them by eye.
//
//   garma_pages234_shots OUT_DIR DATA_SOURCES_DIR
#include <QComboBox>
#include <QLineEdit>

#include "entry/ui/space_page.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "platform/ui/db_edit.h"
#include "shell/page/screenshot_run.h"
#include "store/data_module.h"

namespace {

void choose(QComboBox* list, int item) {
  list->setCurrentIndex(item);
  emit list->activated(item);
}

}  // namespace

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_pages234_shots", /*demo=*/true);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();
  entry::TForm8 Form8(DM1);
  entry::TForm9 Form9(DM1);
  entry::TForm10 Form10(DM1);
  Form8.setNextPage([] {});
  Form9.setNextPage([] {});

  // Page 2 on project 1, as page 1 opens it.
  DM1.Table1.open();
  DM1.Table3.setIndexName("idxvh");
  DM1.Table3.open();
  Form8.runOpenHooks();
  shots.save(Form8, QStringLiteral("page2-browse.png"));
  Form8.Bt2Click();
  shots.save(Form8, QStringLiteral("page2-editing.png"));
  Form8.showGuide();
  shots.save(Form8, QStringLiteral("page2-guide.png"));
  Form8.Bt4Click();
  Form8.Bt1Click();
  Form8.Edit1->setText(QStringLiteral("-1"));
  Form8.Edit1Exit();
  shots.save(Form8, QStringLiteral("page2-new.png"));
  Form8.Bt4Click();
  Form8.hide();

  // Page 3 on the ground floor's unit 1.
  DM1.Table3.locate("Tabage;Shvahed", {0.0, 1.0});
  DM1.Table4.open();
  Form9.runOpenHooks();
  shots.save(Form9, QStringLiteral("page3-browse.png"));
  Form9.Bt2Click();
  shots.save(Form9, QStringLiteral("page3-editing.png"));
  Form9.ComboBox2Change();
  shots.save(Form9, QStringLiteral("page3-radiator.png"));
  choose(Form9.ComboBox2, 1);
  shots.save(Form9, QStringLiteral("page3-unit-heater.png"));
  Form9.hideFirstPopUp();
  Form9.showTemperatureGuide();
  shots.save(Form9, QStringLiteral("page3-temperature-guide.png"));
  Form9.hideFirstPopUp();
  Form9.showAirGuide();
  shots.save(Form9, QStringLiteral("page3-air-guide.png"));
  Form9.Bt5Click();
  Form9.hide();

  // Page 4 on the hall.
  DM1.Table4.locate("Codefaza", {1.0});
  DM1.Table5.open();
  Form10.runOpenHooks();
  shots.save(Form10, QStringLiteral("page4-browse.png"));
  Form10.Bt2Click();
  shots.save(Form10, QStringLiteral("page4-editing-wall.png"));
  Form10.Bt4Click();
  Form10.Bt1Click();
  choose(Form10.ComboBox1, 3);
  choose(Form10.ComboBox2, 1);
  choose(Form10.ComboBox4, 1);
  shots.save(Form10, QStringLiteral("page4-false-ceiling.png"));
  choose(Form10.ComboBox1, 4);
  choose(Form10.ComboBox5, 0);
  shots.save(Form10, QStringLiteral("page4-floor-on-the-ground.png"));
  choose(Form10.ComboBox1, 1);
  Form10.openChooser(false);
  shots.save(Form10, QStringLiteral("page4-window-chooser.png"));
  Form10.closeChooser(false);
  choose(Form10.ComboBox1, 2);
  Form10.openChooser(true);
  shots.save(Form10, QStringLiteral("page4-door-chooser.png"));
  Form10.closeChooser(false);
  Form10.Bt4Click();
  Form10.hide();
  return 0;
}
