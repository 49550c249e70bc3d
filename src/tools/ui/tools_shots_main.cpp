// garma_tools_shots: pictures of the tool windows over a fresh copy of the demo data
// folder, for looking at them by eye: the units conversion table (length typed in feet,
// pressure typed in bar, temperature typed in F), the dictionary (small, then with the
// list after typing), the colour window on two groups and the font window.
//
//   garma_tools_shots OUT_DIR DATA_SOURCES_DIR
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "shell/page/screenshot_run.h"
#include "store/data_module.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

int main(int argc, char** argv) {
  shell::DataScreenshots shots(argc, argv, "garma_tools_shots", /*demo=*/false);
  if (!shots.ok()) return 2;
  store::TDM1& DM1 = shots.DM1();
  DM1.Database1.open();

  tools::TForm11 Form11;
  Form11.runOpenHooks();
  Form11.panel(0).buttons[3]->click();  // ft
  Form11.panel(0).input->setText(QStringLiteral("10"));
  shots.save(Form11, QStringLiteral("units-length.png"));
  Form11.QuantityClick(7);
  Form11.panel(7).buttons[5]->click();
  Form11.panel(7).input->setText(QStringLiteral("100"));
  shots.save(Form11, QStringLiteral("units-pressure.png"));
  Form11.QuantityClick(10);
  Form11.panel(10).buttons[1]->click();
  Form11.panel(10).input->setText(QStringLiteral("14"));
  shots.save(Form11, QStringLiteral("units-temperature.png"));
  Form11.QuantityClick(11);
  Form11.panel(11).buttons[4]->click();  // tons of refrigeration
  Form11.panel(11).input->setText(QStringLiteral("20"));
  shots.save(Form11, QStringLiteral("units-power.png"));
  Form11.hide();

  tools::TForm15 Form15(DM1);
  Form15.runOpenHooks();
  Form15.E1->setText(QStringLiteral("Boiler"));
  Form15.Button1Click();
  shots.save(Form15, QStringLiteral("dictionary.png"));
  Form15.E2->setText(QStringLiteral("فن کو"));
  Form15.E2Change();
  shots.save(Form15, QStringLiteral("dictionary-list.png"));
  Form15.hide();

  tools::ColorTheme colors;
  tools::FontTheme fonts;
  tools::loadThemes(DM1, colors, fonts);
  colors.at(tools::ThemeGroup::G, tools::ThemeRole::Win) = tools::storedColor(180, 200, 230);
  colors.at(tools::ThemeGroup::G, tools::ThemeRole::Menu) = tools::storedColor(40, 70, 120);
  colors.at(tools::ThemeGroup::G, tools::ThemeRole::TextMenu) = tools::storedColor(255, 255, 255);
  tools::ThemeLinks links{&colors, &fonts, [] {}, [] {}, &DM1, [] { return std::string("shots"); }};
  tools::TFormColor FormColor(links);
  FormColor.runOpenHooks();
  shots.save(FormColor, QStringLiteral("colors.png"));
  FormColor.RadioClick(2);
  shots.save(FormColor, QStringLiteral("colors-group-g.png"));
  FormColor.hide();

  tools::TFormFont FormFont(links);
  FormFont.runOpenHooks();
  FormFont.Edit2->setText(QStringLiteral("DejaVu Serif"));
  shots.save(FormFont, QStringLiteral("fonts.png"));
  return 0;
}
