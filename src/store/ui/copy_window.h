// TForm17: one window for three side tasks of the menu, each in its own mode, shown
// modally: copy a floor of a project to other floors ("كپي طبقات"), back the data
// folder up into BackubData under a chosen folder ("تهيه پشتيبان از داده ها"), and
// restore the data folder from a chosen folder ("بازيابي داده ها").
//
// Copy: the list DBGrid2 shows every unit of every project (Query1); "انتخاب", Enter or
// a double click takes its row and shows the copy panel with the project and the floor
// box, which takes one floor, a range "2-9" or a list "2,4,7"; "كپي" copies the chosen
// row's floor to all of them in one transaction (store/floor_copy.h). A floor copy sets
// the copy-done flag; closing the window then rebuilds the indexes silently.
// Backup and restore: the folder panel (drive picker, folder list, path box Edit3);
// "تهيه" and "بازيابي" run store/folder_backup.h with the connection closed, so every
// table file is free. Each outcome has its message; a failure says what stopped it and
// that nothing was changed.
//
// Colours: group J.
#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/form.h"
#include "shell/live_theme.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace shell {
class DriveComboBox;
class FolderList;
class TForm3;
}  // namespace shell
namespace ui {
class DBGrid;
class LabelButton;
class LabelButtonBar;
}  // namespace ui

namespace store {

class TDM1;

class TForm17 : public ui::Form {
  Q_OBJECT

 public:
  enum class Mode { Copy, Backup, Restore };

  TForm17(TDM1& dm, shell::TForm3& confirmation);

  // The silent index rebuild after a floor copy (wired at start).
  std::function<void()> rebuildIndexes;

  // What the menu does: the mode and its title, then shown modally.
  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  void showMode(Mode mode);

  QLabel* Label13;      // the title line
  ui::DBGrid* DBGrid2;  // every unit of every project
  QWidget* Panel3;      // copy panel
  QLineEdit* DBEdit2;   // the chosen row's project (read only)
  QLineEdit* Edit2;     // the new floors
  QWidget* Panel2;      // folder panel
  shell::DriveComboBox* DriveComboBox1;
  shell::FolderList* DirectoryListBox1;
  QLineEdit* Edit3;          // the chosen path
  QWidget* Panel6;           // shown while files are copied
  ui::LabelButton* Label1;   // "انتخاب"
  ui::LabelButton* Label19;  // "كپي"
  ui::LabelButton* Label20;  // "انصراف"
  ui::LabelButton* Label10;  // "تهيه"
  ui::LabelButton* Label14;  // "بازيابي"
  ui::LabelButton* Label18;  // "بازگشت"
  ui::LabelButton* Label22;  // "خروج"
  bool copyDone = false;

  void FormActivate();
  void FormClose();
  void Label1Click();   // انتخاب
  void Label20Click();  // انصراف
  void Label19Click();  // كپي
  void Label10Click();  // تهيه
  void Label14Click();  // بازيابي
  void Label18Click();  // بازگشت
  void Label22Click();  // خروج
  void DirectoryListBox1Change();

  void applyColors(const shell::ColorTheme& theme);
  // The font theme: the screen font on the captions, boxes, pickers, list and label
  // buttons, the print-title font on the title line Label13 (an empty name keeps the
  // face a text has).
  void applyFonts(const shell::FontTheme& fonts);

 protected:
  void formActivate() override { FormActivate(); }
  void formClose() override { FormClose(); }
  // Frameless, so the window system places it nowhere in particular: it stands in the
  // middle of the main window, in every mode.
  void formShow() override { centerOnOwner(); }
  bool formKeyDown(QKeyEvent& event) override;

 private:
  void busy(bool on);
  // A refusal or failure: MESSAGE in the box, the engine's English under its details.
  void refuse(const QString& message, const char* engine);
  void showModeControls(Mode mode);

  TDM1& dm_;
  shell::TForm3& confirmation_;
  ui::LabelButtonBar* bar_;
  QColor buttonColor_ = Qt::black;
  Mode mode_ = Mode::Copy;
  double project_ = 0, floor_ = 0;  // the row "انتخاب" took
};

}  // namespace store
