// garma_tools_shots: pictures of the tool windows over a fresh copy of the demo data
// folder, for looking at them by eye: the units conversion table (length typed in feet,
// pressure typed in bar, temperature typed in F), the dictionary (small, then with the
// list after typing), the colour window on two groups and the font window.
//
//   garma_tools_shots OUT_DIR DATA_SOURCES_DIR
#include "platform/ui/screenshot.h"
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

#include "platform/ui/application.h"
#include "store/data_module.h"
#include "store/scratch_data.h"
#include "tools/ui/color_window.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/font_window.h"
#include "tools/ui/units_window.h"

namespace {

using ui::saveScreenshot;

}  // namespace

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: garma_tools_shots OUT_DIR DATA_SOURCES_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  store::ScratchData scratch(argv[2], /*demo=*/false, "shots");
  store::TDM1& DM1 = scratch.DM1();
  DM1.Database1.open();

  tools::TForm11 Form11;
  Form11.runOpenHooks();
  Form11.panel(0).buttons[2]->click();
  Form11.panel(0).input->setText(QStringLiteral("10"));
  saveScreenshot(Form11, out + QStringLiteral("/units-length.png"));
  Form11.QuantityClick(7);
  Form11.panel(7).buttons[5]->click();
  Form11.panel(7).input->setText(QStringLiteral("100"));
  saveScreenshot(Form11, out + QStringLiteral("/units-pressure.png"));
  Form11.QuantityClick(10);
  Form11.panel(10).buttons[1]->click();
  Form11.panel(10).input->setText(QStringLiteral("14"));
  saveScreenshot(Form11, out + QStringLiteral("/units-temperature.png"));
  Form11.hide();

  tools::TForm15 Form15(DM1);
  Form15.runOpenHooks();
  Form15.E1->setText(QStringLiteral("Boiler"));
  Form15.Button1Click();
  saveScreenshot(Form15, out + QStringLiteral("/dictionary.png"));
  Form15.E2->setText(QStringLiteral("فن کو"));
  Form15.E2Change();
  saveScreenshot(Form15, out + QStringLiteral("/dictionary-list.png"));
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
  saveScreenshot(FormColor, out + QStringLiteral("/colors.png"));
  FormColor.RadioClick(2);
  saveScreenshot(FormColor, out + QStringLiteral("/colors-group-g.png"));
  FormColor.hide();

  tools::TFormFont FormFont(links);
  FormFont.runOpenHooks();
  FormFont.Edit2->setText(QStringLiteral("DejaVu Serif"));
  saveScreenshot(FormFont, out + QStringLiteral("/fonts.png"));
  return 0;
}
