// The booklet window in the live themes: group G's colours and the font theme.
#include <QRadioButton>

#include "booklet/ui/booklet_window.h"
#include "platform/ui/appearance.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "shell/page/page_look.h"

namespace booklet {

void TForm13::applyColors(const shell::ColorTheme& theme) {
  using shell::ThemeGroup;
  using shell::ThemeRole;
  auto color = [&theme](ThemeRole role) { return ui::colorFromStored(theme.at(ThemeGroup::G, role)); };
  const shell::GroupColors colors{color(ThemeRole::Win), color(ThemeRole::Bktext), color(ThemeRole::Text),
                                  color(ThemeRole::Menu), color(ThemeRole::TextMenu)};
  // The window, its list, boxes and captions as every page takes them; then its two
  // panels (the details and the button bar) and the rotation choices.
  shell::applyPageColors(this, DBGrid1, colors);
  for (QWidget* panel : {details, barPanel_}) ui::setBackground(panel, colors.win);
  for (QRadioButton* choice : RadioButtons) {
    ui::setBackground(choice, colors.menu);
    ui::setTextColor(choice, colors.textMenu);
  }
  buttonColor_ = colors.text;
  bar_->restAll();
}

void TForm13::applyFonts(const shell::FontTheme& fonts) {
  shell::applyPageFont(this, QString::fromStdString(fonts.screen));
  // An empty name keeps the face the booklet was designed with (or was last given).
  if (!fonts.print.empty()) faces_.print = QString::fromStdString(fonts.print);
  if (!fonts.printTitle.empty()) faces_.title = QString::fromStdString(fonts.printTitle);
}

}  // namespace booklet
