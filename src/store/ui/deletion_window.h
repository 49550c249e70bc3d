// TForm16: plan deletion ("حذف پلان"), shown by the menu without blocking the main
// window. The menu sets the delete level (1 project, 2 floor, 3 unit, 4 space, 5 wall)
// and enables the grids from the projects down to the level's own grid.
//
// The four grids follow the data module's linked cursors (projects, units of the
// project, spaces of the unit, walls of the space). A click on a cell of the level's
// grid enables "حذف" (Label4), which stays enabled for the run. "حذف" asks the delete
// confirmation of TForm3 and then deletes the item the level's cursor stands on, with
// everything below it, in one transaction (store/plan_delete.h): a failure deletes
// nothing and says so. "بازگشت" (Label6) closes the cursors, rebuilds the indexes
// silently, puts the confirmation back into exit mode and closes the window. Escape
// asks the exit confirmation; when the program goes on, the confirmation is left in
// delete mode.
//
// Colours: the grids take group G, the window and its label buttons group J.
#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/form.h"
#include "shell/live_theme.h"
#include "store/plan_delete.h"

namespace shell {
class TForm3;
}
class QLabel;

namespace ui {
class DBGrid;
class LabelButton;
class LabelButtonBar;
}  // namespace ui

namespace store {

class TDM1;

class TForm16 : public ui::Form {
  Q_OBJECT

 public:
  TForm16(TDM1& dm, shell::TForm3& confirmation);

  // The silent index rebuild run when the window is left (wired at start).
  std::function<void()> rebuildIndexes;

  // What the menu does: the level, the grids enabled down to its own.
  void setDeleteLevel(int level);
  int deleteLevel() const { return DelLevel; }
  // The menu's command: level set, then shown without blocking.
  void showLevel(int level);

  ui::DBGrid* DBGrid1;      // projects
  ui::DBGrid* DBGrid2;      // units of the project
  ui::DBGrid* DBGrid3;      // spaces of the unit
  ui::DBGrid* DBGrid4;      // walls of the space
  ui::LabelButton* Label4;  // "حذف"
  ui::LabelButton* Label6;  // "بازگشت"
  // The sign of work while a deletion runs (a tower's project takes seconds): the rows
  // deleted so far, then the writing; hidden otherwise.
  QLabel* Working;

  void FormActivate();
  void GridCellClick(int grid);   // 1 to 4
  void GridTitleClick(int grid);  // 1 to 4: a click on the grid's column titles
  void Label4Click();
  void Label6Click();
  void EscapeKey();

  // Group G for the grids, J for the rest.
  void applyColors(const shell::ColorTheme& theme);
  // The font theme's screen font on the grids, captions and label buttons (an empty
  // name keeps the faces they have).
  void applyScreenFont(const QString& family);

 protected:
  void formActivate() override { FormActivate(); }
  bool formKeyDown(QKeyEvent& event) override;

 private:
  ui::DBGrid* grid(int n) const;
  void showWorking(std::size_t rows, bool committing);

  TDM1& dm_;
  shell::TForm3& confirmation_;
  ui::LabelButtonBar* bar_;
  QColor buttonColor_ = Qt::black;
  int DelLevel = 1;
};

}  // namespace store
